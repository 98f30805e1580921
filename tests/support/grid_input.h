#pragma once

// Real mouse input on a list dialog's table, as a person gives it: through the event loop, on
// the rows as the table shows them.
#include <QAbstractItemView>
#include <QApplication>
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

namespace grid_input {
// A table of interleavings: one row "open, action, finish" for each combination (action "" for
// nothing in between), with the columns open, action, finish and the expected outcome that
// `expect(open, action, finish)` gives.
template <typename Expected, typename Expect>
void addInterleavings(const char *expectedColumn, const QStringList &opens, const QStringList &actions,
                      const QStringList &finishes, Expect expect) {
  QTest::addColumn<QString>("open");
  QTest::addColumn<QString>("action");
  QTest::addColumn<QString>("finish");
  QTest::addColumn<Expected>(expectedColumn);
  for (const QString &open : opens)
    for (const QString &action : actions)
      for (const QString &finish : finishes)
        QTest::addRow("%s, %s, %s", qPrintable(open), qPrintable(action.isEmpty() ? "-" : action),
                      qPrintable(finish))
            << open << action << finish << Expected(expect(open, action, finish));
}

// How a person ends an open editor: its "Ok" or "Abbrechen" button, Escape on the focused
// field, or a click on the table's empty area. Buttons are pressed only while the editor shows.
inline void finishEdit(const QString &finish, bool editorOpen, QWidget *ok, QWidget *cancel, QTableView *grid,
                       QWidget *window) {
  if (!window->isVisible())
    return;
  if (finish.endsWith("Ok") && editorOpen)
    QTest::mouseClick(ok, Qt::LeftButton);
  else if (finish.endsWith("Abbrechen") && editorOpen)
    QTest::mouseClick(cancel, Qt::LeftButton);
  else if (finish == "Escape")
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_Escape);
  else if (finish == "Klick daneben")
    clickEmptyArea(grid);
}
} // namespace grid_input
