// PEAK PCAN light in place of the vendor's library, on a canlink bus device.
//
// One client, one channel. CAN_Init opens the device at the given bit rate; CAN_Read takes
// frames straight from the device (nothing is buffered here, so nothing can be lost here).

#include "bus_device_abi.h"
#include "can_library.h"
#include "pcan_abi.h"

#include <algorithm>
#include <cstring>

#ifndef PCAN_HARDWARE_NAME
#error PCAN_HARDWARE_NAME names the adapter kind
#endif

// Maps the CAN_* C calls onto a single canlib::Port kept in one static Library object, and turns
// its outcomes into Pcan error codes. CAN_Init has to succeed first: reading, writing, the status
// and the filter answer PcanErrNotInitialised while no port is held, whereas closing, resetting
// and the version text work without one. Received frames are filtered here in software, by frame
// mode and ID range, and the filter does not touch sending.
const char *const canlib::kDefaultBusDevice = "socketcan:can0";

namespace {

using canlink::Frame;
using canlink::SendResult;

struct Library {
  // The bus must outlive our device, also at process exit: construct it first.
  Library() { canlink::VirtualBus::instance(); }
  // Null means not initialised. CAN_Init empties it before opening again, so a failed open leaves
  // no channel behind.
  std::unique_ptr<canlib::Port> port;
  bool extendedMode = false;
  // Both bounds are inclusive; the default range spans all 29-bit IDs.
  uint32_t filterFrom = 0, filterTo = 0x1FFFFFFF;
};

Library &lib() {
  static Library library;
  return library;
}

// The frame mode is tested apart from the range: after CAN_Init with message type 0, ID 0x800 is
// dropped although it lies within the default range 0 to 0x1FFFFFFF.
bool passes(uint32_t id) {
  const Library &l = lib();
  if (id > 0x7FF && !l.extendedMode)
    return false; // initialised for standard frames only
  return id >= l.filterFrom && id <= l.filterTo;
}

} // namespace

TAVRIN_EXPORT uint32_t CAN_Init(uint16_t btr0btr1, int32_t messageType) {
  return canlib::guarded(uint32_t(PcanErrNoHardware), [&]() -> uint32_t {
    canlib::note("CAN_Init(0x%04X,%d)", btr0btr1, messageType);
    // Checked before the port is released, so a bad message type leaves an open channel running.
    if (messageType != 0 && messageType != 1)
      return PcanErrParameter;
    Library &l = lib();
    l.port.reset();
    if (canlib::fakeFail("CAN_Init"))
      return PcanErrNoHardware;
    std::string error;
    // The high byte is BTR0, the low byte BTR1: 0x001C is passed on as 0x00 and 0x1C.
    l.port =
        canlib::Port::open(static_cast<uint8_t>(btr0btr1 >> 8), static_cast<uint8_t>(btr0btr1 & 0xFF), error);
    if (!l.port)
      return PcanErrNoHardware;
    // Mode and filter start afresh with each successful open, so CAN_MsgFilter must be called
    // after CAN_Init.
    l.extendedMode = messageType == 1;
    l.filterFrom = 0;
    l.filterTo = 0x1FFFFFFF;
    return PcanOk;
  });
}

TAVRIN_EXPORT uint32_t CAN_Close() {
  return canlib::guarded(uint32_t(PcanErrNoHardware), [&]() -> uint32_t {
    canlib::note("CAN_Close()");
    lib().port.reset();
    return PcanOk;
  });
}

