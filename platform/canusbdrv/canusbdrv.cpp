// LAWICEL CANUSB in place of the vendor's library, on a canlink bus device.
//
// canusb_Open takes the bit rate as "<BTR0>:<BTR1>" in decimal (or a rate in kbit/s: "10",
// "20", "50", "100", "125", "250", "500", "800", "1000") and the acceptance code and mask
// in the SJA1000 single-filter layout (mask bits set: don't care). The adapter name picks
// the canlink device when given; null or empty takes the chosen one. One open at a time.

#include "bus_device_abi.h"
#include "can_library.h"
#include "canusb_abi.h"

#include <algorithm>
#include <cstring>
#include <string>

const char *const canlib::kDefaultBusDevice = "slcan:/dev/ttyUSB0";

namespace {

using canlink::Frame;
using canlink::SendResult;

constexpr std::size_t kMaxTextLength = 1024;

// The state of the one open adapter: `port` is set and `handle` is not 0 from a successful
// canusb_Open until canusb_Close.
struct Library {
  // The bus must outlive our device, also at process exit: construct it first.
  Library() { canlink::VirtualBus::instance(); }
  std::unique_ptr<canlib::Port> port;
  int32_t handle = 0;
  // Outlives a close, so that the next open gives out a different number.
  int32_t lastHandle = 0;
  // A mask of all ones ignores every bit of the code, so all frames pass.
  uint32_t code = 0, mask = 0xFFFFFFFF;
};

Library &lib() {
  static Library library;
  return library;
}

// At most 4 digits, so stoul can neither overflow nor find nothing to convert. The range is left
// to the caller.
bool number(const std::string &text, unsigned &value) {
  if (text.empty() || text.size() > 4 || !std::all_of(text.begin(), text.end(), ::isdigit))
    return false;
  value = static_cast<unsigned>(std::stoul(text));
  return true;
}

// A colon decides the form: "0:28" gives the registers 0x00 and 0x1C, the same pair as "500". A
// rate that is not in the table is refused, and the outputs are written only on success.
bool parseBitrate(const char *text, uint8_t &btr0, uint8_t &btr1) {
  if (text == nullptr)
    return false;
  // The bounded length stops the read after kMaxTextLength bytes if the text has no terminator.
  const std::string s(text, strnlen(text, kMaxTextLength));
  const auto colon = s.find(':');
  unsigned a = 0, b = 0;
  if (colon != std::string::npos) {
    if (!number(s.substr(0, colon), a) || !number(s.substr(colon + 1), b) || a > 255 || b > 255)
      return false;
    btr0 = static_cast<uint8_t>(a);
    btr1 = static_cast<uint8_t>(b);
    return true;
  }
  if (!number(s, a))
    return false;
  struct Rate {
    unsigned kbit;
    uint8_t btr0, btr1;
  };
  static constexpr Rate rates[] = {{10, 0x31, 0x1C},  {20, 0x18, 0x1C},  {50, 0x09, 0x1C},
                                   {100, 0x04, 0x1C}, {125, 0x03, 0x1C}, {250, 0x01, 0x1C},
                                   {500, 0x00, 0x1C}, {800, 0x00, 0x16}, {1000, 0x00, 0x14}};
  for (const Rate &r : rates)
    if (r.kbit == a) {
      btr0 = r.btr0;
      btr1 = r.btr1;
      return true;
    }
  return false;
}

// Lines the frame up with the 32-bit code, ID at the top; a standard frame has its first two data
// bytes at the bottom, missing ones counting as 0. ID 0x123 becomes 0x24600000, so that code with
// mask 0x001FFFFF lets through, of the standard frames, just this ID with whatever data.
bool accepted(const Frame &frame) {
  const Library &l = lib();
  uint32_t bits;
  if (frame.id > 0x7FF)
    bits = frame.id << 3;
  else
    bits = frame.id << 21 | (frame.len > 0 ? uint32_t(frame.data[0]) << 8 : 0) |
           (frame.len > 1 ? frame.data[1] : 0);
  return ((bits ^ l.code) & ~l.mask) == 0;
}

// The test for 0 is needed because the stored handle is itself 0 while nothing is open.
bool valid(int32_t handle) { return handle != 0 && handle == lib().handle && lib().port; }

} // namespace

TAVRIN_EXPORT int32_t canusb_Open(const char *adapter, const char *bitrate, uint32_t acceptanceCode,
                                  uint32_t acceptanceMask, uint32_t flags) {
  return canlib::guarded(int32_t(0), [&]() -> int32_t {
    canlib::note("canusb_Open(%s,%s,0x%X,0x%X,%u)", adapter != nullptr ? adapter : "null",
                 bitrate != nullptr ? bitrate : "null", acceptanceCode, acceptanceMask, flags);
    Library &l = lib();
    uint8_t btr0 = 0, btr1 = 0;
    // An open port is looked at first, so a second open fails without disturbing the running one.
    // The device is chosen only after the bit rate has proved readable.
    if (l.port || !parseBitrate(bitrate, btr0, btr1) || canlib::fakeFail("canusb_Open"))
      return 0;
    if (adapter != nullptr && *adapter != '\0' && !canlib::setBusDevice(adapter))
      return 0;
    std::string error;
    l.port = canlib::Port::open(btr0, btr1, error);
    if (!l.port)
      return 0;
    l.code = acceptanceCode;
    l.mask = acceptanceMask;
    // Runs from 1 to 0x7FFF and then starts again at 1, never reaching 0, which means failure to
    // the caller.
    l.lastHandle = l.lastHandle >= 0x7FFF ? 1 : l.lastHandle + 1;
    l.handle = l.lastHandle;
    return l.handle;
  });
}

