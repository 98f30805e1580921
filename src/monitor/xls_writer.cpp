/*
 * Builds a BIFF8 workbook stream in memory, spreading the table's rows over as many sheets as they
 * need. The sheets are built first, because writing their cells collects the shared strings and
 * counts their uses, and the globals, which precede the sheets in the stream, need both. The
 * globals are written with a zero offset for each sheet, and the real offsets are filled in as the
 * sheets are appended.
 */
#include "monitor/xls_writer.h"

#include <QHash>
#include <QtEndian>
#include <vector>

namespace {
// The most data a BIFF8 record may carry. Records::record does not check it; only sharedStrings
// splits its data.
constexpr int MaxRecordData = 8224;
// The longest text a cell of this format holds; stringIndex cuts longer ones, which also keeps the
// length within its 16-bit field.
constexpr int MaxCellChars = 32767;
// Cells name a format by its position among the XF records. XlsWorkbookStream writes 15 style
// formats first, so the plain cell format is number 15 and the caption format 16; the order there
// must match.
constexpr uint16_t XfCell = 15;
constexpr uint16_t XfCaption = 16;

// `out` collects finished records, while u8, u16 and u32 append little-endian numbers to the
// buffer they are given, usually the data of a record still being put together.
class Records {
public:
  QByteArray out;

  void u8(QByteArray &b, uint8_t v) { b.append(char(v)); }
  void u16(QByteArray &b, uint16_t v) {
    char d[2];
    qToLittleEndian(v, d);
    b.append(d, 2);
  }
  void u32(QByteArray &b, uint32_t v) {
    char d[4];
    qToLittleEndian(v, d);
    b.append(d, 4);
  }
  void record(uint16_t type, const QByteArray &data) {
    u16(out, type);
    u16(out, uint16_t(data.size()));
    out.append(data);
  }
};

bool isLatin1(const QString &text) {
  for (const QChar c : text)
    if (c.unicode() > 0xFF)
      return false;
  return true;
}

// The shared string table, split into SST and CONTINUE records at the 8,224-byte limit; a
// string cut in two repeats its option byte at the start of the CONTINUE record.
QByteArray sharedStrings(const std::vector<QString> &strings, uint32_t total) {
  QByteArray out;
  QByteArray current;
  uint16_t currentType = 0x00FC;
  // Writes `current` behind its header and starts the next record as `nextType`.
  auto flush = [&](uint16_t nextType) {
    char head[4];
    qToLittleEndian<uint16_t>(currentType, head);
    qToLittleEndian<uint16_t>(uint16_t(current.size()), head + 2);
    out.append(head, 4);
    out.append(current);
    current.clear();
    currentType = nextType;
  };
  auto put16 = [&](uint16_t v) {
    char d[2];
    qToLittleEndian(v, d);
    current.append(d, 2);
  };
  auto put32 = [&](uint32_t v) {
    char d[4];
    qToLittleEndian(v, d);
    current.append(d, 4);
  };
  // First the uses in all cells, then the number of different strings: three cells, two of them
  // equal, give 3 and 2.
  put32(total);
  put32(uint32_t(strings.size()));
  for (const QString &text : strings) {
    const bool wide = !isLatin1(text);
    const int charBytes = wide ? 2 : 1;
    // Length and option byte stay together with at least one character, as only the characters may
    // be cut. With 8,220 bytes used, a Latin-1 string still starts here (8,224), a wide one
    // (8,225) opens a new record.
    if (current.size() + 3 + charBytes > MaxRecordData)
      flush(0x003C);
    put16(uint16_t(text.size()));
    current.append(char(wide ? 1 : 0));
    qsizetype at = 0;
    while (at < text.size()) {
      // Counts whole characters, so a wide one is not cut in half: a single free byte gives room
      // 0. If the first string has 10,000 Latin-1 characters, 8,213 go into the SST behind 8 + 3
      // bytes, and 1,787 into a CONTINUE behind its option byte.
      const qsizetype room = (MaxRecordData - current.size()) / charBytes;
      if (room <= 0) {
        flush(0x003C);
        current.append(char(wide ? 1 : 0));
        continue;
      }
      const qsizetype n = qMin(room, text.size() - at);
      for (qsizetype i = at; i < at + n; ++i) {
        const char16_t c = text[i].unicode();
        current.append(char(c & 0xFF));
        if (wide)
          current.append(char(c >> 8));
      }
      at += n;
    }
  }
  // Writes the last record, which is still in `current`; the type passed is not used any more.
  flush(0);
  return out;
}

// The length field is one byte, so the text must not exceed 255 characters.
QByteArray shortString(Records &r, const QString &text) {
  QByteArray b;
  r.u8(b, uint8_t(text.size()));
  r.u8(b, 1);
  for (const QChar c : text)
    r.u16(b, c.unicode());
  return b;
}

// `kind` is 0x0005 for the globals and 0x0010 for a worksheet. ReadXlsBlock accepts a stream by
// the 0x0600 in front of it.
QByteArray bof(Records &r, uint16_t kind) {
  QByteArray b;
  r.u16(b, 0x0600);
  r.u16(b, kind);
  r.u16(b, 0x0DBB);
  r.u16(b, 0x07CC);
  r.u32(b, 0);
  r.u32(b, 0x06);
  return b;
}

QByteArray font(Records &r, bool bold) {
  QByteArray b;
  r.u16(b, 200); // 10 point
  r.u16(b, 0);
  r.u16(b, 0x7FFF);
  r.u16(b, bold ? 700 : 400);
  r.u16(b, 0);
  r.u8(b, 0);
  r.u8(b, 0);
  r.u8(b, 0);
  r.u8(b, 0);
  b.append(shortString(r, QStringLiteral("Arial")));
  return b;
}

QByteArray xf(Records &r, uint16_t fontIndex, bool style) {
  QByteArray b;
  r.u16(b, fontIndex);
  r.u16(b, 0);                       // format "General"
  r.u16(b, style ? 0xFFF5 : 0x0001); // style XF / cell XF locked, parent style 0
  r.u8(b, 0x20);                     // bottom aligned
  r.u8(b, 0);
  r.u8(b, 0);
  r.u8(b, style ? 0 : 0xF8);
  r.u32(b, 0);
  r.u32(b, 0);
  r.u16(b, 0x20C0);
  return b;
}
} // namespace

