/*
 * Puts Qt's table model interface over a log whose storage belongs to the derived class. Reads go
 * from data() to cell(), while removals reach eraseRows(), eraseRanges() or eraseAllRows(). Those
 * hooks change the storage alone, so the methods here wrap them in the begin and end calls that
 * keep attached views in step.
 */
#include "monitor/log_table.h"

#include "monitor/spreadsheet.h"

#include <QCoreApplication>

LogTable::LogTable(std::span<const LogColumn> columns, QObject *parent)
    : QAbstractTableModel(parent), m_columns(columns) {}

int LogTable::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : storedRows(); }

int LogTable::columnCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant LogTable::data(const QModelIndex &index, int role) const {
  if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
    return QVariant();
  return cell(index.row(), index.column());
}

QVariant LogTable::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= static_cast<int>(m_columns.size()))
    return QVariant();
  const char *caption = m_columns[static_cast<size_t>(section)].caption;
  // Answered ahead of the DisplayRole test, so exports get the untranslated caption.
  if (role == SheetCaptionRole)
    return QString::fromUtf8(caption);
  if (role != Qt::DisplayRole)
    return QVariant();
  return *caption ? QCoreApplication::translate("LogTable", caption) : QString();
}

bool LogTable::removeRows(int row, int count, const QModelIndex &parent) {
  if (parent.isValid() || row < 0 || count <= 0 || row + count > rowCount())
    return false;
  beginRemoveRows(QModelIndex(), row, row + count - 1);
  eraseRows(row, count);
  endRemoveRows();
  return true;
}

// Working from the highest range down keeps the lower row numbers valid: rows 2, 3 and 7 go as
// 7..7, then 2..3. Up to 32 ranges are removed singly, which lets views keep selection and scroll
// position.
void LogTable::removeRowList(const QList<int> &rows) {
  const auto ranges = DescendingRowRanges(rows, rowCount());
  if (ranges.size() <= 32) {
    for (const auto &[first, last] : ranges)
      removeRows(first, last - first + 1);
    return;
  }
  // Many scattered rows: one reset instead of one view update per range.
  beginResetModel();
  eraseRanges(ranges);
  endResetModel();
}

void LogTable::eraseRanges(const std::vector<std::pair<int, int>> &ranges) {
  for (const auto &[first, last] : ranges)
    eraseRows(first, last - first + 1);
}

void LogTable::clear() {
  beginResetModel();
  eraseAllRows();
  endResetModel();
}
