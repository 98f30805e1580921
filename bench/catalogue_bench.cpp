// Frames per second through the catalogue: packing whole programming sequences and
// unpacking whole read replies, against a baseline that only copies the same frames.
// Target: at least 1,000,000 frames/s each way.

#include "catalogue.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Builds one whole programming run for a controller kind by walking programmingSequence(kind) and
// picking the packer for each code. The first matching branch wins. The result can be longer than
// the sequence: the name yields several frames at CmdAnlage1, so the codes after it up to
// CmdAnlage5 are skipped or the pieces would go in twice, and CmdWurfvorwahl yields one frame per
// preset slot.
std::vector<ProtocolMessage> programmingFrames(ControllerKind kind) {
  std::vector<ProtocolMessage> out;
  const SerialParams line{9600, 8, 1, 0, 0};
  for (uint8_t code : programmingSequence(kind)) {
    // The time and date packers return an optional that is dereferenced unchecked, so both
    // literals must stay texts they accept.
    if (isTimeCode(code))
      out.push_back(*packTimeText(kind, "08:05:09"));
    else if (isDateCode(code))
      out.push_back(*packDateText(kind, "24.12.2026"));
    else if (code == CmdAnlage1)
      for (const ProtocolMessage &m : packName(kind, "Sportzentrum Musterstadt"))
        out.push_back(m);
    else if (code > CmdAnlage1 && code <= CmdAnlage5)
      continue;
    else if (code == CmdKalibrierung)
      out.push_back(packCalibration(kind, -3));
    else if (code == CmdCanTiming1 || code == CmdCanTiming2)
      out.push_back(packCanTiming(kind, code, 3));
    else if (code == CmdSeriell1 || code == CmdDrucker)
      out.push_back(packSerialParams(kind, code, line));
    else if (code == CmdHelligkeit)
      out.push_back(packBrightness(kind, 8));
    else if (code == CmdBahnen)
      out.push_back(packLanes(kind, {16, 1}));
    else if (code == CmdDruckerTyp)
      out.push_back(packPrinterKind(kind, 2));
    else if (code == CmdFormFeed)
      out.push_back(packFormFeed(kind, true));
    else if (code == CmdProgEnde)
      out.push_back(packProgEnde(kind));
    else if (code == CmdWurfvorwahl)
      for (int slot = 1; slot <= ThrowPresetSlots; ++slot)
        out.push_back(packThrowPreset(slot, {uint8_t(slot), 30, 30, 15, 4, 0}));
    else
      out.push_back(packByte(kind, code, 4));
  }
  return out;
}

// A decoder's work per reply: dispatch on the code and unpack the value.
uint32_t unpackOne(const ProtocolMessage &m, std::array<NamePiece, NamePieceCount> &name) {
  const MessageBytes &d = m.data;
  switch (m.code()) {
  case CmdLeseStatus:
    return readStatusOpens(d);
  case CmdUhrzeit:
  case CmdUhrzeitWk:
  case CmdDatum:
  case CmdDatumWk: {
    // A reply that does not decode as a clock value adds 0 instead of ending the run.
    const auto v = unpackClock(d);
    return v ? uint32_t(v->first + v->second + v->third) : 0;
  }
  case CmdKalibrierung:
    // A negative calibration such as -3 becomes 4294967293 here; the caller's sum is unsigned, so
    // it simply wraps.
    return uint32_t(unpackCalibration(d));
  case CmdCanTiming1:
  case CmdCanTiming2:
    return uint32_t(unpackCanTiming(d).value_or(-1));
  case CmdSeriell1:
  case CmdDrucker:
    return unpackSerialParams(d).Baud;
  case CmdHelligkeit:
    return uint32_t(unpackBrightness(d));
  case CmdBahnen:
    return unpackLanes(d).lanes;
  case CmdParameterFlags1:
    // Each flags reply carries one of the two bytes, so the other is passed as 0 and only a field
    // of the byte at hand is read.
    return parameterFlags(unpackByte(d), 0).Autostop;
  case CmdParameterFlags2:
    return parameterFlags(0, unpackByte(d)).Sound;
  case CmdMannschaftsanzeige:
    return teamDisplay(unpackByte(d)).MaAnzahl;
  case CmdNamenanzeige:
    return nameDisplay(unpackByte(d)).NaStellen;
  case CmdFormFeed:
    return unpackFormFeed(d);
  case CmdWurfvorwahl:
    return uint32_t(unpackThrowPreset(d) ? 1 : 0);
  case CmdVersion1:
  case CmdVersion2:
    return uint32_t(unpackVersionPiece(d)[0]);
  default:
    // Name pieces are recognised by index, not by a case label. Each is stored in the caller's
    // array, and only the last index triggers the assembly, so the earlier pieces must already
    // have been unpacked in frame order.
    if (const auto p = namePieceIndex(m.code())) {
      name[*p] = unpackNamePiece(d);
      return *p == NamePieceCount - 1 ? uint32_t(assembleName(name).size()) : 0;
    }
    return unpackByte(d);
  }
}

