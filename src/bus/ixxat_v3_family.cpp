/*
 * Drives an IXXAT adapter through the VCI V3 library, whose objects are reached by numeric
 * handles. open() collects them step by step, first the device, then the message channel, then the
 * controller; send() and receive() work on the channel alone. A failed step leaves the earlier
 * handles set, and close() closes the controller, channel and device whose handles are not 0
 * before release() unloads the library and clears the handles.
 */
#include "bus/ixxat_v3_family.h"

#include "app/library_call.h"
#include "bus/platform_text.h"

#include <algorithm>
#include <cstring>

namespace {
// How many non-data messages (controller start/stop, errors) one receive skips at most: the
// size of the receive FIFO the channel is initialised with.
constexpr int MaxSkippedPerReceive = 100;
// open() and receive() judge a call by comparing its result with Vci3Ok, so this value has to
// differ from it.
constexpr int32_t Failed = -1;
} // namespace

IxxatV3Family::IxxatV3Family(LibraryLocation where) : LibraryFamily(std::move(where)) {}

// Entries taken with false may be absent; a missing name among the others makes loadLibrary()
// unload the library again.
void IxxatV3Family::takeEntryPoints(EntryPoints &e) {
  m_api.EnumDeviceOpen = e.take<Vci3EnumDeviceOpenFn>("vciEnumDeviceOpen");
  m_api.EnumDeviceNext = e.take<Vci3EnumDeviceNextFn>("vciEnumDeviceNext");
  m_api.EnumDeviceClose = e.take<Vci3EnumDeviceCloseFn>("vciEnumDeviceClose", false);
  m_api.DeviceOpen = e.take<Vci3DeviceOpenFn>("vciDeviceOpen");
  m_api.DeviceOpenDlg = e.take<Vci3DeviceOpenDlgFn>("vciDeviceOpenDlg", false);
  m_api.DeviceGetInfo = e.take<Vci3DeviceGetInfoFn>("vciDeviceGetInfo", false);
  m_api.ControlOpen = e.take<Vci3ControlOpenFn>("canControlOpen");
  m_api.ControlInitialize = e.take<Vci3ControlInitializeFn>("canControlInitialize");
  m_api.ControlSetAccFilter = e.take<Vci3ControlSetAccFilterFn>("canControlSetAccFilter");
  m_api.ControlStart = e.take<Vci3ControlStartFn>("canControlStart");
  m_api.ChannelOpen = e.take<Vci3ChannelOpenFn>("canChannelOpen");
  m_api.ChannelGetStatus = e.take<Vci3ChannelGetStatusFn>("canChannelGetStatus", false);
  m_api.ChannelInitialize = e.take<Vci3ChannelInitializeFn>("canChannelInitialize");
  m_api.ChannelActivate = e.take<Vci3ChannelActivateFn>("canChannelActivate");
  m_api.ChannelSendMessage = e.take<Vci3ChannelSendMessageFn>("canChannelSendMessage", false);
  m_api.ChannelReadMessage = e.take<Vci3ChannelReadMessageFn>("canChannelReadMessage", false);
  m_api.ChannelPostMessage = e.take<Vci3ChannelPostMessageFn>("canChannelPostMessage");
  m_api.ChannelPeekMessage = e.take<Vci3ChannelPeekMessageFn>("canChannelPeekMessage");
  m_api.ChannelClose = e.take<Vci3ChannelCloseFn>("canChannelClose");
  m_api.ControlClose = e.take<Vci3ControlCloseFn>("canControlClose");
  m_api.DeviceClose = e.take<Vci3DeviceCloseFn>("vciDeviceClose");
}

