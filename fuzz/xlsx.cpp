// The .xlsx import: zip container, workbook, shared strings and the active sheet's cells.
#include "app/back_end_module.h"
#include "fuzz_input.h"
#include "monitor/spreadsheet.h"
#include "monitor/xlsx_back_end.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
  // Without the module every input would stop at "cannot open": a run that fuzzes nothing.
  static const bool moduleFound = [] {
    QString reason;
    if (BackEndModules::entryPoint(QString::fromLatin1(XlsxModuleFile), XlsxModuleEntry, &reason))
      return true;
    std::fprintf(stderr, "fuzz_xlsx: %s\n", qPrintable(reason));
    std::abort();
  }();
  (void)moduleFound;
  const QString path = fuzz::writeScratchFile(QStringLiteral("import.xlsx"), fuzz::bytes(data, size));
  std::vector<QStringList> rows;
  QString error;
  if (ImportSpreadsheetBlock(path, rows, &error, 11)) {
    for (const QStringList &row : rows)
      if (row.size() > 11)
        __builtin_trap();
  }
  return 0;
}
