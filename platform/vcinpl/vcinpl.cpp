// IXXAT VCI V3 in place of the vendor's library, on a canlink bus device.
//
// One device (the configured canlink device), one bus, one controller, any number of
// channels. The enumeration shows the device only when it can be opened; the controller
// opens it with its bit rate. As in our V2 library nothing runs in the background: every
// channel call first moves frames between the device and the channel FIFOs, and a full
// receive FIFO leaves the rest in the device rather than dropping it.
//
// The acceptance filter is recorded but never narrows reception: the controller always
// takes every identifier of the frame formats its operating mode enables. (The program's
// fixed filter values would otherwise hide most controllers on the bus.)

#include "bus_device_abi.h"
#include "can_library.h"
#include "vci3_abi.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <map>
#include <thread>
#include <variant>

const char *const canlib::kDefaultBusDevice = "socketcan:can0";

namespace {

using canlink::Frame;
using canlink::SendResult;

// The one object id there is: fillInfo reports it and vciDeviceOpen accepts no other.
constexpr uint64_t kObjectId = 1;
// Bit timing for the enumeration's trial open only. The bit rate in real use comes from
// canControlInitialize.
constexpr uint8_t kProbeBtr0 = 0x00, kProbeBtr1 = 0x1C;

// Position 0 means the device has not been asked for yet. Any later position means
// vciEnumDeviceNext has nothing more to give.
struct Enumeration {
  int position = 0;
};

// A channel must be opened, initialised and activated, in that order, before pump serves it. It
// names its device by handle, not by pointer, so each use looks the device up again.
struct Channel {
  uint32_t device = 0;
  bool exclusive = false;
  bool initialised = false;
  bool active = false;
  uint16_t rxSize = 0, txSize = 0;
  // Messages for the caller to read. pump stops reading the device once any active channel holds
  // rxSize of them.
  std::deque<Vci3Message> received;
  // Frames the device refused when they were posted, oldest first. pump offers them again on every
  // later call, and postMessage keeps their number within txSize.
  std::deque<Frame> waiting;
};

// Goes from open to initialised to started. The mode counts only once initialised is set, because
// canControlInitialize stores it after the port has opened.
struct Control {
  uint32_t device = 0;
  uint8_t mode = 0;
  bool initialised = false;
  bool started = false;
  int32_t filterExtended = 0;
  uint32_t filterCode = 0, filterMask = 0;
};

// The port belongs to the device record, so erasing the record closes it. control is the handle of
// the single controller, with 0 for none; that works because Library::add never gives out 0.
struct Device {
  std::unique_ptr<canlib::Port> port; // opened by canControlInitialize
  uint32_t control = 0;
  // Zero point of the message time stamps, set on each real start of the controller.
  uint64_t startedAt = 0;
  // Keeps the loss of the device from being posted again on every pump. A successful send or a new
  // initialisation clears it, so a second loss is reported too.
  bool goneReported = false;
};

using Object = std::variant<Enumeration, Device, Channel, Control>;

// Holds every enumeration, device, channel and controller in one map under one range of handles.
// Pointers into the map stay valid while other objects come and go, until their own entry is
// erased.
struct Library {
  // The bus must outlive our devices, also at process exit: construct it first.
  Library() { canlink::VirtualBus::instance(); }
  std::map<uint32_t, Object> objects;
  uint32_t nextHandle = 0x100;

