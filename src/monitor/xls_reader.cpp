/*
 * Turns the BIFF8 stream of an Excel workbook into the text block from A1 to the active cell of
 * one sheet. ReadXlsBlock makes two passes over records: first the workbook globals, for the sheet
 * offsets, the active tab and the shared strings, then the chosen sheet, whose text cells may
 * point into those strings by index. RecordStream hands out views instead of copies, so the stream
 * must outlive the records, and SegmentReader reads the string table across its records.
 */
#include "monitor/xls_reader.h"

#include <QCoreApplication>
#include <QHash>
#include <QLocale>
#include <QtEndian>
#include <cmath>
#include <cstring>

namespace {
struct Record {
  uint16_t type;
  QByteArrayView data;
};

class RecordStream {
public:
  RecordStream(const QByteArray &stream, qsizetype at) : m_stream(stream), m_at(at) {}
  // A record has a 4-byte header, type and size. When header or data run past the end of the
  // stream, position and `record` stay as they were, and a truncated stream ends the loops in
  // ReadXlsBlock like a finished one.
  bool next(Record &record) {
    if (m_at + 4 > m_stream.size())
      return false;
    const char *p = m_stream.constData() + m_at;
    const uint16_t type = qFromLittleEndian<uint16_t>(p);
    const uint16_t size = qFromLittleEndian<uint16_t>(p + 2);
    if (m_at + 4 + size > m_stream.size())
      return false;
    record = {type, QByteArrayView(p + 4, size)};
    m_at += 4 + size;
    return true;
  }
  // Looks ahead without moving on, so that a FORMULA can claim the STRING record behind it while a
  // record of another type stays for the main loop.
  bool peekType(uint16_t &type) const {
    if (m_at + 4 > m_stream.size())
      return false;
    type = qFromLittleEndian<uint16_t>(m_stream.constData() + m_at);
    return true;
  }

private:
  const QByteArray &m_stream;
  qsizetype m_at;
};

// A field that does not lie wholly inside the record gives 0.
uint16_t u16(QByteArrayView d, qsizetype at) {
  return at + 2 <= d.size() ? qFromLittleEndian<uint16_t>(d.data() + at) : 0;
}
uint32_t u32(QByteArrayView d, qsizetype at) {
  return at + 4 <= d.size() ? qFromLittleEndian<uint32_t>(d.data() + at) : 0;
}

// Reads strings that may run on from one record into the next (SST and CONTINUE): at each
// record boundary inside the characters, a new option byte says how they are stored.
class SegmentReader {
public:
  explicit SegmentReader(std::vector<QByteArrayView> segments) : m_segments(std::move(segments)) {}
  // Steps over used-up and empty segments without expecting an option byte. That suits string
  // headers and trailing data; string() crosses boundaries inside the characters itself.
  bool atEnd() {
    while (m_segment < m_segments.size() && m_at >= m_segments[m_segment].size()) {
      ++m_segment;
      m_at = 0;
    }
    return m_segment >= m_segments.size();
  }
  bool byte(uint8_t &v) {
    if (atEnd())
      return false;
    v = uint8_t(m_segments[m_segment][m_at++]);
    return true;
  }
  bool word(uint16_t &v) {
    uint8_t a, b;
    if (!byte(a) || !byte(b))
      return false;
    v = uint16_t(a | (b << 8));
    return true;
  }
  bool dword(uint32_t &v) {
    uint16_t a, b;
    if (!word(a) || !word(b))
      return false;
    v = a | (uint32_t(b) << 16);
    return true;
  }
  bool skip(uint32_t n) {
    for (uint32_t i = 0; i < n; ++i) {
      uint8_t b;
      if (!byte(b))
        return false;
    }
    return true;
  }
  // False means that the data ended early; `out` may then hold part of a string.
  bool string(QString &out) {
    uint16_t count;
    uint8_t flags;
    if (!word(count) || !byte(flags))
      return false;
    uint16_t runs = 0;
    uint32_t ext = 0;
    // Option bit 0x08 announces a count of formatting runs, 0x04 the size of extra data. Both
    // numbers stand before the characters, the data itself behind them.
    if ((flags & 0x08) && !word(runs))
      return false;
    if ((flags & 0x04) && !dword(ext))
      return false;
    bool wide = flags & 0x01;
    out.clear();
    out.reserve(count);
    while (out.size() < count) {
      if (m_segment >= m_segments.size())
        return false;
      if (m_at >= m_segments[m_segment].size()) {
        // The string goes on in a CONTINUE record, which starts with its own option byte.
        ++m_segment;
        m_at = 0;
        if (m_segment >= m_segments.size() || m_segments[m_segment].isEmpty())
          return false;
        // The storage may change here: a string can start with one byte per character and go on
        // with two.
        wide = uint8_t(m_segments[m_segment][0]) & 0x01;
        m_at = 1;
        continue;
      }
      const QByteArrayView seg = m_segments[m_segment];
      if (wide) {
        if (m_at + 2 > seg.size())
          return false;
        out.append(QChar(qFromLittleEndian<uint16_t>(seg.data() + m_at)));
        m_at += 2;
      } else {
        out.append(QChar(uint8_t(seg[m_at])));
        m_at += 1;
      }
    }
    // Formatting is passed over, at 4 bytes a run, so that the next call starts at the next
    // string.
    return skip(4u * runs) && skip(ext);
  }

private:
  std::vector<QByteArrayView> m_segments;
  size_t m_segment = 0;
  qsizetype m_at = 0;
};

// An XLUnicodeString inside one record (LABEL): 16-bit count, option byte, characters.
QString unicodeString(QByteArrayView d, qsizetype at) {
  const uint16_t count = u16(d, at);
  const uint8_t flags = at + 2 < d.size() ? uint8_t(d[at + 2]) : 0;
  // The characters start behind count and option byte, and behind the run count and extra size if
  // the flags announce them. Text cut off by the end of the record comes back as far as it goes.
  qsizetype p = at + 3;
  if (flags & 0x08)
    p += 2;
  if (flags & 0x04)
    p += 4;
  QString out;
  for (int i = 0; i < count; ++i) {
    if (flags & 0x01) {
      if (p + 2 > d.size())
        break;
      out.append(QChar(qFromLittleEndian<uint16_t>(d.data() + p)));
      p += 2;
    } else {
      if (p >= d.size())
        break;
      out.append(QChar(uint8_t(d[p])));
      ++p;
    }
  }
  return out;
}

// An RK number packs a value into 32 bits: with bit 1 set a signed 30-bit integer, otherwise the
// upper 30 bits of a double; bit 0 asks for a division by 100. 0x134B has both bits set: shifted
// right by 2 it is 1234, which gives 12.34.
double rkValue(uint32_t rk) {
  double value;
  if (rk & 0x02) {
    // The cast to signed must come before the shift, or negative numbers would lose their sign.
    value = double(int32_t(rk) >> 2);
  } else {
    const uint64_t bits = uint64_t(rk & 0xFFFFFFFC) << 32;
    std::memcpy(&value, &bits, sizeof value);
  }
  return (rk & 0x01) ? value / 100.0 : value;
}

double doubleAt(QByteArrayView d, qsizetype at) {
  double value = 0;
  if (at + 8 <= d.size()) {
    const uint64_t bits = qFromLittleEndian<uint64_t>(d.data() + at);
    std::memcpy(&value, &bits, sizeof value);
  }
  return value;
}

QString fail(QString *error, const QString &text) {
  if (error)
    *error = text;
  return text;
}
} // namespace

