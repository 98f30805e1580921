#pragma once

#include "monitor/xls_reader.h"

#include <QString>

// Reads the active sheet of an Office Open XML workbook (.xlsx): the cells from A1 to the cell that
// was active when it was saved. False with a reason for the user in `error`.
bool ReadXlsxBlock(const QString &path, int maxColumns, SheetBlock &block, QString *error);
