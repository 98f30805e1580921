#pragma once

#include <QAbstractItemModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// A table as the spreadsheet export sees it: captions and cell texts asked for row by row, so
// that a log of a million rows is never copied.
struct SheetTable {
  QStringList captions;
  int rows = 0;
  std::function<QString(int row, int column)> cell;
};

// The header role a model answers with the caption a file gets: the German one, where the shown
// caption is translated. ModelTable falls back to the shown caption for models without it.
inline constexpr int SheetCaptionRole = Qt::UserRole + 0x5C;

// The `columns` of `model` with their captions (SheetCaptionRole) and all rows in the model's
// order (a sorting proxy gives the display order).
SheetTable ModelTable(const QAbstractItemModel &model, const QList<int> &columns);

// The save dialog's filter of every export; the extension of the chosen name decides the format.
QString SpreadsheetFilter();

// Writes `table` as a workbook: ".xlsx" (any case) as an Office Open XML workbook, any other name
// as an Excel 97-2003 workbook (.xls). A caption row, then the rows; rows beyond what one sheet
// holds continue on further sheets. False with a reason for the user in `error`; an existing file is
// replaced only by a complete new one.
bool ExportSpreadsheet(const QString &path, const SheetTable &table, QString *error);

// Reads the block from A1 to the cell that was active when the workbook was saved, on its active
// sheet, from an .xls or .xlsx workbook; every cell as text, an empty cell as empty text. Columns
// beyond `maxColumns` are left out.
bool ImportSpreadsheetBlock(const QString &path, std::vector<QStringList> &rows, QString *error,
                            int maxColumns = 256);
