// The INI reader behind Tavrin.inf, Update.inf's neighbours and the registry store: any bytes
// in any of its encodings, then the lookups and an edit the program makes.
#include "app/ini_file.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
  IniFile ini;
  ini.parse(fuzz::bytes(data, size));
  (void)ini.value(QStringLiteral("Allgemein"), QStringLiteral("Sprache"));
  (void)ini.sectionValues(QStringLiteral("Versionen"));
  const QByteArray once = ini.serialize();
  ini.setValue(QStringLiteral("CanBus"), QStringLiteral("Device"), QStringLiteral("sim"));
  ini.replaceSection(QStringLiteral("Versionen"), {{QStringLiteral("V1"), QStringLiteral("1.2")}});
  (void)ini.serialize();

  // Reading a file back as it was written must keep every value the first reading gave.
  IniFile again;
  again.parse(once);
  if (again.serialize() != once)
    __builtin_trap();
  return 0;
}
