/*
 * Loads the .xlsx back end from its module and, on failure, puts the loader's reason into a
 * message that names the attempted action.
 */
#include "monitor/xlsx_back_end.h"

#include "app/back_end_module.h"

#include <QCoreApplication>

std::unique_ptr<XlsxBackEnd> LoadXlsxBackEnd(const QString &what, QString *error) {
  QString reason;
  std::unique_ptr<XlsxBackEnd> backEnd =
      MakeFromModule<XlsxBackEnd>(QString::fromLatin1(XlsxModuleFile), XlsxModuleEntry, &reason);
  if (!backEnd && error)
    *error = QCoreApplication::translate("Spreadsheet", "%1 nicht möglich: %2.").arg(what, reason);
  return backEnd;
}
