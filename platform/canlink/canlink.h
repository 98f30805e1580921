#pragma once

// canlink: the one bus device behind our CAN adapter libraries.
//   "sim"                   the in-process virtual bus with the simulated installation
//   "socketcan:<interface>" a Linux SocketCAN interface (can0, ...)
//   "slcan:<tty>"           a LAWICEL CANUSB/CAN232 ASCII adapter on a serial line
//   "socketcand:<host>[:<port>]/<channel>"  a bus behind a socketcand server (raw mode, TCP)
// Sending and receiving never block and everything is meant for one thread. Only opening
// "slcan:" waits for the adapter's replies: about 20 ms with a healthy adapter, half a
// second when nothing answers. A SocketCAN interface keeps the bit rate the system gave it.
// "slcan:<tty>@<baud>" sets the serial line rate (115200 by default); a bare name such
// as "ttyUSB0" means /dev/ttyUSB0.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace canlink {

struct Frame {
  uint32_t id = 0; // 11-bit identifier; values above 0x7FF travel as 29-bit extended frames
  uint8_t len = 0; // 0..8 (devices cap larger values at 8)
  uint8_t data[8] = {};
  uint32_t timestampUs = 0; // microseconds since the device was opened (0 where unknown)
};

enum class SendResult {
  Ok,      // handed to the bus
  Refused, // not now (queue full, no buffer space): try again later
  Down,    // the device is gone or the interface is down
  Invalid, // this frame can never be carried (identifier or length out of range): do not retry
};

class Device {
public:
  virtual ~Device() = default;
  // What a technician should see as the adapter's name, including the device in use.
  virtual std::string name() const = 0;
  virtual SendResult send(const Frame &frame) = 0;
  // Takes one waiting frame, if any.
  virtual bool receive(Frame &frame) = 0;
  // Empty while healthy, otherwise a short German description of the fault.
  virtual std::string status() const = 0;
  // A descriptor that turns readable when receive() may have something to take or the device
  // needs a call to move on; the same for the device's whole life. -1: the device must be
  // polled (the virtual bus moves only when asked).
  virtual int waitHandle() const { return -1; }
  // The device is gone for good (a connection ended, an adapter pulled out): only opening it
  // again helps. status() says why.
  virtual bool down() const { return false; }
};

// Opens `device` at the bit rate given by the SJA1000 pair. On failure returns null and
// puts a German reason into `error`.
std::unique_ptr<Device> open(const std::string &device, uint8_t btr0, uint8_t btr1, std::string &error);

// --- The virtual bus behind "sim" ------------------------------------------------------

class Node {
public:
  virtual ~Node() = default;
  virtual void deliver(const Frame &frame) = 0;
};

// One bus per process. A frame transmitted by a node is delivered at the next step() to
// every other attached node, in transmission order; frames transmitted while a step
// delivers wait for the following step. Senders never get their own frames back.
class VirtualBus {
public:
  static VirtualBus &instance();

  void attach(Node *node);
  void detach(Node *node);
  void transmit(Node *sender, const Frame &frame);
  void step();
  std::size_t pending() const;

  // The simulated installation joins once per process, on the first open of "sim":
  // canlink loads libtavrin_sim.so from its own directory and calls its
  //   extern "C" int tavrin_sim_join(void);   (0 on success)
  // Tests that attach nodes of their own call markInstallationJoined() first, and
  // TAVRIN_SIM_INSTALLATION=none keeps the bus quiet.
  void markInstallationJoined();
  bool installationJoined() const;
  void joinInstallation();
  // Whether tavrin_sim_join was found and reported success.
  bool installationPresent() const;

private:
  VirtualBus() = default;
  struct Pending {
    Node *sender;
    Frame frame;
  };
  std::vector<Node *> m_nodes;
  std::vector<Pending> m_pending;
  std::vector<Pending> m_delivering;
  bool m_joined = false;
  bool m_present = false;
  bool m_nodesChanged = false;
};

} // namespace canlink
