/*
 * Keeps the epoll set behind a WakeHandle, from creation through adding and removing descriptors
 * to closing it.
 */
#include "wake_handle.h"

#include <sys/epoll.h>
#include <unistd.h>

namespace canlink {

WakeHandle::WakeHandle() : m_epoll(::epoll_create1(EPOLL_CLOEXEC)) {}

WakeHandle::~WakeHandle() {
  if (m_epoll >= 0)
    ::close(m_epoll);
}

void WakeHandle::watch(int fd, bool output) {
  if (m_epoll < 0 || fd < 0)
    return;
  epoll_event event{};
  event.events = EPOLLIN | EPOLLRDHUP | (output ? EPOLLOUT : 0u);
  event.data.fd = fd;
  // Changing fails for a descriptor not yet in the set, which is then added; so watch() may be
  // repeated.
  if (::epoll_ctl(m_epoll, EPOLL_CTL_MOD, fd, &event) != 0)
    ::epoll_ctl(m_epoll, EPOLL_CTL_ADD, fd, &event);
}

void WakeHandle::unwatch(int fd) {
  if (m_epoll >= 0 && fd >= 0)
    ::epoll_ctl(m_epoll, EPOLL_CTL_DEL, fd, nullptr);
}

} // namespace canlink
