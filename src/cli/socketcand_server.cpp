/*
 * Shares one bus device among TCP clients in a single thread that sleeps in poll(). Text from a
 * client is split into items, passes a per-client handshake state and ends as frames in m_pending;
 * pumpBus() feeds that queue to the device and spreads sent and received frames as text over the
 * clients' output buffers. Sockets are non-blocking, so unsent output stays buffered until poll()
 * reports room. A client that fails is only marked dropped, and its object lives until the end of
 * the round, because references and list positions are still in use.
 */
#include "cli/socketcand_server.h"

#include <QCoreApplication>

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

using SteadyClock = std::chrono::steady_clock;

// A line of the event log in the program's language; `source` is marked for the catalogue
// (context SocketcandServer) where it is written.
std::string said(const char *source, const std::string &a = {}, const std::string &b = {}) {
  // A text with %2 takes both values in one call, so a placeholder inside the first value is not
  // replaced by the second.
  QString text = QCoreApplication::translate("SocketcandServer", source);
  if (text.contains(QLatin1String("%2")))
    text = text.arg(QString::fromStdString(a), QString::fromStdString(b));
  else if (text.contains(QLatin1String("%1")))
    text = text.arg(QString::fromStdString(a));
  return text.toStdString();
}

std::string errnoText() { return std::strerror(errno); }

std::string peerText(const sockaddr_storage &address) {
  char host[INET6_ADDRSTRLEN] = {};
  int port = 0;
  if (address.ss_family == AF_INET) {
    const auto *a = reinterpret_cast<const sockaddr_in *>(&address);
    ::inet_ntop(AF_INET, &a->sin_addr, host, sizeof host);
    port = ntohs(a->sin_port);
    return std::string(host) + ":" + std::to_string(port);
  }
  const auto *a = reinterpret_cast<const sockaddr_in6 *>(&address);
  ::inet_ntop(AF_INET6, &a->sin6_addr, host, sizeof host);
  port = ntohs(a->sin6_port);
  return "[" + std::string(host) + "]:" + std::to_string(port);
}

} // namespace

// What the server holds per connection. The state moves only forward, Greeted to Opened to Raw,
// and bad counts over the whole connection without being reset.
struct SocketcandServer::Client {
  enum class State { Greeted, Opened, Raw };
  uint64_t number = 0;
  int fd = -1;
  std::string peer;
  State state = State::Greeted;
  canlink::SocketcandLines lines;
  std::string out;
  int bad = 0;
  bool dropped = false;
  // Set when the connection is accepted and not renewed by open, so both handshake steps share the
  // 30 seconds.
  SteadyClock::time_point since = SteadyClock::now();
};

SocketcandServer::SocketcandServer(canlink::Device &device, int listenFd, std::string channel,
                                   std::function<void(const std::string &)> log)
    : m_device(device), m_listen(listenFd), m_channel(std::move(channel)), m_log(std::move(log)) {
  // Without a pipe both ends stay -1, which poll() skips. Non-blocking ends keep a signal
  // handler's write from hanging. The byte written to stop is not read back, so a later run()
  // would return at once too.
  if (::pipe2(m_stopPipe, O_NONBLOCK | O_CLOEXEC) != 0)
    m_stopPipe[0] = m_stopPipe[1] = -1;
}

SocketcandServer::~SocketcandServer() {
  for (auto &client : m_clients)
    if (client->fd >= 0)
      ::close(client->fd);
  if (m_listen >= 0)
    ::close(m_listen);
  for (int fd : m_stopPipe)
    if (fd >= 0)
      ::close(fd);
}

int SocketcandServer::pollTimeoutMs() const {
  // A device without a wait handle (the simulated bus) moves only when asked.
  int timeout = m_device.waitHandle() < 0 || !m_pending.empty() ? 2 : -1;
  for (const auto &client : m_clients) {
    if (client->state == Client::State::Raw)
      continue;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          client->since + std::chrono::milliseconds(kHandshakeTimeoutMs) - SteadyClock::now())
                          .count();
    // A negative timeout would mean waiting without end, so an expired deadline becomes 0. A
    // client connected 10 s ago leaves 20000 ms, which replaces -1 but not the 2 ms of a pending
    // bus.
    const int ms = static_cast<int>(std::clamp<long long>(left, 0, kHandshakeTimeoutMs));
    timeout = timeout < 0 ? ms : std::min(timeout, ms);
  }
  return timeout;
}

