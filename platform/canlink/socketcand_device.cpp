/*
 * Exchanges CAN frames with a socketcand server over TCP without holding the caller for long.
 * advance() drives it: called from open, send and receive, it moves the connection from name
 * lookup through connecting, greeting, opening the channel and raw mode to Ready. Input runs
 * through readInput to handle, which takes the next login step or queues a frame; output gathers
 * in m_out until flushOutput can pass it on. A fatal error ends in fail, and Down is final, so a
 * new connection needs a new device. One timer guards the steps before Ready.
 */
#include "socketcand_device.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/timerfd.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace canlink {

namespace {

using SteadyClock = std::chrono::steady_clock;

struct Address {
  sockaddr_storage address{};
  socklen_t length = 0;
};

// Copies the addresses, so the caller can free the list right afterwards.
std::vector<Address> addressesOf(const addrinfo *list) {
  std::vector<Address> out;
  for (const addrinfo *a = list; a != nullptr; a = a->ai_next) {
    if (a->ai_addrlen > sizeof(sockaddr_storage))
      continue;
    Address entry;
    std::memcpy(&entry.address, a->ai_addr, a->ai_addrlen);
    entry.length = a->ai_addrlen;
    out.push_back(entry);
  }
  return out;
}

// With AI_NUMERICHOST getaddrinfo only converts an address text and asks no name server, so that
// call does not wait for the network.
addrinfo hints(bool numeric) {
  addrinfo h{};
  h.ai_family = AF_UNSPEC;
  h.ai_socktype = SOCK_STREAM;
  h.ai_flags = AI_NUMERICSERV | (numeric ? AI_NUMERICHOST : 0);
  return h;
}

// The channel is pasted into the command "< open NAME >", where blanks and angle brackets would
// break the message apart. The two range tests together drop bytes from 0x80 up whether char is
// signed or not.
bool validChannel(const std::string &channel) {
  if (channel.empty() || channel.size() > 15)
    return false;
  return std::all_of(channel.begin(), channel.end(),
                     [](char c) { return c > ' ' && c < 0x7F && c != '<' && c != '>' && c != '/'; });
}

} // namespace

// Looks a host name up on a thread of its own: the system's resolver may take seconds, and the
// program must not wait for it. The device may be gone before the answer comes; the result and
// the descriptor that reports it live as long as either side needs them.
struct SocketcandDevice::Resolver {
  // Guards done, addresses and next, once the lookup thread runs.
  std::mutex mutex;
  bool done = false;
  std::vector<Address> addresses;
  // Index of the next address to try; it only moves forward, so no entry is tried twice.
  std::size_t next = 0;
  int event = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  ~Resolver() {
    if (event >= 0)
      ::close(event);
  }
};

// Fills `target` step by step, so it may be half written when false is returned.
bool SocketcandDevice::parseTarget(const std::string &text, Target &target, std::string &error) {
  const auto slash = text.rfind('/');
  if (slash == std::string::npos) {
    error = "socketcand braucht einen Kanal: socketcand:HOST[:PORT]/KANAL (z. B. socketcand:localhost/can0)";
    return false;
  }
  target.channel = text.substr(slash + 1);
  if (!validChannel(target.channel)) {
    error = "Ungültiger socketcand-Kanal \"" + target.channel + "\"";
    return false;
  }
  std::string hostPort = text.substr(0, slash);
  std::string port;
  // Brackets set an IPv6 address apart from its port: in [::1]:1234 the closing one is at 4, so
  // the host is the 3 characters from 1 and rest is ":1234".
  if (!hostPort.empty() && hostPort.front() == '[') {
    const auto close = hostPort.find(']');
    if (close == std::string::npos) {
      error = "Ungültige Adresse \"" + hostPort + "\"";
      return false;
    }
    target.host = hostPort.substr(1, close - 1);
    const std::string rest = hostPort.substr(close + 1);
    if (!rest.empty()) {
      if (rest.front() != ':') {
        error = "Ungültige Adresse \"" + hostPort + "\"";
        return false;
      }
      port = rest.substr(1);
    }
  } else {
    const auto colon = hostPort.rfind(':');
    // The first and the last colon are the same one, so this is HOST:PORT.
    if (colon != std::string::npos && hostPort.find(':') == colon) {
      target.host = hostPort.substr(0, colon);
      port = hostPort.substr(colon + 1);
    } else {
      target.host = hostPort; // a bare IPv6 address has several colons and no port
    }
  }
  if (target.host.empty() || target.host.size() > 253 ||
      !std::all_of(target.host.begin(), target.host.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
               c == '-' || c == ':' || c == '_' || c == '%';
      })) {
    error = "Ungültiger Rechnername \"" + target.host + "\" für socketcand";
    return false;
  }
  target.port = kDefaultPort;
  // "localhost:" yields an empty port but ends in a colon, so it is refused and does not get the
  // default. The host was found not empty, so back() has a character to read.
  if (!port.empty() || hostPort.back() == ':') {
    // The order matters: stoi only sees one to five digits, so it neither throws nor overflows.
    // 65536 to 99999 still need the range test.
    if (port.empty() || port.size() > 5 ||
        !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
        std::stoi(port) < 1 || std::stoi(port) > 65535) {
      error = "Ungültiger Port \"" + port + "\" für socketcand";
      return false;
    }
    target.port = std::stoi(port);
  }
  return true;
}

