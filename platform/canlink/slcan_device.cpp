#include "slcan_device.h"

#include "serial_line.h"
#include "slcan_codec.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace canlink {

namespace {

using SteadyClock = std::chrono::steady_clock;

int remainingMs(SteadyClock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now());
  return static_cast<int>(std::max<long long>(0, left.count()));
}

// Adapters without a kernel name: "ttyUSB0" means /dev/ttyUSB0.
std::string devicePath(const std::string &name) {
  return name.find('/') == std::string::npos ? "/dev/" + name : name;
}

bool parseTarget(const std::string &target, std::string &path, int &baud, std::string &error) {
  path = target;
  baud = SlcanDevice::kDefaultBaud;
  const auto at = target.rfind('@');
  if (at != std::string::npos) {
    const std::string rate = target.substr(at + 1);
    path = target.substr(0, at);
    if (rate.empty() || rate.size() > 8 ||
        !std::all_of(rate.begin(), rate.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
        !SerialLine::supportedBaud(std::stoi(rate))) {
      error = "Ungültige Baudrate \"" + rate + "\" für " + path;
      return false;
    }
    baud = std::stoi(rate);
  }
  if (path.empty()) {
    error = "Keine serielle Schnittstelle für den LAWICEL-Adapter angegeben";
    return false;
  }
  path = devicePath(path);
  return true;
}

// Closing a serial line waits until its output is sent, up to half a minute on some
// drivers: give the last bytes a moment, then drop whatever is stuck.
void closeLine(int fd) {
  for (int i = 0; i < 10; ++i) {
    int pending = 0;
    if (::ioctl(fd, TIOCOUTQ, &pending) != 0 || pending <= 0) {
      ::close(fd);
      return;
    }
    ::usleep(5000);
  }
  ::tcflush(fd, TCOFLUSH);
  ::close(fd);
}

} // namespace

SlcanDevice::SlcanDevice(int fd, std::string path) : m_fd(fd), m_path(std::move(path)) { m_wake.watch(fd); }

SlcanDevice::~SlcanDevice() {
  if (m_fd < 0)
    return;
  flushOutput();
  if (m_fd >= 0) {
    (void)::write(m_fd, "C\r", 2); // best effort: the adapter may already be gone
    closeLine(m_fd);
  }
}

std::unique_ptr<SlcanDevice> SlcanDevice::open(const std::string &target, uint8_t btr0, uint8_t btr1,
                                               std::string &error) {
  std::string path;
  int baud = kDefaultBaud;
  if (!parseTarget(target, path, baud, error))
    return nullptr;
  const int fd = SerialLine::open(path, baud, error);
  if (fd < 0)
    return nullptr;
  std::unique_ptr<SlcanDevice> device(new SlcanDevice(fd, path));

  // A few CRs end whatever half command an earlier user left in the adapter.
  if (::write(fd, "\r\r\r", 3) < 0 && errno != EAGAIN) {
    error = "LAWICEL-Adapter an " + path + " getrennt";
    return nullptr;
  }
  device->drain();
  // Every LAWICEL firmware answers V, open or closed: the first sign of an adapter at all,
  // and from its reply on, replies follow commands in step.
  std::string reply;
  const SlcanItem::Kind version = device->command("V", Expect::Version, &reply);
  if (device->m_fd < 0) {
    error = "LAWICEL-Adapter an " + path + " getrennt";
    return nullptr;
  }
  if (!device->m_answered) {
    error = "Keine Antwort vom LAWICEL-Adapter an " + path;
    return nullptr;
  }
  if (version == SlcanItem::Version)
    device->m_version = reply;
  // Closing an adapter that is not open answers BEL: either reply is fine.
  device->command("C", Expect::Ack);
  const std::string rate = SlcanCodec::bitRateCommand(btr0, btr1);
  if (device->command(rate, Expect::Ack) == SlcanItem::Error) {
    error = "LAWICEL-Adapter an " + path + " lehnt die Bitrate ab (" + rate + ")";
    return nullptr;
  }
  if (device->command("N", Expect::Serial, &reply) == SlcanItem::Serial)
    device->m_serial = reply;
  device->m_channelOpen = true; // frames may follow the reply to O at once
  if (device->command("O", Expect::Ack) == SlcanItem::Error) {
    error = "LAWICEL-Adapter an " + path + " lässt sich nicht öffnen";
    device->m_channelOpen = false;
    return nullptr;
  }
  if (device->m_fd < 0) {
    error = "LAWICEL-Adapter an " + path + " getrennt";
    return nullptr;
  }
  device->m_errors = 0;
  device->m_status.clear();
  return device;
}

SlcanItem::Kind SlcanDevice::command(const std::string &text, Expect expect, std::string *reply) {
  if (m_fd < 0)
    return SlcanItem::Invalid;
  const std::string line = text + "\r";
  if (::write(m_fd, line.data(), line.size()) < 0 && errno != EAGAIN) {
    lose();
    return SlcanItem::Invalid;
  }
  m_expect = expect;
  m_waiting = true;
  m_reply = SlcanItem::Invalid;
  const auto deadline = SteadyClock::now() + std::chrono::milliseconds(kReplyTimeoutMs);
  while (m_waiting && m_fd >= 0) {
    pollfd p{m_fd, POLLIN, 0};
    const int ready = ::poll(&p, 1, remainingMs(deadline));
    if (ready < 0 && errno != EINTR)
      break;
    if (ready > 0 && !pumpInput())
      break;
    if (remainingMs(deadline) == 0)
      break;
  }
  m_waiting = false;
  if (reply != nullptr)
    *reply = m_replyText;
  return m_reply;
}

