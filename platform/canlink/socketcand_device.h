#pragma once

#include "canlink.h"
#include "open_clock.h"
#include "socketcand_lines.h"
#include "wake_handle.h"

#include <chrono>
#include <cstddef>
#include <deque>
#include <memory>
#include <string>

namespace canlink {

// "socketcand:HOST[:PORT]/CHANNEL": a CAN bus reached over TCP through a socketcand server in
// raw mode (socketcand itself, tavrin-cli serve, python-can's tools, small boards at the lanes).
// Nothing here blocks the caller for long: opening waits at most kOpenGraceMs (a server on the
// same machine or behind an SSH tunnel has answered by then); a slower server is connected to
// while the program runs on, and until it is, frames are refused (they stay in the program's
// queue). A connection that is refused, drops or stops answering puts the device down like an
// unplugged adapter.
class SocketcandDevice : public Device {
public:
  static constexpr int kDefaultPort = 29536;
  static constexpr int kOpenGraceMs = 150;
  // How long connecting and each step of the greeting may take before the server counts as silent.
  static constexpr int kAnswerTimeoutMs = 5000;
  static constexpr std::size_t kQueueCapacity = 4096;
  // Unsent output beyond this refuses further frames until the server has taken some.
  static constexpr std::size_t kMaxOutput = 64 * 1024;

  struct Target {
    std::string host;
    int port = kDefaultPort;
    std::string channel;
  };
  // "HOST[:PORT]/CHANNEL", "[v6-address]:PORT/CHANNEL"; false with a German reason.
  static bool parseTarget(const std::string &text, Target &target, std::string &error);

  static std::unique_ptr<SocketcandDevice> open(const std::string &target, std::string &error);
  ~SocketcandDevice() override;
  SocketcandDevice(const SocketcandDevice &) = delete;
  SocketcandDevice &operator=(const SocketcandDevice &) = delete;

  std::string name() const override;
  SendResult send(const Frame &frame) override;
  bool receive(Frame &frame) override;
  std::string status() const override;
  int waitHandle() const override { return m_wake.fd(); }
  bool down() const override { return m_state == State::Down; }

  bool ready() const { return m_state == State::Ready; }
  // Messages passed over: garbage, malformed or of another mode.
  std::size_t skippedMessages() const { return m_skipped; }

private:
  enum class State { Resolving, Connecting, Greeting, Opening, RawMode, Ready, Down };
  struct Resolver;

  explicit SocketcandDevice(Target target);
  // Moves the connection on with whatever has happened; never waits.
  void advance();
  void startConnect();
  bool readInput();
  bool flushOutput();
  void handle(const SocketcandItem &item);
  void write(const std::string &message);
  void fail(const std::string &reason);
  void expectAnswerWithin(int ms);
  void updateWatch();
  std::string where() const;

  Target m_target;
  State m_state = State::Resolving;
  std::shared_ptr<Resolver> m_resolver;
  int m_fd = -1;
  int m_timer = -1; // timerfd: wakes the program when an answer is overdue
  WakeHandle m_wake;
  std::chrono::steady_clock::time_point m_deadline;
  bool m_hasDeadline = false;
  OpenClock m_clock;
  SocketcandLines m_lines;
  std::deque<Frame> m_queue;
  std::string m_out;
  std::string m_status;
  std::size_t m_skipped = 0;
  std::size_t m_lost = 0;
};

} // namespace canlink
