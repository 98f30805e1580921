#include "monitor/send_log.h"

namespace {
const LogColumn Columns[SendLog::ColumnCount] = {
    {"Zeit", true, 57}, {"Byte", false, 0},
    {"Code", true, 90}, {"", false, 0},
    {"", false, 0},     {"", false, 0},
    {"", false, 0},     {"", false, 0},
    {"", false, 0},     {"", false, 0},
    {"", false, 0},     {"", false, 0},
    {"Bahn", false, 0}, {"Bezeichnung", true, 195},
};
} // namespace

const LogColumn &SendLog::column(int column) { return Columns[qBound(0, column, ColumnCount - 1)]; }

SendLog::SendLog(QObject *parent) : QAbstractTableModel(parent) {}

int SendLog::rowCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int SendLog::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant SendLog::data(const QModelIndex &index, int role) const {
  if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
    return QVariant();
  return cell(index.row(), index.column());
}

QVariant SendLog::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount)
    return QVariant();
  return QString::fromUtf8(Columns[section].caption);
}

void SendLog::append(const BusMessage &message, int lane, const QString &name, QTime sentAt) {
  Row row;
  row.time = static_cast<uint32_t>(qMax(0, sentAt.msecsSinceStartOfDay()));
  row.id = message.Id;
  row.length = qMin<uint8_t>(message.Length, 8);
  row.lane = static_cast<uint8_t>(lane >= 1 && lane <= 16 ? lane : 0);
  row.data = message.Data;
  row.name = name.isNull() ? QStringLiteral("") : name;
  const int at = rowCount();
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
    if (column >= ColSendenCode1 && column < ColSendenCode1 + 8)
      return QString::number(r.data[static_cast<size_t>(column - ColSendenCode1)]);
    return QVariant();
  }
}

QString SendLog::cellText(int row, int column) const { return cell(row, column).toString(); }

bool SendLog::removeRows(int row, int count, const QModelIndex &parent) {
  if (parent.isValid() || row < 0 || count <= 0 || row + count > rowCount())
    return false;
  beginRemoveRows(QModelIndex(), row, row + count - 1);
  m_rows.erase(m_rows.begin() + row, m_rows.begin() + row + count);
  endRemoveRows();
  return true;
}

void SendLog::removeRowList(const QList<int> &rows) {
  for (const auto &[first, last] : DescendingRowRanges(rows, rowCount()))
    removeRows(first, last - first + 1);
}

void SendLog::clear() {
  beginResetModel();
  m_rows.clear();
  endResetModel();
}