SocketcandDevice::SocketcandDevice(Target target)
    : m_target(std::move(target)), m_resolver(std::make_shared<Resolver>()),
      m_timer(::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC)) {
  // One wait handle covers all sources of progress: this timer, the resolver's event and later the
  // socket.
  m_wake.watch(m_timer);
  m_wake.watch(m_resolver->event);
}

SocketcandDevice::~SocketcandDevice() {
  if (m_fd >= 0) {
    flushOutput(); // best effort: what the server has not taken yet is lost with the connection
    ::close(m_fd);
  }
  // The lookup thread may still share the resolver and keep its event open, so the event is taken
  // off the watch explicitly.
  m_wake.unwatch(m_resolver->event);
  if (m_timer >= 0)
    ::close(m_timer);
}

// Returns null with `error` set when the text is wrong, resources are lacking or the connection
// fails within the grace period. Otherwise the device may still be connecting, and later calls
// carry it on.
std::unique_ptr<SocketcandDevice> SocketcandDevice::open(const std::string &text, std::string &error) {
  Target target;
  if (!parseTarget(text, target, error))
    return nullptr;
  std::unique_ptr<SocketcandDevice> device(new SocketcandDevice(target));
  // The constructor created these descriptors and has no way to report a failure; the code from
  // here on relies on them.
  if (device->m_timer < 0 || device->m_wake.fd() < 0 || device->m_resolver->event < 0) {
    error = "socketcand: keine Systemmittel für die Verbindung";
    return nullptr;
  }
  const std::string port = std::to_string(target.port);
  addrinfo *list = nullptr;
  const addrinfo numeric = hints(true);
  // A numeric address needs no thread, and as no other thread knows the resolver yet, it is filled
  // without the lock.
  if (::getaddrinfo(target.host.c_str(), port.c_str(), &numeric, &list) == 0) {
    device->m_resolver->addresses = addressesOf(list);
    device->m_resolver->done = true;
    ::freeaddrinfo(list);
  } else {
    std::shared_ptr<Resolver> resolver = device->m_resolver;
    try {
      // The thread gets copies and a share in the resolver but nothing of the device itself, so it
      // can finish after the device is destroyed.
      std::thread([resolver, host = target.host, port] {
        addrinfo *found = nullptr;
        const addrinfo byName = hints(false);
        std::vector<Address> addresses;
        if (::getaddrinfo(host.c_str(), port.c_str(), &byName, &found) == 0) {
          addresses = addressesOf(found);
          ::freeaddrinfo(found);
        }
        // The result is stored before the event is written, so whoever wakes up finds it. A failed
        // lookup leaves an empty list, which startConnect reports as a host not found.
        std::lock_guard lock(resolver->mutex);
        resolver->addresses = std::move(addresses);
        resolver->done = true;
        const uint64_t one = 1;
        (void)::write(resolver->event, &one, sizeof one);
      }).detach();
    } catch (...) {
      error = "socketcand: keine Systemmittel für die Verbindung";
      return nullptr;
    }
  }
  // This one limit spans the lookup, the connection attempts and the greeting; handle sets a new
  // one for each later answer.
  device->expectAnswerWithin(kAnswerTimeoutMs);
  device->advance();
  // A server nearby answers within a few milliseconds; a slow one is left to connect while
  // the program runs on.
  const auto grace = SteadyClock::now() + std::chrono::milliseconds(kOpenGraceMs);
  while (device->m_state != State::Ready && device->m_state != State::Down) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(grace - SteadyClock::now());
    if (left.count() <= 0)
      break;
    // Sleeps until a watched descriptor is ready or the rest of the grace period is over.
    pollfd p{device->m_wake.fd(), POLLIN, 0};
    ::poll(&p, 1, static_cast<int>(left.count()));
    device->advance();
  }
  if (device->m_state == State::Down) {
    error = device->m_status;
    return nullptr;
  }
  return device;
}

