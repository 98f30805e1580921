/*
 * Splits a timing register pair into list entries and joins entries back into a pair, with the
 * same bit positions both ways. The split marks a value that has no list entry as -1, and the join
 * answers that mark with the original's bits, so a pair split and joined against itself comes back
 * unchanged.
 */
#include "bus/can_timing.h"

namespace {
int entryOrNone(int value, int entries) { return value >= 0 && value < entries ? value : -1; }
bool hasEntry(int entry, int entries) { return entry >= 0 && entry < entries; }
} // namespace

CanTimingFields SplitCanTiming(CanTimingPair pair) {
  CanTimingFields f;
  // Six bits reach 63 but the list has 8 entries, so a value of 20 becomes -1.
  f.Teiler = entryOrNone(pair.Btr0 & 0x3F, CanTimingTeilerEntries);
  f.SJW = entryOrNone((pair.Btr0 >> 6) & 0x03, CanTimingSJWEntries);
  f.Timing1 = entryOrNone(pair.Btr1 & 0x0F, CanTimingTiming1Entries);
  f.Timing2 = entryOrNone((pair.Btr1 >> 4) & 0x07, CanTimingTiming2Entries);
  f.Samples = entryOrNone((pair.Btr1 >> 7) & 0x01, CanTimingSamplesEntries);
  return f;
}

CanTimingPair ComposeCanTiming(const CanTimingFields &fields, CanTimingPair original) {
  int teiler = hasEntry(fields.Teiler, CanTimingTeilerEntries) ? fields.Teiler : original.Btr0 & 0x3F;
  int sjw = hasEntry(fields.SJW, CanTimingSJWEntries) ? fields.SJW : (original.Btr0 >> 6) & 0x03;
  int timing1 = hasEntry(fields.Timing1, CanTimingTiming1Entries) ? fields.Timing1 : original.Btr1 & 0x0F;
  int timing2 =
      hasEntry(fields.Timing2, CanTimingTiming2Entries) ? fields.Timing2 : (original.Btr1 >> 4) & 0x07;
  int samples =
      hasEntry(fields.Samples, CanTimingSamplesEntries) ? fields.Samples : (original.Btr1 >> 7) & 0x01;
  CanTimingPair pair;
  // Each part stays inside its own bits, so the sums cannot carry: sjw 1 and teiler 3 give 67, or
  // 0x43.
  pair.Btr0 = static_cast<uint8_t>(sjw * 64 + teiler);
  pair.Btr1 = static_cast<uint8_t>(samples * 128 + timing2 * 16 + timing1);
  return pair;
}