QString SpreadsheetNumberText(double value) {
  // Below 1e15 a whole number fits qint64 exactly, so 3.0 gives "3".
  if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
    return QString::number(qint64(value));
  // The default locale sets the decimal sign: 1234.5 becomes "1234,5" in a German one, without a
  // group separator.
  QLocale locale;
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  return locale.toString(value, 'g', 15);
}

bool ReadXlsBlock(const QByteArray &stream, int maxColumns, SheetBlock &block, QString *error) {
  const QString damaged =
      QCoreApplication::translate("Spreadsheet", "Die Datei ist keine lesbare Excel-Arbeitsmappe.");
  RecordStream globals(stream, 0);
  Record rec;
  if (!globals.next(rec) || rec.type != 0x0809 || u16(rec.data, 0) != 0x0600) {
    fail(error,
         QCoreApplication::translate("Spreadsheet", "Die Arbeitsmappe hat ein nicht unterstütztes Format "
                                                    "(nur Excel 97 bis 2003)."));
    return false;
  }
  std::vector<uint32_t> sheetOffsets;
  int activeTab = 0;
  std::vector<QByteArrayView> sstSegments;
  bool inSst = false;
  while (globals.next(rec) && rec.type != 0x000A) {
    if (rec.type == 0x00FC) {
      // The first 8 bytes are two string counts, which are not needed here; qMin keeps sliced() in
      // range for a shorter record.
      sstSegments = {rec.data.sliced(qMin<qsizetype>(8, rec.data.size()))};
      inSst = true;
      continue;
    }
    if (rec.type == 0x003C && inSst) {
      sstSegments.push_back(rec.data);
      continue;
    }
    // Other record types are continued by CONTINUE as well, so only those directly behind the
    // string table belong to it.
    inSst = false;
    if (rec.type == 0x0085 && rec.data.size() >= 6) {
      // Worksheets only; chart and macro sheets count for the tab index all the same.
      sheetOffsets.push_back(uint8_t(rec.data[5]) == 0 ? u32(rec.data, 0) : 0);
    } else if (rec.type == 0x003D) {
      activeTab = u16(rec.data, 10);
    }
  }
  std::vector<QString> strings;
  {
    // Reading stops at the first incomplete string. Those before it keep their index; cells that
    // point past them get empty text.
    SegmentReader reader(sstSegments);
    QString text;
    while (!reader.atEnd() && reader.string(text))
      strings.push_back(text);
  }
  if (sheetOffsets.empty()) {
    fail(error, damaged);
    return false;
  }
  if (activeTab < 0 || size_t(activeTab) >= sheetOffsets.size() || sheetOffsets[size_t(activeTab)] == 0)
    activeTab = 0;
  const qsizetype sheetAt = sheetOffsets[size_t(activeTab)];
  RecordStream sheet(stream, sheetAt);
  if (!sheet.next(rec) || rec.type != 0x0809) {
    fail(error, damaged);
    return false;
  }

  // The key is row << 8 | column, as a sheet of this format has at most 256 columns: row 2, column
  // 3 is 0x203.
  QHash<quint32, QString> cells;
  auto put = [&](int row, int column, const QString &text) {
    if (column < maxColumns && row >= 0 && column >= 0)
      cells.insert(quint32(row) << 8 | quint32(column), text);
  };
  // Pane 3 is the one an unsplit sheet uses, so its SELECTION matches without a PANE record.
  int activePane = 3;
  bool haveSelection = false;
  while (sheet.next(rec) && rec.type != 0x000A) {
    const QByteArrayView d = rec.data;
    switch (rec.type) {
    case 0x00FD: { // LABELSST
      const uint32_t i = u32(d, 6);
      put(u16(d, 0), u16(d, 2), i < strings.size() ? strings[i] : QString());
      break;
    }
    case 0x0204: // LABEL
    case 0x00D6: // RSTRING
      put(u16(d, 0), u16(d, 2), unicodeString(d, 6));
      break;
    case 0x0203: // NUMBER
      put(u16(d, 0), u16(d, 2), SpreadsheetNumberText(doubleAt(d, 6)));
      break;
    case 0x027E: // RK
      put(u16(d, 0), u16(d, 2), SpreadsheetNumberText(rkValue(u32(d, 6))));
      break;
    case 0x00BD: { // MULRK
      const int row = u16(d, 0);
      int column = u16(d, 2);
      // Each cell takes 6 bytes, format index and RK value, and the last 2 bytes hold the last
      // column. With 24 bytes, p runs through 4, 10 and 16: three cells.
      for (qsizetype p = 4; p + 6 <= d.size() - 2; p += 6, ++column)
        put(row, column, SpreadsheetNumberText(rkValue(u32(d, p + 2))));
      break;
    }
    case 0x0205: // BOOLERR
      // Byte 7 tells error codes from truth values; an error cell gets no entry and ends up as
      // empty text.
      if (d.size() >= 8 && d[7] == 0)
        put(u16(d, 0), u16(d, 2), d[6] ? QStringLiteral("WAHR") : QStringLiteral("FALSCH"));
      break;
    case 0x0006: { // FORMULA: its last result
      const int row = u16(d, 0);
      const int column = u16(d, 2);
      // 0xFFFF in the top two bytes marks a result that is no number, and byte 6 gives its kind: 0
      // is text, held by the STRING record that follows, 1 a truth value in byte 8. Other kinds
      // leave the cell empty.
      if (u16(d, 12) == 0xFFFF) {
        const uint8_t kind = d.size() > 6 ? uint8_t(d[6]) : 3;
        if (kind == 0) {
          uint16_t nextType = 0;
          if (sheet.peekType(nextType) && nextType == 0x0207 && sheet.next(rec))
            put(row, column, unicodeString(rec.data, 0));
        } else if (kind == 1) {
          put(row, column, d.size() > 8 && d[8] ? QStringLiteral("WAHR") : QStringLiteral("FALSCH"));
        }
      } else {
        put(row, column, SpreadsheetNumberText(doubleAt(d, 6)));
      }
      break;
    }
    case 0x0041: // PANE: which pane holds the active cell
      if (d.size() >= 9)
        activePane = uint8_t(d[8]);
      break;
    case 0x001D: // SELECTION
      // Until the active pane's selection turns up, that of another pane is taken; afterwards
      // other panes can't replace it.
      if (d.size() >= 5 && (!haveSelection || uint8_t(d[0]) == activePane)) {
        block.activeRow = u16(d, 1);
        block.activeColumn = u16(d, 3);
        haveSelection = uint8_t(d[0]) == activePane || haveSelection;
      }
      break;
    default:
      break;
    }
  }
  // Only the width is capped, activeColumn keeps its value: active cell E3 with `maxColumns` 3
  // gives 3 rows of 3 texts.
  const int columns = qMin(block.activeColumn + 1, maxColumns);
  block.rows.assign(size_t(block.activeRow) + 1, QStringList());
  for (int row = 0; row <= block.activeRow; ++row) {
    QStringList &line = block.rows[size_t(row)];
    line.reserve(columns);
    for (int column = 0; column < columns; ++column)
      line.append(cells.value(quint32(row) << 8 | quint32(column), QStringLiteral("")));
  }
  return true;
}
