#include "updater/installation_run.h"

#include "app/atomic_file.h"
#include "app/registry.h"
#include "updater/trash.h"
#include "updater/version_text.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

const QString PathValue = QStringLiteral("Path");
const QString UpdateValue = QStringLiteral("Update");

QString slashed(QString path) { return path.replace(u'\\', u'/'); }

bool hasWildcard(const QString &name) { return name.contains(u'*') || name.contains(u'?'); }

// The path `entry` names below `root`, or nothing when it leads out: absolute paths, drive
// letters and ".." are refused.
std::optional<QString> below(const QString &root, const QString &entry) {
  const QString rel = slashed(entry);
  if (rel.startsWith(u'/') || (rel.size() >= 2 && rel[1] == u':'))
    return std::nullopt;
  const QStringList parts = rel.split(u'/', Qt::SkipEmptyParts);
  if (parts.contains(QStringLiteral("..")))
    return std::nullopt;
  return QDir::cleanPath(root + u'/' + parts.join(u'/'));
}

// Whether `path` stays in `root` once links are followed: the nearest existing folder above it
// must lie in the root's real folder.
bool staysInside(const QString &root, const QString &path) {
  const QString realRoot = QFileInfo(root).canonicalFilePath();
  QString folder = QFileInfo(path).absolutePath();
  while (!QFileInfo::exists(folder) && folder != QFileInfo(folder).absolutePath())
    folder = QFileInfo(folder).absolutePath();
  const QString real = QFileInfo(folder).canonicalFilePath();
  return !realRoot.isEmpty() && (real == realRoot || real.startsWith(realRoot + u'/'));
}

// The files and folders `path` names: the matches of a wildcard in its last part (in any case,
// as the shell matches them), or the path itself when it exists.
QStringList expand(const QString &path) {
  const QFileInfo info(path);
  if (!hasWildcard(info.fileName()))
    return info.exists() || info.isSymLink() ? QStringList{path} : QStringList{};
  const QDir dir(info.absolutePath());
  QStringList found;
  const QStringList names = dir.entryList(
      {info.fileName()}, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
      QDir::Name);
  for (const QString &name : names)
    found.append(dir.filePath(name));
  return found;
}

// Replaces `to` whole with a copy of `from` (its permissions included): an interrupted copy leaves
// the old file.
bool copyFile(const QString &from, const QString &to) {
  QFile in(from);
  if (!QDir().mkpath(QFileInfo(to).absolutePath()) || !in.open(QIODevice::ReadOnly))
    return false;
  AtomicFile out(to);
  if (!out.open() || !out.setPermissionsLike(from))
    return false;
  QByteArray buffer;
  while (!in.atEnd()) {
    buffer = in.read(1 << 16);
    if (in.error() != QFileDevice::NoError || !out.write(buffer)) {
      out.cancel();
      return false;
    }
  }
  return out.commit();
}

bool copyTree(const QString &from, const QString &to) {
  if (!QFileInfo(from).isDir())
    return copyFile(from, to);
  bool ok = QDir().mkpath(to);
  QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString file = it.next();
    ok = copyFile(file, to + u'/' + QDir(from).relativeFilePath(file)) && ok;
  }
  return ok;
}

struct CopyStep {
  QString from;
  QString to;
};

InstallOutcome notInstalled(const QString &detail) {
  return {InstallOutcome::Kind::NotInstalled, TextNichtInstalliert, detail};
}

} // namespace

