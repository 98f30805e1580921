#include "serial_port.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>
#include <utility>

namespace flashlib {

namespace {

constexpr std::size_t MaxDeviceLength = 1024;

std::mutex &tableMutex() {
  static std::mutex m;
  return m;
}

std::array<std::string, 4> &table() {
  static std::array<std::string, 4> devices = {"/dev/ttyUSB0", "/dev/ttyUSB1", "/dev/ttyUSB2",
                                               "/dev/ttyUSB3"};
  return devices;
}

speed_t speedFor(int baud) {
  static constexpr std::pair<int, speed_t> speeds[] = {{1200, B1200},   {2400, B2400},     {4800, B4800},
                                                       {9600, B9600},   {19200, B19200},   {38400, B38400},
                                                       {57600, B57600}, {115200, B115200}, {230400, B230400}};
  for (const auto &[rate, code] : speeds)
    if (rate == baud)
      return code;
  return 0;
}

using Clock = std::chrono::steady_clock;

int remainingMs(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return int(std::max<long long>(0, left));
}

// Unix98 pseudo-terminal slaves (major 136..143): a byte pipe without framing.
bool isPseudoTerminal(int fd) {
  struct stat st {};
  return fstat(fd, &st) == 0 && S_ISCHR(st.st_mode) && major(st.st_rdev) >= 136 && major(st.st_rdev) <= 143;
}

// Sets the line and reads it back. glibc's tcsetattr fails with EINVAL when the driver
// silently kept part of the request and nothing else changed, but succeeds when something
// else did, so the same request passes or fails depending on the line's previous state.
// The read-back decides instead: speed, framing and flow control must be what was asked
// for. A pseudo-terminal carries whole bytes without framing, so only its speed counts.
bool applyLine(int fd, int when, const termios &wanted) {
  if (tcsetattr(fd, when, &wanted) != 0 && errno != EINVAL)
    return false;
  termios got{};
  if (tcgetattr(fd, &got) != 0 || cfgetospeed(&got) != cfgetospeed(&wanted) ||
      cfgetispeed(&got) != cfgetispeed(&wanted))
    return false;
  if (isPseudoTerminal(fd))
    return true;
  constexpr tcflag_t framing = CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS;
  return (got.c_cflag & framing) == (wanted.c_cflag & framing);
}

} // namespace

bool makeTermios(const LineSettings &s, termios &t) {
  const speed_t speed = speedFor(s.baud);
  if (speed == 0 || s.dataBits < 5 || s.dataBits > 8 || s.parity < 0 || s.parity > 2 ||
      (s.stopBits != 1 && s.stopBits != 2))
    return false;
  cfmakeraw(&t);
  t.c_cflag &= ~tcflag_t(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
  static constexpr tcflag_t sizes[] = {CS5, CS6, CS7, CS8};
  t.c_cflag |= sizes[s.dataBits - 5] | CLOCAL | CREAD;
  if (s.parity != 0) {
    t.c_cflag |= PARENB;
    if (s.parity == 1)
      t.c_cflag |= PARODD;
    t.c_iflag &= ~tcflag_t(IGNPAR | PARMRK);
    t.c_iflag |= INPCK;
  }
  if (s.stopBits == 2)
    t.c_cflag |= CSTOPB;
  if (s.flowControl)
    t.c_cflag |= CRTSCTS;
  t.c_iflag &= ~tcflag_t(IXON | IXOFF | IXANY);
  // VMIN 1 with O_NONBLOCK: no data reads as EAGAIN, so a read of 0 means the line hung up.
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  cfsetispeed(&t, speed);
  cfsetospeed(&t, speed);
  return true;
}

std::string deviceForPort(int number) {
  if (number < 1 || number > 4)
    return {};
  std::lock_guard lock(tableMutex());
  return table()[number - 1];
}

bool setDeviceForPort(int number, const char *device) {
  if (number < 1 || number > 4 || device == nullptr)
    return false;
  const std::size_t length = strnlen(device, MaxDeviceLength + 1);
  if (length == 0 || length > MaxDeviceLength)
    return false;
  std::lock_guard lock(tableMutex());
  table()[number - 1].assign(device, length);
  return true;
}

int portNumber(const char *name) {
  if (name == nullptr || strnlen(name, 5) != 4)
    return 0;
  if ((name[0] | 0x20) != 'c' || (name[1] | 0x20) != 'o' || (name[2] | 0x20) != 'm')
    return 0;
  return name[3] >= '1' && name[3] <= '4' ? name[3] - '0' : 0;
}

void copyText(char *buffer, std::size_t size, const std::string &text) {
  if (buffer == nullptr || size == 0)
    return;
  const std::size_t n = std::min(text.size(), size - 1);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}

bool SerialPort::open(const std::string &path, const LineSettings &settings, std::string &error) {
  close();
  m_busy = false;
  termios t{};
  if (!makeTermios(settings, t)) {
    error = "Schnittstelleneinstellung nicht möglich";
    return false;
  }
  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = path + " lässt sich nicht öffnen: " + std::strerror(errno);
    return false;
  }
  if (!isatty(fd)) {
    error = path + " ist keine serielle Schnittstelle";
    ::close(fd);
    return false;
  }
  // The same lock as the CAN line: no second program may put bytes between ours.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    error = "Serielle Schnittstelle " + path + " wird bereits von einem anderen Programm benutzt";
    m_busy = true;
    ::close(fd);
    return false;
  }
  if (!applyLine(fd, TCSANOW, t)) {
    error = path + " nimmt die Schnittstelleneinstellung nicht an";
    ::close(fd);
    return false;
  }
  tcflush(fd, TCIOFLUSH);
  m_fd = fd;
  m_path = path;
  m_settings = settings;
  return true;
}

