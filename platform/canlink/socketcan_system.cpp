/*
 * Makes the Linux system calls behind a CAN device and turns their -1 and errno into negative
 * return values. A caller opens a socket, looks up the interface's index through it, binds to that
 * index and then moves frames over the same descriptor, which it must close itself; the object
 * keeps no state. The bit rate takes a separate path: a short-lived netlink socket asks for the
 * link's description, and the nested attributes of the reply are searched for the CAN bit timing.
 */
#include "socketcan_system.h"

#include <cerrno>
#include <cstring>
#include <linux/can.h>
#include <linux/can/netlink.h>
#include <linux/can/raw.h>
#include <linux/if_link.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace canlink {

namespace {

class LinuxSocketCan : public SocketCanSystem {
public:
  int openSocket() override {
    // Non-blocking, so reads and writes return -EAGAIN instead of waiting when there is no frame
    // or no room.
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
    // ifr_flags is a signed short: with bit 15 set, 0x8001 would come out as -32767 and look like
    // an errno value. The mask makes it 32769.
    return request.ifr_flags & 0xFFFF;
  }

  int interfaceBitRate(const std::string &interface) override {
    const unsigned index = ::if_nametoindex(interface.c_str());
    if (index == 0)
      return -ENODEV;
    const int fd = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE);
    if (fd < 0)
      return -errno;
    timeval timeout{0, 200000}; // the kernel answers at once; never hang the caller
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    struct {
      nlmsghdr header;
      ifinfomsg info;
    } request{};
    // The length covers the header and the payload. The request names one index and sets no dump
    // flag, so it asks for that link alone.
    request.header.nlmsg_len = NLMSG_LENGTH(sizeof(ifinfomsg));
    request.header.nlmsg_type = RTM_GETLINK;
    request.header.nlmsg_flags = NLM_F_REQUEST;
    request.header.nlmsg_seq = 1;
    request.info.ifi_family = AF_UNSPEC;
    request.info.ifi_index = static_cast<int>(index);
    if (::send(fd, &request, request.header.nlmsg_len, 0) < 0) {
      // Saved before close, which may overwrite errno; the same goes for the recv below.
      const int e = errno;
      ::close(fd);
      return -e;
    }
    // The reply is read in place through nlmsghdr pointers, hence the alignment.
    alignas(nlmsghdr) char buffer[16384];
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    const int e = errno;
    ::close(fd);
    if (n < 0)
      return -e;
    return bitRateFromLink(buffer, static_cast<std::size_t>(n));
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
  // Walks RTM_NEWLINK -> IFLA_LINKINFO -> IFLA_INFO_DATA -> IFLA_CAN_BITTIMING.
  static int bitRateFromLink(const char *buffer, std::size_t size) {
    // Signed, because NLMSG_NEXT subtracts the aligned message length and can go below zero at the
    // end.
    int remaining = static_cast<int>(size);
    for (auto *header = reinterpret_cast<const nlmsghdr *>(buffer); NLMSG_OK(header, remaining);
         header = NLMSG_NEXT(header, remaining)) {
      if (header->nlmsg_type == NLMSG_ERROR) {
        const auto *failure = static_cast<const nlmsgerr *>(NLMSG_DATA(header));
        // An error of 0 is a mere acknowledgement and is treated as no rate known.
        return failure->error < 0 ? failure->error : 0;
      }
      if (header->nlmsg_type != RTM_NEWLINK || header->nlmsg_len < NLMSG_LENGTH(sizeof(ifinfomsg)))
        continue;
      const auto *info = static_cast<const ifinfomsg *>(NLMSG_DATA(header));
      int length = static_cast<int>(header->nlmsg_len - NLMSG_LENGTH(sizeof(ifinfomsg)));
      for (auto *a = IFLA_RTA(info); RTA_OK(a, length); a = RTA_NEXT(a, length)) {
        if (a->rta_type != IFLA_LINKINFO)
          continue;
        int linkLength = static_cast<int>(RTA_PAYLOAD(a));
        for (auto *b = static_cast<const rtattr *>(RTA_DATA(a)); RTA_OK(b, linkLength);
             b = RTA_NEXT(b, linkLength)) {
          if (b->rta_type != IFLA_INFO_DATA)
            continue;
          int dataLength = static_cast<int>(RTA_PAYLOAD(b));
          for (auto *c = static_cast<const rtattr *>(RTA_DATA(b)); RTA_OK(c, dataLength);
               c = RTA_NEXT(c, dataLength)) {
            // The size test comes before the copy, so a shorter attribute is passed over and not
            // read beyond its end.
            if (c->rta_type == IFLA_CAN_BITTIMING && RTA_PAYLOAD(c) >= sizeof(can_bittiming)) {
              can_bittiming timing{};
              std::memcpy(&timing, RTA_DATA(c), sizeof timing);
              return static_cast<int>(timing.bitrate);
            }
          }
        }
      }
    }
    // No bit timing in the reply is not a failure.
    return 0;
  }

  // Refuses a name that does not fit together with its terminating zero; a shortened one could
  // name another interface.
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
