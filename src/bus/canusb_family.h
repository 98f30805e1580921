/*
 * Declares an adapter back end that holds one set of library entry points and one handle, both
 * valid only between a successful open and release.
 */
#pragma once

#include "bus/library_family.h"
#include "canusb_abi.h"

// The LAWICEL USB adapter through its CANUSB library (CardType 7): OpenCanUsb and its send,
// receive and close.
class CanUsbFamily : public LibraryFamily {
public:
  static constexpr const char *LibraryFile = "libcanusbdrv.so";

  explicit CanUsbFamily(LibraryLocation where = LibraryLocation::programDefault());

  bool open(TCanState &state, bool &timeStampMode) override;
  void close() override;
  int send(const BusMessage &message) override;
  bool receive(BusMessage &into) override;

private:
  // Null until takeEntryPoints fills it; release sets it back to null.
  struct Api {
    CanUsbCloseFn Close = nullptr;
    CanUsbOpenFn Open = nullptr;
    CanUsbWriteFn Write = nullptr;
    CanUsbReadFn Read = nullptr;
    CanUsbStatusFn Status = nullptr;
    CanUsbVersionInfoFn VersionInfo = nullptr;
  };

  void takeEntryPoints(EntryPoints &e) override;
  void release() override;

  Api m_api;
  // 0 means no open adapter, the value open also tests for failure.
  int32_t m_handle = 0;
};
