#pragma once

#include "monitor/log_texts.h"

#include <QAbstractTableModel>
#include <QList>
#include <span>
#include <utility>
#include <vector>

// What the send log and the receive log have in common: fourteen columns described by a table,
// cells built when a view asks, rows removed singly, in ranges or as a scattered selection.
class LogTable : public QAbstractTableModel {
  Q_OBJECT
public:
  int rowCount(const QModelIndex &parent = QModelIndex()) const override;
  int columnCount(const QModelIndex &parent = QModelIndex()) const override;
  // Text columns give QString; "Byte" gives an int; "Bahn" an int or no value.
  QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
  // The captions in the program's language; SheetCaptionRole gives the German ones for exports.
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

  // The cell's value; no value for a cell without one or outside the log.
  virtual QVariant cell(int row, int column) const = 0;
  QString cellText(int row, int column) const { return cell(row, column).toString(); }

  // Removes the rows of a selection (any order; duplicates and rows outside the log ignored).
  void removeRowList(const QList<int> &rows);
  void clear();

protected:
  LogTable(std::span<const LogColumn> columns, QObject *parent);

  virtual int storedRows() const = 0;
  virtual void eraseRows(int first, int count) = 0;
  virtual void eraseAllRows() = 0;
  // Many scattered ranges (descending, as DescendingRowRanges gives them); by default one at a time.
  virtual void eraseRanges(const std::vector<std::pair<int, int>> &ranges);

private:
  std::span<const LogColumn> m_columns;
};
