#pragma once

#include "canlink.h"
#include "open_clock.h"
#include "slcan_parser.h"
#include "wake_handle.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <string>

namespace canlink {

// "slcan:<tty>[@<baud>]": a LAWICEL CANUSB/CAN232 adapter (or a clone) speaking the ASCII
// protocol on a serial line. Sending writes the frame line and returns at once: adapters
// acknowledge with z/Z, a bare CR or not at all, so acknowledgements are read when they
// come and never waited for. Only opening waits, briefly, for the adapter's replies.
class SlcanDevice : public Device {
public:
  static constexpr int kDefaultBaud = 115200;
  static constexpr std::size_t kQueueCapacity = 4096;
  // How long opening waits for each reply; a healthy adapter answers within milliseconds,
  // the margin is for a machine under load and USB latency.
  static constexpr int kReplyTimeoutMs = 500;

  static std::unique_ptr<SlcanDevice> open(const std::string &target, uint8_t btr0, uint8_t btr1,
                                           std::string &error);
  ~SlcanDevice() override;
  SlcanDevice(const SlcanDevice &) = delete;
  SlcanDevice &operator=(const SlcanDevice &) = delete;

  std::string name() const override;
  SendResult send(const Frame &frame) override;
  bool receive(Frame &frame) override;
  std::string status() const override;
  int waitHandle() const override { return m_wake.fd(); }
  bool down() const override { return m_fd < 0; }

  std::string version() const { return m_version; }
  std::string serialNumber() const { return m_serial; }
  // Lines passed over: garbage, partial or overlong lines and remote frames.
  std::size_t skippedLines() const { return m_skipped; }
  // Error replies (BEL) since the channel was opened.
  std::size_t adapterErrors() const { return m_errors; }

private:
  enum class Expect { Ack, Version, Serial };
  SlcanDevice(int fd, std::string path);

  // Sends one command and waits up to kReplyTimeoutMs for its reply.
  SlcanItem::Kind command(const std::string &text, Expect expect, std::string *reply = nullptr);
  // Reads and drops whatever the adapter still says, until it has been quiet for a moment.
  void drain();
  // Reads what has arrived; false when the adapter is gone.
  bool pumpInput();
  bool flushOutput();
  void handle(const SlcanItem &item);
  void lose();

  int m_fd = -1;
  WakeHandle m_wake;
  std::string m_path;
  std::string m_version;
  std::string m_serial;
  OpenClock m_clock;
  SlcanParser m_parser;
  std::deque<Frame> m_queue;
  std::string m_out; // the unwritten rest of a frame line
  std::string m_status;
  bool m_channelOpen = false;
  bool m_answered = false;
  std::size_t m_skipped = 0;
  std::size_t m_errors = 0;
  std::size_t m_lost = 0;
  // The reply a running command() waits for.
  Expect m_expect = Expect::Ack;
  bool m_waiting = false;
  SlcanItem::Kind m_reply = SlcanItem::Invalid;
  std::string m_replyText;
};

} // namespace canlink
