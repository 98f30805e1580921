#include "monitor/spreadsheet.h"

#include "app/atomic_file.h"
#include "monitor/compound_file.h"
#include "monitor/file_error_text.h"
#include "monitor/xls_reader.h"
#include "monitor/xls_writer.h"
#include "monitor/xlsx_reader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <xlsxwriter.h>

namespace {
bool isXlsx(const QString &path) { return path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive); }

bool writeXlsx(const QString &path, const SheetTable &table, QString *error) {
  // libxlsxwriter writes the file itself: a temporary name beside it, put in place when
  // complete, keeps an old file until the new one is whole.
  const QString temporary = path + QStringLiteral(".tmp~");
  const QByteArray temporaryName = QFile::encodeName(temporary);
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE; // rows go to disk as they are written
  lxw_workbook *workbook = workbook_new_opt(temporaryName.constData(), &options);
  if (!workbook) {
    if (error)
      *error = QStringLiteral("Die Datei %1 kann nicht angelegt werden.").arg(QDir::toNativeSeparators(path));
    return false;
  }
  lxw_format *bold = workbook_add_format(workbook);
  format_set_bold(bold);
  constexpr int RowsPerSheet = 1048576;
  const int dataRows = RowsPerSheet - 1;
  const int sheets = qMax(1, (table.rows + dataRows - 1) / dataRows);
  const int columns = int(qMin<qsizetype>(table.captions.size(), 16384));
  for (int s = 0; s < sheets; ++s) {
    const QByteArray name = QStringLiteral("Tabelle%1").arg(s + 1).toUtf8();
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, name.constData());
    for (int c = 0; c < columns; ++c)
      worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), c == columns - 1 ? 40 : 16, nullptr);
    for (int c = 0; c < columns; ++c)
      worksheet_write_string(sheet, 0, lxw_col_t(c), table.captions[c].toUtf8().constData(), bold);
    const int first = s * dataRows;
    const int count = qMin(dataRows, table.rows - first);
    // The last cell active, as in the .xls export: the import reads up to it.
    worksheet_set_selection(sheet, lxw_row_t(count), lxw_col_t(qMax(0, columns - 1)), lxw_row_t(count),
                            lxw_col_t(qMax(0, columns - 1)));
    for (int i = 0; i < count; ++i)
      for (int c = 0; c < columns; ++c) {
        const QString text = table.cell(first + i, c);
        if (!text.isEmpty())
          worksheet_write_string(sheet, lxw_row_t(i + 1), lxw_col_t(c), text.toUtf8().constData(), nullptr);
      }
  }
  if (workbook_close(workbook) != LXW_NO_ERROR) {
    QFile::remove(temporary);
    if (error)
      *error =
          QStringLiteral("Die Datei %1 konnte nicht geschrieben werden.").arg(QDir::toNativeSeparators(path));
    return false;
  }
  return AtomicFile::replaceWith(temporary, path, error);
}
} // namespace

SheetTable ModelTable(const QAbstractItemModel &model, const QList<int> &columns) {
  SheetTable table;
  for (int c : columns)
    table.captions.append(model.headerData(c, Qt::Horizontal).toString());
  table.rows = model.rowCount();
  table.cell = [&model, columns](int row, int column) {
    return model.data(model.index(row, columns[column])).toString();
  };
  return table;
}

QString SpreadsheetFilter() {
  return QStringLiteral("Exceltabellen (*.xls)|*.xls|Excel-Arbeitsmappen (*.xlsx)|*.xlsx");
}

bool ExportSpreadsheet(const QString &path, const SheetTable &table, QString *error) {
  if (isXlsx(path))
    return writeXlsx(path, table, error);
  const QByteArray bytes = CompoundFileWithStream(QStringLiteral("Workbook"), XlsWorkbookStream(table));
  return SaveFileAtomically(path, bytes, error);
}

bool ImportSpreadsheetBlock(const QString &path, std::vector<QStringList> &rows, QString *error,
                            int maxColumns) {
  SheetBlock block;
  if (isXlsx(path)) {
    if (!QFileInfo::exists(path)) {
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
        *error = QStringLiteral("Die Datei ist keine lesbare Excel-Arbeitsmappe.");
      return false;
    }
    if (!ReadXlsBlock(*stream, maxColumns, block, error))
      return false;
  }
  rows = std::move(block.rows);
  return true;
}
