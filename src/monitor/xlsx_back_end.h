#pragma once

#include "monitor/spreadsheet.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

// The members of an open zip container.
class ZipMembers {
public:
  virtual ~ZipMembers() = default;
  // The member `name`; nothing when it is missing, damaged or larger than `limit` bytes.
  virtual std::optional<QByteArray> member(const QString &name, qint64 limit) = 0;
};

// What .xlsx workbooks need beyond Qt (libzip to read them, libxlsxwriter to write them), kept in
// the module libtavrin_xlsx.so and loaded at the first .xlsx file.
class XlsxBackEnd {
public:
  virtual ~XlsxBackEnd() = default;
  // The zip container at `path`; null when the file is none.
  virtual std::unique_ptr<ZipMembers> openZip(const QString &path) = 0;
  // Writes `table` as an Office Open XML workbook, as ExportSpreadsheet describes.
  virtual bool writeWorkbook(const QString &path, const SheetTable &table, QString *error) = 0;
};

inline constexpr char XlsxModuleFile[] = "libtavrin_xlsx.so";
inline constexpr char XlsxModuleEntry[] = "tavrin_xlsx_back_end_1";

// The module's back end; null with a message for the user in `error` ("<what> nicht möglich: ...").
std::unique_ptr<XlsxBackEnd> LoadXlsxBackEnd(const QString &what, QString *error);
