#pragma once

#include "canlink.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sim {

// A LAWICEL CANUSB adapter on a pseudo-terminal: the program (or python-can) opens path()
// like /dev/ttyUSB0 and speaks the ASCII protocol; the adapter answers as real adapters and
// their clones do. Frames the program transmits go to a peer callback; deliver() plays a
// frame from the bus towards the program.
class LawicelAdapter {
public:
  enum class AckStyle { Z, Cr, None }; // after t/T: "z\r"/"Z\r", a bare CR, nothing
  struct Options {
    AckStyle ack = AckStyle::Z;
    bool timestamps = false; // 4 hex digits of milliseconds after each received frame
    std::string version = "1013";
    std::string serial = "A123";
    bool acceptsBtr = true; // false: a clone that knows only the S0..S8 rates
  };

  explicit LawicelAdapter(Options options);
  LawicelAdapter() : LawicelAdapter(Options{}) {}
  ~LawicelAdapter();
  LawicelAdapter(const LawicelAdapter &) = delete;
  LawicelAdapter &operator=(const LawicelAdapter &) = delete;

  // Creates the pseudo-terminal; false with a reason in `error`.
  bool create(std::string &error);
  std::string path() const { return m_path; }

  // Serves the line for up to `timeoutMs`; false once unplugged.
  bool pump(int timeoutMs);
  // Serves the line on a thread of its own until stop() or unplug().
  void start();
  void stop();
  // Pulls the adapter out: the master side closes and the program's line hangs up.
  void unplug();

  // A frame from the bus: sent to the program while the channel is open, else dropped.
  void deliver(const canlink::Frame &frame);
  // Raw bytes towards the program (garbage, partial lines, a stray BEL).
  void sendRaw(const std::string &bytes);
  // The next `count` transmit requests are refused with BEL, as with a full transmit FIFO.
  void refuseTransmits(int count);
  void setAckStyle(AckStyle style);
  void setTimestamps(bool on);
  // Called on the serving thread for every frame the program transmits.
  void setPeer(std::function<void(const canlink::Frame &)> peer);

  // What the program did (the most recent 50,000 at least).
  std::vector<canlink::Frame> transmitted() const;
  std::vector<std::string> commands() const; // command lines, without CR
  bool channelOpen() const;
  std::string bitRate() const; // the last accepted S/s command

private:
  void handleLine(const std::string &line, std::vector<canlink::Frame> &toPeer);
  bool parseFrame(const std::string &line, canlink::Frame &frame, bool &remote) const;
  void reply(const std::string &bytes);
  void flushOut();
  void wakeIfBlocked();
  void closeAll();

  Options m_options;
  int m_master = -1;
  int m_slave = -1; // kept open so the master does not see a hang-up between users
  int m_wake = -1;
  std::string m_path;
  std::string m_in;
  bool m_inOverlong = false;
  std::string m_out;
  bool m_open = false;
  bool m_listenOnly = false;
  std::string m_bitRate;
  int m_refuse = 0;
  std::vector<canlink::Frame> m_transmitted;
  std::vector<std::string> m_commands;
  std::function<void(const canlink::Frame &)> m_peer;
  std::chrono::steady_clock::time_point m_start;
  mutable std::mutex m_mutex;
  std::thread m_thread;
  std::atomic<bool> m_running{false};
  std::atomic<bool> m_unplug{false};
};

} // namespace sim
