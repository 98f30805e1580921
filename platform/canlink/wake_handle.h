#pragma once

namespace canlink {

// One descriptor that becomes readable when a device has something to do: an epoll set over
// the device's own descriptors, which stays the same while they come and go (a socket that
// reconnects, a serial line that is lost). The program waits on it instead of polling.
class WakeHandle {
public:
  WakeHandle();
  ~WakeHandle();
  WakeHandle(const WakeHandle &) = delete;
  WakeHandle &operator=(const WakeHandle &) = delete;

  int fd() const { return m_epoll; }
  // Wakes when `fd` has input (and, with `output`, when it can take more output).
  void watch(int fd, bool output = false);
  void unwatch(int fd);

private:
  int m_epoll = -1;
};

} // namespace canlink
