/*
 * Emulates a serial CAN adapter on the master side of a pseudo-terminal. pump() cuts the incoming
 * bytes into commands at each CR, handleLine() carries them out and queues the answers in m_out,
 * and flushOut() writes them. Frames the program transmits reach the peer callback; deliver()
 * sends frames the other way and may run on another thread. m_mutex guards the protocol state and
 * both buffers, and the eventfd ends a waiting poll early. create() comes before pump() or
 * start(), and a client must set a bit rate before it can open the channel.
 */
#include "lawicel_adapter.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <termios.h>
#include <unistd.h>

namespace sim {

namespace {

constexpr char kDigits[] = "0123456789ABCDEF";
// The longest valid command fits: 'T', 8 identifier digits, 1 length digit and 16 data digits make
// 26 characters.
constexpr std::size_t kMaxCommand = 32;
constexpr std::size_t kMaxOut = 1 << 20; // what the adapter buffers for a reader that stalls
constexpr std::size_t kKeepRecords = 100000;

int hexDigit(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  return -1;
}

// Reads exactly `digits` hex digits of either case from position `at`, so "t1C8" with at 1 and
// digits 3 gives 0x1C8. On failure `value` may hold a partial result. More than 8 digits would not
// fit the 32 bits.
bool hexField(const std::string &text, std::size_t at, std::size_t digits, uint32_t &value) {
  if (at + digits > text.size())
    return false;
  value = 0;
  for (std::size_t i = 0; i < digits; ++i) {
    const int d = hexDigit(text[at + i]);
    if (d < 0)
      return false;
    value = (value << 4) | static_cast<uint32_t>(d);
  }
  return true;
}

} // namespace

LawicelAdapter::LawicelAdapter(Options options)
    : m_options(std::move(options)), m_start(std::chrono::steady_clock::now()) {}

LawicelAdapter::~LawicelAdapter() {
  // The serving thread polls the descriptors, so it has to be joined before they are closed.
  stop();
  closeAll();
}

bool LawicelAdapter::create(std::string &error) {
  m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0) {
    error = std::string("posix_openpt: ") + std::strerror(errno);
    closeAll();
    return false;
  }
  char name[128] = {};
  if (::ptsname_r(m_master, name, sizeof name) != 0) {
    error = std::string("ptsname: ") + std::strerror(errno);
    closeAll();
    return false;
  }
  m_path = name;
  m_slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (m_slave >= 0) {
    // Raw from the start: an echoing line would hand the adapter its own replies.
    termios tio{};
    if (::tcgetattr(m_slave, &tio) == 0) {
      ::cfmakeraw(&tio);
      ::tcsetattr(m_slave, TCSANOW, &tio);
    }
  }
  ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
  m_wake = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  return true;
}

void LawicelAdapter::closeAll() {
  std::lock_guard lock(m_mutex);
  // Resetting each descriptor to -1 makes a repeated call harmless and tells pump() that the line
  // is gone.
  for (int *fd : {&m_master, &m_slave, &m_wake}) {
    if (*fd >= 0)
      ::close(*fd);
    *fd = -1;
  }
  m_open = false;
}

