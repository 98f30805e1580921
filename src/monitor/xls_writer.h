#pragma once

#include "monitor/spreadsheet.h"

#include <QByteArray>

// The rows a sheet of an Excel 97-2003 workbook holds (the caption row included).
inline constexpr int XlsSheetRows = 65536;

// `table` as the workbook stream of an Excel 97-2003 workbook (BIFF8): on each sheet the captions
// in bold, then up to 65,535 rows, the last cell active; "Tabelle1", "Tabelle2" ... Wrap it with
// CompoundFileWithStream.
QByteArray XlsWorkbookStream(const SheetTable &table);
