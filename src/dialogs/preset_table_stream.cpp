/*
 * Reads and writes the throw-preset table as a little-endian byte stream. ReadPresetTable() checks
 * the header, the column count and the value types in turn, then takes the rows one by one through
 * a Reader whose first failure makes the later reads fail too. WritePresetTable() produces the
 * same layout through a Writer that grows its buffer as needed. The order of cells in readRow(),
 * in the write loop and in ValueTypes has to stay the same, since nothing in a row names its
 * columns.
 */
#include "dialogs/preset_table_stream.h"

#include "app/windows_1252.h"

#include <QCoreApplication>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace {
const QByteArray Header = QByteArrayLiteral("DataController1");
const QByteArray AnsiMarker = QByteArrayLiteral("DXAFMT");
const QByteArray UnicodeMarker = QByteArrayLiteral("DXUFMT");
constexpr qsizetype MarkerSize = 6;
// A row without a marker, all cells empty: its flag and six empty flags.
constexpr qsizetype SmallestRow = 1 + PresetColumnCount;

// One name per column in column order; a file must match them exactly to be read.
const std::array<QByteArray, PresetColumnCount> ValueTypes{
    QByteArrayLiteral("TcxStringValueType"),  QByteArrayLiteral("TcxIntegerValueType"),
    QByteArrayLiteral("TcxIntegerValueType"), QByteArrayLiteral("TcxIntegerValueType"),
    QByteArrayLiteral("TcxStringValueType"),  QByteArrayLiteral("TcxBooleanValueType")};

// Reads from untrusted bytes: every read checks what is left, a failed read sticks, and no
// length taken from the file allocates more than the file holds.
class Reader {
public:
  explicit Reader(QByteArrayView bytes) : m_bytes(bytes) {}

  bool failed() const { return m_failed; }
  qsizetype left() const { return m_bytes.size() - m_at; }

  // On failure out is left untouched and the position does not move. Comparing count with left(),
  // rather than adding it to m_at, keeps a huge length from overflowing. The view points into the
  // input, which must outlive it.
  bool take(qsizetype count, QByteArrayView &out) {
    if (m_failed || count < 0 || count > left()) {
      m_failed = true;
      return false;
    }
    out = m_bytes.sliced(m_at, count);
    m_at += count;
    return true;
  }
  uint8_t byte() {
    QByteArrayView b;
    return take(1, b) ? static_cast<uint8_t>(b[0]) : 0;
  }
  int32_t int32() {
    QByteArrayView b;
    return take(4, b) ? qFromLittleEndian<int32_t>(b.data()) : 0;
  }
  // A negative length is refused by take(). If the length itself cannot be read, int32() gives 0,
  // but the failure sticks and the result is an empty view.
  QByteArrayView bytes() {
    const int32_t length = int32();
    QByteArrayView b;
    take(length, b);
    return b;
  }
  QString ansiText() { return DecodeWindows1252(bytes()); }
  // The sets column holds one of four texts: a text read before is shared instead of every row
  // allocating its own copy.
  QString sharedAnsiText() {
    // The raw bytes are the key, so a hit skips the decoding as well. The keys are views into the
    // input and stay valid as long as it does.
    const QByteArrayView raw = bytes();
    for (int i = 0; i < m_recentCount; ++i)
      if (m_recent[i].first == raw)
        return m_recent[i].second;
    QString text = DecodeWindows1252(raw);
    // The eight entries form a ring in which the oldest is overwritten. The count follows the next
    // position, 1 to 7, and becomes 8 when that wraps to 0, after which max() holds it there.
    m_recent[m_recentNext] = {raw, text};
    m_recentNext = (m_recentNext + 1) % int(m_recent.size());
    m_recentCount = std::max(m_recentCount, m_recentNext == 0 ? int(m_recent.size()) : m_recentNext);
    return text;
  }
  QString unicodeText() {
    const int32_t count = int32();
    QByteArrayView b;
    // Widened to 64 bits before doubling, since a count above 1073741823 would overflow an
    // int32_t. The check comes before the QString is allocated, so a false count costs no memory.
    if (count < 0 || qint64(count) * 2 > left()) {
      m_failed = true;
      return {};
    }
    take(qsizetype(count) * 2, b);
    QString text(count, Qt::Uninitialized);
    for (int32_t i = 0; i < count; ++i)
      text[i] = QChar(qFromLittleEndian<uint16_t>(b.data() + 2 * i));
    return text;
  }
  bool peekIs(const QByteArray &marker) const {
    return left() >= marker.size() && m_bytes.sliced(m_at, marker.size()) == marker;
  }
  // Does no check of its own: call it only after peekIs() has found that many bytes.
  void skip(qsizetype count) { m_at += count; }
  void fail() { m_failed = true; }

private:
  QByteArrayView m_bytes;
  qsizetype m_at = 0;
  bool m_failed = false;
  std::array<std::pair<QByteArrayView, QString>, 8> m_recent;
  int m_recentCount = 0;
  int m_recentNext = 0;
};

