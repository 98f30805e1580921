// "Daten lesen" against the simulated installation in one process: the simulated time from
// the click to the last field filled, with the pump's timers replaced by a simulated clock
// (send tick every 10 ms, receive tick every 50 ms), against the same read with one message
// taken per receive tick as a baseline; plus the host time the whole read costs.
#include "bus/bus_pump.h"
#include "protocol/device_controller.h"
#include "session_fixture.h"
#include "sim_installation.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {
struct Result {
  int lastFieldMs = 0;
  int sendTicks = 0;
  int replies = 0;
};

// Counts the replies the device decoder sees.
struct ReplyCounter : BusListener {
  int &replies;
  explicit ReplyCounter(int &count) : replies(count) {}
  void messageReceived(const BusMessage &) override { ++replies; }
};

// The program's session on the simulated bus, its device panel in front.
// `phase`: how long before the click the receive timer last fired (0..40 ms in 10 ms steps).
Result readOnce(int kind, sim::SimController &addressed, int maxPerTick, int phase = 0) {
  SessionFixture f;
  Session &session = *f.session;
  session.start();
  BusPump &pump = session.pump();
  pump.setMaxMessagesPerTick(maxPerTick);
  if (!pump.CardReady()) {
    std::fprintf(stderr, "adapter: %s\n", qPrintable(pump.canState().Status));
    std::exit(1);
  }
  if (!f.choose(kind, int(addressed.receiveId()))) {
    std::fprintf(stderr, "no lane for identifier %u\n", unsigned(addressed.receiveId()));
    std::exit(1);
  }
  session.setActivePanel(WorkPanel::Device);
  DeviceController &device = session.device();
  Result result;
  int ms = 0;
  ReplyCounter counter(result.replies);
  pump.addListener(&counter);
  QObject::connect(&device.panel(), &DevicePanelModel::changed, [&] { result.lastFieldMs = ms; });

  device.BtnDevLesenClick();
  int quiet = 0;
  while (quiet < 3 && ms < 20000) {
    ms += BusPump::SendInterval;
    if (pump.SendingActive()) {
      pump.SendQueuedMessage();
      ++result.sendTicks;
    }
    if ((ms + phase) % BusPump::ReceiveInterval == 0)
      quiet = pump.ReceiveMessages() == 0 && !pump.SendingActive() ? quiet + 1 : 0;
  }
  pump.removeListener(&counter);
  return result;
}
} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  canlink::VirtualBus &bus = canlink::VirtualBus::instance();
  bus.markInstallationJoined();
  sim::SimInstallation installation;
  installation.setDemoEvents(false);
  installation.attach(bus);

  struct Case {
    const char *what;
    int kind;
    sim::SimController *addressed;
  } cases[] = {{"TQ4700 lane 1", 0, installation.scoreboard(1)},
               {"WQ4700 unit 1", 3, installation.competitionUnit(1)}};

  for (const Case &c : cases) {
    // The click falls anywhere between two receive ticks: the worst phase counts.
    Result fast;
    for (int phase = 0; phase < BusPump::ReceiveInterval; phase += BusPump::SendInterval) {
      const Result r = readOnce(c.kind, *c.addressed, BusPump::DefaultMaxMessagesPerTick, phase);
      if (r.lastFieldMs >= fast.lastFieldMs)
        fast = r;
    }
    const Result baseline = readOnce(c.kind, *c.addressed, 1);
    constexpr int Runs = 200;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < Runs; ++i)
      readOnce(c.kind, *c.addressed, BusPump::DefaultMaxMessagesPerTick);
    const double hostUs = double(timer.nsecsElapsed()) / 1000.0 / Runs;
    std::printf(
        "%s: click to last field at most %d ms simulated (%d send ticks, %d replies; target <= 200 ms)\n",
        c.what, fast.lastFieldMs, fast.sendTicks, fast.replies);
    std::printf("%s: one message per receive tick would take %d ms; ratio %.1f x\n", c.what,
                baseline.lastFieldMs,
                fast.lastFieldMs > 0 ? double(baseline.lastFieldMs) / fast.lastFieldMs : 0.0);
    std::printf("%s: host time per whole read incl. set-up %.0f us (%d runs)\n", c.what, hostUs, Runs);
  }
  return 0;
}
