#pragma once

#include "bus/adapter_backend.h"
#include "bus/pcan_abi.h"
#include "bus/shared_library.h"

// PEAK adapters through the PCAN light libraries (CardType 4 and 5: libpcan_pci.so,
// 6: libpcan_usb.so): OpenPcan and its send, receive, close and shut-down.
class PcanFamily : public AdapterBackEnd {
public:
  static constexpr const char *PciLibraryFile = "libpcan_pci.so";
  static constexpr const char *UsbLibraryFile = "libpcan_usb.so";
  static const char *libraryFileFor(int32_t cardType);

  explicit PcanFamily(LibraryLocation where = LibraryLocation::programDefault());

  bool open(TCanState &state, bool &timeStampMode) override;
  bool isLoaded() const override { return m_library.isLoaded(); }
  void close() override;
  int send(const BusMessage &message) override;
  bool receive(BusMessage &into) override;
  void shutdown() override;

private:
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

  bool takeEntryPoints(TCanState &state);
  void release();

  LibraryLocation m_where;
  SharedLibrary m_library;
  Api m_api;
};
