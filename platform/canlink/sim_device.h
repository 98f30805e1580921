#pragma once

#include "canlink.h"
#include "open_clock.h"

#include <cstddef>
#include <deque>

namespace canlink {

// The "sim" device: one node of the in-process virtual bus. Receiving runs the bus when
// nothing waits, so answers to what was sent appear at the next receive call without any
// thread or timer.
class SimDevice : public Device, public Node {
public:
  static constexpr std::size_t kQueueCapacity = 4096; // frames waiting for the program
  static constexpr std::size_t kBusBacklog = 65536;   // frames on the bus not yet delivered
  static constexpr int kStepsPerReceive = 16;         // bounds ping-pong between other nodes

  SimDevice();
  ~SimDevice() override;
  SimDevice(const SimDevice &) = delete;
  SimDevice &operator=(const SimDevice &) = delete;

  std::string name() const override;
  SendResult send(const Frame &frame) override;
  bool receive(Frame &frame) override;
  std::string status() const override;

  void deliver(const Frame &frame) override;

private:
  OpenClock m_clock;
  std::deque<Frame> m_queue;
  std::size_t m_lost = 0;
};

} // namespace canlink