// Writes into a buffer that grows ahead of the writing, so that each value is a store rather
// than a checked append: saving thousands of rows is mostly this loop.
class Writer {
public:
  explicit Writer(qsizetype expected) : m_out(expected, Qt::Uninitialized), m_data(m_out.data()) {}

  // Cuts off the unwritten, uninitialized tail and gives the buffer away; the Writer is not to be
  // used afterwards.
  QByteArray take() {
    m_out.truncate(m_at);
    return std::move(m_out);
  }
  void byte(char b) {
    room(1);
    m_data[m_at++] = b;
  }
  void int32(int32_t value) {
    room(4);
    qToLittleEndian(value, m_data + m_at);
    m_at += 4;
  }
  void raw(QByteArrayView bytes) {
    room(bytes.size());
    std::memcpy(m_data + m_at, bytes.data(), size_t(bytes.size()));
    m_at += bytes.size();
  }
  void bytes(QByteArrayView bytes) {
    int32(int32_t(bytes.size()));
    raw(bytes);
  }
  // Writes 1 for an empty cell and 0 for a filled one, and returns whether a value must follow.
  template <typename T> bool emptyFlag(const std::optional<T> &cell) {
    byte(cell ? '\0' : '\1');
    return cell.has_value();
  }
  void text(const std::optional<QString> &cell) {
    if (!emptyFlag(cell))
      return;
    int32(int32_t(cell->size())); // one byte per character in this code page
    // Reserved in one go because the encoder writes straight into the buffer; the pointer it
    // returns marks the new end.
    room(cell->size());
    m_at = EncodeWindows1252(*cell, m_data + m_at) - m_data;
  }
  void integer(const std::optional<int> &cell) {
    if (emptyFlag(cell))
      int32(*cell);
  }

private:
  void room(qsizetype count) {
    if (m_out.size() - m_at >= count)
      return;
    // Doubling keeps the number of reallocations low, and the second operand covers a single large
    // value: at 250 of 256 bytes, 10 more give 512, but 1000 more give 1250. Resizing may move the
    // buffer, so m_data has to be fetched again.
    m_out.resize(std::max(m_out.size() * 2, m_at + count));
    m_data = m_out.data();
  }

  QByteArray m_out;
  char *m_data;
  qsizetype m_at = 0;
};

