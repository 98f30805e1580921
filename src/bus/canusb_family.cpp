/*
 * Drives the adapter through a library that open loads at run time. Open obtains a handle, send
 * and receive pass fixed-layout records through it, and close hands it back before the library is
 * unloaded. The library calls run through GuardedCall with a fallback value that the caller reads
 * as failure.
 */
#include "bus/canusb_family.h"

#include "app/library_call.h"
#include "bus/platform_text.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr int32_t Failed = -1;
}

CanUsbFamily::CanUsbFamily(LibraryLocation where) : LibraryFamily(std::move(where)) {}

void CanUsbFamily::takeEntryPoints(EntryPoints &e) {
  m_api.Close = e.take<CanUsbCloseFn>("canusb_Close");
  m_api.Open = e.take<CanUsbOpenFn>("canusb_Open");
  m_api.Write = e.take<CanUsbWriteFn>("canusb_Write");
  m_api.Read = e.take<CanUsbReadFn>("canusb_Read");
  m_api.Status = e.take<CanUsbStatusFn>("canusb_Status", false);
  m_api.VersionInfo = e.take<CanUsbVersionInfoFn>("canusb_VersionInfo");
}

// OpenCanUsb.
bool CanUsbFamily::open(TCanState &state, bool &timeStampMode) {
  (void)timeStampMode;
  if (!loadLibrary(QString::fromLatin1(LibraryFile), state))
    return false;

  // The bit rate as "<BTR0>:<BTR1>" in decimal; acceptance code 0 with mask 0xFFFFFFFF: everything.
  const QByteArray bitrate = QStringLiteral("%1:%2").arg(state.Takt0).arg(state.Takt1).toLatin1();
  // The fallback 0 equals the library's answer for no adapter, so a failed call and a missing
  // adapter take the same branch.
  m_handle = GuardedCall(0, m_api.Open, static_cast<const char *>(nullptr), bitrate.constData(), uint32_t(0),
                         uint32_t(0xFFFFFFFF), uint32_t(0));
  if (m_handle == 0) {
    state.Status = QCoreApplication::translate("AdapterFamily", "CAN Karte nicht gefunden !");
    return false;
  }
  // Zero-filled and one byte longer than the text, so a failed version call leaves an empty name
  // and the open still succeeds.
  char version[CanUsbVersionTextSize + 1] = {};
  GuardedCall(Failed, m_api.VersionInfo, m_handle, version);
  state.Name = PlatformText::translate(LibraryText(version, CanUsbVersionTextSize - 1));
  state.Status = QCoreApplication::translate("AdapterFamily", "CAN Karte Ok !");
  return true;
}

void CanUsbFamily::close() {
  if (!isLoaded())
    return;
  GuardedCall(Failed, m_api.Close, m_handle);
  release();
}

// The entry points point into the library, so they are cleared together with the handle once it is
// unloaded.
void CanUsbFamily::release() {
  m_library.unload();
  m_api = Api{};
  m_handle = 0;
}

// All eight data bytes go to the library, also those beyond the length.
int CanUsbFamily::send(const BusMessage &message) {
  // The pump treats 0 as refused for now and keeps the message for another try.
  if (!isLoaded())
    return 0;
  CanUsbMessage record{};
  record.Id = message.Id;
  record.TimeStamp = 0;
  record.Flags = message.Type;
  record.Length = std::min<uint8_t>(message.Length, 8);
  std::memcpy(record.Data, message.Data.data(), sizeof record.Data);
  return NormalisedSend(
      GuardedCall(Failed, m_api.Write, m_handle, static_cast<const CanUsbMessage *>(&record)), CanUsbOk,
      CanUsbErrParameter, CanUsbErrNotSupported);
}

bool CanUsbFamily::receive(BusMessage &into) {
  if (!isLoaded())
    return false;
  CanUsbMessage record{};
  // Any other result ends the pump's receive loop for this tick and leaves the caller's message
  // untouched.
  if (GuardedCall(Failed, m_api.Read, m_handle, &record) != CanUsbOk)
    return false;
  // TimeStamp is not filled here, so the caller's value stays.
  into.Id = record.Id;
  into.Length = std::min<uint8_t>(record.Length, 8);
  std::memcpy(into.Data.data(), record.Data, into.Length);
  return true;
}
