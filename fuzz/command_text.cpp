// Befehle.dat and the ".csv"/".txt" imports of the command library.
#include "fuzz_input.h"
#include "monitor/command_file.h"
#include "monitor/command_library.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
  const QByteArray input = fuzz::bytes(data, size);
  const std::vector<CommandEntry> entries = ParseCommandText(input);

  CommandLibrary library;
  library.setEntries(entries);
  for (int code : {0x00, 0x12, 0xC9, 0xFF})
    (void)library.findByCode(static_cast<uint8_t>(code));
  (void)library.names();

  // A library written out reads back as the same rows.
  const QByteArray written = CommandText(library.entries());
  if (CommandText(ParseCommandText(written)) != written)
    __builtin_trap();

  const QString path = fuzz::writeScratchFile(QStringLiteral("import.csv"), input);
  QString error;
  (void)ImportCommandText(path, library, &error);
  return 0;
}
