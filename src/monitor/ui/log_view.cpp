#include "monitor/ui/log_view.h"

#include <QHeaderView>
#include <QTableView>

void ShowLogColumns(QTableView *view, const LogColumn &(*column)(int), int columnCount) {
  for (int c = 0; c < columnCount; ++c) {
    const LogColumn &described = column(c);
    view->setColumnHidden(c, !described.shown);
    if (described.shown && described.width > 0)
      view->setColumnWidth(c, described.width);
  }
  view->horizontalHeader()->setStretchLastSection(true);
  view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 4);
}