// OpenIxxatV3: the first device of the enumeration, one channel and the controller on bus 0.
bool IxxatV3Family::open(TCanState &state, bool &timeStampMode) {
  (void)timeStampMode;
  if (!loadLibrary(QString::fromLatin1(LibraryFile), state))
    return false;

  // If either enumeration call fails, DeviceOpen is skipped and m_device keeps its 0. The one test
  // after this block therefore covers an empty enumeration as well as a device that does not open.
  if (GuardedCall(Failed, m_api.EnumDeviceOpen, &m_enumeration) == Vci3Ok) {
    m_deviceInfo = Vci3DeviceInfo{};
    if (GuardedCall(Failed, m_api.EnumDeviceNext, m_enumeration, &m_deviceInfo) == Vci3Ok) {
      // The name is filled in before the device is opened, so it can be set even when the open
      // then fails.
      state.Name =
          PlatformText::translate(LibraryText(m_deviceInfo.Description, sizeof m_deviceInfo.Description));
      GuardedCall(Failed, m_api.DeviceOpen, static_cast<const uint64_t *>(&m_deviceInfo.ObjectId), &m_device);
    }
  }
  if (m_device == 0) {
    state.Status = QCoreApplication::translate("AdapterFamily", "Device nicht gefunden !");
    return false;
  }
  // Bus 0, not exclusive.
  if (GuardedCall(Failed, m_api.ChannelOpen, m_device, uint32_t(0), int32_t(0), &m_channel) != Vci3Ok) {
    state.Status = QCoreApplication::translate("AdapterFamily", "Fehler VCI_CanChannel open !");
    return false;
  }
  // Receive FIFO 100 messages, threshold 1; transmit FIFO 20, threshold 1.
  if (GuardedCall(Failed, m_api.ChannelInitialize, m_channel, uint16_t(100), uint16_t(1), uint16_t(20),
                  uint16_t(1)) != Vci3Ok) {
    state.Status = QCoreApplication::translate("AdapterFamily", "Fehler VCI_CanChannel initialize !");
    return false;
  }
  if (GuardedCall(Failed, m_api.ChannelActivate, m_channel, int32_t(-1)) != Vci3Ok) {
    state.Status = QCoreApplication::translate("AdapterFamily", "Fehler VCI_CanChannel activate !");
    return false;
  }
  // A channel handle of 0 also ends the open, because close() would take it for a channel that was
  // never opened.
  if (m_channel == 0) {
    state.Status = QCoreApplication::translate("AdapterFamily", "Fehler VCI_CanChannel initialize !");
    return false;
  }
  if (GuardedCall(Failed, m_api.ControlOpen, m_device, uint32_t(0), &m_control) != Vci3Ok) {
    state.Status = QCoreApplication::translate("AdapterFamily", "Fehler VCI_CanControl open !");
    return false;
  }
  if (GuardedCall(Failed, m_api.ControlInitialize, m_control, uint8_t(5), state.Takt0, state.Takt1) !=
      Vci3Ok) {
    state.Status = QCoreApplication::translate("AdapterFamily", "Fehler VCI_CanControl initialize !");
    return false;
  }
  // Standard identifiers, code 0x400, mask 0x40F.
  if (GuardedCall(Failed, m_api.ControlSetAccFilter, m_control, int32_t(0), uint32_t(1024), uint32_t(1039)) !=
      Vci3Ok) {
    state.Status = QCoreApplication::translate("AdapterFamily", "Fehler VCI_CanControl set !");
    return false;
  }
  // Started last, once the channel is active and the bit timing and filter are set, so no message
  // comes in under unfinished settings.
  if (GuardedCall(Failed, m_api.ControlStart, m_control, int32_t(-1)) != Vci3Ok) {
    state.Status = QCoreApplication::translate("AdapterFamily", "Fehler VCI_CanControl start !");
    return false;
  }
  state.Status = QCoreApplication::translate("AdapterFamily", "CanBus VCI V3 initialisiert !");
  return true;
}

// Closes the controller and the channel before the device they were opened from. The tests for 0
// make this work after a partial open: if ChannelOpen failed and left its handle at 0, only the
// device is closed.
void IxxatV3Family::close() {
  if (!isLoaded())
    return;
  if (m_control != 0)
    GuardedCall(Failed, m_api.ControlClose, m_control);
  if (m_channel != 0)
    GuardedCall(Failed, m_api.ChannelClose, m_channel);
  if (m_device != 0)
    GuardedCall(Failed, m_api.DeviceClose, m_device);
  release();
}

// The zeroed handles matter to the next open(), which takes a non-zero m_device as proof that a
// device was opened.
void IxxatV3Family::release() {
  m_library.unload();
  m_api = Api{};
  m_enumeration = m_device = m_channel = m_control = 0;
}

int IxxatV3Family::send(const BusMessage &message) {
  if (!isLoaded())
    return 0;
  const uint8_t length = std::min<uint8_t>(message.Length, 8);
  // Bytes beyond the length stay as the previous send left them.
  m_transmit.Time = 0;
  m_transmit.Id = message.Id;
  m_transmit.Type = Vci3MessageData;
  m_transmit.Reserved1 = 0;
  // The length goes into the low four bits of Flags, where receive() also looks for it; the other
  // flag bits are 0.
  m_transmit.Flags = length;
  m_transmit.Reserved2 = 0;
  std::memcpy(m_transmit.Data, message.Data.data(), length);
  return NormalisedSend(
      GuardedCall(Failed, m_api.ChannelPostMessage, m_channel, static_cast<const Vci3Message *>(&m_transmit)),
      Vci3Ok, Vci3ErrParameter, Vci3ErrNotSupported);
}

// Only data messages reach the program. The controller's own messages (start, stop, errors)
// are taken out of the FIFO and passed over, so they neither show up again as the previous
// message nor hold back the data behind them.
bool IxxatV3Family::receive(BusMessage &into) {
  if (!isLoaded())
    return false;
  // With two controller messages ahead of a data message, the first two passes continue and the
  // third returns the data. After 100 other messages in a row the call gives up with false, and
  // the next call carries on from there.
  for (int i = 0; i < MaxSkippedPerReceive; ++i) {
    if (GuardedCall(Failed, m_api.ChannelPeekMessage, m_channel, &m_receive) != Vci3Ok)
      return false;
    if (m_receive.Type != Vci3MessageData)
      continue;
    into.Id = m_receive.Id;
    // Four bits can hold up to 15, so the copy is limited to eight bytes: 0x0C gives 8.
    into.Length = std::min<uint8_t>(m_receive.Flags & 0x0F, 8);
    std::memcpy(into.Data.data(), m_receive.Data, into.Length);
    return true;
  }
  return false;
}