std::string SocketcandDevice::where() const {
  // IPv6 hosts get their brackets back: ::1 with port 1234 reads [::1]:1234.
  const bool v6 = m_target.host.find(':') != std::string::npos;
  return (v6 ? "[" + m_target.host + "]" : m_target.host) + ":" + std::to_string(m_target.port);
}

// The deadline decides; the timer only wakes the caller. m_deadline is taken before the timer is
// armed, so it has passed when the one-shot timer fires. For 1500 ms the timer gets 1 s and
// 500000000 ns.
void SocketcandDevice::expectAnswerWithin(int ms) {
  m_deadline = SteadyClock::now() + std::chrono::milliseconds(ms);
  m_hasDeadline = true;
  itimerspec period{};
  period.it_value.tv_sec = ms / 1000;
  period.it_value.tv_nsec = static_cast<long>(ms % 1000) * 1000000L;
  if (m_timer >= 0)
    ::timerfd_settime(m_timer, 0, &period, nullptr);
}

void SocketcandDevice::updateWatch() {
  if (m_fd < 0)
    return;
  // A pending connect reports its end by the socket becoming writable, and unsent output waits for
  // the same. Otherwise an idle socket is nearly always writable, and watching for that would only
  // cause needless wake-ups.
  m_wake.watch(m_fd, m_state == State::Connecting || !m_out.empty());
}

// Also works before a socket exists. m_queue is left alone, so frames already received can still
// be fetched afterwards.
void SocketcandDevice::fail(const std::string &reason) {
  if (m_fd >= 0) {
    m_wake.unwatch(m_fd);
    ::close(m_fd);
    m_fd = -1;
  }
  m_state = State::Down;
  m_status = reason;
  m_out.clear();
  m_lines.reset();
  m_hasDeadline = false;
  // A timer value of zero disarms the timer.
  itimerspec off{};
  if (m_timer >= 0)
    ::timerfd_settime(m_timer, 0, &off, nullptr);
}

void SocketcandDevice::startConnect() {
  Address address;
  {
    // The lock ends with this block, before the recursive call below takes it again: one thread
    // must not lock a std::mutex twice. fail takes no lock, so it can be called here.
    std::lock_guard lock(m_resolver->mutex);
    if (m_resolver->next >= m_resolver->addresses.size()) {
      fail(m_resolver->addresses.empty() ? "socketcand-Server " + m_target.host + " nicht gefunden"
                                         : "Verbindung zu socketcand " + where() + " abgelehnt");
      return;
    }
    address = m_resolver->addresses[m_resolver->next++];
  }
  m_fd = ::socket(address.address.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_TCP);
  if (m_fd < 0) {
    fail("socketcand: keine Systemmittel für die Verbindung");
    return;
  }
  const int one = 1;
  ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  // A server that stops answering (a cable pulled somewhere on the way) is noticed: keep-alive
  // probes while the bus is quiet, and a limit for data the server never acknowledges.
  ::setsockopt(m_fd, SOL_SOCKET, SO_KEEPALIVE, &one, sizeof one);
  // The first two are seconds: probing starts after 10 s of silence and repeats every 5 s. The
  // last is milliseconds, so 20 s.
  const int idle = 10, interval = 5, count = 3, unacknowledgedMs = 20000;
  ::setsockopt(m_fd, IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof idle);
  ::setsockopt(m_fd, IPPROTO_TCP, TCP_KEEPINTVL, &interval, sizeof interval);
  ::setsockopt(m_fd, IPPROTO_TCP, TCP_KEEPCNT, &count, sizeof count);
  ::setsockopt(m_fd, IPPROTO_TCP, TCP_USER_TIMEOUT, &unacknowledgedMs, sizeof unacknowledgedMs);
  m_state = State::Connecting;
  // A non-blocking connect normally reports EINPROGRESS, and advance collects the outcome later.
  // On an immediate error the socket is not watched yet, so closing it is enough.
  if (::connect(m_fd, reinterpret_cast<const sockaddr *>(&address.address), address.length) == 0) {
    m_state = State::Greeting;
  } else if (errno != EINPROGRESS) {
    ::close(m_fd);
    m_fd = -1;
    startConnect(); // the next address, if any
    return;
  }
  updateWatch();
}

