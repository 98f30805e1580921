// Wurfvorwahl.dat, the throw-preset table in its binary stream layout.
#include "dialogs/preset_table_stream.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
  const PresetStreamResult read = ReadPresetTable(QByteArrayView(data, static_cast<qsizetype>(size)));
  (void)PresetStreamMessage(read.status);
  if (!read.ok())
    return 0;
  // A table that was read is written and read back unchanged.
  const QByteArray written = WritePresetTable(read.rows);
  const PresetStreamResult again = ReadPresetTable(written);
  if (!again.ok() || WritePresetTable(again.rows) != written)
    __builtin_trap();
  return 0;
}
