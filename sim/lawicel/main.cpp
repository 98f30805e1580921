// tavrin-sim-lawicel: a simulated LAWICEL CANUSB adapter on a pseudo-terminal.
// Prints the terminal's path, then serves it until interrupted. Point the program (or any
// slcan tool) at it: CanBusGeraet=slcan:<path>. With --installation the adapter hangs on the
// virtual bus of the simulated installation, so the whole path adapter library, slcan line
// and controllers can be tried without hardware.

#include "lawicel_adapter.h"

#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

volatile std::sig_atomic_t g_stop = 0;

void onSignal(int) { g_stop = 1; }

void usage() {
  std::fprintf(stderr, "usage: tavrin-sim-lawicel [--ack z|cr|none] [--timestamps] [--serial XXXX]\n"
                       "                          [--echo | --installation] [--send ID#DATA]...\n"
                       "  --echo          answer every transmitted frame with the same frame\n"
                       "  --installation  connect to the simulated installation (libtavrin_sim.so)\n"
                       "  --send ID#DATA  a frame (hex, e.g. 123#C601) sent once the channel opens\n");
}

// The adapter's place on the virtual bus: frames from the bus go out on the line.
class BusBridge : public canlink::Node {
public:
  explicit BusBridge(sim::LawicelAdapter &adapter) : m_adapter(adapter) {
    canlink::VirtualBus::instance().attach(this);
  }
  ~BusBridge() override { canlink::VirtualBus::instance().detach(this); }
  void deliver(const canlink::Frame &frame) override { m_adapter.deliver(frame); }

private:
  sim::LawicelAdapter &m_adapter;
};

bool parseFrame(const std::string &text, canlink::Frame &frame) {
  const auto hash = text.find('#');
  if (hash == std::string::npos || hash == 0 || hash > 8)
    return false;
  for (char c : text)
    if (c != '#' && !std::isxdigit(static_cast<unsigned char>(c)))
      return false;
  char *end = nullptr;
  const std::string idText = text.substr(0, hash); // strtoul's end points into it
  const unsigned long id = std::strtoul(idText.c_str(), &end, 16);
  if (*end != '\0' || id > 0x1FFFFFFF)
    return false;
  const std::string data = text.substr(hash + 1);
  if (data.size() % 2 != 0 || data.size() > 16)
    return false;
  frame = canlink::Frame{};
  frame.id = static_cast<uint32_t>(id);
  frame.len = static_cast<uint8_t>(data.size() / 2);
  for (std::size_t i = 0; i < frame.len; ++i) {
    const std::string byteText = data.substr(2 * i, 2);
    const unsigned long byte = std::strtoul(byteText.c_str(), &end, 16);
    if (*end != '\0')
      return false;
    frame.data[i] = static_cast<uint8_t>(byte);
  }
  return true;
}

} // namespace

int main(int argc, char **argv) {
  sim::LawicelAdapter::Options options;
  bool echo = false;
  bool installation = false;
  std::vector<canlink::Frame> toSend;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--ack" && hasValue) {
      const std::string style = argv[++i];
      if (style == "z")
        options.ack = sim::LawicelAdapter::AckStyle::Z;
      else if (style == "cr")
        options.ack = sim::LawicelAdapter::AckStyle::Cr;
      else if (style == "none")
        options.ack = sim::LawicelAdapter::AckStyle::None;
      else
        return usage(), 2;
    } else if (arg == "--timestamps") {
      options.timestamps = true;
    } else if (arg == "--echo") {
      echo = true;
    } else if (arg == "--installation") {
      installation = true;
    } else if (arg == "--serial" && hasValue) {
      options.serial = argv[++i];
    } else if (arg == "--send" && hasValue) {
      canlink::Frame frame;
      if (!parseFrame(argv[++i], frame))
        return usage(), 2;
      toSend.push_back(frame);
    } else {
      return usage(), 2;
    }
  }

  sim::LawicelAdapter adapter(options);
  std::string error;
  if (!adapter.create(error)) {
    std::fprintf(stderr, "tavrin-sim-lawicel: %s\n", error.c_str());
    return 1;
  }
  if (echo && installation)
    return usage(), 2;
  std::unique_ptr<BusBridge> bridge;
  if (echo)
    adapter.setPeer([&adapter](const canlink::Frame &frame) { adapter.deliver(frame); });
  if (installation) {
    auto &bus = canlink::VirtualBus::instance();
    bus.joinInstallation();
    if (!bus.installationPresent())
      std::fprintf(stderr,
                   "tavrin-sim-lawicel: no simulated installation found next to libtavrin_canlink.so\n");
    bridge = std::make_unique<BusBridge>(adapter);
    // The serving loop runs on this thread, so the bus is only ever touched from here.
    adapter.setPeer([b = bridge.get()](const canlink::Frame &frame) {
      canlink::VirtualBus::instance().transmit(b, frame);
    });
  }
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  std::printf("%s\n", adapter.path().c_str());
  std::fflush(stdout);

  bool sent = false;
  while (!g_stop && adapter.pump(installation ? 10 : 100)) {
    for (int i = 0; i < 16 && canlink::VirtualBus::instance().pending() > 0; ++i)
      canlink::VirtualBus::instance().step();
    if (!sent && adapter.channelOpen()) {
      for (const auto &frame : toSend)
        adapter.deliver(frame);
      sent = true;
    }
  }
  return 0;
}
