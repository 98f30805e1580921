#include "app/settings.h"

#include <QCoreApplication>
#include <QDir>

QString ProgramLocations::settingsFile() const { return ProgramDirectory + QStringLiteral("/Tavrin.inf"); }

ProgramLocations ProgramLocations::fromProgramDirectory(const QString &programDirectory) {
  ProgramLocations l;
  l.ProgramDirectory = QDir::cleanPath(programDirectory);
  l.DataDirectory = l.ProgramDirectory + QStringLiteral("/Daten");
  l.TempDirectory = l.ProgramDirectory + QStringLiteral("/Temp");
  l.FormsDirectory = l.ProgramDirectory + QStringLiteral("/Formulare");
  return l;
}

ProgramLocations ProgramLocations::current() {
  const QString overridden = qEnvironmentVariable("TAVRIN_PROGRAM_DIR");
  if (!overridden.isEmpty())
    return fromProgramDirectory(QDir(overridden).absolutePath());
  return fromProgramDirectory(QCoreApplication::applicationDirPath());
}
