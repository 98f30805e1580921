// "Daten lesen" against the simulated installation in one process: the simulated time from
// the click to the last field filled, with the pump's timers replaced by a simulated clock
// (send tick every 10 ms, receive tick every 50 ms), against the same read with one message
// taken per receive tick as a baseline; plus the host time the whole read costs.
#include "app/clock.h"
#include "bus/adapter_families.h"
#include "bus/bus_pump.h"
#include "protocol/device_controller.h"
#include "sim_installation.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {
class FixedNow : public Clock {
public:
  QDateTime now() const override { return QDateTime(QDate(2026, 12, 15), QTime(10, 30, 0)); }
};

struct Result {
  int lastFieldMs = 0;
  int sendTicks = 0;
  int replies = 0;
};

// `phase`: how long before the click the receive timer last fired (0..40 ms in 10 ms steps).
Result readOnce(int kind, sim::SimController &addressed, int maxPerTick, int phase = 0) {
  FixedNow clock;
  TCanState canState;
  canState.Karte = CardLawicel;
  canState.Geraet = QStringLiteral("sim");
  canState.Takt1 = 0x2B;
  LaneAddressTable lanes = LaneAddressTable::standard(0);
  BusPump pump(canState, lanes, clock);
  pump.setFamilies(MakeAdapterFamilies());
  pump.setMaxMessagesPerTick(maxPerTick);
  if (!pump.OpenAdapter(canState)) {
    std::fprintf(stderr, "adapter: %s\n", qPrintable(canState.Status));
    std::exit(1);
  }
  DeviceData data;
  DeviceController device(data, clock);
  device.setLink([&] {
    return DeviceLink{DeviceLink::PortCan, kind, addressed.receiveId(), addressed.replyId(), true};
  });
  device.setQueue([&pump](uint32_t id, uint8_t length, const std::array<uint8_t, 8> &bytes) {
    pump.QueueMessage(id, length, bytes);
  });
  Result result;
  int ms = 0;
  pump.addReceiveHook([&](const BusMessage &message) {
    ++result.replies;
    device.DecodeDeviceReply(message);
  });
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
