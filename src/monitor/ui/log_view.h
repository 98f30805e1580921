#pragma once

#include "monitor/log_texts.h"

class QTableView;

// Shows a log's columns as the log describes them: hidden ones hidden, the others at their width.
void ShowLogColumns(QTableView *view, const LogColumn &(*column)(int), int columnCount);
