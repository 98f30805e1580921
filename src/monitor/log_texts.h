#pragma once

#include <QList>
#include <QString>
#include <QTime>
#include <QtGlobal>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

// Small text builders shared by the send log, the receive log and the receive display.
// They write hexadecimal digits directly: the receive path runs them for every frame.

// "$" and the identifier in upper-case hexadecimal, at least 4 digits ("$0012").
QString IdentifierText(uint32_t id);
// Two upper-case hexadecimal digits ("A4"), optionally with a leading "$".
QString ByteText(uint8_t value, bool dollar = false);

// A time stamp in microseconds as hh:mm:ss:mmm:uuu (hours wrap at 24), each part zero-padded.
QString TimeStampText(uint32_t microseconds);

// The user's long time format without the time-zone element (the logs show the wall clock time only).
QString LongTimeText(QTime time);

// Column description of the log grids: caption (German, may be empty; shown translated in the
// context "LogTable"), whether the grid shows the column, and its width in pixels when shown.
struct LogColumn {
  const char *caption;
  bool shown;
  int width;
};

// The fourteen columns of both logs (time, length, code, address, eight data bytes, lane,
// description); the logs differ only in how wide they show the code and the description.
inline constexpr int LogColumnCount = 14;
constexpr std::array<LogColumn, LogColumnCount> LogColumns(int codeWidth, int descriptionWidth) {
  // The captions are German as the export writes them; the grids show them translated.
  return {{{QT_TRANSLATE_NOOP("LogTable", "Zeit"), true, 57},
           {QT_TRANSLATE_NOOP("LogTable", "Byte"), false, 0},
           {QT_TRANSLATE_NOOP("LogTable", "Code"), true, codeWidth},
           {"", false, 0},
           {"", false, 0},
           {"", false, 0},
           {"", false, 0},
           {"", false, 0},
           {"", false, 0},
           {"", false, 0},
           {"", false, 0},
           {"", false, 0},
           {QT_TRANSLATE_NOOP("LogTable", "Bahn"), false, 0},
           {QT_TRANSLATE_NOOP("LogTable", "Bezeichnung"), true, descriptionWidth}}};
}

// `rows` (any order, duplicates and rows outside 0..rowCount-1 ignored) as contiguous ranges
// [first, last], the last range first, so they can be removed one after the other.
std::vector<std::pair<int, int>> DescendingRowRanges(QList<int> rows, int rowCount);
