/*
 * Formats identifiers, bytes and times for the log cells and turns a row selection into ranges for
 * removal. The functions keep no state between calls; LongTimeText() follows the default locale,
 * the others give the same text everywhere.
 */
#include "monitor/log_texts.h"

#include "app/text.h"

#include <QLocale>
#include <algorithm>

namespace {
constexpr char16_t HexDigits[] = u"0123456789ABCDEF";

// Quotes toggle literal text, in which a "t" is kept. "HH:mm:ss t" becomes "HH:mm:ss", the blank
// left over being trimmed.
QString timeFormatWithoutZone() {
  const QString format = QLocale().timeFormat(QLocale::LongFormat);
  QString result;
  bool quoted = false;
  for (const QChar c : format) {
    if (c == u'\'')
      quoted = !quoted;
    if (!quoted && c == u't')
      continue;
    result.append(c);
  }
  return result.trimmed();
}

} // namespace

QString IdentifierText(uint32_t id) {
  char16_t buffer[9];
  int digits = 4;
  // Stopping at 8 keeps the shift below 32 bits and the text within the buffer. 0x12345 leaves 1
  // after 16 bits and 0 after 20, so it takes five digits.
  while (digits < 8 && (id >> (4 * digits)) != 0)
    ++digits;
  buffer[0] = u'$';
  for (int i = 0; i < digits; ++i)
    buffer[digits - i] = HexDigits[(id >> (4 * i)) & 0xF];
  return QString(reinterpret_cast<const QChar *>(buffer), digits + 1);
}

QString ByteText(uint8_t value, bool dollar) {
  const char16_t buffer[3] = {u'$', HexDigits[value >> 4], HexDigits[value & 0xF]};
  return dollar ? QString(reinterpret_cast<const QChar *>(buffer), 3)
                : QString(reinterpret_cast<const QChar *>(buffer + 1), 2);
}

QString TimeStampText(uint32_t microseconds) {
  const uint64_t us = microseconds;
  const QChar colon(u':');
  return PadNumber((us / 3600000000ULL) % 24, 2) + colon + PadNumber((us / 60000000ULL) % 60, 2) + colon +
         PadNumber((us / 1000000ULL) % 60, 2) + colon + PadNumber((us / 1000ULL) % 1000, 3) + colon +
         PadNumber(us % 1000, 3);
}

QString LongTimeText(QTime time) { return QLocale().toString(time, timeFormatWithoutZone()); }

// Rows 5, 3, 2, 3 with rowCount 5 give the single range [2, 3]: 5 is outside, 3 opens a range and
// 2 extends it downwards.
std::vector<std::pair<int, int>> DescendingRowRanges(QList<int> rows, int rowCount) {
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  std::vector<std::pair<int, int>> ranges;
  for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
    const int row = *it;
    if (row < 0 || row >= rowCount)
      continue;
    if (!ranges.empty() && ranges.back().first == row + 1)
      ranges.back().first = row;
    else
      ranges.emplace_back(row, row);
  }
  return ranges;
}
