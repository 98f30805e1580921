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

// `path` with every link resolved, also for a name that does not exist yet: the real path of the
// nearest existing part (a dangling link counts as where it points) followed by the rest. Empty
// when a link cannot be resolved.
QString realPath(const QString &path) {
  QString at = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
  QString rest;
  for (int step = 0; step < 256; ++step) {
    const QFileInfo info(at);
    if (info.exists()) {
      const QString real = info.canonicalFilePath();
      return real.isEmpty() ? QString() : QDir::cleanPath(real + rest);
    }
    if (info.isSymLink()) { // dangling: a write would create its target
      at = QDir::cleanPath(info.symLinkTarget());
      continue;
    }
    const QString parent = info.absolutePath();
    if (parent == at)
      return {};
    rest.prepend(u'/' + info.fileName());
    at = parent;
  }
  return {};
}

// A folder tree whose files may be written or read: decided on the real path of each file.
class Folder {
public:
  explicit Folder(const QString &path) : m_real(realPath(path)) {}
  // `path` in the folder once links are followed, or nothing; never the folder itself.
  std::optional<QString> real(const QString &path) const {
    const QString real = realPath(path);
    if (m_real.isEmpty() || real.isEmpty() || !real.startsWith(m_real + u'/'))
      return std::nullopt;
    return real;
  }
  bool holds(const QString &path) const { return real(path).has_value(); }
  bool isOrHolds(const QString &path) const {
    return holds(path) || (!m_real.isEmpty() && realPath(path) == m_real);
  }

private:
  QString m_real;
};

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

struct CopyStep {
  QString from;
  QString to;
  QString shown; // the target as the run reports it
};

// The files `from` (a file or a folder tree) brings to `to`; false when one of them, once links
// are followed, lies outside the update folder or would land outside the installation.
bool planCopy(const QString &from, const QString &to, const Folder &update, const Folder &installation,
              const QString &installDirectory, QList<CopyStep> &steps) {
  QList<std::pair<QString, QString>> files;
  if (QFileInfo(from).isDir() && !QFileInfo(from).isSymLink()) {
    if (!installation.holds(to))
      return false;
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString file = it.next();
      if (it.fileInfo().isDir() && !it.fileInfo().isSymLink())
        continue;
      files.append({file, to + u'/' + QDir(from).relativeFilePath(file)});
    }
  } else {
    files.append({from, to});
  }
  for (const auto &[source, target] : files) {
    if (!update.holds(source) || QFileInfo(source).isDir() || !installation.holds(target))
      return false;
    steps.append({source, target, QDir(installDirectory).relativeFilePath(target)});
  }
  return true;
}

// Removes a file, a link (never what it points to) or a folder tree for good.
bool removeForGood(const QString &path) {
  const QFileInfo info(path);
  if (info.isDir() && !info.isSymLink())
    return QDir(path).removeRecursively();
  return QFile::remove(path) || (!info.exists() && !QFileInfo(path).isSymLink());
}

InstallOutcome notInstalled(const QString &detail) {
  return {InstallOutcome::Kind::NotInstalled, InstallOutcome::tr("Programmteile nicht installiert !"),
          detail};
}

} // namespace

