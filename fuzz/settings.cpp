// Tavrin.inf as the program reads it at start-up: every key, with its defaults and ranges,
// and the version lists the options dialog shows.
#include "app/settings.h"
#include "fuzz_input.h"

#include <QDateTime>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
  const QString path = fuzz::writeScratchFile(QStringLiteral("Tavrin.inf"), fuzz::bytes(data, size));
  const QDateTime now(QDate(2026, 12, 15), QTime(10, 30));
  const Settings settings = LoadSettings(path, now);
  (void)ReadVersionList(path, QStringLiteral("WQ4700"));
  (void)ReadVersionList(path, QStringLiteral("Quendal"));
  // What was read must be writable back over the same file.
  if (!SaveSettings(path, settings))
    __builtin_trap();
  return 0;
}
