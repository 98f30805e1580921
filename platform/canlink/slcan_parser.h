#pragma once

#include "canlink.h"

#include <cstddef>
#include <cstdint>

namespace canlink {

// One item of what a LAWICEL adapter sends.
struct SlcanItem {
  enum Kind : uint8_t {
    Frame,       // t/T data frame, in `frame`
    RemoteFrame, // r/R: not handed to the program
    TransmitAck, // z or Z after a frame the adapter took
    Ok,          // a bare CR: a command succeeded (also the transmit ack of some clones)
    Error,       // BEL: the last command failed
    Version,     // V...: `text` holds what follows the V
    Serial,      // N...: `text` holds what follows the N
    StatusFlags, // Fxx: `flags`
    Invalid,     // garbage, partial or overlong line
  };
  Kind kind = Invalid;
  bool extended = false;
  bool hasTime = false;
  uint8_t flags = 0;
  uint16_t adapterTimeMs = 0; // the adapter's own 0..59999 ms counter, when it sends one
  canlink::Frame frame;
  char text[32] = {};
};

// Splits the adapter's byte stream into lines (CR ends a line, BEL stands alone) and parses
// them. Lines longer than the longest valid one are dropped whole.
class SlcanParser {
public:
  // "T" + 8 identifier digits + length + 16 data digits + 4 time stamp digits.
  static constexpr std::size_t kMaxLine = 30;

  // Parses one line without its CR.
  static void parseLine(const char *line, std::size_t length, SlcanItem &item);

  // Feeds received bytes; calls sink(const SlcanItem &) for every complete item.
  template <class Sink> void feed(const char *data, std::size_t size, Sink &&sink) {
    for (std::size_t i = 0; i < size; ++i) {
      const char c = data[i];
      if (c == '\r') {
        if (m_overlong) {
          m_item.kind = SlcanItem::Invalid;
          m_overlong = false;
        } else {
          parseLine(m_line, m_length, m_item);
        }
        m_length = 0;
        sink(static_cast<const SlcanItem &>(m_item));
      } else if (c == '\a') {
        if (m_length > 0 || m_overlong) { // a line cut short by an error report
          m_item.kind = SlcanItem::Invalid;
          sink(static_cast<const SlcanItem &>(m_item));
        }
        m_length = 0;
        m_overlong = false;
        m_item.kind = SlcanItem::Error;
        sink(static_cast<const SlcanItem &>(m_item));
      } else if (c == '\n') {
        // Some clones end lines with CR LF.
      } else if (m_length < kMaxLine) {
        m_line[m_length++] = c;
      } else {
        m_overlong = true;
      }
    }
  }

  // Drops a partial line (after the line was reopened).
  void reset() {
    m_length = 0;
    m_overlong = false;
  }

private:
  char m_line[kMaxLine] = {};
  std::size_t m_length = 0;
  bool m_overlong = false;
  SlcanItem m_item;
};

} // namespace canlink
