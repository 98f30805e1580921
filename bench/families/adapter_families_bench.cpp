// Frames per second through each adapter family and its library over the simulated bus,
// both directions, with a check that every frame arrives in order. Baseline: the bare
// canlink sim device in the same process.
//
//   bench_adapter_families --benchmark_counters_tabular=true

#include "bus/adapter_families.h"
#include "canlink.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// The slot serving a card type: 1, 2 IXXAT V2; 3 IXXAT V3; 4..6 PEAK; 7 LAWICEL.
int slotFor(int card) {
  // Card numbers above 6 all land in the last slot and those below 1 in the first; Cards passes
  // only 2, 3, 5, 6 and 7.
  return card <= 2 ? FamilyIxxatV2 : card == 3 ? FamilyIxxatV3 : card <= 6 ? FamilyPcan : FamilyCanUsb;
}

constexpr int Batch = 64;

// The other end of the bus for both directions. It is attached for exactly its own lifetime,
// because the bus is given a bare pointer to it. The first three data bytes carry a sequence
// number, low byte first: 0x012345 travels as 45 23 01.
class Peer : public canlink::Node {
public:
  Peer() { canlink::VirtualBus::instance().attach(this); }
  ~Peer() override { canlink::VirtualBus::instance().detach(this); }
  void deliver(const canlink::Frame &frame) override {
    const uint32_t seq =
        uint32_t(frame.data[0]) | uint32_t(frame.data[1]) << 8 | uint32_t(frame.data[2]) << 16;
    if (seq != expected)
      ++outOfOrder;
    // Picks up from the number just heard, so a gap counts once: after 5, the frames 7 and 8 give
    // one error, not two.
    expected = seq + 1;
    ++heard;
  }
  void transmit(uint32_t seq) {
    canlink::Frame f;
    f.id = 0x012;
    f.len = 8;
    f.data[0] = uint8_t(seq);
    f.data[1] = uint8_t(seq >> 8);
    f.data[2] = uint8_t(seq >> 16);
    canlink::VirtualBus::instance().transmit(this, f);
  }
  uint32_t expected = 0;
  uint64_t heard = 0;
  uint64_t outOfOrder = 0;
};

// Steps the bus until nothing is pending. Send needs this before it compares counts, as frames
// still waiting would look lost.
void settle() {
  auto &bus = canlink::VirtualBus::instance();
  while (bus.pending() > 0)
    bus.step();
}

// Holds one adapter family open for a scope. The families array owns the back end and the family
// pointer only borrows it; the destructor body closes it before the array is destroyed.
struct Opened {
  AdapterFamilies families = MakeAdapterFamilies();
  AdapterBackEnd *family = nullptr;
  explicit Opened(int card) {
    TCanState state;
    state.Karte = card;
    state.Takt0 = 0x00;
    // The same timing pair, 0x00 and 0x2B, as the baseline passes to canlink::open.
    state.Takt1 = 0x2B;
    state.Geraet = "sim";
    bool timeStampMode = false;
    family = families[slotFor(card)].get();
    // Null tells the benchmark that opening failed and keeps the destructor from closing an
    // adapter that never opened.
    if (!family->open(state, timeStampMode))
      family = nullptr;
  }
  ~Opened() {
    if (family != nullptr)
      family->close();
  }
};

// Bus to program: the peer sends a batch, the family takes every frame.
void Receive(benchmark::State &state) {
  Opened opened(int(state.range(0)));
  if (opened.family == nullptr) {
    state.SkipWithError("adapter did not open");
    return;
  }
  Peer peer;
  uint32_t seq = 0, expected = 0;
  uint64_t lost = 0, disordered = 0;
  BusMessage m;
  for (auto _ : state) {
    for (int i = 0; i < Batch; ++i)
      peer.transmit(seq++);
    int got = 0;
    // Drains until the family has nothing more, so a short batch shows as got below 64. One
    // dropped frame raises both counters: if 5 is missing, 6 arrives out of order and the batch is
    // one short.
    while (opened.family->receive(m)) {
      const uint32_t s = uint32_t(m.Data[0]) | uint32_t(m.Data[1]) << 8 | uint32_t(m.Data[2]) << 16;
      if (s != expected)
        ++disordered;
      expected = s + 1;
      ++got;
    }
    lost += Batch - got;
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * Batch);
  state.counters["lost"] = double(lost);
  state.counters["disordered"] = double(disordered);
  if (lost != 0 || disordered != 0)
    state.SkipWithError("frames lost or out of order");
}

// Program to bus: the family sends a batch, the peer hears every frame.
void Send(benchmark::State &state) {
  Opened opened(int(state.range(0)));
  if (opened.family == nullptr) {
    state.SkipWithError("adapter did not open");
    return;
  }
  Peer peer;
  uint32_t seq = 0;
  uint64_t refused = 0;
  BusMessage m;
  m.Id = 0x034;
  m.Length = 8;
  for (auto _ : state) {
    for (int i = 0; i < Batch; ++i) {
      m.Data[0] = uint8_t(seq);
      m.Data[1] = uint8_t(seq >> 8);
      m.Data[2] = uint8_t(seq >> 16);
      // The number advances only when the frame was accepted. A refused number is used again for
      // the next frame, so the peer sees no gap, and refusals are reported without failing the
      // run.
      if (opened.family->send(m) == 1)
        ++seq;
      else
        ++refused;
    }
    settle();
  }
  // Counts accepted frames only, so refusals do not inflate the rate.
  state.SetItemsProcessed(int64_t(seq));
  state.counters["lost"] = double(seq - peer.heard);
  state.counters["refused"] = double(refused);
  if (seq != peer.heard || peer.outOfOrder != 0)
    state.SkipWithError("frames lost or out of order");
}

// Baseline: the canlink sim device alone, both directions.
void BaselineSimDevice(benchmark::State &state) {
  std::string error;
  auto device = canlink::open("sim", 0x00, 0x2B, error);
  Peer peer;
  uint32_t seq = 0;
  canlink::Frame f;
  f.id = 0x034;
  f.len = 8;
  for (auto _ : state) {
    for (int i = 0; i < Batch; ++i)
      peer.transmit(seq++);
    while (device->receive(f)) {
    }
    for (int i = 0; i < Batch; ++i)
      device->send(f);
    settle();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * Batch);
}

// Runs a benchmark once per listed card, which reaches every slot of slotFor and the PEAK slot
// twice.
void Cards(benchmark::internal::Benchmark *b) {
  for (int card : {2, 3, 5, 6, 7})
    b->Arg(card);
  b->ArgName("card");
}

} // namespace

// Rates are taken from wall time, not from the CPU time of the benchmark's thread.
BENCHMARK(BaselineSimDevice)->UseRealTime();
BENCHMARK(Receive)->Apply(Cards)->UseRealTime();
BENCHMARK(Send)->Apply(Cards)->UseRealTime();

int main(int argc, char **argv) {
  // Set up before any benchmark opens the sim device, which is why this file has its own main. The
  // peer checks every frame it hears without looking at the identifier, so traffic from other
  // nodes would count as out of order.
  setenv("TAVRIN_SIM_INSTALLATION", "none", 1);
  canlink::VirtualBus::instance().markInstallationJoined();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