bool LawicelAdapter::pump(int timeoutMs) {
  if (m_unplug.load()) {
    closeAll();
    return false;
  }
  {
    std::lock_guard lock(m_mutex);
    if (m_master < 0)
      return false;
  }
  pollfd fds[2] = {{m_master, POLLIN, 0}, {m_wake, POLLIN, 0}};
  {
    std::lock_guard lock(m_mutex);
    // POLLOUT is requested only while output is waiting; an idle writable line would otherwise end
    // every poll at once.
    if (!m_out.empty())
      fds[0].events |= POLLOUT;
  }
  const int ready = ::poll(fds, m_wake >= 0 ? 2 : 1, timeoutMs);
  // Checked again because unplug() may have been called during the wait.
  if (m_unplug.load()) {
    closeAll();
    return false;
  }
  if (ready <= 0)
    return true;
  // Reading resets the eventfd counter; left set, it would make the next poll return immediately.
  if (fds[1].revents & POLLIN) {
    uint64_t count = 0;
    (void)::read(m_wake, &count, sizeof count);
  }
  // Frames and callback are copied out so that the peer runs without the lock. A peer that calls
  // deliver() would otherwise block on the mutex this thread already holds.
  std::vector<canlink::Frame> toPeer;
  std::function<void(const canlink::Frame &)> peer;
  {
    std::lock_guard lock(m_mutex);
    char buffer[4096];
    for (;;) {
      const ssize_t n = ::read(m_master, buffer, sizeof buffer);
      if (n <= 0)
        break; // EAGAIN, or EIO while nobody has the line open
      for (ssize_t i = 0; i < n; ++i) {
        const char c = buffer[i];
        // A command may arrive in several reads; m_in keeps the partial line between calls until
        // its CR comes.
        if (c == '\r') {
          if (m_inOverlong)
            reply("\a");
          else
            handleLine(m_in, toPeer);
          m_in.clear();
          m_inOverlong = false;
        } else if (c == '\n') {
          // ignored, like the real adapters do
        } else if (m_in.size() < kMaxCommand) {
          m_in += c;
        } else {
          // The rest is discarded up to the CR and the line is answered with BEL, so its first 32
          // characters are never run as a command.
          m_inOverlong = true;
        }
      }
    }
    flushOut();
    peer = m_peer;
  }
  if (peer)
    for (const auto &frame : toPeer)
      peer(frame);
  return true;
}

void LawicelAdapter::start() {
  if (m_thread.joinable())
    return;
  m_running = true;
  m_thread = std::thread([this] {
    // The 50 ms limit bounds how long a cleared m_running can go unnoticed if no wake-up arrives.
    while (m_running.load() && pump(50)) {
    }
  });
}

// The flag is cleared before the wake-up so the thread sees it once poll returns. Not to be called
// from the peer callback on the serving thread, since a thread cannot join itself.
void LawicelAdapter::stop() {
  m_running = false;
  if (m_wake >= 0) {
    const uint64_t one = 1;
    (void)::write(m_wake, &one, sizeof one);
  }
  if (m_thread.joinable())
    m_thread.join();
}

void LawicelAdapter::unplug() {
  // Nothing resets this flag, so each later pump() returns false.
  m_unplug = true;
  if (m_thread.joinable()) {
    stop();
  }
  closeAll();
}

