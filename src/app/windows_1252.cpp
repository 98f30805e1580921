/*
 * Converts between Windows-1252 bytes and UTF-16 text, one byte per UTF-16 unit in both
 * directions. Decoding indexes HighTable directly and encoding searches the same table, so the two
 * cannot drift apart.
 */
#include "app/windows_1252.h"

#include <array>

namespace {

// 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char16_t, 32> HighTable = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98..9F
};

// The byte of one character, or -1 when the code page has none.
int byteOf(char16_t c) {
  // U+0080 to U+009F are left to the search: U+0081 stands in the table and gives 0x81, while
  // U+0080 does not and gives -1.
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
    return c;
  for (std::size_t i = 0; i < HighTable.size(); ++i)
    if (HighTable[i] == c)
      return int(0x80 + i);
  return -1;
}

} // namespace

QString DecodeWindows1252(QByteArrayView bytes) {
  QString text(bytes.size(), Qt::Uninitialized);
  QChar *out = text.data();
  for (const char b : bytes) {
    // Plain char may be signed, and a byte such as 0xE4 would then be negative and miss the range
    // test.
    const auto u = static_cast<unsigned char>(b);
    *out++ = QChar(u >= 0x80 && u <= 0x9F ? HighTable[u - 0x80] : char16_t(u));
  }
  return text;
}

bool CanEncodeWindows1252(QStringView text) {
  for (const QChar c : text)
    if (byteOf(c.unicode()) < 0)
      return false;
  return true;
}

QByteArray EncodeWindows1252(QStringView text) {
  QByteArray bytes(text.size(), Qt::Uninitialized);
  EncodeWindows1252(text, bytes.data());
  return bytes;
}

char *EncodeWindows1252(QStringView text, char *out) {
  for (const QChar c : text) {
    const int b = byteOf(c.unicode());
    *out++ = char(b < 0 ? '?' : b);
  }
  return out;
}
