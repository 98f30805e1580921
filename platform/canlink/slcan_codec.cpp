#include "slcan_codec.h"

#include <algorithm>

namespace canlink {

namespace {

constexpr char kDigits[] = "0123456789ABCDEF";

struct RatePair {
  uint8_t btr0, btr1;
  char code;
};

// The program's own list (500k = 00/2B ...) and the pairs usually quoted for an SJA1000 at
// 16 MHz (500k = 00/1C ...), each with the LAWICEL rate code of the same bit rate.
constexpr RatePair kRates[] = {
    {0x31, 0x1C, '0'}, {0x67, 0x2F, '0'},                    // 10 kBit/s
    {0x18, 0x1C, '1'}, {0x53, 0x2F, '1'},                    // 20 kBit/s
    {0x09, 0x1C, '2'}, {0x47, 0x2F, '2'}, {0x07, 0x2F, '2'}, // 50 kBit/s
    {0x04, 0x1C, '3'}, {0x43, 0x2F, '3'}, {0x03, 0x2F, '3'}, // 100 kBit/s
    {0x03, 0x1C, '4'}, {0x03, 0x2B, '4'},                    // 125 kBit/s
    {0x01, 0x1C, '5'}, {0x01, 0x2B, '5'},                    // 250 kBit/s
    {0x00, 0x1C, '6'}, {0x00, 0x2B, '6'},                    // 500 kBit/s
    {0x00, 0x16, '7'},                                       // 800 kBit/s
    {0x00, 0x14, '8'}, {0x00, 0x23, '8'},                    // 1 MBit/s
};

} // namespace

std::size_t SlcanCodec::encodeFrame(const Frame &frame, char *out) {
  const uint8_t len = std::min<uint8_t>(frame.len, 8);
  char *p = out;
  if (frame.id > 0x7FF) {
    const uint32_t id = frame.id & 0x1FFFFFFF;
    *p++ = 'T';
    for (int shift = 28; shift >= 0; shift -= 4)
      *p++ = kDigits[(id >> shift) & 0xF];
  } else {
    *p++ = 't';
    *p++ = kDigits[(frame.id >> 8) & 0xF];
    *p++ = kDigits[(frame.id >> 4) & 0xF];
    *p++ = kDigits[frame.id & 0xF];
  }
  *p++ = static_cast<char>('0' + len);
  for (uint8_t i = 0; i < len; ++i) {
    *p++ = kDigits[frame.data[i] >> 4];
    *p++ = kDigits[frame.data[i] & 0xF];
  }
  *p++ = '\r';
  return static_cast<std::size_t>(p - out);
}

std::string SlcanCodec::bitRateCommand(uint8_t btr0, uint8_t btr1) {
  for (const auto &rate : kRates)
    if (rate.btr0 == btr0 && rate.btr1 == btr1)
      return std::string("S") + rate.code;
  return std::string("s") + kDigits[btr0 >> 4] + kDigits[btr0 & 0xF] + kDigits[btr1 >> 4] +
         kDigits[btr1 & 0xF];
}

} // namespace canlink
