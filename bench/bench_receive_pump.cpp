// Frames per second through the pump's receive step (display texts, command lookup, receive log
// row, two decoders listening), fed by an adapter that delivers as fast as it is asked, against the
// adapter alone in the same run; and the heap bytes each logged frame costs.
//
// Usage: bench_receive_pump [frames for the rate, default 2000000] [frames for memory, default 1000000]

#include "monitor/receive_log.h"
#include "support/receive_rig.h"

#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>

namespace {
// Two decoders' worth of work on every message.
struct Decoders : BusListener {
  uint64_t &checksum;
  explicit Decoders(uint64_t &sum) : checksum(sum) {}
  void messageReceived(const BusMessage &m) override {
    checksum += m.Id == 0x012 ? m.Data[1] : 0;
    checksum += m.Data[0] == 0x20 ? m.Length : 0;
  }
};

struct Rig : bench::ReceiveRig {
  uint64_t checksum = 0;
  Decoders decoders{checksum};
  ReceiveDisplay shown; // what the labels would hold

  Rig() : ReceiveRig(bench::laneReplies, bench::standardLanes()) {
    bench::fillCommandLibrary(library, QStringLiteral("Beschreibung des Befehls"));
    QObject::connect(&monitor, &BusMonitor::receiveDisplayChanged, &pump,
                     [this](const ReceiveDisplay &d) { shown = d; });
    QObject::connect(&monitor, &BusMonitor::laneSelectionCleared, &pump, [this] { ++checksum; });
    pump.addListener(&decoders);
    open();
  }
  uint64_t run(uint64_t frames) { return drain(frames); }
};

double seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}
} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  const uint64_t rateFrames = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 2000000;
  const uint64_t memoryFrames = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1000000;

  // Baseline: the adapter alone.
  bench::FloodAdapter bare(bench::laneReplies);
  bare.remaining = rateFrames;
  BusMessage sink;
  uint64_t bareSum = 0;
  auto start = std::chrono::steady_clock::now();
  while (bare.receive(sink))
    bareSum += sink.Id + sink.Data[0];
  const double bareRate = double(rateFrames) / seconds(start);

  double pumpRate = 0;
  {
    Rig rig;
    rig.run(10000); // warm-up
    start = std::chrono::steady_clock::now();
    const uint64_t taken = rig.run(rateFrames);
    pumpRate = double(taken) / seconds(start);
    if (taken != rateFrames || rig.monitor.receiveLog().rowCount() != int(rateFrames + 10000)) {
      std::fprintf(stderr, "frames lost: %llu of %llu\n", (unsigned long long)taken,
                   (unsigned long long)rateFrames);
      return 1;
    }
  }

  double bytesPerFrame = 0;
  {
    Rig rig;
    rig.run(1000); // the library's lookup cache and the text pool exist before measuring
    rig.monitor.receiveLog().clear();
    rig.run(1000);
    malloc_trim(0);
    const size_t before = mallinfo2().uordblks;
    rig.run(memoryFrames);
    const size_t after = mallinfo2().uordblks;
    bytesPerFrame = double(after - before) / double(memoryFrames);
  }

  std::printf("adapter alone:          %12.0f frames/s (checksum %llu)\n", bareRate,
              (unsigned long long)bareSum);
  std::printf("receive step (pump):    %12.0f frames/s  target >= 100000  %s\n", pumpRate,
              pumpRate >= 100000 ? "ok" : "MISSED");
  std::printf("pump / adapter alone:   %12.4f\n", pumpRate / bareRate);
  std::printf("memory per logged frame: %11.1f bytes     target <= 64      %s\n", bytesPerFrame,
              bytesPerFrame <= 64 ? "ok" : "MISSED");
  return 0;
}