bool SocketcandServer::run() {
  std::vector<pollfd> fds;
  while (!m_lost) {
    fds.clear();
    // Fixed places: 0 stop pipe, 1 listener, 2 device, and client i at i + 3. A negative
    // descriptor is skipped by poll().
    fds.push_back({m_stopPipe[0], POLLIN, 0});
    // With 16 clients the listener is still polled, so a 17th connection is accepted, told that
    // there are too many and closed, instead of waiting unanswered in the backlog.
    fds.push_back({m_clients.size() < kMaxClients + 1 ? m_listen : -1, POLLIN, 0});
    fds.push_back({m_device.waitHandle(), POLLIN, 0});
    // While the bus is behind, clients' frames wait in their sockets: TCP slows the senders down
    // instead of this server dropping what they sent.
    const short input = m_pending.size() < kMaxPendingFrames / 2 ? POLLIN : 0;
    // POLLOUT is asked for only while output waits; an idle socket is nearly always writable and
    // would end each poll() at once.
    for (const auto &client : m_clients)
      fds.push_back({client->fd, static_cast<short>(input | (client->out.empty() ? 0 : POLLOUT)), 0});
    const int ready = ::poll(fds.data(), fds.size(), pollTimeoutMs());
    if (ready < 0 && errno != EINTR)
      return true;
    if (fds[0].revents != 0)
      return true; // asked to stop
    pumpBus();
    if (fds[1].revents & POLLIN)
      accept();
    // accept() may just have added a client that has no entry in fds; the second loop condition
    // leaves it for the next round. Positions still match because nothing is erased before
    // removeDropped().
    const std::size_t count = m_clients.size();
    for (std::size_t i = 0; i < count && i + 3 < fds.size(); ++i) {
      Client &client = *m_clients[i];
      const short events = fds[i + 3].revents;
      if (events & (POLLIN | POLLHUP | POLLERR))
        readClient(client);
      if (!client.dropped && (events & POLLOUT))
        flush(client);
      if (!client.dropped && client.state != Client::State::Raw &&
          SteadyClock::now() - client.since > std::chrono::milliseconds(kHandshakeTimeoutMs))
        drop(client, said(QT_TRANSLATE_NOOP("SocketcandServer", "meldet sich nicht an")));
    }
    pumpBus();
    removeDropped();
  }
  return false;
}

void SocketcandServer::accept() {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  const int fd =
      ::accept4(m_listen, reinterpret_cast<sockaddr *>(&address), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
  if (fd < 0)
    return;
  const std::string peer = peerText(address);
  if (m_clients.size() >= kMaxClients) {
    const std::string busy = canlink::socketcand::errorLine("too many clients");
    (void)::send(fd, busy.data(), busy.size(), MSG_NOSIGNAL);
    ::close(fd);
    m_log(said(QT_TRANSLATE_NOOP("SocketcandServer", "Verbindung von %1 abgewiesen: schon %2 Clients"), peer,
               std::to_string(kMaxClients)));
    return;
  }
  const int one = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  ::setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &one, sizeof one);
  auto client = std::make_unique<Client>();
  client->number = m_nextClient++;
  client->fd = fd;
  client->peer = peer;
  m_log(said(QT_TRANSLATE_NOOP("SocketcandServer", "Client %1 verbunden"), peer));
  // A failed greeting marks the client dropped before it is in the list; it is added all the same
  // and removed at the end of the round.
  reply(*client, "< hi >");
  m_clients.push_back(std::move(client));
}

