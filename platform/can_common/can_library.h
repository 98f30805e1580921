#pragma once

// What our CAN adapter libraries share: the choice of the canlink device, the device as
// they use it, text helpers, and the hooks of their test builds.

#include "canlink.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#define TAVRIN_EXPORT extern "C" __attribute__((visibility("default")))

namespace canlib {

// Each library defines its own default device (used when neither TavrinSetBusDevice nor
// TAVRIN_CAN_DEVICE names one).
extern const char *const kDefaultBusDevice;

// The device the next open uses: TavrinSetBusDevice, else TAVRIN_CAN_DEVICE, else the default.
std::string busDevice();
bool setBusDevice(const char *device);

// "[sim]": how name and version texts show the device in use, at most `limit` characters
// (a long serial device path keeps its end, which tells the adapters apart).
std::string deviceLabel(const std::string &device, std::size_t limit = 200);

// Copies text into a caller's buffer of `size` bytes, always NUL-terminated.
void copyText(char *buffer, std::size_t size, const std::string &text);

// Microseconds on a monotonic clock.
inline uint64_t nowMicros() {
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
}

// Whether a frame waiting in a library's transmit queue is done with: taken by the device, or
// one the device can never carry (kept, it would hold back every frame behind it for good).
inline bool leaves(canlink::SendResult result) {
  return result == canlink::SendResult::Ok || result == canlink::SendResult::Invalid;
}

// The opened bus device. Remembers whether the device said it is gone, so status calls and
// error messages can tell, and converts the device's time stamps to our monotonic clock.
class Port {
public:
  static std::unique_ptr<Port> open(uint8_t btr0, uint8_t btr1, std::string &error);

  canlink::SendResult send(const canlink::Frame &frame);
  bool receive(canlink::Frame &frame, uint64_t &atMicros);
  bool gone() const { return m_gone; }
  const std::string &deviceName() const { return m_deviceName; }
  std::string name() const;
  uint64_t openedAtMicros() const { return m_openedAt; }
  int waitHandle() const { return m_device->waitHandle(); }
  bool down() const { return m_device->down(); }
  std::string status() const { return m_device->status(); }
  ~Port();
  Port(const Port &) = delete;
  Port &operator=(const Port &) = delete;

  // The port opened last and still open, for the program's wait handle.
  static Port *latest();

private:
  Port(std::unique_ptr<canlink::Device> device, std::string deviceName);
  std::unique_ptr<canlink::Device> m_device;
  std::string m_deviceName;
  uint64_t m_openedAt;
  bool m_gone = false;
};

// Test builds: TAVRIN_FAKE_FAIL lists entry points (and "unplug", "open") that fail, and a
// journal of every call with its arguments can be read back. Release builds do neither.
#ifdef TAVRIN_TEST_HOOKS
bool fakeFail(const char *entry);
void note(const char *format, ...) __attribute__((format(printf, 1, 2)));
#else
inline bool fakeFail(const char *) { return false; }
inline void note(const char *, ...) {}
#endif

// Runs an entry point's body; whatever escapes it becomes `failure`, never an exception
// crossing the C interface.
template <typename R, typename Body> R guarded(R failure, Body body) noexcept {
  try {
    return body();
  } catch (...) {
    return failure;
  }
}

} // namespace canlib
