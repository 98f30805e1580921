#pragma once

#include <QHeaderView>
#include <QSortFilterProxyModel>

// A list dialog's sorting by column title: each press on a title goes none -> ascending ->
// descending -> none, another title starts ascending. Only the view's order changes; the header
// shows the state.
inline void PressSortHeader(int pressed, int &column, Qt::SortOrder &order, QSortFilterProxyModel &sorted,
                            QHeaderView &header) {
  if (pressed != column) {
    column = pressed;
    order = Qt::AscendingOrder;
  } else if (order == Qt::AscendingOrder) {
    order = Qt::DescendingOrder;
  } else {
    column = -1;
  }
  sorted.sort(column, order);
  header.setSortIndicatorShown(column >= 0);
  if (column >= 0)
    header.setSortIndicator(column, order);
}