// Runs with m_mutex held by pump(). Answers are only queued here; pump() flushes them after all
// the input is read.
void LawicelAdapter::handleLine(const std::string &line, std::vector<canlink::Frame> &toPeer) {
  // The records are for tests; a long-running adapter keeps only the recent part.
  if (m_commands.size() >= kKeepRecords)
    m_commands.erase(m_commands.begin(), m_commands.begin() + kKeepRecords / 2);
  if (m_transmitted.size() >= kKeepRecords)
    m_transmitted.erase(m_transmitted.begin(), m_transmitted.begin() + kKeepRecords / 2);
  m_commands.push_back(line);
  if (line.empty()) {
    reply("\a");
    return;
  }
  const char c = line[0];
  switch (c) {
  case 'S':
    if (!m_open && line.size() == 2 && line[1] >= '0' && line[1] <= '8') {
      m_bitRate = line;
      reply("\r");
    } else {
      reply("\a");
    }
    return;
  case 's': {
    uint32_t pair = 0;
    // The four digits are checked as hex and stored as text; the rate itself has no effect on the
    // emulated line.
    if (m_options.acceptsBtr && !m_open && line.size() == 5 && hexField(line, 1, 4, pair)) {
      m_bitRate = line;
      reply("\r");
    } else {
      reply("\a");
    }
    return;
  }
  case 'O':
  case 'L':
    // A bit rate must have been accepted before. It outlives 'C', so a client can reopen without
    // sending it again.
    if (!m_open && line.size() == 1 && !m_bitRate.empty()) {
      m_open = true;
      m_listenOnly = c == 'L';
      reply("\r");
    } else {
      reply("\a");
    }
    return;
  case 'C':
    if (m_open && line.size() == 1) {
      m_open = false;
      reply("\r");
    } else {
      reply("\a");
    }
    return;
  case 'V':
    reply(line.size() == 1 ? "V" + m_options.version + "\r" : std::string("\a"));
    return;
  case 'N':
    reply(line.size() == 1 ? "N" + m_options.serial + "\r" : std::string("\a"));
    return;
  case 'F':
    reply(m_open && line.size() == 1 ? std::string("F00\r") : std::string("\a"));
    return;
  case 'Z':
    if (!m_open && line.size() == 2 && (line[1] == '0' || line[1] == '1')) {
      m_options.timestamps = line[1] == '1';
      reply("\r");
    } else {
      reply("\a");
    }
    return;
  case 'M':
  case 'm': {
    uint32_t value = 0;
    // The value is checked for form and then dropped, so it does not filter what deliver() sends.
    reply(!m_open && line.size() == 9 && hexField(line, 1, 8, value) ? "\r" : "\a");
    return;
  }
  case 't':
  case 'T':
  case 'r':
  case 'R': {
    canlink::Frame frame;
    bool remote = false;
    if (!m_open || m_listenOnly || !parseFrame(line, frame, remote)) {
      reply("\a");
      return;
    }
    // Counted after the checks above, so a malformed line does not use up one of the requested
    // refusals.
    if (m_refuse > 0) {
      --m_refuse;
      reply("\a");
      return;
    }
    // Remote requests are acknowledged like data frames but are neither recorded nor passed to the
    // peer.
    if (!remote) {
      m_transmitted.push_back(frame);
      toPeer.push_back(frame);
    }
    const bool extended = c == 'T' || c == 'R';
    switch (m_options.ack) {
    case AckStyle::Z:
      reply(extended ? "Z\r" : "z\r");
      break;
    case AckStyle::Cr:
      reply("\r");
      break;
    case AckStyle::None:
      break;
    }
    return;
  }
  default:
    reply("\a");
    return;
  }
}

// Splits a transmit command into identifier, length and data: "t1232AABB" gives identifier 0x123,
// length 2 and bytes AA BB. The caller has already made sure that the first letter is one of t, T,
// r and R.
bool LawicelAdapter::parseFrame(const std::string &line, canlink::Frame &frame, bool &remote) const {
  const bool extended = line[0] == 'T' || line[0] == 'R';
  remote = line[0] == 'r' || line[0] == 'R';
  const std::size_t idDigits = extended ? 8 : 3;
  uint32_t id = 0;
  if (!hexField(line, 1, idDigits, id) || id > (extended ? 0x1FFFFFFFu : 0x7FFu))
    return false;
  if (line.size() < idDigits + 2)
    return false;
  const char dlc = line[idDigits + 1];
  if (dlc < '0' || dlc > '8')
    return false;
  const std::size_t len = static_cast<std::size_t>(dlc - '0');
  // The size must match exactly: 3 + 2 + 4 = 9 characters for the example above. A remote request
  // states a length but carries no data, so "r1232" is complete.
  if (line.size() != idDigits + 2 + (remote ? 0 : 2 * len))
    return false;
  frame = canlink::Frame{};
  frame.id = id;
  frame.len = static_cast<uint8_t>(len);
  for (std::size_t i = 0; i < len && !remote; ++i) {
    uint32_t byte = 0;
    if (!hexField(line, idDigits + 2 + 2 * i, 2, byte))
      return false;
    frame.data[i] = static_cast<uint8_t>(byte);
  }
  return true;
}

