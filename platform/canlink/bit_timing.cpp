/*
 * Converts an SJA1000 register pair to a bit rate and formats rates for display.
 */
#include "bit_timing.h"

#include <cmath>

namespace canlink {

double BitTiming::bitRate(uint8_t btr0, uint8_t btr1) {
  if (btr0 == 0 && btr1 == 0)
    return 0;
  const unsigned prescaler = (btr0 & 0x3Fu) + 1;
  const unsigned quanta = 1 + ((btr1 & 0x0Fu) + 1) + (((btr1 >> 4) & 0x07u) + 1);
  // 00/1C gives prescaler 1 and 1 + 13 + 2 = 16 quanta: 16e6 / 32 = 500000.
  return 16e6 / (2.0 * prescaler * quanta);
}

std::string BitTiming::text(double bitRate) {
  const auto rate = static_cast<unsigned long>(std::lround(bitRate));
  if (rate % 1000 == 0)
    return std::to_string(rate / 1000) + " kBit/s";
  return std::to_string(rate) + " Bit/s";
}

} // namespace canlink
