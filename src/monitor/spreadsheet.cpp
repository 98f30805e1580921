/*
 * Carries tables from item models into Excel files and blocks of cells back, with the file
 * extension alone choosing between the two formats. Export pulls its cells through the callback of
 * a SheetTable; .xls is built whole in memory, .xlsx is written to a temporary file by a back end
 * loaded on demand. On import both readers fill the same SheetBlock, so the caller sees no
 * difference between the formats.
 */
#include "monitor/spreadsheet.h"

#include "app/atomic_file.h"
#include "monitor/compound_file.h"
#include "monitor/file_error_text.h"
#include "monitor/xls_reader.h"
#include "monitor/xls_writer.h"
#include "monitor/xlsx_back_end.h"
#include "monitor/xlsx_reader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
bool isXlsx(const QString &path) { return path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive); }

} // namespace

SheetTable ModelTable(const QAbstractItemModel &model, const QList<int> &columns) {
  SheetTable table;
  for (int c : columns) {
    const QVariant caption = model.headerData(c, Qt::Horizontal, SheetCaptionRole);
    table.captions.append((caption.isValid() ? caption : model.headerData(c, Qt::Horizontal)).toString());
  }
  table.rows = model.rowCount();
  // The callback refers to the model but copies `columns`, so the model must outlive the table.
  // The row count above is a snapshot: the model should not change while the table is in use. With
  // columns {0, 3}, sheet column 1 reads model column 3.
  table.cell = [&model, columns](int row, int column) {
    return model.data(model.index(row, columns[column])).toString();
  };
  return table;
}

QString SpreadsheetFilter() {
  return QCoreApplication::translate("Spreadsheet",
                                     "Exceltabellen (*.xls)|*.xls|Excel-Arbeitsmappen (*.xlsx)|*.xlsx");
}

bool ExportSpreadsheet(const QString &path, const SheetTable &table, QString *error) {
  if (isXlsx(path)) {
    const std::unique_ptr<XlsxBackEnd> xlsx = LoadXlsxBackEnd(
        QCoreApplication::translate("Spreadsheet", "Speichern als Excel-Arbeitsmappe (.xlsx)"), error);
    // The library writes the file itself: into a temporary name beside it, put in place when
    // complete, so an old file stays until the new one is whole.
    const QString temporary = path + QStringLiteral(".tmp~");
    // The chain stops at the first step that fails, so `path` is touched only after the workbook
    // was written completely.
    return xlsx && xlsx->writeWorkbook(temporary, table, error) &&
           AtomicFile::replaceWith(temporary, path, error);
  }
  const QByteArray bytes = CompoundFileWithStream(QStringLiteral("Workbook"), XlsWorkbookStream(table));
  return SaveFileAtomically(path, bytes, error);
}

bool ImportSpreadsheetBlock(const QString &path, std::vector<QStringList> &rows, QString *error,
                            int maxColumns) {
  SheetBlock block;
  if (isXlsx(path)) {
    if (!QFileInfo::exists(path)) {
      // Opening the missing file is meant to fail: it gives the QFile the error that FileErrorText
      // puts into words.
      QFile missing(path);
      missing.open(QIODevice::ReadOnly);
      if (error)
        *error = FileErrorText(missing);
      return false;
    }
    if (!ReadXlsxBlock(path, maxColumns, block, error))
      return false;
  } else {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
      if (error)
        *error = FileErrorText(file);
      return false;
    }
    const QByteArray bytes = file.readAll();
    const auto stream = CompoundFileStream(bytes, QStringLiteral("Workbook"));
    if (!stream) {
      if (error)
        *error =
            QCoreApplication::translate("Spreadsheet", "Die Datei ist keine lesbare Excel-Arbeitsmappe.");
      return false;
    }
    if (!ReadXlsBlock(*stream, maxColumns, block, error))
      return false;
  }
  // Reached only on success; after a failure the caller's rows are as they were.
  rows = std::move(block.rows);
  return true;
}
