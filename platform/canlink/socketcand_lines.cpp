/*
 * Turns one bracketed socketcand message into a SocketcandItem, and writes send, frame and error
 * messages as text. parse() checks the brackets, takes an error text as a whole, and otherwise
 * cuts the message into words, the first of which picks the checks for the rest. The kind stays
 * Invalid until a message has passed its checks, so one that fails halfway is not reported as
 * good. Nothing is remembered between calls here; results go into the item or string of the
 * caller.
 */
#include "socketcand_lines.h"

#include <array>
#include <cstdio>
#include <string_view>

namespace canlink {

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  return -1;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The words of a message between its brackets; at most kMaxWords, more makes it malformed.
struct Words {
  // The longest message whose words are used, a send with 8 bytes, has 3 + 8 = 11 words.
  static constexpr std::size_t kMaxWords = 16;
  std::array<std::string_view, kMaxWords> word;
  std::size_t count = 0;
  bool tooMany = false;
};

// The words are views into `inner`, so they hold only as long as the message buffer does. Runs of
// whitespace make no empty words: "send  123 0" gives three.
Words split(std::string_view inner) {
  Words w;
  std::size_t i = 0;
  while (i < inner.size()) {
    while (i < inner.size() && isSpace(inner[i]))
      ++i;
    if (i >= inner.size())
      break;
    const std::size_t start = i;
    while (i < inner.size() && !isSpace(inner[i]))
      ++i;
    // Tested before storing, so a 17th word sets tooMany instead of being written past the array.
    if (w.count == Words::kMaxWords) {
      w.tooMany = true;
      break;
    }
    w.word[w.count++] = inner.substr(start, i - start);
  }
  return w;
}

// A hex number of 1..maxDigits digits.
bool hexNumber(std::string_view text, std::size_t maxDigits, uint32_t &value) {
  // Callers pass at most 8 digits, which fill 32 bits exactly, so the shifts below lose nothing.
  // `value` is written only when every digit was good.
  if (text.empty() || text.size() > maxDigits)
    return false;
  uint32_t v = 0;
  for (char c : text) {
    const int d = hexDigit(c);
    if (d < 0)
      return false;
    v = (v << 4) | static_cast<uint32_t>(d);
  }
  value = v;
  return true;
}

bool decimal(std::string_view text, std::size_t maxDigits, uint64_t &value) {
  if (text.empty() || text.size() > maxDigits)
    return false;
  uint64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9')
      return false;
    v = v * 10 + static_cast<uint64_t>(c - '0');
  }
  value = v;
  return true;
}

// The identifier: 3 digits (or fewer) standard, 8 digits extended; a value above 0x7FF is
// extended whatever its width, as the kernel would take it.
bool identifier(std::string_view text, SocketcandItem &item) {
  uint32_t id = 0;
  if (!hexNumber(text, 8, id) || id > 0x1FFFFFFFu)
    return false;
  // "123" is standard, "00000123" is the same number but extended, and "800" is extended by its
  // value.
  item.extended = text.size() == 8 || id > 0x7FFu;
  item.frame.id = id;
  return true;
}