bool readRow(Reader &in, PresetRow &row) {
  bool unicode = false;
  // A row without a marker begins with its flag byte 0, which cannot be mistaken for the "D" of a
  // marker.
  if (in.peekIs(AnsiMarker)) {
    in.skip(MarkerSize);
  } else if (in.peekIs(UnicodeMarker)) {
    in.skip(MarkerSize);
    unicode = true;
  }
  if (in.byte() != 0) // the row flag: only present rows are stored
    return false;

  // Each cell: its empty flag, then the value unless the cell is empty.
  auto present = [&in]() -> std::optional<bool> {
    // A flag other than 0 or 1 means the reading is out of step with the layout, so the row is
    // refused.
    const uint8_t flag = in.byte();
    if (in.failed() || flag > 1)
      return std::nullopt;
    return flag == 0;
  };
  auto text = [&](std::optional<QString> &cell, bool shared) {
    const std::optional<bool> has = present();
    if (!has)
      return false;
    // The marker decides for both text cells of the row; sharing applies to Windows-1252 texts
    // alone.
    if (*has)
      cell = unicode ? in.unicodeText() : (shared ? in.sharedAnsiText() : in.ansiText());
    return !in.failed();
  };
  auto integer = [&](std::optional<int> &cell) {
    const std::optional<bool> has = present();
    if (!has)
      return false;
    if (*has)
      cell = in.int32();
    return !in.failed();
  };
  auto boolean = [&](std::optional<bool> &cell) {
    const std::optional<bool> has = present();
    if (!has)
      return false;
    if (*has)
      cell = in.byte() != 0;
    return !in.failed();
  };
  // && stops at the first cell that fails and fixes the order of reading, which is the column
  // order.
  return text(row.Bezeichnung, false) && integer(row.Volle) && integer(row.Abraeumen) &&
         integer(row.Wurfzeit) && text(row.Saetze, true) && boolean(row.Punktespiel);
}
} // namespace

PresetStreamResult ReadPresetTable(QByteArrayView bytes) {
  using Status = PresetStreamResult::Status;
  PresetStreamResult result;
  Reader in(bytes);
  const QByteArrayView header = in.bytes();
  if (in.failed() || header != Header) {
    result.status = Status::InvalidFormat;
    return result;
  }
  if (in.int32() != PresetColumnCount || in.failed()) {
    result.status = Status::InvalidFormat;
    return result;
  }
  for (const QByteArray &type : ValueTypes) {
    if (in.bytes() != type || in.failed()) {
      result.status = Status::InvalidFormat;
      return result;
    }
  }
  const int32_t count = in.int32();
  // A row takes at least 7 bytes, so 100 rows need 700 bytes left. This bounds the reserve() below
  // by the size of the file.
  if (in.failed() || count < 0 || qint64(count) * SmallestRow > in.left()) {
    result.status = Status::Damaged;
    return result;
  }
  result.rows.reserve(count);
  for (int32_t i = 0; i < count; ++i) {
    PresetRow row;
    if (!readRow(in, row)) {
      // Rows already read are dropped, so a damaged file yields no partial table.
      result.rows.clear();
      result.status = Status::Damaged;
      return result;
    }
    result.rows.append(std::move(row));
  }
  return result;
}

QByteArray WritePresetTable(const QList<PresetRow> &rows) {
  // An estimate that spares most reallocations: the part before the rows takes 163 bytes, and a
  // row with all cells filled takes 34 plus its texts. Longer texts just make the buffer grow.
  Writer out(256 + rows.size() * 48);
  out.bytes(Header);
  out.int32(PresetColumnCount);
  for (const QByteArray &type : ValueTypes)
    out.bytes(type);
  out.int32(int32_t(rows.size()));
  for (const PresetRow &row : rows) {
    out.raw(AnsiMarker);
    out.byte('\0');
    out.text(row.Bezeichnung);
    out.integer(row.Volle);
    out.integer(row.Abraeumen);
    out.integer(row.Wurfzeit);
    out.text(row.Saetze);
    if (out.emptyFlag(row.Punktespiel))
      out.byte(*row.Punktespiel ? '\1' : '\0');
  }
  return out.take();
}

QString PresetStreamMessage(PresetStreamResult::Status status) {
  switch (status) {
  case PresetStreamResult::Status::Ok:
    return {};
  case PresetStreamResult::Status::InvalidFormat:
    return QCoreApplication::translate("PresetTableStream", "Invalid stream format");
  case PresetStreamResult::Status::Damaged:
    break;
  }
  return QCoreApplication::translate("PresetTableStream", "Die Datei ist unvollständig oder beschädigt.");
}
