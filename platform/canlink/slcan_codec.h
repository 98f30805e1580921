#pragma once

#include "canlink.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace canlink {

// What the program sends to a LAWICEL adapter.
class SlcanCodec {
public:
  // Longest line encodeFrame writes: "T" + 8 + 1 + 16 + CR.
  static constexpr std::size_t kMaxFrameLine = 27;

  // "tiiildd..\r" (or "Tiiiiiiiildd..\r" for identifiers above 0x7FF) into `out`; the length.
  static std::size_t encodeFrame(const Frame &frame, char *out);

  // The bit-rate command for an SJA1000 BTR pair (16 MHz): "S0".."S8" for the pairs of the
  // usual rates 10k..1M (ours and the common ones), every clone understands those;
  // otherwise "sxxyy" with the pair itself. Without CR.
  static std::string bitRateCommand(uint8_t btr0, uint8_t btr1);
};

} // namespace canlink
