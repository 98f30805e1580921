#include "socketcan_device.h"

#include "bit_timing.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <linux/can.h>
#include <net/if.h>
#include <sys/timerfd.h>
#include <unistd.h>

namespace canlink {

namespace {

std::string downText(const std::string &interface) {
  return "CAN-Schnittstelle " + interface + " ist nicht aktiv (ip link set " + interface + " up)";
}

std::string goneText(const std::string &interface) {
  return "CAN-Schnittstelle " + interface + " nicht gefunden";
}

// Frames that make it through a busy transmit queue are the normal case on a bus without
// any other node: nobody acknowledges, the queue fills up.
std::string fullText(const std::string &interface) {
  return "Sendepuffer von " + interface + " voll (keine Bestätigung vom Bus?)";
}

} // namespace

SocketCanDevice::SocketCanDevice(std::string interface, std::unique_ptr<SocketCanSystem> system)
    : m_interface(std::move(interface)), m_system(std::move(system)),
      m_retry(::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC)) {
  m_wake.watch(m_retry);
}

SocketCanDevice::~SocketCanDevice() {
  disconnect();
  if (m_retry >= 0)
    ::close(m_retry);
}

void SocketCanDevice::retryEverySecond(bool on) {
  if (m_retry < 0)
    return;
  itimerspec period{};
  if (on) {
    period.it_value.tv_sec = 1;
    period.it_interval.tv_sec = 1;
  }
  ::timerfd_settime(m_retry, 0, &period, nullptr);
}

std::unique_ptr<SocketCanDevice> SocketCanDevice::open(const std::string &interface, uint8_t btr0,
                                                       uint8_t btr1, std::unique_ptr<SocketCanSystem> system,
                                                       std::string &error) {
  if (interface.empty() || interface.size() >= IFNAMSIZ ||
      std::any_of(interface.begin(), interface.end(),
                  [](char c) { return c == '/' || c == ':' || static_cast<unsigned char>(c) <= ' '; })) {
    error = "Ungültiger Name der CAN-Schnittstelle: \"" + interface + "\"";
    return nullptr;
  }
  std::unique_ptr<SocketCanDevice> device(new SocketCanDevice(interface, std::move(system)));
  error = device->connect();
  if (!error.empty())
    return nullptr;
  // An interface that is still down opens; sending reports it until someone sets it up.
  const int flags = device->m_system->interfaceFlags(device->m_fd, interface);
  if (flags >= 0 && (flags & IFF_UP) == 0)
    device->m_status = downText(interface);
  // The rate is the system's; the most common fault on a new bus is that it is not the
  // installation's, so say so where the two differ.
  device->m_bitRate = std::max(0, device->m_system->interfaceBitRate(interface));
  const double wanted = BitTiming::bitRate(btr0, btr1);
  if (device->m_bitRate > 0 && wanted > 0 && std::abs(device->m_bitRate - wanted) > wanted * 0.01)
    device->m_rateNote = interface + " läuft mit " + BitTiming::text(device->m_bitRate) +
                         ", eingestellt sind " + BitTiming::text(wanted) + " (ip link set " + interface +
                         " type can bitrate " + std::to_string(std::lround(wanted)) + ")";
  return device;
}

std::string SocketCanDevice::connect() {
  const int fd = m_system->openSocket();
  if (fd < 0) {
    if (fd == -EAFNOSUPPORT || fd == -EPROTONOSUPPORT || fd == -ESOCKTNOSUPPORT)
      return "SocketCAN wird von diesem System nicht unterstützt (Kernelmodul can-raw fehlt)";
    return std::string("SocketCAN nicht verfügbar: ") + std::strerror(-fd);
  }
  const int index = m_system->interfaceIndex(fd, m_interface);
  if (index <= 0) {
    m_system->closeSocket(fd);
    if (index == 0 || index == -ENODEV)
      return goneText(m_interface);
    return "CAN-Schnittstelle " + m_interface + " nicht nutzbar: " + std::strerror(-index);
  }
  const int bound = m_system->bindSocket(fd, index);
  if (bound < 0) {
    m_system->closeSocket(fd);
    if (bound == -ENODEV)
      return goneText(m_interface);
    return "CAN-Schnittstelle " + m_interface + " lässt sich nicht öffnen: " + std::strerror(-bound);
  }
  m_fd = fd;
  m_wake.watch(fd);
  retryEverySecond(false);
  return {};
}

