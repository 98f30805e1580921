#pragma once

#include "monitor/log_texts.h"

class QTableView;

// One row height for every row, the font's; set before the view gets a model of a million rows, as
// the header touches every row when it changes.
void SetLogRowHeight(QTableView *view);

// Shows a log's columns as the log describes them: hidden ones hidden, the others at their width.
void ShowLogColumns(QTableView *view, const LogColumn &(*column)(int), int columnCount);