InstallOutcome RunInstallation(const UpdateControl &control, const QString &startDirectory,
                               Registry &registry, UpdaterPrompts &prompts) {
  if (!control.found)
    return notInstalled(InstallOutcome::tr("Update.inf nicht gefunden"));
  if (!control.problems.isEmpty())
    return notInstalled(control.problems.first());
  if (control.Programm.isEmpty())
    return notInstalled(InstallOutcome::tr("Update.inf nennt kein Programm"));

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
    return {InstallOutcome::Kind::NotWanted, InstallOutcome::tr("Keine Installation !"), {}};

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
    return notInstalled(
        InstallOutcome::tr("Programm nicht gefunden: %1").arg(QDir::toNativeSeparators(program)));

  // Every entry is checked before the first file changes, on the real path of every file it
  // deletes, reads or writes: no link leads out of the installation or the update folder.
  const Folder installation(installDirectory);
  const Folder update(startDirectory);
  auto refused = [](const QString &key, const QString &value) {
    return notInstalled(InstallOutcome::tr("Unzulässiger Pfad in Update.inf: %1=%2").arg(key, value));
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
    // The entry itself goes (a link, not what it points to), so its folder must be inside.
    for (const QString &target : targets)
      if (!installation.isOrHolds(QFileInfo(target).absolutePath()))
        return refused(key, it.value());
    deleteTargets.append(targets);
  }
  QList<QList<CopyStep>> copySteps;
  for (auto it = control.copies.cbegin(); it != control.copies.cend(); ++it) {
    const QString key = QStringLiteral("Copy%1").arg(it.key());
    const UpdateControl::Copy &copy = it.value();
    const QString entry = copy.source + u',' + copy.destination;
    const std::optional<QString> destination = below(installDirectory, copy.destination);
    const std::optional<QString> source = below(startDirectory, copy.source);
    if (!destination || (!copy.source.isEmpty() && !source))
      return refused(key, entry);
    const QStringList sources = copy.source.isEmpty() ? QStringList{} : expand(*source);
    if (sources.isEmpty())
      return notInstalled(InstallOutcome::tr("Im Update fehlt: %1").arg(copy.source));
    // Into the folder under the source's own name, or to the file named.
    const bool intoFolder = hasWildcard(QFileInfo(*source).fileName()) || copy.destination.isEmpty() ||
                            copy.destination.endsWith(u'\\') || copy.destination.endsWith(u'/') ||
                            QFileInfo(*destination).isDir();
    QList<CopyStep> steps;
    for (const QString &from : sources) {
      const QString to =
          QDir::cleanPath(intoFolder ? *destination + u'/' + QFileInfo(from).fileName() : *destination);
      if (!planCopy(from, to, update, installation, installDirectory, steps))
        return refused(key, entry);
    }
    copySteps.append(steps);
  }

  // 5. to 8. Delete, then copy, with the bar following each entry.
  prompts.installing();
  QStringList failures;
  QStringList notes;
  const int deleteCount = int(deleteTargets.size());
  for (int k = 1; k <= deleteCount; ++k) {
    const QStringList &targets = deleteTargets[k - 1];
    for (const QString &target : targets) {
      const QString shown = QDir(installDirectory).relativeFilePath(target);
      if (MoveToTrash(target))
        continue;
      // No trash can take it (as the shell deletes without a recycle bin): gone for good.
      if (removeForGood(target))
        notes.append(InstallOutcome::tr("Kein Papierkorb verfügbar, endgültig gelöscht: %1").arg(shown));
      else
        failures.append(InstallOutcome::tr("Löschen fehlgeschlagen: %1").arg(shown));
    }
    if (!targets.isEmpty())
      prompts.progress(100 * k / deleteCount);
  }
  prompts.progress(0);
  const int copyCount = int(copySteps.size());
  for (int k = 1; k <= copyCount; ++k) {
    for (const CopyStep &step : copySteps[k - 1]) {
      // Again right before the write: a link put in place since the check is not followed out.
      const std::optional<QString> from = update.real(step.from);
      const std::optional<QString> to = installation.real(step.to);
      if (!from || !to)
        failures.append(InstallOutcome::tr("Unzulässiger Pfad, nicht kopiert: %1").arg(step.shown));
      else if (!copyFile(*from, *to))
        failures.append(InstallOutcome::tr("Kopieren fehlgeschlagen: %1").arg(step.shown));
    }
    prompts.progress(100 * k / copyCount);
  }

  if (!failures.isEmpty())
    return {InstallOutcome::Kind::Incomplete,
            InstallOutcome::tr("Programmteile nicht vollständig installiert !"),
            (failures + notes).join(u'\n')};

  // 9. The new version, unless any version goes.
  if (!control.anyVersion() && !registry.setValue(maker, UpdateValue, control.Version))
    notes.append(InstallOutcome::tr("Die neue Version konnte nicht eingetragen werden."));
  return {InstallOutcome::Kind::Installed, InstallOutcome::tr("Programmteile korrekt installiert !"),
          notes.join(u'\n')};
}
