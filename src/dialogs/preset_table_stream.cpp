#include "dialogs/preset_table_stream.h"

#include "app/windows_1252.h"

#include <QtEndian>
#include <algorithm>
#include <array>
#include <utility>

namespace {
const QByteArray Header = QByteArrayLiteral("DataController1");
const QByteArray AnsiMarker = QByteArrayLiteral("DXAFMT");
const QByteArray UnicodeMarker = QByteArrayLiteral("DXUFMT");
constexpr qsizetype MarkerSize = 6;
// A row without a marker, all cells empty: its flag and six empty flags.
constexpr qsizetype SmallestRow = 1 + PresetColumnCount;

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
  QByteArrayView bytes() {
    const int32_t length = int32();
    QByteArrayView b;
    take(length, b);
    return b;
  }
  // The sets column holds one of four texts and names repeat: a text read shortly before is
  // shared instead of every row allocating its own copy.
  QString ansiText() {
    const QByteArrayView raw = bytes();
    for (int i = 0; i < m_recentCount; ++i)
      if (m_recent[i].first == raw)
        return m_recent[i].second;
    QString text = DecodeWindows1252(raw);
    m_recent[m_recentNext] = {raw, text};
    m_recentNext = (m_recentNext + 1) % int(m_recent.size());
    m_recentCount = std::max(m_recentCount, m_recentNext == 0 ? int(m_recent.size()) : m_recentNext);
    return text;
  }
  QString unicodeText() {
    const int32_t count = int32();
    QByteArrayView b;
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

void putInt32(QByteArray &out, int32_t value) {
  char b[4];
  qToLittleEndian(value, b);
  out.append(b, 4);
}

void putBytes(QByteArray &out, const QByteArray &bytes) {
  putInt32(out, int32_t(bytes.size()));
  out.append(bytes);
}

template <typename T> bool putEmptyFlag(QByteArray &out, const std::optional<T> &cell) {
  out.append(cell ? '\0' : '\1');
  return cell.has_value();
}

void putText(QByteArray &out, const std::optional<QString> &cell) {
  if (!putEmptyFlag(out, cell))
    return;
  // Most texts are digits and the four sets texts: written straight into the stream.
  const QString &text = *cell;
  bool latin = true;
  for (const QChar c : text)
    latin = latin && c.unicode() < 0x80;
  if (!latin) {
    putBytes(out, EncodeWindows1252(text));
    return;
  }
  putInt32(out, int32_t(text.size()));
  for (const QChar c : text)
    out.append(char(c.unicode()));
}

void putInteger(QByteArray &out, const std::optional<int> &cell) {
  if (putEmptyFlag(out, cell))
    putInt32(out, *cell);
}

bool readRow(Reader &in, PresetRow &row) {
  bool unicode = false;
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
    const uint8_t flag = in.byte();
    if (in.failed() || flag > 1)
      return std::nullopt;
    return flag == 0;
  };
  auto text = [&](std::optional<QString> &cell) {
    const std::optional<bool> has = present();
    if (!has)
      return false;
    if (*has)
      cell = unicode ? in.unicodeText() : in.ansiText();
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
  return text(row.Bezeichnung) && integer(row.Volle) && integer(row.Abraeumen) && integer(row.Wurfzeit) &&
         text(row.Saetze) && boolean(row.Punktespiel);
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
  if (in.failed() || count < 0 || qint64(count) * SmallestRow > in.left()) {
    result.status = Status::Damaged;
    return result;
  }
  result.rows.reserve(count);
  for (int32_t i = 0; i < count; ++i) {
    PresetRow row;
    if (!readRow(in, row)) {
      result.rows.clear();
      result.status = Status::Damaged;
      return result;
    }
    result.rows.append(std::move(row));
  }
  return result;
}

QByteArray WritePresetTable(const QList<PresetRow> &rows) {
  QByteArray out;
  out.reserve(200 + rows.size() * 48);
  putBytes(out, Header);
  putInt32(out, PresetColumnCount);
  for (const QByteArray &type : ValueTypes)
    putBytes(out, type);
  putInt32(out, int32_t(rows.size()));
  for (const PresetRow &row : rows) {
    out.append(AnsiMarker);
    out.append('\0');
    putText(out, row.Bezeichnung);
    putInteger(out, row.Volle);
    putInteger(out, row.Abraeumen);
    putInteger(out, row.Wurfzeit);
    putText(out, row.Saetze);
    if (putEmptyFlag(out, row.Punktespiel))
      out.append(*row.Punktespiel ? '\1' : '\0');
  }
  return out;
}

QString PresetStreamMessage(PresetStreamResult::Status status) {
  switch (status) {
  case PresetStreamResult::Status::Ok:
    return {};
  case PresetStreamResult::Status::InvalidFormat:
    return QStringLiteral("Invalid stream format");
  case PresetStreamResult::Status::Damaged:
    break;
  }
  return QStringLiteral("Die Datei ist unvollständig oder beschädigt.");
}
