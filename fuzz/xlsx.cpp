// The .xlsx import: zip container, workbook, shared strings and the active sheet's cells.
#include "fuzz_input.h"
#include "monitor/spreadsheet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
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
