/*
 * Rows are kept as compact values in a vector, and cell() builds the text of a cell when it is
 * asked for. append() normalises its input first, so cell() can rely on a length of at most 8 and
 * a lane of 0..16.
 */
#include "monitor/send_log.h"

namespace {
constexpr auto Columns = LogColumns(90, 195);
static_assert(Columns.size() == SendLog::ColumnCount);
} // namespace

const LogColumn &SendLog::column(int column) { return Columns[qBound(0, column, ColumnCount - 1)]; }

SendLog::SendLog(QObject *parent) : LogTable(Columns, parent) {}

void SendLog::append(const BusMessage &message, int lane, const QString &name, QTime sentAt) {
  Row row;
  row.time = static_cast<uint32_t>(qMax(0, sentAt.msecsSinceStartOfDay()));
  row.id = message.Id;
  // cell() runs up to this length over an array of eight bytes, so a larger value would read past
  // its end.
  row.length = qMin<uint8_t>(message.Length, 8);
  // A lane outside 1..16, such as 17, is stored as 0, which cell() shows as an empty cell.
  row.lane = static_cast<uint8_t>(lane >= 1 && lane <= 16 ? lane : 0);
  row.data = message.Data;
  row.name = name.isNull() ? QStringLiteral("") : name;
  const int at = rowCount();
  // The model has to announce the new row before the vector grows, or attached views lose step
  // with it.
  beginInsertRows(QModelIndex(), at, at);
  m_rows.push_back(std::move(row));
  endInsertRows();
}

QVariant SendLog::cell(int row, int column) const {
  if (row < 0 || row >= rowCount())
    return QVariant();
  const Row &r = m_rows[static_cast<size_t>(row)];
  switch (column) {
  case ColSendenZeit:
    return LongTimeText(QTime::fromMSecsSinceStartOfDay(static_cast<int>(r.time)));
  case ColSendenByte:
    return int(r.length);
  case ColSendenCode: {
    // Byte 0 is shown also for a message of length 0.
    QString code = IdentifierText(r.id) + QStringLiteral("  ") + ByteText(r.data[0], true);
    for (int k = 1; k < r.length; ++k)
      code += QChar(u' ') + ByteText(r.data[static_cast<size_t>(k)]);
    return code;
  }
  case ColSendenAdresse:
    return QString::number(r.id);
  case ColSendenBahn:
    return r.lane ? QVariant(int(r.lane)) : QVariant();
  case ColSendenBez:
    return r.name;
  default:
    // Column 6 gives data[2] in decimal. All eight bytes are shown, whatever the length.
    if (column >= ColSendenCode1 && column < ColSendenCode1 + 8)
      return QString::number(r.data[static_cast<size_t>(column - ColSendenCode1)]);
    return QVariant();
  }
}

void SendLog::eraseRows(int first, int count) {
  m_rows.erase(m_rows.begin() + first, m_rows.begin() + first + count);
}
