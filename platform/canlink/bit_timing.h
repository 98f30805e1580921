#pragma once

#include <cstdint>
#include <string>

namespace canlink {

// The bit-timing pair of an SJA1000 CAN controller at 16 MHz, as the program stores it.
class BitTiming {
public:
  // The bit rate in bit/s the pair gives (BTR0: prescaler in bits 5..0; BTR1: time
  // segment 2 in bits 6..4, time segment 1 in bits 3..0); 0 for the unset pair 0/0.
  static double bitRate(uint8_t btr0, uint8_t btr1);
  // "500 kBit/s", "83333 Bit/s".
  static std::string text(double bitRate);
};

} // namespace canlink
