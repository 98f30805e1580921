/*
 * Turns one line of the adapter's serial text, its CR already removed, into an SlcanItem. The
 * first character selects the form of the rest, and hex digits are decoded through a table built
 * at compile time. parseLine starts from Invalid and changes the kind only once the whole line has
 * passed its checks. Readers must therefore look at the kind first: other fields can hold values
 * from a rejected or an earlier line.
 */
#include "slcan_parser.h"

#include <array>
#include <cstring>

namespace canlink {

namespace {

// An entry of -1 marks a character that is no hex digit, so one lookup both decodes and validates.
// Both cases map alike: 'B' and 'b' give 11.
constexpr std::array<int8_t, 256> makeHexTable() {
  std::array<int8_t, 256> table{};
  for (auto &v : table)
    v = -1;
  for (int c = '0'; c <= '9'; ++c)
    table[c] = static_cast<int8_t>(c - '0');
  for (int c = 'A'; c <= 'F'; ++c)
    table[c] = static_cast<int8_t>(c - 'A' + 10);
  for (int c = 'a'; c <= 'f'; ++c)
    table[c] = static_cast<int8_t>(c - 'a' + 10);
  return table;
}

constexpr std::array<int8_t, 256> kHex = makeHexTable();

// Reads `digits` hex digits; false on any other character.
inline bool hexValue(const char *p, std::size_t digits, uint32_t &value) {
  // Collected in a local, so `value` keeps its old content on failure. Eight digits fill the 32
  // bits exactly; more would shift the leading ones out.
  uint32_t v = 0;
  for (std::size_t i = 0; i < digits; ++i) {
    // Without the cast, bytes from 0x80 up would be negative indexes where char is signed.
    const int8_t d = kHex[static_cast<unsigned char>(p[i])];
    if (d < 0)
      return false;
    v = (v << 4) | static_cast<uint32_t>(d);
  }
  value = v;
  return true;
}

bool parseFrame(const char *line, std::size_t length, bool extended, bool remote, SlcanItem &item) {
  const std::size_t idDigits = extended ? 8 : 3;
  if (length < 1 + idDigits + 1)
    return false;
  uint32_t id = 0;
  // Three hex digits reach 0xFFF and eight reach 0xFFFFFFFF, so the 11-bit and 29-bit limits need
  // their own check.
  if (!hexValue(line + 1, idDigits, id) || id > (extended ? 0x1FFFFFFFu : 0x7FFu))
    return false;
  const char dlc = line[1 + idDigits];
  if (dlc < '0' || dlc > '8')
    return false;
  const std::size_t len = static_cast<std::size_t>(dlc - '0');
  // For t1232AABB, idDigits is 3 and len is 2, so dataEnd is 2 + 3 + 4 = 9, the whole line; 13
  // characters would mean a time stamp follows. A remote frame has a length but no data: r1232
  // ends at 5.
  const std::size_t dataEnd = 2 + idDigits + (remote ? 0 : 2 * len);
  if (length != dataEnd && length != dataEnd + 4)
    return false;
  item.frame = Frame{};
  item.frame.id = id;
  item.frame.len = static_cast<uint8_t>(len);
  if (!remote) {
    const char *p = line + 2 + idDigits;
    for (std::size_t i = 0; i < len; ++i, p += 2) {
      const int8_t hi = kHex[static_cast<unsigned char>(p[0])];
      const int8_t lo = kHex[static_cast<unsigned char>(p[1])];
      // A -1 in either digit makes the OR negative.
      if ((hi | lo) < 0)
        return false;
      item.frame.data[i] = static_cast<uint8_t>((hi << 4) | lo);
    }
  }
  item.hasTime = length == dataEnd + 4;
  if (item.hasTime) {
    uint32_t ms = 0;
    if (!hexValue(line + dataEnd, 4, ms))
      return false;
    item.adapterTimeMs = static_cast<uint16_t>(ms);
  }
  item.extended = extended;
  item.kind = remote ? SlcanItem::RemoteFrame : SlcanItem::Frame;
  return true;
}

bool parseText(const char *line, std::size_t length, SlcanItem &item) {
  // Needs one character after the letter and keeps room for the terminating zero: 31 characters
  // fit into 32 bytes.
  if (length < 2 || length - 1 >= sizeof item.text)
    return false;
  for (std::size_t i = 1; i < length; ++i)
    if (line[i] <= ' ' || line[i] > '~')
      return false;
  std::memcpy(item.text, line + 1, length - 1);
  item.text[length - 1] = '\0';
  return true;
}

} // namespace

void SlcanParser::parseLine(const char *line, std::size_t length, SlcanItem &item) {
  item.kind = SlcanItem::Invalid;
  if (length == 0) {
    item.kind = SlcanItem::Ok;
    return;
  }
  bool ok = false;
  switch (line[0]) {
  case 't':
    ok = parseFrame(line, length, false, false, item);
    break;
  case 'T':
    ok = parseFrame(line, length, true, false, item);
    break;
  case 'r':
    ok = parseFrame(line, length, false, true, item);
    break;
  case 'R':
    ok = parseFrame(line, length, true, true, item);
    break;
  case 'z':
  case 'Z':
    if (length == 1) {
      item.kind = SlcanItem::TransmitAck;
      return;
    }
    break;
  case 'V':
    if (parseText(line, length, item)) {
      item.kind = SlcanItem::Version;
      return;
    }
    break;
  case 'N':
    if (parseText(line, length, item)) {
      item.kind = SlcanItem::Serial;
      return;
    }
    break;
  case 'F': {
    uint32_t flags = 0;
    if (length == 3 && hexValue(line + 1, 2, flags)) {
      item.flags = static_cast<uint8_t>(flags);
      item.kind = SlcanItem::StatusFlags;
      return;
    }
    break;
  }
  default:
    break;
  }
  // Accepted lines of the other forms have returned above; what breaks out of their cases still
  // has ok false.
  if (!ok)
    item.kind = SlcanItem::Invalid;
}

} // namespace canlink
