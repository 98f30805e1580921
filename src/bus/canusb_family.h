#pragma once

#include "bus/adapter_backend.h"
#include "bus/canusb_abi.h"
#include "bus/shared_library.h"

// The LAWICEL USB adapter through its CANUSB library (CardType 7): OpenCanUsb and its send,
// receive and close.
class CanUsbFamily : public AdapterBackEnd {
public:
  static constexpr const char *LibraryFile = "libcanusbdrv.so";

  explicit CanUsbFamily(LibraryLocation where = LibraryLocation::programDefault());

  bool open(TCanState &state, bool &timeStampMode) override;
  bool isLoaded() const override { return m_library.isLoaded(); }
  void close() override;
  int send(const BusMessage &message) override;
  bool receive(BusMessage &into) override;

private:
  struct Api {
    CanUsbCloseFn Close = nullptr;
    CanUsbOpenFn Open = nullptr;
    CanUsbWriteFn Write = nullptr;
    CanUsbReadFn Read = nullptr;
    CanUsbStatusFn Status = nullptr;
    CanUsbVersionInfoFn VersionInfo = nullptr;
  };

  bool takeEntryPoints(TCanState &state);
  void release();

  LibraryLocation m_where;
  SharedLibrary m_library;
  Api m_api;
  int32_t m_handle = 0;
};