  // Handles count up from 0x100. After 0xFFFFFFFF the counter would reach 0, which Device::control
  // uses for "none", so it goes back to 0x100 instead.
  uint32_t add(Object object) {
    const uint32_t handle = nextHandle++;
    if (nextHandle == 0)
      nextHandle = 0x100;
    objects.emplace(handle, std::move(object));
    return handle;
  }
  // Gives nullptr both for an unknown handle and for one of another kind. A channel handle passed
  // to a controller function therefore ends in Vci3ErrHandle without a separate check.
  template <typename T> T *get(uint32_t handle) {
    const auto it = objects.find(handle);
    return it == objects.end() ? nullptr : std::get_if<T>(&it->second);
  }
};

Library &lib() {
  static Library library;
  return library;
}

std::string description() {
  return "IXXAT USB-to-CAN (VCI V3) " + canlib::deviceLabel(canlib::busDevice(), 100);
}

// The struct is cleared first, so fields not set here reach the caller as zero rather than as
// whatever its buffer held.
void fillInfo(Vci3DeviceInfo &info) {
  std::memset(&info, 0, sizeof info);
  info.ObjectId = kObjectId;
  info.DriverVersion = 0x00030000;
  info.HardwareVersion = 0x00010000;
  canlib::copyText(info.Description, sizeof info.Description, description());
  canlib::copyText(info.Manufacturer, sizeof info.Manufacturer, "Tavrin");
  info.BusCount = 1;
}

// Calls f in ascending handle order, and not at all when no channel is active. f must not add or
// erase objects, since the loop is walking the map.
template <typename F> void forActiveChannels(uint32_t device, F f) {
  for (auto &[handle, object] : lib().objects)
    if (auto *c = std::get_if<Channel>(&object); c != nullptr && c->device == device && c->active)
      f(*c);
}

// Queues a message of the controller's own, such as start, stop or device loss. Unlike a received
// frame, which can wait in the device, it has nowhere to wait and is dropped when the FIFO is
// full.
void post(Device &d, Channel &c, uint8_t type, uint8_t code) {
  if (c.received.size() >= c.rxSize)
    return;
  Vci3Message m{};
  // Microseconds since the start in 32 bits, so the stamp wraps to 0 after about 71.6 minutes.
  m.Time = static_cast<uint32_t>(canlib::nowMicros() - d.startedAt);
  m.Type = type;
  // The low four bits of Flags are the data length: one byte, the code.
  m.Flags = 1;
  m.Data[0] = code;
  c.received.push_back(m);
}

Control *controlOf(Device &d) { return d.control != 0 ? lib().get<Control>(d.control) : nullptr; }

// Hands waiting frames to the device, then takes received frames into the active channels.
void pump(uint32_t deviceHandle) {
  Device *d = lib().get<Device>(deviceHandle);
  Control *ctl = d != nullptr ? controlOf(*d) : nullptr;
  // Until the controller is started nothing moves in either direction: waiting frames stay queued
  // and received ones stay in the device.
  if (d == nullptr || ctl == nullptr || !ctl->started || !d->port)
    return;
  // Each channel stops at its first frame that does not leave, so its frames never overtake each
  // other. The next channel still gets its turn.
  forActiveChannels(deviceHandle, [&](Channel &c) {
    while (!c.waiting.empty() && canlib::leaves(d->port->send(c.waiting.front())))
      c.waiting.pop_front();
  });
  // True only if every active channel can take one more message, so one full channel holds up
  // reception for all. With FIFO sizes 100 and 10, reading pauses once the second holds 10. With
  // no active channel it is also true, and frames are then read and discarded.
  auto room = [&] {
    bool all = true;
    forActiveChannels(deviceHandle, [&](Channel &c) { all = all && c.received.size() < c.rxSize; });
    return all;
  };
  Frame frame;
  uint64_t at = 0;
  // room() has to be asked first: receive() takes the frame out of the device, and by then there
  // must be a place for it in every channel.
  while (room() && d->port->receive(frame, at)) {
    // The format is told from the identifier alone: 0x7FF is standard, 0x800 is extended.
    // postMessage refuses extended messages with small identifiers for the same reason.
    const bool extended = frame.id > 0x7FF;
    // A frame of a format that is not enabled has already left the device and is dropped here for
    // all channels.
    if (!(ctl->mode & (extended ? Vci3ModeExtended : Vci3ModeStandard)))
      continue;
    Vci3Message m{};
    // A frame stamped before the start gets time 0. The plain unsigned subtraction would give a
    // huge value.
    m.Time = static_cast<uint32_t>(at > d->startedAt ? at - d->startedAt : 0);
    m.Id = frame.id;
    m.Type = Vci3MessageData;
    // Length in the low four bits, format flag above it. Limiting the length to 8 here and in the
    // copy keeps both in step with the eight data bytes.
    m.Flags = static_cast<uint8_t>(std::min<uint8_t>(frame.len, 8) | (extended ? Vci3FlagExtended : 0));
    std::memcpy(m.Data, frame.data, std::min<uint8_t>(frame.len, 8));
    forActiveChannels(deviceHandle, [&](Channel &c) { c.received.push_back(m); });
  }
  // Checked after the receive loop, so frames still read from the device come before the error
  // message. The loss is marked as reported even when the mode has error frames switched off.
  if (d->port->gone() && !d->goneReported) {
    d->goneReported = true;
    if (ctl->mode & Vci3ModeErrorFrames)
      forActiveChannels(deviceHandle,
                        [&](Channel &c) { post(*d, c, Vci3MessageError, Vci3ErrorDeviceGone); });
  }
}

// Sends at once if the device takes the frame, otherwise queues it. Vci3Ok therefore means
// accepted, not yet on the bus. All argument and state checks come before any frame is moved.
int32_t postMessage(uint32_t channel, const Vci3Message *message) {
  Channel *c = lib().get<Channel>(channel);
  if (c == nullptr)
    return Vci3ErrHandle;
  if (message == nullptr)
    return Vci3ErrParameter;
  Device *d = lib().get<Device>(c->device);
  Control *ctl = d != nullptr ? controlOf(*d) : nullptr;
  if (!c->active || ctl == nullptr || !ctl->started || !d->port)
    return Vci3ErrNotReady;
  const uint8_t length = message->Flags & 0x0F;
  const bool extended = (message->Flags & Vci3FlagExtended) != 0;
  if (message->Type != Vci3MessageData || (message->Flags & Vci3FlagRemote))
    return Vci3ErrNotSupported;
  // Standard identifiers run to 0x7FF, extended ones from 0x800 to 0x1FFFFFFF. Identifier 0x123
  // with the extended flag is refused, because without the flag in Frame it would count as a
  // standard one.
  if (length > 8 || message->Id > (extended ? 0x1FFFFFFFu : 0x7FFu) || (extended && message->Id <= 0x7FF))
    return Vci3ErrParameter;
  if (!(ctl->mode & (extended ? Vci3ModeExtended : Vci3ModeStandard)))
    return Vci3ErrNotSupported;
  // A forced failure looks like a full transmit FIFO, so canChannelSendMessage retries it until
  // its timeout.
  if (canlib::fakeFail("canChannelPostMessage"))
    return Vci3ErrTxFull;
  Frame frame;
  frame.id = message->Id;
  frame.len = length;
  std::memcpy(frame.data, message->Data, length);
  // Older waiting frames get their chance first. Only if this channel's queue is then empty may
  // the new frame go straight to the device; otherwise it would overtake them.
  pump(c->device);
  if (c->waiting.empty()) {
    switch (d->port->send(frame)) {
    case SendResult::Ok:
      d->goneReported = false;
      return Vci3Ok;
    case SendResult::Down:
      pump(c->device); // reports the loss to the channels
      return Vci3ErrDevice;
    case SendResult::Invalid:
      return Vci3ErrParameter;
    // The device cannot take the frame just now, so it goes into the queue below.
    case SendResult::Refused:
      break;
    }
  } else if (d->port->gone()) {
    // The queue cannot drain into a lost device, so the caller hears of the loss instead of
    // filling the FIFO.
    return Vci3ErrDevice;
  }
  if (c->waiting.size() >= c->txSize)
    return Vci3ErrTxFull;
  c->waiting.push_back(frame);
  return Vci3Ok;
}

// Takes the oldest message out of the FIFO, in spite of the name. The channel need not be active,
// so messages received before it was deactivated can still be read.
int32_t peekMessage(uint32_t channel, Vci3Message *message) {
  Channel *c = lib().get<Channel>(channel);
  if (c == nullptr)
    return Vci3ErrHandle;
  if (message == nullptr)
    return Vci3ErrParameter;
  pump(c->device);
  if (c->received.empty())
    return Vci3ErrRxEmpty;
  *message = c->received.front();
  c->received.pop_front();
  return Vci3Ok;
}

// The waiting variants: retried until the timeout passes (0xFFFFFFFF: forever).
template <typename Try> int32_t waitFor(uint32_t timeoutMs, Try attempt, int32_t busy) {
  // Widened before multiplying: 5,000,000 ms is 5,000,000,000 µs, which does not fit in 32 bits.
  const uint64_t deadline = canlib::nowMicros() + uint64_t(timeoutMs) * 1000;
  for (;;) {
    // Tried at least once, even with timeout 0. Any result other than busy, success or error, ends
    // the wait at once.
    const int32_t result = attempt();
    if (result != busy)
      return result;
    // With timeout 0 the caller gets the busy code itself, for example Vci3ErrRxEmpty. Only a real
    // wait ends in Vci3ErrTimeout.
    if (timeoutMs != 0xFFFFFFFF && canlib::nowMicros() >= deadline)
      return timeoutMs == 0 ? busy : Vci3ErrTimeout;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// Frees the device's controller slot and closes the port, so canControlOpen can succeed again.
// Channels stay open and keep their FIFO contents.
void closeControl(uint32_t handle) {
  Control *ctl = lib().get<Control>(handle);
  if (ctl == nullptr)
    return;
  // The device has to be found through ctl before the erase below, which ends ctl's life.
  if (Device *d = lib().get<Device>(ctl->device)) {
    d->control = 0;
    d->port.reset();
  }
  lib().objects.erase(handle);
}

} // namespace

TAVRIN_EXPORT int32_t vciEnumDeviceOpen(uint32_t *enumeration) {
  return canlib::guarded(int32_t(Vci3ErrDevice), [&]() -> int32_t {
    canlib::note("vciEnumDeviceOpen()");
    if (enumeration == nullptr)
      return Vci3ErrParameter;
    if (canlib::fakeFail("vciEnumDeviceOpen"))
      return Vci3ErrDevice;
    *enumeration = lib().add(Enumeration{});
    return Vci3Ok;
  });
}

// Gives the device on the first call and Vci3ErrNoMoreItems afterwards.
TAVRIN_EXPORT int32_t vciEnumDeviceNext(uint32_t enumeration, Vci3DeviceInfo *info) {
  return canlib::guarded(int32_t(Vci3ErrDevice), [&]() -> int32_t {
    canlib::note("vciEnumDeviceNext(%u)", enumeration);
    Enumeration *e = lib().get<Enumeration>(enumeration);
    if (e == nullptr)
      return Vci3ErrHandle;
    if (info == nullptr)
      return Vci3ErrParameter;
    if (e->position > 0 || canlib::fakeFail("vciEnumDeviceNext"))
      return Vci3ErrNoMoreItems;
    // Advanced before the probe, so a failed probe also uses up this enumeration. To look again
    // the caller has to open a new one.
    ++e->position;
    // Only a device that opens counts as attached. While ours is open it is attached anyway.
    bool present = std::any_of(lib().objects.begin(), lib().objects.end(),
                               [](const auto &o) { return std::holds_alternative<Device>(o.second); });
    if (!present) {
      std::string error;
      // The port is only compared with null and closes again at the end of this statement. The
      // probe runs only while no device record exists, so it does not compete with a port held
      // here.
      present = canlib::Port::open(kProbeBtr0, kProbeBtr1, error) != nullptr;
    }
    if (!present)
      return Vci3ErrNoMoreItems;
    fillInfo(*info);
    return Vci3Ok;
  });
}

TAVRIN_EXPORT int32_t vciEnumDeviceClose(uint32_t enumeration) {
  return canlib::guarded(int32_t(Vci3ErrDevice), [&]() -> int32_t {
    canlib::note("vciEnumDeviceClose(%u)", enumeration);
    if (lib().get<Enumeration>(enumeration) == nullptr)
      return Vci3ErrHandle;
    lib().objects.erase(enumeration);
    return Vci3Ok;
  });
}

// Creates the record only. The port is opened by canControlInitialize, so success here does not
// prove that the device is attached.
TAVRIN_EXPORT int32_t vciDeviceOpen(const uint64_t *objectId, uint32_t *device) {
  return canlib::guarded(int32_t(Vci3ErrDevice), [&]() -> int32_t {
    canlib::note("vciDeviceOpen(%llu)",
                 objectId != nullptr ? static_cast<unsigned long long>(*objectId) : 0ull);
    if (objectId == nullptr || device == nullptr)
      return Vci3ErrParameter;
    if (*objectId != kObjectId || canlib::fakeFail("vciDeviceOpen"))
      return Vci3ErrDevice;
    // Only one device record may exist. A second open is denied until vciDeviceClose has removed
    // the first.
    for (const auto &[handle, object] : lib().objects)
      if (std::holds_alternative<Device>(object))
        return Vci3ErrAccessDenied;
    *device = lib().add(Device{});
    return Vci3Ok;
  });
}

TAVRIN_EXPORT int32_t vciDeviceOpenDlg(void *parentWindow, uint32_t *device) {
  (void)parentWindow;
  (void)device;
  return Vci3ErrNotSupported;
}

TAVRIN_EXPORT int32_t vciDeviceGetInfo(uint32_t device, Vci3DeviceInfo *info) {
  return canlib::guarded(int32_t(Vci3ErrDevice), [&]() -> int32_t {
    if (lib().get<Device>(device) == nullptr)
      return Vci3ErrHandle;
    if (info == nullptr)
      return Vci3ErrParameter;
    fillInfo(*info);
    return Vci3Ok;
  });
}

// Closes everything that hangs on the device too. Its channel and controller handles are invalid
// afterwards, and their unread and unsent frames are lost.
TAVRIN_EXPORT int32_t vciDeviceClose(uint32_t device) {
  return canlib::guarded(int32_t(Vci3ErrDevice), [&]() -> int32_t {
    canlib::note("vciDeviceClose(%u)", device);
    if (lib().get<Device>(device) == nullptr)
      return Vci3ErrHandle;
    auto &objects = lib().objects;
    // erase returns the next entry; stepping on from an erased iterator would be undefined.
    for (auto it = objects.begin(); it != objects.end();) {
      const Channel *c = std::get_if<Channel>(&it->second);
      const Control *ctl = std::get_if<Control>(&it->second);
      if ((c != nullptr && c->device == device) || (ctl != nullptr && ctl->device == device))
        it = objects.erase(it);
      else
        ++it;
    }
    objects.erase(device);
    return Vci3Ok;
  });
}

TAVRIN_EXPORT int32_t canChannelOpen(uint32_t device, uint32_t bus, int32_t exclusive, uint32_t *channel) {
  return canlib::guarded(int32_t(Vci3ErrDevice), [&]() -> int32_t {
    canlib::note("canChannelOpen(%u,%u,%d)", device, bus, exclusive);
    if (lib().get<Device>(device) == nullptr)
      return Vci3ErrHandle;
    if (bus != 0 || channel == nullptr)
      return Vci3ErrParameter;
    if (canlib::fakeFail("canChannelOpen"))
      return Vci3ErrDevice;
    bool others = false, otherExclusive = false;
    for (const auto &[handle, object] : lib().objects)
      if (const Channel *c = std::get_if<Channel>(&object); c != nullptr && c->device == device) {
        others = true;
        otherExclusive = otherExclusive || c->exclusive;
      }
    // An exclusive channel tolerates no other on the device, in either order: it is refused if any
    // channel exists, and once open it keeps out all later ones.
    if (otherExclusive || (exclusive != 0 && others))
      return Vci3ErrAccessDenied;
    Channel c;
    c.device = device;
    c.exclusive = exclusive != 0;
    *channel = lib().add(std::move(c));
    return Vci3Ok;
  });
}

TAVRIN_EXPORT int32_t canChannelInitialize(uint32_t channel, uint16_t rxFifoSize, uint16_t rxThreshold,
                                           uint16_t txFifoSize, uint16_t txThreshold) {
  return canlib::guarded(int32_t(Vci3ErrDevice), [&]() -> int32_t {
    canlib::note("canChannelInitialize(%u,%u,%u,%u,%u)", channel, rxFifoSize, rxThreshold, txFifoSize,
                 txThreshold);
    Channel *c = lib().get<Channel>(channel);
    if (c == nullptr)
      return Vci3ErrHandle;
    // The thresholds are checked against the sizes but not kept; nothing here acts on them.
    if (rxFifoSize == 0 || txFifoSize == 0 || rxThreshold > rxFifoSize || txThreshold > txFifoSize)
      return Vci3ErrParameter;
    if (canlib::fakeFail("canChannelInitialize"))
      return Vci3ErrDevice;
    c->rxSize = rxFifoSize;
    c->txSize = txFifoSize;
    // Initialising again empties both FIFOs and deactivates the channel, so canChannelActivate has
    // to follow each time.
    c->received.clear();
    c->waiting.clear();
    c->active = false;
    c->initialised = true;
    return Vci3Ok;
  });
}

TAVRIN_EXPORT int32_t canChannelActivate(uint32_t channel, int32_t enable) {
  return canlib::guarded(int32_t(Vci3ErrDevice), [&]() -> int32_t {
    canlib::note("canChannelActivate(%u,%d)", channel, enable);
    Channel *c = lib().get<Channel>(channel);
    if (c == nullptr)
      return Vci3ErrHandle;
    if (!c->initialised)
      return Vci3ErrNotReady;
    if (canlib::fakeFail("canChannelActivate"))
      return Vci3ErrDevice;
    // Deactivating keeps what is in the FIFOs. Frames read from the device in the meantime are not
    // stored for this channel.
    c->active = enable != 0;
    return Vci3Ok;
  });
}

TAVRIN_EXPORT int32_t canChannelGetStatus(uint32_t channel, void *status) {
  (void)channel;
  (void)status;
  return Vci3ErrNotSupported;
}

TAVRIN_EXPORT int32_t canChannelPostMessage(uint32_t channel, const Vci3Message *message) {
  return canlib::guarded(int32_t(Vci3ErrDevice), [&] {
    canlib::note("canChannelPostMessage(%u)", channel);
    return postMessage(channel, message);
  });
}

TAVRIN_EXPORT int32_t canChannelPeekMessage(uint32_t channel, Vci3Message *message) {
  return canlib::guarded(int32_t(Vci3ErrDevice), [&] { return peekMessage(channel, message); });
}

// Retries only while the transmit FIFO is full. Each try pumps, and that is what makes room in the
// queue.
TAVRIN_EXPORT int32_t canChannelSendMessage(uint32_t channel, uint32_t timeoutMs,
                                            const Vci3Message *message) {
  return canlib::guarded(int32_t(Vci3ErrDevice), [&] {
    return waitFor(
        timeoutMs, [&] { return postMessage(channel, message); }, Vci3ErrTxFull);
  });
}

// Waits only while the FIFO is empty. Each try pumps the device, so a frame arriving during the
// wait is picked up at the next one.
TAVRIN_EXPORT int32_t canChannelReadMessage(uint32_t channel, uint32_t timeoutMs, Vci3Message *message) {
  return canlib::guarded(int32_t(Vci3ErrDevice), [&] {
    return waitFor(
        timeoutMs, [&] { return peekMessage(channel, message); }, Vci3ErrRxEmpty);
  });
}

TAVRIN_EXPORT int32_t canChannelClose(uint32_t channel) {
  return canlib::guarded(int32_t(Vci3ErrDevice), [&]() -> int32_t {
    canlib::note("canChannelClose(%u)", channel);
    if (lib().get<Channel>(channel) == nullptr)
      return Vci3ErrHandle;
    lib().objects.erase(channel);
    return Vci3Ok;
  });
}

TAVRIN_EXPORT int32_t canControlOpen(uint32_t device, uint32_t bus, uint32_t *control) {
  return canlib::guarded(int32_t(Vci3ErrDevice), [&]() -> int32_t {
    canlib::note("canControlOpen(%u,%u)", device, bus);
    Device *d = lib().get<Device>(device);
    if (d == nullptr)
      return Vci3ErrHandle;
    if (bus != 0 || control == nullptr)
      return Vci3ErrParameter;
    if (canlib::fakeFail("canControlOpen"))
      return Vci3ErrDevice;
    // One controller per device: a second is denied until canControlClose clears the slot.
    if (d->control != 0)
      return Vci3ErrAccessDenied;
    Control ctl;
    ctl.device = device;
    const uint32_t handle = lib().add(ctl);
    d->control = handle; // map nodes stay where they are: d is still valid
    *control = handle;
    return Vci3Ok;
  });
}

TAVRIN_EXPORT int32_t canControlInitialize(uint32_t control, uint8_t mode, uint8_t btr0, uint8_t btr1) {
  return canlib::guarded(int32_t(Vci3ErrDevice), [&]() -> int32_t {
    canlib::note("canControlInitialize(%u,%u,0x%02X,0x%02X)", control, mode, btr0, btr1);
    Control *ctl = lib().get<Control>(control);
    if (ctl == nullptr)
      return Vci3ErrHandle;
    // At least one frame format must be enabled and no unknown bit set. Error frames alone are
    // refused, while standard with error frames is accepted.
    if (!(mode & (Vci3ModeStandard | Vci3ModeExtended)) ||
        (mode & ~(Vci3ModeStandard | Vci3ModeExtended | Vci3ModeErrorFrames)))
      return Vci3ErrParameter;
    Device *d = lib().get<Device>(ctl->device);
    if (d == nullptr)
      return Vci3ErrHandle;
    // The old state goes first, so any failure below leaves a controller that must be initialised
    // again. The old port is also closed before the new one is opened.
    ctl->started = false;
    ctl->initialised = false;
    d->port.reset();
    if (canlib::fakeFail("canControlInitialize"))
      return Vci3ErrDevice;
    std::string error;
    d->port = canlib::Port::open(btr0, btr1, error);
    if (!d->port)
      return Vci3ErrDevice;
    d->goneReported = false;
    ctl->mode = mode;
    ctl->initialised = true;
    return Vci3Ok;
  });
}

TAVRIN_EXPORT int32_t canControlSetAccFilter(uint32_t control, int32_t extended, uint32_t code,
                                             uint32_t mask) {
  return canlib::guarded(int32_t(Vci3ErrDevice), [&]() -> int32_t {
    canlib::note("canControlSetAccFilter(%u,%d,%u,%u)", control, extended, code, mask);
    Control *ctl = lib().get<Control>(control);
    if (ctl == nullptr)
      return Vci3ErrHandle;
    // The filter can be set only between initialisation and start, and again after a stop.
    if (!ctl->initialised || ctl->started)
      return Vci3ErrNotReady;
    if (canlib::fakeFail("canControlSetAccFilter"))
      return Vci3ErrDevice;
    ctl->filterExtended = extended;
    ctl->filterCode = code;
    ctl->filterMask = mask;
    return Vci3Ok;
  });
}

TAVRIN_EXPORT int32_t canControlStart(uint32_t control, int32_t start) {
  return canlib::guarded(int32_t(Vci3ErrDevice), [&]() -> int32_t {
    canlib::note("canControlStart(%u,%d)", control, start);
    Control *ctl = lib().get<Control>(control);
    if (ctl == nullptr)
      return Vci3ErrHandle;
    if (!ctl->initialised)
      return Vci3ErrNotReady;
    if (canlib::fakeFail("canControlStart"))
      return Vci3ErrDevice;
    // Needs no null check: a controller is created only for an existing device, and vciDeviceClose
    // erases both together.
    Device *d = lib().get<Device>(ctl->device);
    const bool starting = start != 0;
    // A repeated start or stop changes nothing: the time base stays and no second message is
    // posted.
    if (starting == ctl->started)
      return Vci3Ok;
    ctl->started = starting;
    if (starting)
      d->startedAt = canlib::nowMicros();
    // Only channels active at this moment get the message, so one activated after the start does
    // not see it. startedAt is already set, which puts the start message close to time 0.
    forActiveChannels(ctl->device, [&](Channel &c) {
      post(*d, c, Vci3MessageInfo, starting ? Vci3InfoStarted : Vci3InfoStopped);
    });
    return Vci3Ok;
  });
}

TAVRIN_EXPORT int32_t canControlClose(uint32_t control) {
  return canlib::guarded(int32_t(Vci3ErrDevice), [&]() -> int32_t {
    canlib::note("canControlClose(%u)", control);
    if (lib().get<Control>(control) == nullptr)
      return Vci3ErrHandle;
    closeControl(control);
    return Vci3Ok;
  });
}
