#include "socketcan_system.h"

#include <cerrno>
#include <cstring>
#include <linux/can.h>
#include <linux/can/raw.h>
#include <net/if.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace canlink {

namespace {

class LinuxSocketCan : public SocketCanSystem {
public:
  int openSocket() override {
    const int fd = ::socket(PF_CAN, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, CAN_RAW);
    return fd < 0 ? -errno : fd;
  }

  int interfaceIndex(int fd, const std::string &interface) override {
    ifreq request{};
    if (!fillName(request, interface))
      return -ENODEV;
    if (::ioctl(fd, SIOCGIFINDEX, &request) < 0)
      return -errno;
    return request.ifr_ifindex;
  }

  int interfaceFlags(int fd, const std::string &interface) override {
    ifreq request{};
    if (!fillName(request, interface))
      return -ENODEV;
    if (::ioctl(fd, SIOCGIFFLAGS, &request) < 0)
      return -errno;
    return request.ifr_flags & 0xFFFF;
  }

  int bindSocket(int fd, int interfaceIndex) override {
    sockaddr_can address{};
    address.can_family = AF_CAN;
    address.can_ifindex = interfaceIndex;
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) < 0)
      return -errno;
    return 0;
  }

  long readFrame(int fd, void *frame, std::size_t size) override {
    const ssize_t n = ::read(fd, frame, size);
    return n < 0 ? -errno : n;
  }

  long writeFrame(int fd, const void *frame, std::size_t size) override {
    const ssize_t n = ::write(fd, frame, size);
    return n < 0 ? -errno : n;
  }

  void closeSocket(int fd) override { ::close(fd); }

private:
  static bool fillName(ifreq &request, const std::string &interface) {
    if (interface.empty() || interface.size() >= sizeof request.ifr_name)
      return false;
    std::memcpy(request.ifr_name, interface.c_str(), interface.size() + 1);
    return true;
  }
};

} // namespace

std::unique_ptr<SocketCanSystem> SocketCanSystem::system() { return std::make_unique<LinuxSocketCan>(); }

} // namespace canlink
