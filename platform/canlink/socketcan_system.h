#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace canlink {

// The few system calls behind a SocketCAN device, so its logic can be tested on kernels
// without CAN support. Every call returns a negative errno value on failure.
class SocketCanSystem {
public:
  virtual ~SocketCanSystem() = default;
  // A non-blocking raw CAN socket (AF_CAN, SOCK_RAW, CAN_RAW): the descriptor.
  virtual int openSocket() = 0;
  // SIOCGIFINDEX: the interface's index.
  virtual int interfaceIndex(int fd, const std::string &interface) = 0;
  // SIOCGIFFLAGS: the interface's flags (IFF_UP, ...).
  virtual int interfaceFlags(int fd, const std::string &interface) = 0;
  // The interface's bit rate in bit/s from the kernel's link information (rtnetlink);
  // 0 where the interface has none (vcan).
  virtual int interfaceBitRate(const std::string &interface) = 0;
  virtual int bindSocket(int fd, int interfaceIndex) = 0;
  virtual long readFrame(int fd, void *frame, std::size_t size) = 0;
  virtual long writeFrame(int fd, const void *frame, std::size_t size) = 0;
  virtual void closeSocket(int fd) = 0;

  // The real calls.
  static std::unique_ptr<SocketCanSystem> system();
};

} // namespace canlink