bool SocketCanDevice::reconnect() {
  if (m_fd >= 0)
    return true;
  uint64_t expirations = 0;
  if (m_retry >= 0)
    (void)::read(m_retry, &expirations, sizeof expirations);
  if (!connect().empty())
    return false;
  const int flags = m_system->interfaceFlags(m_fd, m_interface);
  m_status = flags >= 0 && (flags & IFF_UP) == 0 ? downText(m_interface) : std::string();
  return true;
}

void SocketCanDevice::disconnect() {
  if (m_fd >= 0) {
    m_wake.unwatch(m_fd);
    m_system->closeSocket(m_fd);
    // Nothing wakes the program when the interface comes back: look once a second.
    retryEverySecond(true);
  }
  m_fd = -1;
}

std::string SocketCanDevice::name() const {
  if (m_bitRate > 0)
    return "SocketCAN " + m_interface + " " + BitTiming::text(m_bitRate) + " (ip link)";
  return "SocketCAN " + m_interface + " (Bitrate per ip link)";
}

bool SocketCanDevice::noteError(int error, const char *what) {
  switch (error) {
  case ENETDOWN:
    m_status = downText(m_interface);
    return true;
  case ENODEV:
  case ENXIO:
    // The interface was removed; its index dies with it, so bind anew when it returns.
    m_status = goneText(m_interface);
    disconnect();
    return true;
  default:
    m_status = std::string(what) + " auf " + m_interface + ": " + std::strerror(error);
    return true;
  }
}

SendResult SocketCanDevice::send(const Frame &frame) {
  if (!reconnect())
    return SendResult::Down;
  can_frame out{};
  out.can_id = frame.id > CAN_SFF_MASK ? (frame.id & CAN_EFF_MASK) | CAN_EFF_FLAG : frame.id;
  out.can_dlc = std::min<uint8_t>(frame.len, 8);
  std::memcpy(out.data, frame.data, out.can_dlc);
  const long n = m_system->writeFrame(m_fd, &out, sizeof out);
  if (n == static_cast<long>(sizeof out)) {
    m_status.clear();
    return SendResult::Ok;
  }
  if (n >= 0 || n == -EAGAIN || n == -EWOULDBLOCK || n == -ENOBUFS || n == -EINTR) {
    m_status = fullText(m_interface);
    return SendResult::Refused;
  }
  // The kernel refuses this frame itself (identifier or length the interface cannot carry):
  // sending it again would fail the same way, and the interface is fine.
  if (n == -EINVAL)
    return SendResult::Invalid;
  noteError(static_cast<int>(-n), "Fehler beim Senden");
  return SendResult::Down;
}

bool SocketCanDevice::receive(Frame &frame) {
  if (!reconnect())
    return false;
  // Remote frames and anything that is not a classic frame are passed over, a bounded
  // number per call so a flood of them cannot hold the caller.
  for (int i = 0; i < 64; ++i) {
    can_frame in{};
    const long n = m_system->readFrame(m_fd, &in, sizeof in);
    if (n < 0) {
      if (n != -EAGAIN && n != -EWOULDBLOCK && n != -EINTR)
        noteError(static_cast<int>(-n), "Fehler beim Empfangen");
      return false;
    }
    if (n != static_cast<long>(sizeof in))
      continue;
    if (in.can_id & (CAN_ERR_FLAG | CAN_RTR_FLAG))
      continue;
    frame = Frame{};
    frame.id = in.can_id & CAN_EFF_FLAG ? in.can_id & CAN_EFF_MASK : in.can_id & CAN_SFF_MASK;
    frame.len = std::min<uint8_t>(in.can_dlc, 8);
    std::memcpy(frame.data, in.data, frame.len);
    frame.timestampUs = m_clock.micros();
    if (m_status == downText(m_interface))
      m_status.clear();
    return true;
  }
  return false;
}

std::string SocketCanDevice::status() const { return m_status.empty() ? m_rateNote : m_status; }

} // namespace canlink