// Puts together a read reply from the packers: an opening status frame, the WQ4700 programming
// frames without the closing CmdProgEnde, then the version pieces. Copying and unpacking both use
// this list, so their rates compare the same frames.
std::vector<ProtocolMessage> readReplies() {
  std::vector<ProtocolMessage> out{packReadStatus(true)};
  for (const ProtocolMessage &m : programmingFrames(ControllerKind::WQ4700))
    if (m.code() != CmdProgEnde)
      out.push_back(m);
  for (const ProtocolMessage &m : packVersion("W 4.10"))
    out.push_back(m);
  return out;
}

void BM_CopyFrames(benchmark::State &state) {
  const auto frames = readReplies();
  // Sized before the timed loop, so the baseline measures assignments and no allocation of the
  // vector.
  std::vector<ProtocolMessage> sink(frames.size());
  for (auto _ : state) {
    for (std::size_t i = 0; i < frames.size(); ++i)
      sink[i] = frames[i];
    benchmark::DoNotOptimize(sink.data());
    // Makes the compiler treat the copied frames as read; without it the stores could be dropped
    // and the baseline would look too fast.
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(frames.size()));
}
BENCHMARK(BM_CopyFrames);

// Building and growing the vector is part of the measured time, since programmingFrames runs in
// every iteration.
void BM_PackProgramming(benchmark::State &state) {
  const auto kind = static_cast<ControllerKind>(state.range(0));
  std::size_t frames = 0;
  for (auto _ : state) {
    const auto out = programmingFrames(kind);
    // Frames are counted as they are produced because their number depends on the controller kind.
    frames += out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(int64_t(frames));
}
// These numbers are cast straight to ControllerKind, so they must follow the enum's values.
BENCHMARK(BM_PackProgramming)->Arg(0)->Arg(1)->Arg(3);

void BM_UnpackReplies(benchmark::State &state) {
  const auto frames = readReplies();
  std::array<NamePiece, NamePieceCount> name{};
  for (auto _ : state) {
    uint32_t sum = 0;
    for (const ProtocolMessage &m : frames)
      sum += unpackOne(m, name);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(frames.size()));
}
BENCHMARK(BM_UnpackReplies);

// Frames without a forwarding prefix yield no inner message and skip the value check, yet still
// count as processed items.
void BM_ValidateAndForward(benchmark::State &state) {
  // What the simulation does per received frame: strip the prefix, check the value.
  std::vector<ProtocolMessage> frames = programmingFrames(ControllerKind::MQ4700Forwarded);
  for (auto _ : state) {
    int ok = 0;
    for (const ProtocolMessage &m : frames)
      if (const auto inner = unforwarded(m))
        ok += isAcceptableConfiguration(*inner, false);
    benchmark::DoNotOptimize(ok);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(frames.size()));
}
BENCHMARK(BM_ValidateAndForward);

} // namespace

BENCHMARK_MAIN();