InstallOutcome RunInstallation(const UpdateControl &control, const QString &startDirectory,
                               Registry &registry, UpdaterPrompts &prompts) {
  if (!control.found)
    return notInstalled(QStringLiteral("Update.inf nicht gefunden"));
  if (!control.problems.isEmpty())
    return notInstalled(control.problems.first());
  if (control.Programm.isEmpty())
    return notInstalled(QStringLiteral("Update.inf nennt kein Programm"));

  // 1. The installation as the registry knows it.
  const QString appPaths = AppPathsKey + control.Programm;
  const QString maker = MakerKey + control.ProgrammName;
  QString installDirectory;
  QString installedVersion;
  if (registry.keyExists(appPaths)) {
    installDirectory = registry.value(appPaths, PathValue);
  } else {
    installDirectory = registry.value(maker, PathValue);
    installedVersion = registry.value(maker, UpdateValue);
  }

  // 2. A version at least as new is replaced only when the user wants it.
  if (!control.anyVersion() &&
      VersionText::parse(installedVersion).atLeast(VersionText::parse(control.Version)) &&
      !prompts.installAnyway())
    return {InstallOutcome::Kind::NotWanted, TextKeineInstallation, {}};

  // 3. and 4. The folder, asked for when unknown, must hold the program.
  if (installDirectory.trimmed().isEmpty()) {
    const std::optional<QString> entered = prompts.programFolder();
    if (!entered)
      return notInstalled({});
    installDirectory = entered->trimmed();
  }
  installDirectory = QDir::cleanPath(slashed(installDirectory));
  const QString program = installDirectory + u'/' + slashed(control.Programm);
  if (installDirectory.isEmpty() || !QFileInfo(program).isFile())
    return notInstalled(QStringLiteral("Programm nicht gefunden: %1").arg(QDir::toNativeSeparators(program)));

  // Every entry is checked before the first file changes.
  auto refused = [](const QString &key, const QString &value) {
    return notInstalled(QStringLiteral("Unzulässiger Pfad in Update.inf: %1=%2").arg(key, value));
  };
  QList<QStringList> deleteTargets;
  for (auto it = control.deletes.cbegin(); it != control.deletes.cend(); ++it) {
    const QString key = QStringLiteral("Delete%1").arg(it.key());
    if (it.value().isEmpty()) {
      deleteTargets.append(QStringList()); // names nothing, as a file that is not there
      continue;
    }
    const std::optional<QString> path = below(installDirectory, it.value());
    if (!path || *path == installDirectory)
      return refused(key, it.value());
    const QStringList targets = expand(*path);
    for (const QString &target : targets)
      if (!staysInside(installDirectory, target))
        return refused(key, it.value());
    deleteTargets.append(targets);
  }
  QList<QList<CopyStep>> copySteps;
  for (auto it = control.copies.cbegin(); it != control.copies.cend(); ++it) {
    const QString key = QStringLiteral("Copy%1").arg(it.key());
    const UpdateControl::Copy &copy = it.value();
    const std::optional<QString> destination = below(installDirectory, copy.destination);
    if (!destination)
      return refused(key, copy.source + u',' + copy.destination);
    const QString source = QDir(startDirectory).filePath(slashed(copy.source));
    const QStringList sources = copy.source.isEmpty() ? QStringList{} : expand(source);
    if (sources.isEmpty())
      return notInstalled(QStringLiteral("Im Update fehlt: %1").arg(copy.source));
    // Into the folder under the source's own name, or to the file named.
    const bool intoFolder = hasWildcard(QFileInfo(source).fileName()) || copy.destination.isEmpty() ||
                            copy.destination.endsWith(u'\\') || copy.destination.endsWith(u'/') ||
                            QFileInfo(*destination).isDir();
    QList<CopyStep> steps;
    for (const QString &from : sources) {
      const QString to =
          QDir::cleanPath(intoFolder ? *destination + u'/' + QFileInfo(from).fileName() : *destination);
      if (!staysInside(installDirectory, to) || to == installDirectory)
        return refused(key, copy.source + u',' + copy.destination);
      steps.append({from, to});
    }
    copySteps.append(steps);
  }

  // 5. to 8. Delete, then copy, with the bar following each entry.
  prompts.installing();
  QStringList failures;
  const int deleteCount = int(deleteTargets.size());
  for (int k = 1; k <= deleteCount; ++k) {
    const QStringList &targets = deleteTargets[k - 1];
    for (const QString &target : targets)
      if (!MoveToTrash(target))
        failures.append(QStringLiteral("Löschen fehlgeschlagen: %1")
                            .arg(QDir(installDirectory).relativeFilePath(target)));
    if (!targets.isEmpty())
      prompts.progress(100 * k / deleteCount);
  }
  prompts.progress(0);
  const int copyCount = int(copySteps.size());
  for (int k = 1; k <= copyCount; ++k) {
    for (const CopyStep &step : copySteps[k - 1])
      if (!copyTree(step.from, step.to))
        failures.append(QStringLiteral("Kopieren fehlgeschlagen: %1")
                            .arg(QDir(installDirectory).relativeFilePath(step.to)));
    prompts.progress(100 * k / copyCount);
  }

  if (!failures.isEmpty())
    return {InstallOutcome::Kind::Incomplete, TextNichtVollstaendig, failures.join(u'\n')};

  // 9. The new version, unless any version goes.
  if (!control.anyVersion() && !registry.setValue(maker, UpdateValue, control.Version))
    return {InstallOutcome::Kind::Installed, TextKorrektInstalliert,
            QStringLiteral("Die neue Version konnte nicht eingetragen werden.")};
  return {InstallOutcome::Kind::Installed, TextKorrektInstalliert, {}};
}
