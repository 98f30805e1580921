#pragma once

// Intel-hex images (record types 00 to 05): every record checked (length, hex digits,
// checksum), 16-bit segment (02) and 32-bit linear (04) addressing, the end record required.
// Lines may end in CR, LF or CR LF; hex digits in either case.
//
// Standard library only: the program and our flash libraries link the same parser.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ihex {

enum class Error {
  None,
  NoStartCode,      // a line that does not begin with ':'
  BadDigit,         // a character that is not a hex digit
  BadLength,        // the line is shorter or longer than its byte count says
  BadChecksum,      // the record's sum is not 0
  BadType,          // a record type above 05
  BadRecord,        // a known type with the wrong length or a non-zero address
  DataAfterEnd,     // records after the end record
  MissingEnd,       // no end record: a truncated file
  AddressOverflow,  // data beyond the 4 GiB address space
  Empty,            // no record at all
};

// One run of consecutive bytes.
struct Block {
  uint32_t address = 0;
  std::vector<uint8_t> bytes;
  uint32_t end() const { return address + static_cast<uint32_t>(bytes.size()); } // one past the last
};

struct Image {
  std::vector<Block> blocks; // ascending, merged where they touch; later records win on overlap
  std::size_t dataBytes = 0; // distinct bytes the image writes
  std::optional<uint32_t> startAddress; // from a type 03 (CS:IP as CS*16+IP) or 05 record

  bool empty() const { return blocks.empty(); }
  uint32_t lowest() const { return blocks.empty() ? 0 : blocks.front().address; }
  // The last address written (inclusive); 0 for an empty image.
  uint32_t highest() const { return blocks.empty() ? 0 : blocks.back().end() - 1; }
  // Whether any byte lies in [first, last].
  bool touches(uint32_t first, uint32_t last) const;
};

struct Result {
  Error error = Error::None;
  std::size_t line = 0; // 1-based line of the fault; 0 when the fault is the whole file
  Image image;
  bool ok() const { return error == Error::None; }
};

Result parse(std::string_view text);

// A German description of a parse fault, e.g. "Zeile 12: Prüfsumme falsch" (UTF-8).
std::string describe(const Result &result);

} // namespace ihex
