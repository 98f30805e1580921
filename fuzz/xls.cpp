// The .xls import: the compound document container and the BIFF8 workbook stream inside it.
// The input is tried both as a whole file and as a bare workbook stream, so the fuzzer reaches
// the cell records without having to build a container first.
#include "fuzz_input.h"
#include "monitor/compound_file.h"
#include "monitor/xls_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
  const QByteArray input = fuzz::bytes(data, size);
  QString error;
  if (const auto stream = CompoundFileStream(input, QStringLiteral("Workbook"))) {
    SheetBlock block;
    (void)ReadXlsBlock(*stream, 256, block, &error);
  }
  SheetBlock block;
  if (ReadXlsBlock(input, 11, block, &error)) {
    for (const QStringList &row : block.rows)
      if (row.size() > 11)
        __builtin_trap();
  }
  return 0;
}
