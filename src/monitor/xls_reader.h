#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

// The cells of one sheet of a workbook, as the spreadsheet import needs them.
struct SheetBlock {
  int activeRow = 0; // the active cell when the workbook was saved, 0-based
  int activeColumn = 0;
  // The block from A1 to the active cell, at most `maxColumns` wide; empty cells as empty text.
  std::vector<QStringList> rows;
};

// Reads the active sheet of an Excel 97-2003 workbook stream (BIFF8). False with a reason for the user
// in `error` when the stream is no such workbook or is damaged.
bool ReadXlsBlock(const QByteArray &workbookStream, int maxColumns, SheetBlock &block, QString *error);

// The text a number cell gives: whole numbers without a decimal part, others with up to 15 digits.
QString SpreadsheetNumberText(double value);
