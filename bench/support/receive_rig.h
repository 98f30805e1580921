#pragma once

// The receive rig shared by the receive benchmarks: a bus pump on a LAWICEL adapter that hands over
// frames as fast as it is asked, with the bus monitor listening (display texts, command lookup,
// receive log row). Each benchmark chooses the frames, the lanes and the command library.

#include "app/can_bus_settings.h"
#include "app/clock.h"
#include "bus/adapter_backend.h"
#include "bus/bus_pump.h"
#include "monitor/bus_monitor.h"
#include "monitor/command_library.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace bench {

// Delivers `remaining` frames, frame i made by the benchmark's frame function.
class FloodAdapter : public AdapterBackEnd {
public:
  using MakeFrame = void (*)(uint64_t i, BusMessage &into);
  explicit FloodAdapter(MakeFrame make) : m_make(make) {}

  uint64_t remaining = 0;
  uint64_t counter = 0;

  bool open(TCanState &, bool &) override { return true; }
  bool isLoaded() const override { return true; }
  void close() override {}
  int send(const BusMessage &) override { return 1; }
  bool receive(BusMessage &into) override {
    if (remaining == 0)
      return false;
    --remaining;
    m_make(counter++, into);
    return true;
  }

private:
  MakeFrame m_make;
};

// A busy installation: replies of all sixteen lanes, lengths 1..8, codes 0x00..0x4F.
inline void laneReplies(uint64_t i, BusMessage &into) {
  into.Id = uint32_t(8 * (i % 16) + 2);
  into.Length = uint8_t(1 + i % 8);
  into.TimeStamp = uint32_t(i * 97);
  for (int k = 0; k < into.Length; ++k)
    into.Data[size_t(k)] = uint8_t(i >> (k % 4 * 8));
  into.Data[0] = uint8_t(i % 80); // half of the codes are named by commandLibrary()
}

// Sixteen lanes with the usual identifiers: replies on 8n + 2, commands on 8n + 6.
inline LaneAddressTable standardLanes() {
  LaneAddressTable t;
  for (int n = 0; n < 16; ++n) {
    t.MessageTQIn[size_t(n)] = uint16_t(8 * n + 2);
    t.MessageTQOut[size_t(n)] = uint16_t(6 + 8 * n);
  }
  return t;
}

// Forty named commands, codes 0x00..0x27, described as `description` and the number.
inline void fillCommandLibrary(CommandLibrary &library, const QString &description) {
  for (int code = 0; code < 40; ++code) {
    CommandEntry e;
    e.Name = QStringLiteral("Befehl %1").arg(code);
    e.Bezeichnung = description + QLatin1Char(' ') + QString::number(code);
    e.Codes[0] = QStringLiteral("%1").arg(code, 2, 16, QChar(u'0')).toUpper();
    library.append(e);
  }
}

// The pump with the bus monitor as its first listener; add further listeners, then open().
struct ReceiveRig {
  CanBusSettings state;
  LaneAddressTable lanes;
  SystemClock clock;
  CommandLibrary library;
  BusPump pump;
  BusMonitor monitor{pump, lanes, library, clock};
  FloodAdapter *adapter = nullptr;

  explicit ReceiveRig(FloodAdapter::MakeFrame frames, const LaneAddressTable &laneTable = {})
      : lanes(laneTable) {
    state.Karte = CardLawicel;
    auto flood = std::make_unique<FloodAdapter>(frames);
    adapter = flood.get();
    pump.setFamily(AdapterFamily::Lawicel, std::move(flood));
    pump.addListener(&monitor);
  }
  ReceiveRig(const ReceiveRig &) = delete;
  ReceiveRig &operator=(const ReceiveRig &) = delete;

  void open() { pump.OpenAdapter(state); }

  // Receive ticks until `frames` more are through; returns the frames taken.
  uint64_t drain(uint64_t frames) {
    adapter->remaining += frames;
    uint64_t taken = 0;
    while (int n = pump.ReceiveMessages())
      taken += uint64_t(n);
    return taken;
  }
};

} // namespace bench
