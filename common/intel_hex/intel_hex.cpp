/*
 * Turns Intel-hex text into a sorted list of address blocks, or stops at the first bad record with
 * an error and its line. parse() checks a record completely before acting on it: data records go
 * to Memory at the current base plus the record's own offset, while the other types move the base,
 * set the start address or end the file. Memory only logs writes in file order; image() resolves
 * overlaps and gaps once, after the end record was seen. describe() turns the outcome into German
 * text.
 */
#include "intel_hex.h"

#include <algorithm>

namespace ihex {

namespace {

// Returns -1 for a character that is no hex digit, so callers test for a negative value before
// combining two digits.
int hexValue(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  return -1;
}

// Collects the data records as runs of bytes, not byte by byte: a file of many MiB costs about
// its own size. Later writes replace earlier ones where they overlap.
class Memory {
public:
  // The run takes m_data.size() as its offset, so it must be recorded before the bytes are
  // appended.
  void write(uint32_t address, const uint8_t *data, std::size_t count) {
    if (count == 0)
      return;
    // The usual file writes upwards without gaps: one run grows.
    if (!m_runs.empty() && m_runs.back().address + m_runs.back().length == address &&
        m_runs.back().offset + m_runs.back().length == m_data.size())
      m_runs.back().length += count;
    else
      m_runs.push_back({address, m_data.size(), count});
    m_data.insert(m_data.end(), data, data + count);
  }

  // Walks the runs backwards and keeps the parts not yet in covered. Example: 100..109 is written,
  // then 104..107. The later run is kept whole; the earlier one yields 100..103 and 108..109, the
  // latter from its offset + 8, and covered becomes the single entry 100 -> 110.
  Image image() const {
    // Latest run first: each keeps only the bytes no later run wrote.
    struct Piece {
      uint64_t address;
      std::size_t offset;
      std::size_t length;
    };
    std::vector<Piece> pieces;
    std::map<uint64_t, uint64_t> covered; // start -> end (exclusive), disjoint, not touching
    for (auto run = m_runs.rbegin(); run != m_runs.rend(); ++run) {
      uint64_t at = run->address;
      const uint64_t end = at + run->length;
      uint64_t mergedStart = at;
      uint64_t mergedEnd = end;
      // upper_bound finds the first interval starting after at; the one before it may still
      // contain at or end exactly there, so it has to be looked at too.
      auto it = covered.upper_bound(at);
      if (it != covered.begin() && std::prev(it)->second >= at)
        --it;
      // <= also takes in an interval that starts exactly at end, which keeps the entries of
      // covered from touching.
      while (it != covered.end() && it->first <= end) {
        if (it->first > at)
          pieces.push_back({at, run->offset + std::size_t(at - run->address), std::size_t(it->first - at)});
        at = std::max(at, it->second);
        mergedStart = std::min(mergedStart, it->first);
        mergedEnd = std::max(mergedEnd, it->second);
        it = covered.erase(it);
      }
      if (at < end)
        pieces.push_back({at, run->offset + std::size_t(at - run->address), std::size_t(end - at)});
      covered.emplace(mergedStart, mergedEnd);
    }
    std::sort(pieces.begin(), pieces.end(),
              [](const Piece &a, const Piece &b) { return a.address < b.address; });
    Image out;
    for (const Piece &p : pieces) {
      // The pieces are disjoint and sorted, so an address equal to the last block's end continues
      // it and anything else is a gap that needs a new block.
      if (out.blocks.empty() || out.blocks.back().end() != p.address)
        out.blocks.push_back(Block{static_cast<uint32_t>(p.address), {}});
      std::vector<uint8_t> &bytes = out.blocks.back().bytes;
      bytes.insert(bytes.end(), m_data.begin() + std::ptrdiff_t(p.offset),
                   m_data.begin() + std::ptrdiff_t(p.offset + p.length));
      out.dataBytes += p.length;
    }
    return out;
  }

private:
  struct Run {
    uint32_t address;
    std::size_t offset; // into m_data
    std::size_t length;
  };
  std::vector<Run> m_runs;
  std::vector<uint8_t> m_data;
};

} // namespace

// A block reaching 0xFFFFFFFF has an end() that wraps to 0; subtracting 1 wraps it back, so the
// comparison holds. This needs non-empty blocks, which image() ensures because write() drops empty
// data.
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
  std::vector<uint8_t> bytes; // one record, reused

  // The image is still empty here, since it is filled only after the last check; a failed parse
  // never hands out partial data.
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
    // Blank lines count too, so the number matches what an editor shows.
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
    // Ten digits are the minimum: count, two address bytes, type and checksum. A stray character
    // is reported in preference to the length.
    if (line.size() % 2 != 0 || line.size() < 10)
      return fail(std::all_of(line.begin(), line.end(), [](char c) { return hexValue(c) >= 0; })
                      ? Error::BadLength
                      : Error::BadDigit);
    bytes.clear();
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
    // The sum runs modulo 256 and includes the checksum byte: 00 00 00 01 FF adds up to 256, hence
    // 0.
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
      // Computed in 64 bits so that the excess shows: base 0xFFFF0000, offset 0xFFFF and two bytes
      // end at 0x100000000 and fail, while one byte still fits.
      if (count > 0 && base + offset + count - 1 > 0xFFFFFFFFull)
        return fail(Error::AddressOverflow);
      memory.write(static_cast<uint32_t>(base + offset), data, count);
      break;
    case 0x01:
      if (count != 0)
        return fail(Error::BadRecord);
      ended = true;
      break;
    case 0x02:
      if (count != 2 || offset != 0)
        return fail(Error::BadRecord);
      // Replaces the previous base, whichever type set it, and holds until the next 02 or 04
      // record: 0x1000 gives 0x10000.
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
      // 0x1234 and 0x0010 give 0x12350. A later start record of either type replaces this one.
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