TAVRIN_EXPORT int32_t canusb_Close(int32_t handle) {
  return canlib::guarded(int32_t(CanUsbErrGeneral), [&]() -> int32_t {
    canlib::note("canusb_Close(%d)", handle);
    if (!valid(handle))
      return CanUsbErrHandle;
    lib().port.reset();
    lib().handle = 0;
    return CanUsbOk;
  });
}

TAVRIN_EXPORT int32_t canusb_Write(int32_t handle, const CanUsbMessage *message) {
  return canlib::guarded(int32_t(CanUsbErrGeneral), [&]() -> int32_t {
    // The call is noted before the handle is checked, so a null message has to be kept out here
    // already.
    if (message != nullptr)
      canlib::note("canusb_Write(%d,0x%X,%u,%u,%02X %02X %02X %02X %02X %02X %02X %02X)", handle, message->Id,
                   message->Flags, message->Length, message->Data[0], message->Data[1], message->Data[2],
                   message->Data[3], message->Data[4], message->Data[5], message->Data[6], message->Data[7]);
    if (!valid(handle))
      return CanUsbErrHandle;
    if (message == nullptr)
      return CanUsbErrParameter;
    if (message->Flags & CanUsbFlagRemote)
      return CanUsbErrNotSupported;
    const bool extended = (message->Flags & CanUsbFlagExtended) != 0;
    // The format of a frame is told from its ID alone here, as accepted() and canusb_Read do. An
    // extended message with ID 0x123 could not be told from a standard one and is refused.
    if (message->Length > 8 || message->Id > (extended ? 0x1FFFFFFFu : 0x7FFu) ||
        (extended && message->Id <= 0x7FF))
      return CanUsbErrParameter;
    if (canlib::fakeFail("canusb_Write"))
      return CanUsbErrTxFull;
    Frame frame;
    frame.id = message->Id;
    frame.len = message->Length;
    // Length was checked to be at most 8 above, which bounds this copy.
    std::memcpy(frame.data, message->Data, message->Length);
    switch (lib().port->send(frame)) {
    case SendResult::Ok:
      return CanUsbOk;
    case SendResult::Refused:
      return CanUsbErrTxFull;
    case SendResult::Invalid:
      return CanUsbErrParameter;
    case SendResult::Down:
      break;
    }
    return CanUsbErrDevice;
  });
}

TAVRIN_EXPORT int32_t canusb_Read(int32_t handle, CanUsbMessage *message) {
  return canlib::guarded(int32_t(CanUsbErrGeneral), [&]() -> int32_t {
    if (!valid(handle))
      return CanUsbErrHandle;
    if (message == nullptr)
      return CanUsbErrParameter;
    Library &l = lib();
    Frame frame;
    uint64_t at = 0;
    // Frames the filter rejects are taken and dropped, so one call may use up several before it
    // returns the first accepted one.
    while (l.port->receive(frame, at)) {
      if (!accepted(frame))
        continue;
      // Clears the data bytes beyond Length too, so nothing from the caller's previous message
      // remains.
      std::memset(message, 0, sizeof *message);
      message->Id = frame.id;
      // Milliseconds since the port was opened: 2500 microseconds after it gives 2. The min()
      // turns a frame stamped earlier into 0 instead of a huge unsigned number. The 32 bits start
      // over after about 49.7 days.
      message->TimeStamp = static_cast<uint32_t>((at - std::min(at, l.port->openedAtMicros())) / 1000);
      message->Flags = frame.id > 0x7FF ? CanUsbFlagExtended : 0;
      message->Length = std::min<uint8_t>(frame.len, 8);
      std::memcpy(message->Data, frame.data, message->Length);
      return CanUsbOk;
    }
    // Asked only when receive() has nothing more, so frames still waiting are handed out before
    // the device error shows.
    return l.port->gone() ? CanUsbErrDevice : CanUsbErrNoMessage;
  });
}

TAVRIN_EXPORT int32_t canusb_Status(int32_t handle) {
  return canlib::guarded(int32_t(CanUsbErrGeneral), [&]() -> int32_t {
    if (!valid(handle))
      return CanUsbErrHandle;
    return lib().port->gone() ? CanUsbStatusDeviceGone : 0;
  });
}

TAVRIN_EXPORT int32_t canusb_VersionInfo(int32_t handle, char *text) {
  return canlib::guarded(int32_t(CanUsbErrGeneral), [&]() -> int32_t {
    canlib::note("canusb_VersionInfo(%d)", handle);
    if (!valid(handle))
      return CanUsbErrHandle;
    if (text == nullptr)
      return CanUsbErrParameter;
    const std::string prefix = "CANUSB ";
    // The caller passes no size, so the buffer must hold CanUsbVersionTextSize bytes. The label
    // gets what remains after the 7 characters of the prefix and the terminator.
    canlib::copyText(
        text, CanUsbVersionTextSize,
        prefix + canlib::deviceLabel(lib().port->deviceName(), CanUsbVersionTextSize - 1 - prefix.size()));
    return CanUsbOk;
  });
}
