/*
 * Chooses the bus device, opens it as a port and passes frames to and from it, with C entry points
 * for the program on top. A device text set through TavrinSetBusDevice takes effect at the next
 * Port::open, so it has to come first. Each Port registers itself as the latest one in a
 * process-wide pointer, and the wait-handle and device-lost entry points ask that port. Test
 * builds can force failures and keep a call journal.
 */
#include "can_library.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace canlib {

namespace {

constexpr std::size_t kMaxDeviceLength = 1024;

std::string &chosenDevice() {
  static std::string device;
  return device;
}

} // namespace

// The stored choice wins over the environment variable, which wins over the default. An empty or
// overlong variable is skipped, not cut.
std::string busDevice() {
  if (!chosenDevice().empty())
    return chosenDevice();
  const char *env = std::getenv("TAVRIN_CAN_DEVICE");
  if (env != nullptr && *env != '\0' && std::strlen(env) <= kMaxDeviceLength)
    return env;
  return kDefaultBusDevice;
}

bool setBusDevice(const char *device) {
  if (device == nullptr)
    return false;
  // Scanning one byte past the maximum tells a text of exactly 1024 bytes, which is taken, from a
  // longer one.
  const std::size_t length = strnlen(device, kMaxDeviceLength + 1);
  if (length == 0 || length > kMaxDeviceLength)
    return false;
  chosenDevice().assign(device, length);
  return true;
}

std::string deviceLabel(const std::string &device, std::size_t limit) {
  if (limit < 5)
    return {};
  if (device.size() + 2 <= limit)
    return "[" + device + "]";
  // The brackets and dots use four characters, the tail gets the rest: "socketcan:can0" with limit
  // 10 gives "[..n:can0]".
  return "[.." + device.substr(device.size() - (limit - 4)) + "]";
}

void copyText(char *buffer, std::size_t size, const std::string &text) {
  if (buffer == nullptr || size == 0)
    return;
  const std::size_t n = std::min(text.size(), size - 1);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}

std::unique_ptr<Port> Port::open(uint8_t btr0, uint8_t btr1, std::string &error) {
  const std::string deviceName = busDevice();
  if (fakeFail("open")) {
    error = "Gerät nicht vorhanden";
    return nullptr;
  }
  auto device = canlink::open(deviceName, btr0, btr1, error);
  if (!device)
    return nullptr;
  return std::unique_ptr<Port>(new Port(std::move(device), deviceName));
}

namespace {
// Non-owning: the destructor must clear it, or the entry points would follow a dangling pointer.
Port *&latestPort() {
  static Port *port = nullptr;
  return port;
}
} // namespace

Port::Port(std::unique_ptr<canlink::Device> device, std::string deviceName)
    : m_device(std::move(device)), m_deviceName(std::move(deviceName)), m_openedAt(nowMicros()) {
  latestPort() = this;
}

Port::~Port() {
  // An older port closed after a newer one was opened must not unregister the newer one.
  if (latestPort() == this)
    latestPort() = nullptr;
}

Port *Port::latest() { return latestPort(); }

canlink::SendResult Port::send(const canlink::Frame &frame) {
  canlink::SendResult result = fakeFail("unplug") ? canlink::SendResult::Down : m_device->send(frame);
  m_gone = result == canlink::SendResult::Down;
  return result;
}

bool Port::receive(canlink::Frame &frame, uint64_t &atMicros) {
  if (fakeFail("unplug")) {
    m_gone = true;
    return false;
  }
  if (!m_device->receive(frame))
    return false;
  // Frames come with the device's own stamp (since its open) where it has one.
  atMicros = frame.timestampUs != 0 ? m_openedAt + frame.timestampUs : nowMicros();
  // Keeps callers that copy len bytes within the eight data bytes of a classic CAN frame.
  if (frame.len > 8)
    frame.len = 8;
  return true;
}

std::string Port::name() const { return m_device->name(); }

#ifdef TAVRIN_TEST_HOOKS

namespace {
std::string &journalText() {
  static std::string text;
  return text;
}
} // namespace

bool fakeFail(const char *entry) {
  const char *list = std::getenv("TAVRIN_FAKE_FAIL");
  if (list == nullptr)
    return false;
  // Commas around both list and entry make only whole names match: "open" is found in
  // "unplug,open" but not in "reopen".
  const std::string all = std::string(",") + list + ",";
  return all.find(std::string(",") + entry + ",") != std::string::npos;
}

void note(const char *format, ...) {
  char line[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  journalText() += line;
  journalText() += '\n';
}

#endif

} // namespace canlib

TAVRIN_EXPORT int TavrinSetBusDevice(const char *device) {
  return canlib::guarded(0, [&] {
    canlib::note("TavrinSetBusDevice(%s)", device != nullptr ? device : "null");
    return canlib::setBusDevice(device) ? 1 : 0;
  });
}

TAVRIN_EXPORT int TavrinBusWaitHandle() {
  return canlib::guarded(-1, [] {
    const canlib::Port *port = canlib::Port::latest();
    return port != nullptr ? port->waitHandle() : -1;
  });
}

TAVRIN_EXPORT int TavrinBusDeviceLost(char *text, unsigned size) {
  return canlib::guarded(0, [&] {
    const canlib::Port *port = canlib::Port::latest();
    if (port == nullptr || !port->down())
      return 0;
    const std::string why = port->status();
    // Copied only on loss; otherwise the caller's buffer stays untouched. A null or zero-sized
    // buffer still gets the result 1.
    canlib::copyText(text, size, why.empty() ? "CAN-Gerät " + port->deviceName() + " getrennt" : why);
    return 1;
  });
}

#ifdef TAVRIN_TEST_HOOKS
// Test builds only: what the library was called with since the last clear.
TAVRIN_EXPORT const char *TavrinTestJournal() { return canlib::journalText().c_str(); }
TAVRIN_EXPORT void TavrinTestClearJournal() { canlib::journalText().clear(); }
#endif
