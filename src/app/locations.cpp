#include "app/program_directory.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

QString ProgramLocations::settingsFile() const { return ProgramDirectory + QStringLiteral("/Tavrin.inf"); }

ProgramLocations ProgramLocations::fromProgramDirectory(const QString &programDirectory) {
  ProgramLocations l;
  l.ProgramDirectory = QDir::cleanPath(programDirectory);
  l.DataDirectory = l.ProgramDirectory + QStringLiteral("/Daten");
  l.TempDirectory = l.ProgramDirectory + QStringLiteral("/Temp");
  l.FormsDirectory = l.ProgramDirectory + QStringLiteral("/Formulare");
  return l;
}

QString ChooseProgramDirectory(const QString &overridden, const QString &executableDirectory,
                               const QString &userDataHome) {
  if (!overridden.isEmpty())
    return QDir(overridden).absolutePath();
  // An installed tree (it has the template folder) is shared by every user of the machine and
  // may be the system's bin folder, so each user keeps the program directory in their own
  // folder; a Tavrin.inf next to the program still wins, for a copy carried on a stick.
  const bool ownSettings = QFileInfo::exists(QDir(executableDirectory).filePath(QStringLiteral("Tavrin.inf")));
  if (!ownSettings && QFileInfo(InstalledProgramTemplate(executableDirectory)).isDir())
    return QDir(userDataHome).filePath(QStringLiteral("tavrin"));
  return executableDirectory;
}

ProgramLocations ProgramLocations::current() {
  QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
  if (dataHome.isEmpty() || QDir::isRelativePath(dataHome))
    dataHome = QDir::homePath() + QStringLiteral("/.local/share");
  return fromProgramDirectory(ChooseProgramDirectory(qEnvironmentVariable("TAVRIN_PROGRAM_DIR"),
                                                     QCoreApplication::applicationDirPath(), dataHome));
}

QString InstalledProgramTemplate(const QString &executableDirectory) {
  return QDir::cleanPath(executableDirectory + QStringLiteral("/../share/tavrin/program"));
}

bool PrepareProgramDirectory(const ProgramLocations &locations, const QString &templateDirectory) {
  bool ok = true;
  for (const QString &dir : {locations.ProgramDirectory, locations.DataDirectory, locations.TempDirectory,
                             locations.FormsDirectory})
    ok = QDir().mkpath(dir) && ok;
  if (templateDirectory.isEmpty() || !QFileInfo(templateDirectory).isDir())
    return ok;
  const QDir source(templateDirectory);
  QDirIterator it(templateDirectory, QDir::Files | QDir::NoSymLinks, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString from = it.next();
    const QString to = QDir(locations.ProgramDirectory).filePath(source.relativeFilePath(from));
    if (QFileInfo::exists(to))
      continue;
    ok = QDir().mkpath(QFileInfo(to).absolutePath()) && QFile::copy(from, to) && ok;
    // Installed files are read-only; the copy is the user's to edit.
    QFile::setPermissions(to, QFile::permissions(to) | QFileDevice::WriteOwner);
  }
  return ok;
}