void SocketcandServer::readClient(Client &client) {
  char buffer[8192];
  // Bounded per round, so one client cannot starve the others or the bus.
  for (int round = 0; round < 8 && !client.dropped && m_pending.size() < kMaxPendingFrames / 2; ++round) {
    // At most 8 reads of 8192 bytes, 65536 in a round, and none once 2048 frames are pending.
    const ssize_t n = ::recv(client.fd, buffer, sizeof buffer, 0);
    if (n > 0) {
      client.lines.feed(buffer, static_cast<std::size_t>(n),
                        [&](const canlink::SocketcandItem &item) { handle(client, item); });
      if (static_cast<std::size_t>(n) < sizeof buffer)
        return;
      continue;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
      return;
    // The reason is built before drop() runs, so errno still belongs to recv().
    drop(client, n == 0 ? said(QT_TRANSLATE_NOOP("SocketcandServer", "hat die Verbindung beendet"))
                        : said(QT_TRANSLATE_NOOP("SocketcandServer", "getrennt: %1"), errnoText()));
    return;
  }
}

void SocketcandServer::handle(Client &client, const canlink::SocketcandItem &item) {
  using Item = canlink::SocketcandItem;
  if (client.dropped)
    return;
  auto bad = [&](const std::string &why) {
    reply(client, canlink::socketcand::errorLine(why));
    // The eighth bad message closes the connection, after its error was answered.
    if (++client.bad >= kMaxBadMessages)
      drop(client, said(QT_TRANSLATE_NOOP("SocketcandServer", "schickt nur Unverständliches")));
  };
  switch (client.state) {
  case Client::State::Greeted:
    if (item.kind != Item::Open)
      return bad("expected open");
    if (item.text != m_channel)
      return bad("unknown bus " + item.text);
    client.state = Client::State::Opened;
    reply(client, "< ok >");
    return;
  case Client::State::Opened:
    if (item.kind == Item::RawMode) {
      client.state = Client::State::Raw;
      reply(client, "< ok >");
      m_log(said(QT_TRANSLATE_NOOP("SocketcandServer", "Client %1 im Rohmodus auf %2"), client.peer,
                 m_channel));
      return;
    }
    if (item.kind == Item::Other)
      return bad("only rawmode is served");
    return bad("expected rawmode");
  case Client::State::Raw:
    break;
  }
  switch (item.kind) {
  case Item::Send:
    // Reading pauses at 2048 pending frames, but a buffer already read can still add more; the
    // upper half of the queue takes them.
    if (m_pending.size() >= kMaxPendingFrames)
      return reply(client, canlink::socketcand::errorLine("bus busy, frame dropped"));
    m_pending.push_back({item.frame, client.number});
    return;
  case Item::Echo:
    return reply(client, "< echo >");
  case Item::RawMode:
    return reply(client, "< ok >");
  case Item::Other:
    return bad("only rawmode is served");
  default:
    return bad("bad message");
  }
}

void SocketcandServer::reply(Client &client, const std::string &message) {
  if (client.dropped)
    return;
  client.out += message;
  flush(client);
}

bool SocketcandServer::flush(Client &client) {
  while (!client.out.empty() && !client.dropped) {
    // May take only part of the buffer. MSG_NOSIGNAL turns a closed peer into an error instead of
    // a SIGPIPE that would end the process.
    const ssize_t n = ::send(client.fd, client.out.data(), client.out.size(), MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
        break;
      drop(client, said(QT_TRANSLATE_NOOP("SocketcandServer", "getrennt: %1"), errnoText()));
      return false;
    }
    client.out.erase(0, static_cast<std::size_t>(n));
  }
  return !client.dropped;
}

void SocketcandServer::drop(Client &client, const std::string &why) {
  if (client.dropped)
    return;
  client.dropped = true;
  ::close(client.fd);
  // Without the -1, poll() or the destructor could hit a descriptor number that has been reused.
  // The object itself stays, since callers still hold the reference.
  client.fd = -1;
  client.out.clear();
  m_log(said(QT_TRANSLATE_NOOP("SocketcandServer", "Client %1 %2"), client.peer, why));
}

void SocketcandServer::removeDropped() {
  std::erase_if(m_clients, [](const std::unique_ptr<Client> &client) { return client->dropped; });
}

void SocketcandServer::toClients(const canlink::Frame &frame, const Client *except) {
  timeval now{};
  ::gettimeofday(&now, nullptr);
  // Separated by a line end: clients that read in pieces find the next '<' at once.
  const std::string line = canlink::socketcand::frameLine(frame, static_cast<uint64_t>(now.tv_sec),
                                                          static_cast<uint32_t>(now.tv_usec)) +
                           "\n";
  for (auto &client : m_clients) {
    if (client.get() == except || client->dropped || client->state != Client::State::Raw)
      continue;
    if (client->out.size() + line.size() > kMaxQueuedBytes) {
      drop(*client,
           said(QT_TRANSLATE_NOOP("SocketcandServer", "liest zu langsam und wird getrennt (%1 Bytes warten)"),
                std::to_string(client->out.size())));
      continue;
    }
    client->out += line;
  }
}

void SocketcandServer::pumpBus() {
  // Frames of the clients to the bus, in order; the bus may refuse for a moment.
  while (!m_pending.empty()) {
    const Pending &next = m_pending.front();
    // A refused frame stays at the front and is tried again next round, so order is kept; only a
    // sent one is counted, shown to the others and popped.
    const canlink::SendResult result = m_device.send(next.frame);
    if (result == canlink::SendResult::Refused)
      break;
    if (result == canlink::SendResult::Down) {
      m_lost = true;
      break;
    }
    ++m_toBus;
    // Looked up by number because the sender may have left while its frame waited; then no one is
    // excepted and all raw clients get it.
    const Client *sender = nullptr;
    for (const auto &client : m_clients)
      if (client->number == next.client)
        sender = client.get();
    toClients(next.frame, sender);
    m_pending.pop_front();
  }
  // Frames of the bus to every client; bounded per round so clients' frames keep moving.
  canlink::Frame frame;
  for (int i = 0; i < 4096 && m_device.receive(frame); ++i) {
    ++m_fromBus;
    toClients(frame, nullptr);
  }
  for (auto &client : m_clients)
    if (!client->dropped && !client->out.empty())
      flush(*client);
  if (m_device.down())
    m_lost = true;
  if (m_lost) {
    const std::string why = "bus device lost";
    for (auto &client : m_clients) {
      if (client->dropped)
        continue;
      // Sends the error at once as far as the socket takes it; drop() then discards the rest.
      reply(*client, canlink::socketcand::errorLine(why));
      drop(*client, said(QT_TRANSLATE_NOOP("SocketcandServer", "getrennt: der CAN-Bus ist weg")));
    }
  }
}