bool parseFrame(const Words &w, SocketcandItem &item) {
  // frame ID SECONDS.USECONDS [DATAHEX]
  if (w.count < 3 || w.count > 4 || !identifier(w.word[1], item))
    return false;
  const std::string_view stamp = w.word[2];
  const auto dot = stamp.find('.');
  uint64_t seconds = 0;
  uint64_t micros = 0;
  // Without a dot the stamp counts as whole seconds. With one, both sides need digits, so "12." is
  // refused, as are more than 6 digits after the dot.
  if (dot == std::string_view::npos) {
    if (!decimal(stamp, 20, seconds))
      return false;
  } else if (!decimal(stamp.substr(0, dot), 20, seconds) || !decimal(stamp.substr(dot + 1), 6, micros)) {
    return false;
  } else {
    // ".5" means half a second: scale to microseconds.
    for (std::size_t digits = stamp.size() - dot - 1; digits < 6; ++digits)
      micros *= 10;
  }
  item.seconds = seconds;
  item.micros = static_cast<uint32_t>(micros);
  const std::string_view data = w.count == 4 ? w.word[3] : std::string_view{};
  // Two hex digits make a byte: an odd count leaves half a byte over, and 16 digits are the 8
  // bytes a frame may carry. A missing data word gives length 0.
  if (data.size() % 2 != 0 || data.size() > 16)
    return false;
  item.frame.len = static_cast<uint8_t>(data.size() / 2);
  for (std::size_t i = 0; i < item.frame.len; ++i) {
    const int hi = hexDigit(data[2 * i]);
    const int lo = hexDigit(data[2 * i + 1]);
    if (hi < 0 || lo < 0)
      return false;
    item.frame.data[i] = static_cast<uint8_t>(hi << 4 | lo);
  }
  return true;
}

bool parseSend(const Words &w, SocketcandItem &item) {
  // send ID LEN B0 B1 ... (bytes of one or two hex digits, as clients write them)
  if (w.count < 3 || !identifier(w.word[1], item))
    return false;
  uint32_t len = 0;
  // The number of words must fit LEN exactly: "send 123 2 11 22" has 3 + 2 = 5. Refusing len above
  // 8 here also bounds the writes to frame.data below.
  if (!hexNumber(w.word[2], 1, len) || len > 8 || w.count != 3 + len)
    return false;
  item.frame.len = static_cast<uint8_t>(len);
  for (std::size_t i = 0; i < len; ++i) {
    uint32_t byte = 0;
    if (!hexNumber(w.word[3 + i], 2, byte))
      return false;
    item.frame.data[i] = static_cast<uint8_t>(byte);
  }
  return true;
}

bool isWord(std::string_view text) {
  if (text.empty() || text.size() > 16)
    return false;
  for (char c : text)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
      return false;
  return true;
}

} // namespace

void SocketcandLines::parse(const char *message, std::size_t length, SocketcandItem &item) {
  // feed() hands in the same item for message after message, so what the last one left must go
  // first.
  item.kind = SocketcandItem::Invalid;
  item.extended = false;
  item.frame = canlink::Frame{};
  item.seconds = 0;
  item.micros = 0;
  item.text.clear();
  // The length is tested first because reading both brackets needs at least two characters.
  if (length < 2 || length > kMaxMessage || message[0] != '<' || message[length - 1] != '>')
    return;
  const std::string_view inner(message + 1, length - 2);
  // feed() stores a '<' met inside a message, so a lost '>' runs two messages together: "< hi < ok
  // >" is refused as one.
  if (inner.find_first_of("<>") != std::string_view::npos)
    return;
  // The error text is free: it is taken before the words are counted.
  std::size_t start = 0;
  while (start < inner.size() && isSpace(inner[start]))
    ++start;
  // The word must end here, by whitespace or the end of the message; "errors" is left to the
  // checks further down.
  if (inner.substr(start, 5) == "error" && (start + 5 == inner.size() || isSpace(inner[start + 5]))) {
    std::string_view rest = inner.substr(start + 5);
    while (!rest.empty() && isSpace(rest.front()))
      rest.remove_prefix(1);
    while (!rest.empty() && isSpace(rest.back()))
      rest.remove_suffix(1);
    // Compared as unsigned because char may be signed. Each byte outside printable ASCII becomes
    // one '?', so a two-byte UTF-8 letter gives two.
    for (char c : rest)
      item.text += (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E) ? '?' : c;
    item.kind = SocketcandItem::Error;
    return;
  }
  const Words w = split(inner);
  if (w.tooMany || w.count == 0)
    return;
  const std::string_view word = w.word[0];
  // A word that should stand alone but has arguments, as in "< hi 2 >", falls through to isWord()
  // and becomes Other. A malformed open, frame or send is held by its own branch and stays
  // Invalid.
  if (word == "hi" && w.count == 1) {
    item.kind = SocketcandItem::Hi;
  } else if (word == "ok" && w.count == 1) {
    item.kind = SocketcandItem::Ok;
  } else if (word == "rawmode" && w.count == 1) {
    item.kind = SocketcandItem::RawMode;
  } else if (word == "echo" && w.count == 1) {
    item.kind = SocketcandItem::Echo;
  } else if (word == "open") {
    // Interface names: at most 15 characters, no slash, no space (as the kernel allows).
    if (w.count == 2 && !w.word[1].empty() && w.word[1].size() <= 15 &&
        w.word[1].find('/') == std::string_view::npos) {
      item.text.assign(w.word[1]);
      item.kind = SocketcandItem::Open;
    }
  } else if (word == "frame") {
    if (parseFrame(w, item))
      item.kind = SocketcandItem::Frame;
  } else if (word == "send") {
    if (parseSend(w, item))
      item.kind = SocketcandItem::Send;
  } else if (isWord(word)) {
    item.text.assign(word);
    item.kind = SocketcandItem::Other;
  }
  // parseFrame() and parseSend() fill the item while still checking, so a failure can leave an ID
  // or some bytes behind.
  if (item.kind == SocketcandItem::Invalid) {
    item.frame = canlink::Frame{};
    item.text.clear();
  }
}

