#pragma once

#include "canlink.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace canlink {

// One message of the socketcand protocol ("< word arguments... >"), as both ends read it:
// the client reads what a server says, `tavrin-cli serve` what its clients say.
struct SocketcandItem {
  enum Kind : uint8_t {
    Hi,      // < hi >: the server greets
    Ok,      // < ok >
    Error,   // < error text >: `text` holds what follows the word
    Frame,   // < frame ID SECONDS.USECONDS DATAHEX >: `frame`, `seconds`, `micros`
    Open,    // < open CHANNEL >: `text` holds the channel
    RawMode, // < rawmode >
    Send,    // < send ID LEN B0 B1 ... >: `frame`
    Echo,    // < echo >
    Other,   // a well-formed message of another mode (bcm, control, isotp ...): `text` holds its word
    Invalid, // garbage between messages, a malformed or overlong message
  };
  Kind kind = Invalid;
  bool extended = false; // the identifier was written with 8 digits or is above 0x7FF
  canlink::Frame frame;
  uint64_t seconds = 0;
  uint32_t micros = 0;
  std::string text;
};

// Splits the byte stream into messages from '<' to '>' and parses them. Whitespace between
// messages is skipped; anything else there is reported once per run as Invalid. A message
// longer than kMaxMessage is dropped whole (Invalid), so a peer cannot make us buffer more.
class SocketcandLines {
public:
  // "< frame 1FFFFFFF 18446744073709551615.999999 0011223344556677 >" with room to spare;
  // also the longest "< send ... >" and "< error ... >" we keep.
  static constexpr std::size_t kMaxMessage = 160;

  // Parses one message including its brackets.
  static void parse(const char *message, std::size_t length, SocketcandItem &item);

  // Feeds received bytes; calls sink(const SocketcandItem &) for every complete item.
  template <class Sink> void feed(const char *data, std::size_t size, Sink &&sink) {
    for (std::size_t i = 0; i < size; ++i) {
      const char c = data[i];
      if (!m_inside) {
        if (c == '<') {
          m_inside = true;
          m_length = 0;
          m_overlong = false;
          m_buffer[m_length++] = c;
          m_garbage = false;
        } else if (c != ' ' && c != '\n' && c != '\r' && c != '\t' && !m_garbage) {
          m_garbage = true;
          m_item.kind = SocketcandItem::Invalid;
          m_item.text.clear();
          sink(static_cast<const SocketcandItem &>(m_item));
        }
        continue;
      }
      if (m_length < kMaxMessage)
        m_buffer[m_length++] = c;
      else
        m_overlong = true;
      if (c != '>')
        continue;
      m_inside = false;
      if (m_overlong) {
        m_item.kind = SocketcandItem::Invalid;
        m_item.text.clear();
      } else {
        parse(m_buffer, m_length, m_item);
      }
      sink(static_cast<const SocketcandItem &>(m_item));
    }
  }

  void reset() {
    m_inside = false;
    m_overlong = false;
    m_garbage = false;
    m_length = 0;
  }

  // Bytes of a message begun but not ended.
  std::size_t partial() const { return m_inside ? m_length : 0; }

private:
  char m_buffer[kMaxMessage] = {};
  std::size_t m_length = 0;
  bool m_inside = false;
  bool m_overlong = false;
  bool m_garbage = false;
  SocketcandItem m_item;
};

// The lines we write. Each returns the text of one message.
namespace socketcand {
// "< send 123 3 11 22 33 >"; an identifier above 0x7FF (or `extended`) goes out with 8 digits.
std::string sendLine(const canlink::Frame &frame, bool extended = false);
// "< frame 123 1700000000.000123 112233 >"
std::string frameLine(const canlink::Frame &frame, uint64_t seconds, uint32_t micros, bool extended = false);
// "< error text >": the text is cut to what a message may hold and freed of '<' and '>'.
std::string errorLine(const std::string &text);
} // namespace socketcand

} // namespace canlink
