#pragma once

#include "canlink.h"
#include "open_clock.h"
#include "socketcan_system.h"
#include "wake_handle.h"

#include <memory>
#include <string>

namespace canlink {

// "socketcan:<interface>": a raw CAN socket on a Linux CAN interface. The interface's bit
// rate belongs to the system (ip link set <interface> type can bitrate ...): a socket
// cannot set it, so the pair the program asks for is not applied here.
class SocketCanDevice : public Device {
public:
  // `btr0`/`btr1`: the rate the program expects; a different rate of the interface is
  // reported in status().
  static std::unique_ptr<SocketCanDevice> open(const std::string &interface, uint8_t btr0, uint8_t btr1,
                                               std::unique_ptr<SocketCanSystem> system, std::string &error);
  ~SocketCanDevice() override;
  SocketCanDevice(const SocketCanDevice &) = delete;
  SocketCanDevice &operator=(const SocketCanDevice &) = delete;

  std::string name() const override;
  SendResult send(const Frame &frame) override;
  bool receive(Frame &frame) override;
  std::string status() const override;
  int waitHandle() const override { return m_wake.fd(); }

private:
  SocketCanDevice(std::string interface, std::unique_ptr<SocketCanSystem> system);
  // Opens and binds a socket; on failure returns the German reason.
  std::string connect();
  // After the interface vanished (an unplugged USB adapter), binds again once it is back.
  bool reconnect();
  void disconnect();
  void retryEverySecond(bool on);
  // Maps a failed call to the device state; returns whether the device is down.
  bool noteError(int error, const char *what);

  std::string m_interface;
  std::unique_ptr<SocketCanSystem> m_system;
  OpenClock m_clock;
  int m_fd = -1;
  WakeHandle m_wake;
  int m_retry = -1; // timerfd
  std::string m_status;
  int m_bitRate = 0;      // the interface's, 0 where unknown
  std::string m_rateNote; // a rate other than the program's
};

} // namespace canlink