QByteArray XlsWorkbookStream(const SheetTable &table) {
  Records r;
  // The format ends at 256 columns; further ones are left out.
  const int columns = int(qMin<qsizetype>(table.captions.size(), 256));
  const int dataRowsPerSheet = XlsSheetRows - 1;
  // Rounds up, and an empty table still gets a sheet with its captions. 65,536 rows make 2 sheets,
  // with 65,535 rows and 1 row.
  const int sheets = qMax(1, (table.rows + dataRowsPerSheet - 1) / dataRowsPerSheet);

  // Cells refer to shared strings; equal texts (times, descriptions) are stored once.
  std::vector<QString> strings;
  QHash<QString, uint32_t> index;
  uint32_t total = 0;
  // Counts each use but stores a text only once. The cut comes before the lookup, so the stored
  // text and its key agree.
  auto stringIndex = [&](QString text) {
    if (text.size() > MaxCellChars)
      text.truncate(MaxCellChars);
    ++total;
    auto it = index.constFind(text);
    if (it != index.constEnd())
      return it.value();
    const auto i = uint32_t(strings.size());
    strings.push_back(text);
    index.insert(text, i);
    return i;
  };

  std::vector<QByteArray> sheetStreams;
  for (int s = 0; s < sheets; ++s) {
    Records sheet;
    const int first = s * dataRowsPerSheet;
    const int count = qMin(dataRowsPerSheet, table.rows - first);
    const int rowsOnSheet = count + 1;
    sheet.record(0x0809, bof(sheet, 0x0010));
    // The bounds are the first row and one past the last, then the same for the columns.
    QByteArray dim;
    sheet.u32(dim, 0);
    sheet.u32(dim, uint32_t(rowsOnSheet));
    sheet.u16(dim, 0);
    sheet.u16(dim, uint16_t(columns));
    sheet.u16(dim, 0);
    sheet.record(0x0200, dim);
    for (int c = 0; c < columns; ++c) {
      QByteArray col;
      sheet.u16(col, uint16_t(c));
      sheet.u16(col, uint16_t(c));
      // Widths are in 1/256 of a character: 40 characters for the last column, 16 for the others.
      sheet.u16(col, uint16_t(c == columns - 1 ? 40 * 256 : 16 * 256));
      sheet.u16(col, XfCell);
      sheet.u16(col, 0);
      sheet.u16(col, 0);
      sheet.record(0x007D, col);
    }
    auto cell = [&](int row, int column, uint16_t format, const QString &text) {
      QByteArray b;
      sheet.u16(b, uint16_t(row));
      sheet.u16(b, uint16_t(column));
      sheet.u16(b, format);
      sheet.u32(b, stringIndex(text));
      sheet.record(0x00FD, b);
    };
    for (int c = 0; c < columns; ++c)
      cell(0, c, XfCaption, table.captions[c]);
    for (int i = 0; i < count; ++i)
      for (int c = 0; c < columns; ++c) {
        // Empty cells get no record; the import fills them in as empty text.
        const QString text = table.cell(first + i, c);
        if (!text.isEmpty())
          cell(i + 1, c, XfCell, text);
      }
    QByteArray window;
    // Only the first sheet is marked as selected, in line with active tab 0 in the globals.
    sheet.u16(window, s == 0 ? 0x06B6 : 0x00B6);
    sheet.u16(window, 0);
    sheet.u16(window, 0);
    sheet.u32(window, 64);
    sheet.u16(window, 0);
    sheet.u16(window, 0);
    sheet.u32(window, 0);
    sheet.record(0x023E, window);
    // The last cell is the active one: the import reads the block up to it, so a list written
    // here comes back whole.
    QByteArray selection;
    const uint16_t lastRow = uint16_t(rowsOnSheet - 1);
    const uint16_t lastColumn = uint16_t(qMax(0, columns - 1));
    // Pane 3 is what ReadXlsBlock expects when there is no PANE record.
    sheet.u8(selection, 3);
    sheet.u16(selection, lastRow);
    sheet.u16(selection, lastColumn);
    sheet.u16(selection, 0);
    sheet.u16(selection, 1);
    sheet.u16(selection, lastRow);
    sheet.u16(selection, lastRow);
    sheet.u8(selection, uint8_t(lastColumn));
    sheet.u8(selection, uint8_t(lastColumn));
    sheet.record(0x001D, selection);
    sheet.record(0x000A, {});
    sheetStreams.push_back(std::move(sheet.out));
  }

  Records g;
  g.record(0x0809, bof(g, 0x0005));
  QByteArray codepage;
  g.u16(codepage, 1200);
  g.record(0x0042, codepage);
  QByteArray window1;
  // The sixth value, at byte 10, is the active tab that ReadXlsBlock picks up.
  for (uint16_t v : {uint16_t(0), uint16_t(0), uint16_t(0x4000), uint16_t(0x2000), uint16_t(0x0038),
                     uint16_t(0), uint16_t(0), uint16_t(1), uint16_t(0x0258)})
    g.u16(window1, v);
  g.record(0x003D, window1);
  for (int i = 0; i < 4; ++i)
    g.record(0x0031, font(g, false));
  g.record(0x0031, font(g, true)); // index 5: font index 4 does not exist in this format
  for (int i = 0; i < 15; ++i)
    g.record(0x00E0, xf(g, 0, true));
  g.record(0x00E0, xf(g, 0, false));
  g.record(0x00E0, xf(g, 5, false));
  QByteArray style;
  g.u16(style, 0x8000);
  g.u8(style, 0);
  g.u8(style, 0xFF);
  g.record(0x0293, style);
  std::vector<qsizetype> sheetOffsetAt;
  for (int s = 0; s < sheets; ++s) {
    QByteArray b;
    g.u32(b, 0);
    g.u8(b, 0);
    g.u8(b, 0);
    b.append(shortString(g, QStringLiteral("Tabelle%1").arg(s + 1)));
    // The offset field opens the record's data, 4 bytes behind the start of its header, so its
    // place must be noted before the record is appended.
    sheetOffsetAt.push_back(g.out.size() + 4);
    g.record(0x0085, b);
  }
  g.out.append(sharedStrings(strings, total));
  g.record(0x000A, {});

  QByteArray stream = g.out;
  for (int s = 0; s < sheets; ++s) {
    // `stream` begins with the globals, so the places noted there still hold; its size before the
    // append is where the sheet will start.
    qToLittleEndian<uint32_t>(uint32_t(stream.size()), stream.data() + sheetOffsetAt[size_t(s)]);
    stream.append(sheetStreams[size_t(s)]);
  }
  return stream;
}
