// tavrin-sim-lawicel: a simulated LAWICEL CANUSB adapter on a pseudo-terminal.
// Prints the terminal's path, then serves it until interrupted. Point the program (or any
// slcan tool) at it: CanBusGeraet=slcan:<path>.

#include "lawicel_adapter.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

volatile std::sig_atomic_t g_stop = 0;

void onSignal(int) { g_stop = 1; }

void usage() {
  std::fprintf(stderr, "usage: tavrin-sim-lawicel [--ack z|cr|none] [--timestamps] [--echo] [--serial XXXX]\n"
                       "                          [--send ID#DATA]...\n"
                       "  --echo        answer every transmitted frame with the same frame\n"
                       "  --send ID#DATA  a frame (hex, e.g. 123#C601) sent once the channel opens\n");
}

bool parseFrame(const std::string &text, canlink::Frame &frame) {
  const auto hash = text.find('#');
  if (hash == std::string::npos || hash == 0 || hash > 8)
    return false;
  char *end = nullptr;
  const unsigned long id = std::strtoul(text.substr(0, hash).c_str(), &end, 16);
  if (*end != '\0' || id > 0x1FFFFFFF)
    return false;
  const std::string data = text.substr(hash + 1);
  if (data.size() % 2 != 0 || data.size() > 16)
    return false;
  frame = canlink::Frame{};
  frame.id = static_cast<uint32_t>(id);
  frame.len = static_cast<uint8_t>(data.size() / 2);
  for (std::size_t i = 0; i < frame.len; ++i) {
    const unsigned long byte = std::strtoul(data.substr(2 * i, 2).c_str(), &end, 16);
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
  if (echo)
    adapter.setPeer([&adapter](const canlink::Frame &frame) { adapter.deliver(frame); });
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  std::printf("%s\n", adapter.path().c_str());
  std::fflush(stdout);

  bool sent = false;
  while (!g_stop && adapter.pump(100)) {
    if (!sent && adapter.channelOpen()) {
      for (const auto &frame : toSend)
        adapter.deliver(frame);
      sent = true;
    }
  }
  return 0;
}