namespace socketcand {

namespace {
void appendId(std::string &out, const canlink::Frame &frame, bool extended) {
  char id[16];
  // Eight digits carry the format as well as the number: 0x123 sent as extended becomes
  // "00000123", which identifier() reads back as extended.
  if (extended || frame.id > 0x7FF)
    std::snprintf(id, sizeof id, "%08X", frame.id & 0x1FFFFFFFu);
  else
    std::snprintf(id, sizeof id, "%03X", frame.id);
  out += id;
}
} // namespace

std::string sendLine(const canlink::Frame &frame, bool extended) {
  static const char digits[] = "0123456789ABCDEF";
  // Keeps the length to a single digit and the loop to 8 data bytes, whatever frame.len says.
  const uint8_t len = frame.len > 8 ? 8 : frame.len;
  std::string out = "< send ";
  appendId(out, frame, extended);
  out += ' ';
  out += static_cast<char>('0' + len);
  for (uint8_t i = 0; i < len; ++i) {
    out += ' ';
    out += digits[frame.data[i] >> 4];
    out += digits[frame.data[i] & 0xF];
  }
  out += " >";
  return out;
}

std::string frameLine(const canlink::Frame &frame, uint64_t seconds, uint32_t micros, bool extended) {
  static const char digits[] = "0123456789ABCDEF";
  const uint8_t len = frame.len > 8 ? 8 : frame.len;
  std::string out = "< frame ";
  appendId(out, frame, extended);
  char stamp[40];
  // The remainder keeps the fraction at six digits, and the zero padding keeps its value: 123
  // microseconds print as ".000123", not ".123".
  std::snprintf(stamp, sizeof stamp, " %llu.%06u ", static_cast<unsigned long long>(seconds),
                static_cast<unsigned>(micros % 1000000));
  out += stamp;
  for (uint8_t i = 0; i < len; ++i) {
    out += digits[frame.data[i] >> 4];
    out += digits[frame.data[i] & 0xF];
  }
  out += " >"; // socketcand writes the space also after empty data
  return out;
}

std::string errorLine(const std::string &text) {
  std::string clean;
  for (char c : text) {
    // Stops at 148 characters: with 8 in front and 2 behind, the message has at most 158 and fits
    // kMaxMessage.
    if (clean.size() + 12 >= SocketcandLines::kMaxMessage)
      break;
    const auto u = static_cast<unsigned char>(c);
    // A bracket inside the text would make parse() refuse the message, so it becomes a space.
    clean += (u < 0x20 || u > 0x7E || c == '<' || c == '>') ? ' ' : c;
  }
  return "< error " + clean + " >";
}

} // namespace socketcand

} // namespace canlink
