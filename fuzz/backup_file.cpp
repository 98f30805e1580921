// The installation backup (docs/backup.md): a file a technician keeps, edits and brings back.
#include "backup/backup_file.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
  BackupFile backup;
  QString error;
  if (!ParseBackup(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)), backup, error)) {
    if (error.isEmpty())
      __builtin_trap(); // a refusal always says why
    return 0;
  }
  for (const BackupController &c : backup.controllers)
    (void)c.configuration();
  // A backup that was read agrees with itself, and is written and read back unchanged.
  if (!CompareBackups(backup, backup).isEmpty())
    __builtin_trap();
  const QByteArray written = BackupText(backup);
  BackupFile again;
  if (!ParseBackup(written, again, error) || BackupText(again) != written)
    __builtin_trap();
  return 0;
}
