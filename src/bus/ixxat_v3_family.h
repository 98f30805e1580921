/*
 * Declares the VCI V3 back end: a table of library function pointers, the handles obtained by
 * open(), and the message records that sending and receiving reuse. The base class runs the
 * loading and calls back into takeEntryPoints() and release(), which fill and clear the pointer
 * table.
 */
#pragma once

#include "bus/library_family.h"
#include "vci3_abi.h"

// IXXAT adapters through the VCI V3 library (CardType 3): OpenIxxatV3 and its send,
// receive and close. Only the first device found is used; the enumeration stays open.
class IxxatV3Family : public LibraryFamily {
public:
  static constexpr const char *LibraryFile = "libvcinpl.so";

  explicit IxxatV3Family(LibraryLocation where = LibraryLocation::programDefault());

  // timeStampMode is left as the caller passed it.
  bool open(TCanState &state, bool &timeStampMode) override;
  void close() override;
  int send(const BusMessage &message) override;
  bool receive(BusMessage &into) override;

private:
  // Null until takeEntryPoints() fills it and null again after release(); the pointers are valid
  // only while m_library is loaded.
  struct Api {
    Vci3EnumDeviceOpenFn EnumDeviceOpen = nullptr;
    Vci3EnumDeviceNextFn EnumDeviceNext = nullptr;
    Vci3EnumDeviceCloseFn EnumDeviceClose = nullptr;
    Vci3DeviceOpenFn DeviceOpen = nullptr;
    Vci3DeviceOpenDlgFn DeviceOpenDlg = nullptr;
    Vci3DeviceGetInfoFn DeviceGetInfo = nullptr;
    Vci3ControlOpenFn ControlOpen = nullptr;
    Vci3ControlInitializeFn ControlInitialize = nullptr;
    Vci3ControlSetAccFilterFn ControlSetAccFilter = nullptr;
    Vci3ControlStartFn ControlStart = nullptr;
    Vci3ChannelOpenFn ChannelOpen = nullptr;
    Vci3ChannelGetStatusFn ChannelGetStatus = nullptr;
    Vci3ChannelInitializeFn ChannelInitialize = nullptr;
    Vci3ChannelActivateFn ChannelActivate = nullptr;
    Vci3ChannelSendMessageFn ChannelSendMessage = nullptr;
    Vci3ChannelReadMessageFn ChannelReadMessage = nullptr;
    Vci3ChannelPostMessageFn ChannelPostMessage = nullptr;
    Vci3ChannelPeekMessageFn ChannelPeekMessage = nullptr;
    Vci3ChannelCloseFn ChannelClose = nullptr;
    Vci3ControlCloseFn ControlClose = nullptr;
    Vci3DeviceCloseFn DeviceClose = nullptr;
  };

  void takeEntryPoints(EntryPoints &e) override;
  void release() override;

  Api m_api;
  // Handles given out by the library, 0 while not open; release() sets all four back to 0.
  uint32_t m_enumeration = 0;
  uint32_t m_device = 0;
  uint32_t m_channel = 0;
  uint32_t m_control = 0;
  Vci3DeviceInfo m_deviceInfo{};
  Vci3Message m_transmit{};
  // Target of each peek, skipped controller messages included; receive() copies a data message out
  // of it.
  Vci3Message m_receive{};
};
