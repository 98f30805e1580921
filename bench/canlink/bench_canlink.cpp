// Throughput of canlink: the LAWICEL line parser (target: at least 1,000,000 lines/s, next
// to a plain line split of the same bytes as the baseline) and frames through the sim device.

#include "canlink.h"
#include "slcan_codec.h"
#include "slcan_parser.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// What an adapter sends on a busy bus: frames of every length, some with time stamps,
// transmit acknowledgements in between.
std::string adapterStream(std::size_t lines) {
  std::string stream;
  canlink::Frame frame;
  char line[canlink::SlcanCodec::kMaxFrameLine + 4];
  for (std::size_t i = 0; i < lines; ++i) {
    if (i % 8 == 7) {
      stream += "z\r";
      continue;
    }
    frame.id = static_cast<uint32_t>((i * 37) & 0x7FF);
    frame.len = static_cast<uint8_t>(i % 9);
    for (int b = 0; b < 8; ++b)
      frame.data[b] = static_cast<uint8_t>(i + b);
    std::size_t n = canlink::SlcanCodec::encodeFrame(frame, line);
    if (i % 3 == 0) { // time stamp before the CR
      std::memcpy(line + n - 1, "1A2F\r", 5);
      n += 4;
    }
    stream.append(line, n);
  }
  return stream;
}

constexpr std::size_t kLines = 100000;

void BM_LineSplitBaseline(benchmark::State &state) {
  const std::string stream = adapterStream(kLines);
  for (auto _ : state) {
    std::size_t lines = 0;
    const char *p = stream.data();
    const char *end = p + stream.size();
    while ((p = static_cast<const char *>(std::memchr(p, '\r', static_cast<std::size_t>(end - p)))) !=
           nullptr) {
      ++lines;
      ++p;
    }
    benchmark::DoNotOptimize(lines);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kLines));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.size()));
}
BENCHMARK(BM_LineSplitBaseline)->Unit(benchmark::kMillisecond);

void BM_SlcanParser(benchmark::State &state) {
  const std::string stream = adapterStream(kLines);
  // Fed in the pieces a serial read returns.
  const std::size_t chunk = static_cast<std::size_t>(state.range(0));
  canlink::SlcanParser parser;
  std::size_t frames = 0;
  std::size_t lines = 0;
  for (auto _ : state) {
    for (std::size_t at = 0; at < stream.size(); at += chunk)
      parser.feed(stream.data() + at, std::min(chunk, stream.size() - at),
                  [&](const canlink::SlcanItem &item) {
                    ++lines;
                    frames += item.kind == canlink::SlcanItem::Frame;
                  });
    benchmark::DoNotOptimize(frames);
  }
  if (lines != state.iterations() * kLines || frames != state.iterations() * (kLines - kLines / 8))
    state.SkipWithError("parser lost lines");
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kLines));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.size()));
}
BENCHMARK(BM_SlcanParser)->Arg(64)->Arg(4096)->Unit(benchmark::kMillisecond);

// One frame from one program to another over the virtual bus: send, then receive.
void BM_SimDeviceFrames(benchmark::State &state) {
  setenv("TAVRIN_SIM_INSTALLATION", "none", 1);
  std::string error;
  auto a = canlink::open("sim", 0, 0x2B, error);
  auto b = canlink::open("sim", 0, 0x2B, error);
  canlink::Frame out;
  out.id = 0x3F2;
  out.len = 8;
  canlink::Frame in;
  for (auto _ : state) {
    a->send(out);
    if (!b->receive(in))
      state.SkipWithError("frame lost");
    ++out.data[0];
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_SimDeviceFrames);

// Bursts, as a controller answers a read request: 32 frames sent, then taken one by one.
void BM_SimDeviceBurst(benchmark::State &state) {
  setenv("TAVRIN_SIM_INSTALLATION", "none", 1);
  std::string error;
  auto a = canlink::open("sim", 0, 0x2B, error);
  auto b = canlink::open("sim", 0, 0x2B, error);
  canlink::Frame out;
  out.id = 0x012;
  out.len = 3;
  canlink::Frame in;
  for (auto _ : state) {
    for (int i = 0; i < 32; ++i)
      a->send(out);
    int got = 0;
    while (b->receive(in))
      ++got;
    if (got != 32)
      state.SkipWithError("frames lost");
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * 32));
}
BENCHMARK(BM_SimDeviceBurst);

} // namespace

BENCHMARK_MAIN();