bool SerialPort::reconfigure(const LineSettings &settings, std::string &error) {
  termios t{};
  if (m_fd < 0 || !makeTermios(settings, t) || !applyLine(m_fd, TCSADRAIN, t)) {
    error = "Schnittstelleneinstellung nicht möglich";
    return false;
  }
  m_settings = settings;
  return true;
}

void SerialPort::close() {
  if (m_fd >= 0)
    ::close(m_fd);
  m_fd = -1;
  m_path.clear();
  m_settings = {};
  m_hungUp = false;
}

bool SerialPort::write(const uint8_t *data, std::size_t length, int timeoutMs) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  std::size_t done = 0;
  while (m_fd >= 0 && done < length) {
    const ssize_t n = ::write(m_fd, data + done, length - done);
    if (n > 0) {
      done += std::size_t(n);
      continue;
    }
    if (n < 0 && errno != EAGAIN && errno != EINTR) {
      m_hungUp = errno == EIO || errno == ENXIO;
      return false;
    }
    pollfd p{m_fd, POLLOUT, 0};
    const int ready = ::poll(&p, 1, remainingMs(deadline));
    if (ready > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL))) {
      m_hungUp = true;
      return false;
    }
    if (ready <= 0 && Clock::now() >= deadline)
      return false;
  }
  return done == length;
}

std::size_t SerialPort::read(uint8_t *data, std::size_t length, int timeoutMs) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  std::size_t done = 0;
  while (m_fd >= 0 && done < length) {
    const ssize_t n = ::read(m_fd, data + done, length - done);
    if (n > 0) {
      done += std::size_t(n);
      continue;
    }
    // A read of 0 (VMIN 1, see makeTermios) or EIO: the line hung up, as a USB adapter pulled
    // out. Waiting on would spin until the time-out, poll() reporting the hang-up at once.
    if (n == 0 || (n < 0 && (errno == EIO || errno == ENXIO))) {
      m_hungUp = true;
      break;
    }
    if (n < 0 && errno != EAGAIN && errno != EINTR)
      break;
    const int left = remainingMs(deadline);
    if (left <= 0)
      break;
    pollfd p{m_fd, POLLIN, 0};
    const int ready = ::poll(&p, 1, left);
    if (ready < 0 && errno != EINTR)
      break;
    if (ready > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) && !(p.revents & POLLIN)) {
      m_hungUp = true;
      break;
    }
  }
  return done;
}

void SerialPort::discardInput() {
  if (m_fd < 0)
    return;
  tcflush(m_fd, TCIFLUSH);
  uint8_t scratch[256];
  // Bounded: a line that keeps sending must not hold the caller here.
  for (int i = 0; i < 64 && ::read(m_fd, scratch, sizeof scratch) > 0; ++i) {
  }
}

bool SerialPort::setLine(int bit, bool on) {
  if (m_fd < 0)
    return false;
  return ioctl(m_fd, on ? TIOCMBIS : TIOCMBIC, &bit) == 0;
}

bool SerialPort::getLine(int bit, bool &on) {
  int bits = 0;
  if (m_fd < 0 || ioctl(m_fd, TIOCMGET, &bits) != 0)
    return false;
  on = (bits & bit) != 0;
  return true;
}

} // namespace flashlib

namespace flashlib {
bool SerialPort::setBreak(bool on) { return m_fd >= 0 && ioctl(m_fd, on ? TIOCSBRK : TIOCCBRK) == 0; }
} // namespace flashlib
