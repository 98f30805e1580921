/*
 * Reads single members out of zip archives with libzip and writes a table to an .xlsx workbook
 * with libxlsxwriter, both offered through one back-end object that the exported C function
 * creates. openZip passes the open archive to a LibzipMembers, which owns it until destroyed.
 * Writing runs sheet by sheet and row by row from the top, and a table too long for one sheet
 * continues on the next under repeated captions.
 */
#include "monitor/xlsx_back_end.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <xlsxwriter.h>
#include <zip.h>

namespace {

class LibzipMembers : public ZipMembers {
public:
  explicit LibzipMembers(zip_t *archive) : m_archive(archive) {}
  // Closes the archive without writing anything back; it was opened for reading.
  ~LibzipMembers() override { zip_discard(m_archive); }
  std::optional<QByteArray> member(const QString &name, qint64 limit) override;

private:
  zip_t *m_archive;
};

// The size is checked against `limit` before memory is allocated, and a negative limit counts as
// 0. The result is the complete member or nothing.
std::optional<QByteArray> LibzipMembers::member(const QString &name, qint64 limit) {
  zip_stat_t stat;
  const QByteArray utf8 = name.toUtf8();
  // libzip marks in `valid` which fields it filled in, so `size` may be used only after testing
  // its flag.
  if (zip_stat(m_archive, utf8.constData(), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE) ||
      stat.size > zip_uint64_t(qMax<qint64>(0, limit)))
    return std::nullopt;
  zip_file_t *file = zip_fopen(m_archive, utf8.constData(), 0);
  if (!file)
    return std::nullopt;
  QByteArray data(qsizetype(stat.size), Qt::Uninitialized);
  const zip_int64_t read = zip_fread(file, data.data(), stat.size);
  zip_fclose(file);
  // The buffer starts uninitialised, so a short read must not be returned. An error gives -1,
  // which fails this comparison too.
  if (read != zip_int64_t(stat.size))
    return std::nullopt;
  return data;
}

bool writeXlsx(const QString &path, const SheetTable &table, QString *error) {
  // Written to `path` as given (the caller passes a temporary name and puts it in place).
  const QString temporary = path;
  const QByteArray temporaryName = QFile::encodeName(temporary);
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE; // rows go to disk as they are written
  lxw_workbook *workbook = workbook_new_opt(temporaryName.constData(), &options);
  if (!workbook) {
    if (error)
      *error = QCoreApplication::translate("XlsxBackEnd", "Die Datei %1 kann nicht angelegt werden.")
                   .arg(QDir::toNativeSeparators(path));
    return false;
  }
  lxw_format *bold = workbook_add_format(workbook);
  format_set_bold(bold);
  // The format's row limit. One row holds the captions, leaving 1048575 for data: 1048576 data
  // rows give (1048576 + 1048574) / 1048575 = 2 sheets. An empty table still gets one sheet with
  // its captions.
  constexpr int RowsPerSheet = 1048576;
  const int dataRows = RowsPerSheet - 1;
  const int sheets = qMax(1, (table.rows + dataRows - 1) / dataRows);
  // The format allows 16384 columns; captions beyond that are left out with their cells.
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
    // Rows must be written in ascending order, because constant-memory mode can't return to a row
    // once a later one has begun.
    for (int i = 0; i < count; ++i)
      for (int c = 0; c < columns; ++c) {
        const QString text = table.cell(first + i, c);
        if (!text.isEmpty())
          worksheet_write_string(sheet, lxw_row_t(i + 1), lxw_col_t(c), text.toUtf8().constData(), nullptr);
      }
  }
  // Closing writes the file and frees the workbook with its sheets and formats, even on failure,
  // so none of them may be used afterwards.
  const lxw_error result = workbook_close(workbook);
  if (result != LXW_NO_ERROR) {
    QFile::remove(temporary);
    if (error)
      *error = QCoreApplication::translate("XlsxBackEnd", "Die Datei %1 konnte nicht geschrieben werden.")
                   .arg(QDir::toNativeSeparators(path));
    return false;
  }
  return true;
}

class LibraryXlsxBackEnd : public XlsxBackEnd {
public:
  std::unique_ptr<ZipMembers> openZip(const QString &path) override {
    int zipError = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &zipError);
    return archive ? std::make_unique<LibzipMembers>(archive) : nullptr;
  }
  bool writeWorkbook(const QString &path, const SheetTable &table, QString *error) override {
    return writeXlsx(path, table, error);
  }
};

} // namespace

extern "C" XlsxBackEnd *tavrin_xlsx_back_end_1() { return new LibraryXlsxBackEnd; }