void SlcanDevice::drain() {
  const auto deadline = SteadyClock::now() + std::chrono::milliseconds(200);
  while (m_fd >= 0 && remainingMs(deadline) > 0) {
    pollfd p{m_fd, POLLIN, 0};
    const int ready = ::poll(&p, 1, std::min(20, remainingMs(deadline)));
    if (ready <= 0 || !pumpInput())
      break;
  }
  m_parser.reset();
}

bool SlcanDevice::pumpInput() {
  if (m_fd < 0)
    return false;
  char buffer[4096];
  // Bounded, so an adapter that never stops talking cannot hold the caller.
  for (int round = 0; round < 16; ++round) {
    const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
    if (n > 0) {
      m_parser.feed(buffer, static_cast<std::size_t>(n), [this](const SlcanItem &item) { handle(item); });
      if (static_cast<std::size_t>(n) < sizeof buffer)
        return true;
      continue;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
      return true;
    // 0 is a hang-up (the line is set up so that silence is EAGAIN); errors such as EIO
    // come from an adapter pulled out while open.
    lose();
    return false;
  }
  return true;
}

bool SlcanDevice::flushOutput() {
  if (m_fd < 0)
    return false;
  if (m_out.empty())
    return true;
  const ssize_t n = ::write(m_fd, m_out.data(), m_out.size());
  if (n < 0) {
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
      return true;
    lose();
    return false;
  }
  m_out.erase(0, static_cast<std::size_t>(n));
  if (m_out.empty())
    m_wake.watch(m_fd); // no more waking for room on the line
  return true;
}

void SlcanDevice::handle(const SlcanItem &item) {
  switch (item.kind) {
  case SlcanItem::Frame:
    m_answered = true;
    if (!m_channelOpen)
      return; // left over from before our open
    if (m_queue.size() >= kQueueCapacity) {
      ++m_lost;
      m_status = "Empfangspuffer übergelaufen: " + std::to_string(m_lost) + " Nachrichten verloren";
      return;
    }
    m_queue.push_back(item.frame);
    m_queue.back().timestampUs = m_clock.micros();
    if (m_lost == 0)
      m_status.clear(); // the adapter works again after an error report
    return;
  case SlcanItem::RemoteFrame:
  case SlcanItem::Invalid:
    ++m_skipped;
    return;
  case SlcanItem::TransmitAck:
  case SlcanItem::Ok:
    m_answered = true;
    if (m_waiting && m_expect == Expect::Ack) {
      m_reply = SlcanItem::Ok;
      m_waiting = false;
    }
    if (m_channelOpen && !m_waiting && m_lost == 0)
      m_status.clear();
    return;
  case SlcanItem::Error:
    m_answered = true;
    // While waiting for the version, a BEL is still the late answer to one of the CRs
    // sent before it: only the version line puts commands and replies in step.
    if (m_waiting && m_expect != Expect::Version) {
      m_reply = SlcanItem::Error;
      m_waiting = false;
      return;
    }
    if (m_channelOpen && !m_waiting) {
      ++m_errors;
      m_status = "LAWICEL-Adapter meldet einen Fehler";
    }
    return;
  case SlcanItem::Version:
  case SlcanItem::Serial:
  case SlcanItem::StatusFlags:
    m_answered = true;
    if (m_waiting && ((item.kind == SlcanItem::Version && m_expect == Expect::Version) ||
                      (item.kind == SlcanItem::Serial && m_expect == Expect::Serial))) {
      m_reply = item.kind;
      m_replyText = item.text;
      m_waiting = false;
    }
    return;
  }
}

void SlcanDevice::lose() {
  m_wake.unwatch(m_fd);
  if (m_fd >= 0)
    closeLine(m_fd);
  m_fd = -1;
  m_channelOpen = false;
  m_waiting = false;
  m_out.clear();
  m_parser.reset();
  m_status = "LAWICEL-Adapter an " + m_path + " getrennt";
}

std::string SlcanDevice::name() const {
  std::string text = "LAWICEL";
  if (!m_serial.empty())
    text += " " + m_serial;
  if (!m_version.empty())
    text += " V" + m_version;
  return text + " " + m_path;
}

SendResult SlcanDevice::send(const Frame &frame) {
  if (m_fd < 0 || !flushOutput())
    return SendResult::Down;
  if (frame.id > 0x1FFFFFFF)
    return SendResult::Invalid; // the ASCII protocol has no such identifier
  if (!m_out.empty())
    return SendResult::Refused; // the line is still busy with the previous frame
  char line[SlcanCodec::kMaxFrameLine];
  const std::size_t length = SlcanCodec::encodeFrame(frame, line);
  const ssize_t n = ::write(m_fd, line, length);
  if (n < 0) {
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
      return SendResult::Refused;
    lose();
    return SendResult::Down;
  }
  if (static_cast<std::size_t>(n) < length) {
    m_out.assign(line + n, length - static_cast<std::size_t>(n));
    m_wake.watch(m_fd, true); // the rest goes when the line has room
  }
  return SendResult::Ok;
}

bool SlcanDevice::receive(Frame &frame) {
  if (m_fd >= 0 && pumpInput())
    flushOutput();
  if (m_queue.empty())
    return false;
  frame = m_queue.front();
  m_queue.pop_front();
  return true;
}

std::string SlcanDevice::status() const { return m_status; }

} // namespace canlink