// The blocks follow the order of the states, so one call can pass through several: a finished
// lookup starts the connection, which is then checked at once.
void SocketcandDevice::advance() {
  if (m_state == State::Down)
    return;
  // Reading clears the expiry; otherwise the descriptor would stay readable and keep waking the
  // caller.
  if (m_timer >= 0) {
    uint64_t expirations = 0;
    (void)::read(m_timer, &expirations, sizeof expirations);
  }
  if (m_state == State::Resolving) {
    uint64_t count = 0;
    (void)::read(m_resolver->event, &count, sizeof count);
    bool done = false;
    {
      std::lock_guard lock(m_resolver->mutex);
      done = m_resolver->done;
    }
    if (done) {
      m_wake.unwatch(m_resolver->event);
      startConnect();
    }
  }
  if (m_state == State::Connecting) {
    // The zero timeout looks without waiting. Once the socket is writable or has failed, SO_ERROR
    // tells the two apart, with 0 for success.
    pollfd p{m_fd, POLLOUT, 0};
    if (::poll(&p, 1, 0) > 0) {
      int error = 0;
      socklen_t length = sizeof error;
      ::getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &error, &length);
      if (error != 0) {
        // Taken off the watch before close, as the next socket may get the same descriptor number.
        m_wake.unwatch(m_fd);
        ::close(m_fd);
        m_fd = -1;
        startConnect();
      } else {
        m_state = State::Greeting;
        updateWatch();
      }
    }
  }
  // The comparison relies on the later login states and Ready being declared after Greeting.
  if (m_state >= State::Greeting && m_state != State::Down) {
    if (readInput())
      flushOutput();
  }
  // Tested after reading, so an answer that is already there still counts.
  if (m_state != State::Ready && m_state != State::Down && m_hasDeadline && SteadyClock::now() >= m_deadline)
    fail(m_state == State::Resolving || m_state == State::Connecting
             ? "socketcand " + where() + " antwortet nicht (keine Verbindung)"
             : "socketcand " + where() + " antwortet nicht");
}

