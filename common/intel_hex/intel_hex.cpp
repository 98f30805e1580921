#include "intel_hex.h"

#include <algorithm>

namespace ihex {

namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  return -1;
}

// Collects bytes by address; later writes replace earlier ones.
class Memory {
public:
  void write(uint64_t address, uint8_t byte) { m_bytes[static_cast<uint32_t>(address)] = byte; }
  Image image() const {
    Image out;
    out.dataBytes = m_bytes.size();
    for (const auto &[address, byte] : m_bytes) {
      if (out.blocks.empty() || out.blocks.back().end() != address)
        out.blocks.push_back(Block{address, {}});
      out.blocks.back().bytes.push_back(byte);
    }
    return out;
  }

private:
  std::map<uint32_t, uint8_t> m_bytes;
};

} // namespace

bool Image::touches(uint32_t first, uint32_t last) const {
  return std::any_of(blocks.begin(), blocks.end(),
                     [&](const Block &b) { return b.address <= last && b.end() - 1 >= first; });
}

Result parse(std::string_view text) {
  Result result;
  Memory memory;
  uint64_t base = 0; // from 02 (segment * 16) or 04 (upper 16 bits)
  bool ended = false;
  bool anyRecord = false;
  std::optional<uint32_t> start;
  std::size_t lineNumber = 0;
  std::size_t pos = 0;

  auto fail = [&](Error error) {
    result.error = error;
    result.line = lineNumber;
    return result;
  };

  while (pos < text.size()) {
    std::size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos)
      end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    // CR LF counts as one line end.
    pos = end + (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n' ? 2 : 1);
    ++lineNumber;

    // Trailing blanks and tabs are tolerated; a line of nothing else is skipped.
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t'))
      line.remove_suffix(1);
    if (line.empty())
      continue;
    if (ended)
      return fail(Error::DataAfterEnd);
    if (line.front() != ':')
      return fail(Error::NoStartCode);
    line.remove_prefix(1);
    if (line.size() % 2 != 0 || line.size() < 10)
      return fail(std::all_of(line.begin(), line.end(), [](char c) { return hexValue(c) >= 0; }) ? Error::BadLength
                                                                                               : Error::BadDigit);
    std::vector<uint8_t> bytes;
    bytes.reserve(line.size() / 2);
    for (std::size_t i = 0; i < line.size(); i += 2) {
      const int hi = hexValue(line[i]);
      const int lo = hexValue(line[i + 1]);
      if (hi < 0 || lo < 0)
        return fail(Error::BadDigit);
      bytes.push_back(static_cast<uint8_t>(hi * 16 + lo));
    }
    const std::size_t count = bytes[0];
    if (bytes.size() != count + 5)
      return fail(Error::BadLength);
    uint8_t sum = 0;
    for (uint8_t b : bytes)
      sum = static_cast<uint8_t>(sum + b);
    if (sum != 0)
      return fail(Error::BadChecksum);

    anyRecord = true;
    const uint32_t offset = static_cast<uint32_t>(bytes[1]) << 8 | bytes[2];
    const uint8_t type = bytes[3];
    const uint8_t *data = bytes.data() + 4;
    auto word = [&](std::size_t i) { return static_cast<uint32_t>(data[i]) << 8 | data[i + 1]; };
    switch (type) {
    case 0x00:
      for (std::size_t i = 0; i < count; ++i) {
        const uint64_t address = base + offset + i;
        if (address > 0xFFFFFFFFull)
          return fail(Error::AddressOverflow);
        memory.write(address, data[i]);
      }
      break;
    case 0x01:
      if (count != 0)
        return fail(Error::BadRecord);
      ended = true;
      break;
    case 0x02:
      if (count != 2 || offset != 0)
        return fail(Error::BadRecord);
      base = static_cast<uint64_t>(word(0)) << 4;
      break;
    case 0x04:
      if (count != 2 || offset != 0)
        return fail(Error::BadRecord);
      base = static_cast<uint64_t>(word(0)) << 16;
      break;
    case 0x03:
      if (count != 4 || offset != 0)
        return fail(Error::BadRecord);
      start = (word(0) << 4) + word(2);
      break;
    case 0x05:
      if (count != 4 || offset != 0)
        return fail(Error::BadRecord);
      start = word(0) << 16 | word(2);
      break;
    default:
      return fail(Error::BadType);
    }
  }

  lineNumber = 0;
  if (!anyRecord)
    return fail(Error::Empty);
  if (!ended)
    return fail(Error::MissingEnd);
  result.image = memory.image();
  result.image.startAddress = start;
  return result;
}

std::string describe(const Result &result) {
  std::string what;
  switch (result.error) {
  case Error::None: return {};
  case Error::NoStartCode: what = "Satz beginnt nicht mit ':'"; break;
  case Error::BadDigit: what = "ungültiges Zeichen"; break;
  case Error::BadLength: what = "Satzlänge falsch"; break;
  case Error::BadChecksum: what = "Prüfsumme falsch"; break;
  case Error::BadType: what = "unbekannter Satztyp"; break;
  case Error::BadRecord: what = "fehlerhafter Satz"; break;
  case Error::DataAfterEnd: what = "Daten nach dem Endesatz"; break;
  case Error::MissingEnd: what = "Endesatz fehlt (Datei unvollständig)"; break;
  case Error::AddressOverflow: what = "Adresse außerhalb des Adressraums"; break;
  case Error::Empty: what = "keine Daten"; break;
  }
  if (result.line == 0)
    return what;
  return "Zeile " + std::to_string(result.line) + ": " + what;
}

} // namespace ihex
