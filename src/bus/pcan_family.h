/*
 * Fits the PCAN adapters into the LibraryFamily interface: callers use the overridden open, send,
 * receive, close and shutdown, while the library's own C functions stay behind them in one private
 * table of pointers.
 */
#pragma once

#include "bus/library_family.h"
#include "pcan_abi.h"

// PEAK adapters through the PCAN light libraries (CardType 4 and 5: libpcan_pci.so,
// 6: libpcan_usb.so): OpenPcan and its send, receive, close and shut-down.
class PcanFamily : public LibraryFamily {
public:
  static constexpr const char *PciLibraryFile = "libpcan_pci.so";
  static constexpr const char *UsbLibraryFile = "libpcan_usb.so";
  static const char *libraryFileFor(int32_t cardType);

  explicit PcanFamily(LibraryLocation where = LibraryLocation::programDefault());

  bool open(TCanState &state, bool &timeStampMode) override;
  void close() override;
  int send(const BusMessage &message) override;
  bool receive(BusMessage &into) override;
  void shutdown() override;

private:
  // Every pointer starts out null, so an entry that was not filled can be told from one that was.
  struct Api {
    PcanCloseFn Close = nullptr;
    PcanInitFn Init = nullptr;
    PcanWriteFn Write = nullptr;
    PcanReadFn Read = nullptr;
    PcanStatusFn Status = nullptr;
    PcanVersionInfoFn VersionInfo = nullptr;
    PcanResetClientFn ResetClient = nullptr;
    PcanMsgFilterFn MsgFilter = nullptr;
  };

  void takeEntryPoints(EntryPoints &e) override;
  void release() override;

  Api m_api;
};
