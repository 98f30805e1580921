/*
 * Applies a log's column descriptions to a table view and gives its rows one height taken from the
 * font.
 */
#include "monitor/ui/log_view.h"

#include <QHeaderView>
#include <QTableView>

// The view needs its model first: without one the header has no sections to hide or size.
void ShowLogColumns(QTableView *view, const LogColumn &(*column)(int), int columnCount) {
  for (int c = 0; c < columnCount; ++c) {
    const LogColumn &described = column(c);
    view->setColumnHidden(c, !described.shown);
    if (described.shown && described.width > 0)
      view->setColumnWidth(c, described.width);
  }
  view->horizontalHeader()->setStretchLastSection(true);
  SetLogRowHeight(view);
}

void SetLogRowHeight(QTableView *view) {
  const int height = view->fontMetrics().height() + 4;
  if (view->verticalHeader()->defaultSectionSize() != height)
    view->verticalHeader()->setDefaultSectionSize(height);
}
