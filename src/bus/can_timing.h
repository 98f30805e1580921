#pragma once

#include <cstdint>

// The five lists of the timing dialog for one SJA1000 pair (BTR0, BTR1). Each member is
// the entry of its list; -1 means the pair's bits have no entry there.
struct CanTimingFields {
  int Teiler = -1;  // "1".."8": BTR0 bits 5..0 (the prescaler can exceed the list)
  int SJW = -1;     // "1".."4": BTR0 bits 7..6
  int Timing1 = -1; // "1".."16": BTR1 bits 3..0
  int Timing2 = -1; // "1".."8": BTR1 bits 6..4
  int Samples = -1; // "1", "3": BTR1 bit 7
};

struct CanTimingPair {
  uint8_t Btr0 = 0;
  uint8_t Btr1 = 0;
  friend bool operator==(const CanTimingPair &, const CanTimingPair &) = default;
};

// Entry counts of the five lists.
inline constexpr int CanTimingTeilerEntries = 8;
inline constexpr int CanTimingSJWEntries = 4;
inline constexpr int CanTimingTiming1Entries = 16;
inline constexpr int CanTimingTiming2Entries = 8;
inline constexpr int CanTimingSamplesEntries = 2;

CanTimingFields SplitCanTiming(CanTimingPair pair);

// Composes the pair back from the entries. A field without a valid entry keeps the bits
// it had in `original`, so a pair the lists cannot show survives being looked at.
CanTimingPair ComposeCanTiming(const CanTimingFields &fields, CanTimingPair original);
