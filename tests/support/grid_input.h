#pragma once

// Real mouse input on a list dialog's table, as a person gives it: through the event loop, on
// the rows as the table shows them.
#include <QAbstractItemView>
#include <QHeaderView>
#include <QTableView>
#include <QTest>

namespace grid_input {
inline QPoint rowPoint(QTableView *grid, int shownRow) {
  return grid->visualRect(grid->model()->index(shownRow, 0)).center();
}
inline void clickRow(QTableView *grid, int shownRow, Qt::KeyboardModifiers keys = {}) {
  grid->scrollTo(grid->model()->index(shownRow, 0));
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, keys, rowPoint(grid, shownRow));
}
inline void doubleClickRow(QTableView *grid, int shownRow) {
  grid->scrollTo(grid->model()->index(shownRow, 0));
  // As the window system delivers it: a click, then the second press as a double click.
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rowPoint(grid, shownRow));
  QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, rowPoint(grid, shownRow));
}
// A click below the last row: on the table, on no entry.
inline void clickEmptyArea(QTableView *grid) {
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                    QPoint(grid->viewport()->width() / 2, grid->viewport()->height() - 3));
}
inline void clickHeader(QTableView *grid, int column) {
  QHeaderView *header = grid->horizontalHeader();
  const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
  QTest::mousePress(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
  QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
}
// The shown texts of column 0, top to bottom.
inline QStringList shownColumn(QTableView *grid, int column = 0) {
  QStringList texts;
  for (int r = 0; r < grid->model()->rowCount(); ++r)
    texts << grid->model()->index(r, column).data().toString();
  return texts;
}
} // namespace grid_input