// Only queues, with m_mutex held by the caller. A message that does not fit is dropped whole, so
// no line is cut in the middle.
void LawicelAdapter::reply(const std::string &bytes) {
  if (m_out.size() + bytes.size() > kMaxOut)
    return; // nobody reads: the adapter's buffer overflows
  m_out += bytes;
}

void LawicelAdapter::flushOut() {
  while (!m_out.empty() && m_master >= 0) {
    // The line may take only part of the bytes; the rest stays in m_out until pump() finds the
    // line writable.
    const ssize_t n = ::write(m_master, m_out.data(), m_out.size());
    if (n <= 0)
      return;
    m_out.erase(0, static_cast<std::size_t>(n));
  }
}

void LawicelAdapter::deliver(const canlink::Frame &frame) {
  std::lock_guard lock(m_mutex);
  if (!m_open || m_master < 0)
    return;
  const uint8_t len = frame.len > 8 ? 8 : frame.len;
  std::string line;
  // The identifier's value picks the form: 0x123 goes out as "t123", 0x800 as "T00000800".
  if (frame.id > 0x7FF) {
    line += 'T';
    for (int shift = 28; shift >= 0; shift -= 4)
      line += kDigits[(frame.id >> shift) & 0xF];
  } else {
    line += 't';
    for (int shift = 8; shift >= 0; shift -= 4)
      line += kDigits[(frame.id >> shift) & 0xF];
  }
  line += static_cast<char>('0' + len);
  for (uint8_t i = 0; i < len; ++i) {
    line += kDigits[frame.data[i] >> 4];
    line += kDigits[frame.data[i] & 0xF];
  }
  if (m_options.timestamps) {
    // The timestamp wraps every minute: 61234 ms after construction gives 1234, sent as 04D2. The
    // highest value, 59999, is EA5F and still fits four digits.
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_start)
            .count() %
        60000;
    for (int shift = 12; shift >= 0; shift -= 4)
      line += kDigits[(ms >> shift) & 0xF];
  }
  line += '\r';
  reply(line);
  flushOut();
  wakeIfBlocked();
}

// Unlike deliver(), this also sends while the channel is closed.
void LawicelAdapter::sendRaw(const std::string &bytes) {
  std::lock_guard lock(m_mutex);
  reply(bytes);
  flushOut();
  wakeIfBlocked();
}

void LawicelAdapter::wakeIfBlocked() {
  // The serving thread then waits for the line to take the rest.
  if (!m_out.empty() && m_wake >= 0) {
    const uint64_t one = 1;
    (void)::write(m_wake, &one, sizeof one);
  }
}

void LawicelAdapter::refuseTransmits(int count) {
  std::lock_guard lock(m_mutex);
  // Replaces what is left of an earlier count; 0 ends the refusals.
  m_refuse = count;
}

void LawicelAdapter::setAckStyle(AckStyle style) {
  std::lock_guard lock(m_mutex);
  m_options.ack = style;
}

void LawicelAdapter::setTimestamps(bool on) {
  std::lock_guard lock(m_mutex);
  m_options.timestamps = on;
}

void LawicelAdapter::setPeer(std::function<void(const canlink::Frame &)> peer) {
  std::lock_guard lock(m_mutex);
  m_peer = std::move(peer);
}

// Returns a copy made under the lock, so the caller can go through it while the serving thread
// keeps recording.
std::vector<canlink::Frame> LawicelAdapter::transmitted() const {
  std::lock_guard lock(m_mutex);
  return m_transmitted;
}

std::vector<std::string> LawicelAdapter::commands() const {
  std::lock_guard lock(m_mutex);
  return m_commands;
}

bool LawicelAdapter::channelOpen() const {
  std::lock_guard lock(m_mutex);
  return m_open;
}

std::string LawicelAdapter::bitRate() const {
  std::lock_guard lock(m_mutex);
  return m_bitRate;
}

} // namespace sim
