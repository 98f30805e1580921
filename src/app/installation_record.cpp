/*
 * Writes the program's folder and version to the registry, reading each value first so that an
 * unchanged installation causes no writes.
 */
#include "app/installation_record.h"

#include "app/registry.h"

#include <QFileInfo>

bool RecordInstallation(Registry &registry, const QString &programFile, const QString &programName,
                        const QString &version) {
  const QFileInfo program(programFile);
  const QString folder = program.absolutePath();
  const QString appPaths = AppPathsKey + program.fileName();
  const QString maker = MakerKey + programName;
  const QString path = QStringLiteral("Path");
  bool ok = true;
  if (registry.value(appPaths, path) != folder)
    ok = registry.setValue(appPaths, path, folder) && ok;
  // setValue stands left of &&, so an earlier failure does not skip this write.
  if (registry.value(maker, path) != folder)
    ok = registry.setValue(maker, path, folder) && ok;
  // Filled only while empty; a version already there is not replaced.
  if (registry.value(maker, QStringLiteral("Update")).isEmpty())
    ok = registry.setValue(maker, QStringLiteral("Update"), version) && ok;
  return ok;
}