TAVRIN_EXPORT uint32_t CAN_Write(const PcanMessage *message) {
  return canlib::guarded(uint32_t(PcanErrNoHardware), [&]() -> uint32_t {
    canlib::note("CAN_Write(0x%X,%u,%u)", message ? message->Id : 0u, message ? message->Type : 0u,
                 message ? message->Length : 0u);
    Library &l = lib();
    if (!l.port)
      return PcanErrNotInitialised;
    if (message == nullptr)
      return PcanErrParameter;
    // Tested ahead of the general type check, so that a remote frame gets PcanErrNotSupported and
    // not PcanErrParameter.
    if (message->Type & PcanMessageRemote)
      return PcanErrNotSupported;
    const bool extended = (message->Type & PcanMessageExtended) != 0;
    // An extended message with an ID up to 0x7FF is refused because the format is not handed on:
    // the frame gets only ID, length and data, and CAN_Read tells the format from the ID alone.
    // The limit of 8 also bounds the memcpy below.
    if (message->Length > 8 || message->Id > (extended ? 0x1FFFFFFFu : 0x7FFu) ||
        (extended && message->Id <= 0x7FF) || (message->Type & ~(PcanMessageRemote | PcanMessageExtended)))
      return PcanErrParameter;
    if (canlib::fakeFail("CAN_Write"))
      return PcanErrTxFull;
    Frame frame;
    frame.id = message->Id;
    frame.len = message->Length;
    std::memcpy(frame.data, message->Data, message->Length);
    switch (l.port->send(frame)) {
    case SendResult::Ok:
      return PcanOk;
    case SendResult::Refused:
      return PcanErrTxFull;
    case SendResult::Invalid:
      return PcanErrParameter;
    case SendResult::Down:
      break;
    }
    return PcanErrBusOff;
  });
}

TAVRIN_EXPORT uint32_t CAN_Read(PcanMessage *message) {
  return canlib::guarded(uint32_t(PcanErrNoHardware), [&]() -> uint32_t {
    Library &l = lib();
    if (!l.port)
      return PcanErrNotInitialised;
    if (message == nullptr)
      return PcanErrParameter;
    Frame frame;
    uint64_t at = 0;
    // A frame that fails the filter is consumed, not kept for later; the loop goes on until one
    // passes or the device has none left.
    while (l.port->receive(frame, at)) {
      if (!passes(frame.id))
        continue;
      // Clears the whole message, so data bytes beyond the frame's length read as zero.
      std::memset(message, 0, sizeof *message);
      message->Id = frame.id;
      message->Type = frame.id > 0x7FF ? PcanMessageExtended : PcanMessageStandard;
      message->Length = std::min<uint8_t>(frame.len, 8);
      std::memcpy(message->Data, frame.data, message->Length);
      return PcanOk;
    }
    return PcanErrRxEmpty;
  });
}

TAVRIN_EXPORT uint32_t CAN_Status() {
  return canlib::guarded(uint32_t(PcanErrNoHardware), [&]() -> uint32_t {
    const Library &l = lib();
    if (!l.port)
      return PcanErrNotInitialised;
    return l.port->gone() ? PcanErrBusOff : PcanOk;
  });
}

TAVRIN_EXPORT uint32_t CAN_VersionInfo(char *text) {
  return canlib::guarded(uint32_t(PcanErrNoHardware), [&]() -> uint32_t {
    canlib::note("CAN_VersionInfo()");
    if (text == nullptr)
      return PcanErrParameter;
    // Without an open port the text names the configured bus device instead.
    const std::string device = lib().port ? lib().port->deviceName() : canlib::busDevice();
    canlib::copyText(text, PcanVersionTextSize,
                     std::string(PCAN_HARDWARE_NAME) + " light (Tavrin) " + canlib::deviceLabel(device));
    return PcanOk;
  });
}

TAVRIN_EXPORT uint32_t CAN_ResetClient() {
  return canlib::guarded(uint32_t(PcanErrNoHardware), [&]() -> uint32_t {
    canlib::note("CAN_ResetClient()");
    // Throws away what waits for this client.
    Library &l = lib();
    if (l.port) {
      Frame frame;
      uint64_t at = 0;
      // Bounded, so a bus that keeps delivering cannot hold the caller here.
      for (int i = 0; i < 100000 && l.port->receive(frame, at); ++i) {
      }
    }
    return PcanOk;
  });
}

TAVRIN_EXPORT uint32_t CAN_MsgFilter(uint32_t from, uint32_t to, int32_t messageType) {
  return canlib::guarded(uint32_t(PcanErrNoHardware), [&]() -> uint32_t {
    canlib::note("CAN_MsgFilter(%u,%u,%d)", from, to, messageType);
    Library &l = lib();
    if (!l.port)
      return PcanErrNotInitialised;
    // The range has to fit the format: 0x100 to 0x800 is refused for type 0, whose top is 0x7FF,
    // and accepted for type 1.
    const uint32_t top = messageType == 1 ? 0x1FFFFFFF : 0x7FF;
    if ((messageType != 0 && messageType != 1) || from > to || to > top)
      return PcanErrParameter;
    l.filterFrom = from;
    l.filterTo = to;
    return PcanOk;
  });
}