// Returns whether the connection still stands. handle can close it in the middle of a feed, hence
// the tests of m_fd after it. One call takes at most 16 * 8192 = 131072 bytes.
bool SocketcandDevice::readInput() {
  char buffer[8192];
  // Bounded, so a server that never stops talking cannot hold the caller.
  for (int round = 0; round < 16 && m_fd >= 0; ++round) {
    const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
    if (n > 0) {
      m_lines.feed(buffer, static_cast<std::size_t>(n), [this](const SocketcandItem &item) { handle(item); });
      // A short read suggests the socket is drained, so another recv is saved; later data makes it
      // readable again.
      if (static_cast<std::size_t>(n) < sizeof buffer)
        return m_fd >= 0;
      continue;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
      return true;
    if (n == 0)
      fail(m_state == State::Ready ? "Verbindung zu socketcand " + where() + " getrennt"
                                   : "socketcand " + where() + " hat die Verbindung beendet");
    else
      fail(errno == ECONNREFUSED
               ? "Verbindung zu socketcand " + where() + " abgelehnt"
               : "Verbindung zu socketcand " + where() + " getrennt (" + std::strerror(errno) + ")");
    return false;
  }
  return m_fd >= 0;
}

bool SocketcandDevice::flushOutput() {
  if (m_fd < 0)
    return false;
  while (!m_out.empty()) {
    // MSG_NOSIGNAL turns a closed connection into an error return; a SIGPIPE would end the program
    // by default.
    const ssize_t n = ::send(m_fd, m_out.data(), m_out.size(), MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
        break;
      fail("Verbindung zu socketcand " + where() + " getrennt");
      return false;
    }
    // send may take only part; the rest stays in front and goes out first next time, so the order
    // of the messages holds.
    m_out.erase(0, static_cast<std::size_t>(n));
  }
  updateWatch();
  return true;
}

void SocketcandDevice::write(const std::string &message) {
  m_out += message;
  flushOutput();
}

void SocketcandDevice::handle(const SocketcandItem &item) {
  // One chunk can hold several items; those behind a failure must not act on the closed
  // connection.
  if (m_state == State::Down)
    return;
  switch (m_state) {
  case State::Greeting:
    if (item.kind == SocketcandItem::Hi) {
      // The state changes before the write, because write can fail and set Down, which a later
      // assignment would overwrite. The next step keeps the same order.
      m_state = State::Opening;
      expectAnswerWithin(kAnswerTimeoutMs);
      write("< open " + m_target.channel + " >");
    } else {
      fail(where() + " ist kein socketcand-Server (keine Begrüßung)");
    }
    return;
  case State::Opening:
    if (item.kind == SocketcandItem::Ok) {
      m_state = State::RawMode;
      expectAnswerWithin(kAnswerTimeoutMs);
      write("< rawmode >");
    } else if (item.kind == SocketcandItem::Error) {
      fail("socketcand " + where() + ": Kanal " + m_target.channel + " nicht geöffnet (" + item.text + ")");
    } else {
      fail("socketcand " + where() + ": Kanal " + m_target.channel + " nicht geöffnet");
    }
    return;
  case State::RawMode:
    if (item.kind == SocketcandItem::Ok) {
      m_state = State::Ready;
      m_hasDeadline = false;
      itimerspec off{};
      ::timerfd_settime(m_timer, 0, &off, nullptr);
      m_status.clear();
    } else {
      fail("socketcand " + where() + " kennt den Rohmodus nicht" +
           (item.kind == SocketcandItem::Error ? " (" + item.text + ")" : std::string()));
    }
    return;
  case State::Ready:
    break;
  default:
    return;
  }
  switch (item.kind) {
  case SocketcandItem::Frame:
    // When the queue is full the new frame is dropped and the older ones stay. m_lost keeps
    // counting over the life of the device.
    if (m_queue.size() >= kQueueCapacity) {
      ++m_lost;
      m_status = "Empfangspuffer übergelaufen: " + std::to_string(m_lost) + " Nachrichten verloren";
      return;
    }
    m_queue.push_back(item.frame);
    // Stamped on arrival here, so time spent in the queue does not shift it.
    m_queue.back().timestampUs = m_clock.micros();
    return;
  case SocketcandItem::Error:
    m_status = "socketcand meldet: " + item.text;
    return;
  case SocketcandItem::Ok:
  case SocketcandItem::Echo:
    return;
  default:
    ++m_skipped;
    return;
  }
}

std::string SocketcandDevice::name() const { return "socketcand " + where() + "/" + m_target.channel; }

// Ok means the frame was handed to the connection or waits in m_out, not that it reached the bus.
// Refused covers a login still running and a backlog above kMaxOutput; Down does not recover.
SendResult SocketcandDevice::send(const Frame &frame) {
  advance(); // a connection the server ended is noticed before anything more is handed to it
  if (m_state == State::Down)
    return SendResult::Down;
  if (m_state != State::Ready || m_out.size() > kMaxOutput)
    return SendResult::Refused;
  write(socketcand::sendLine(frame));
  // write returns nothing, so a connection lost during it shows only in the state.
  return m_state == State::Down ? SendResult::Down : SendResult::Ok;
}

bool SocketcandDevice::receive(Frame &frame) {
  // Does nothing once the device is Down, yet the queue is still emptied frame by frame.
  advance();
  if (m_queue.empty())
    return false;
  frame = m_queue.front();
  m_queue.pop_front();
  return true;
}

std::string SocketcandDevice::status() const {
  if (m_state == State::Resolving || m_state == State::Connecting)
    return "Verbindung zu socketcand " + where() + " wird aufgebaut";
  // Leaves Greeting, Opening and RawMode here, so m_status is shown only in Ready, where it is
  // empty or a warning, and in Down, where it is the reason.
  if (m_state != State::Ready && m_state != State::Down)
    return "socketcand " + where() + ": Anmeldung läuft";
  return m_status;
}

} // namespace canlink
