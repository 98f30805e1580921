#include "app/settings.h"
#include "cli/cli_language.h"
#include "cli/cli_program.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QProcessEnvironment>

namespace {
// The value of --NAME VALUE or --NAME=VALUE before "--", read ahead of the command line's
// parsing: the language must be installed before the first text (the options' descriptions).
// The last one counts, as for the parser.
QString ValueAhead(const QStringList &arguments, const QString &name) {
  const QString option = QStringLiteral("--") + name;
  QString value;
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString &argument = arguments.at(i);
    if (argument == QLatin1String("--"))
      break;
    if (argument == option && i + 1 < arguments.size())
      value = arguments.at(++i);
    else if (argument.startsWith(option + QLatin1Char('=')))
      value = argument.mid(option.size() + 1);
  }
  return value;
}
} // namespace

int main(int argc, char *argv[]) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("tavrin-cli"));
  QCoreApplication::setApplicationVersion(QStringLiteral(TAVRIN_VERSION_TEXT));
  QLocale::setDefault(QLocale::system());
  const QStringList arguments = QCoreApplication::arguments();
  const QString programDir = ValueAhead(arguments, QStringLiteral("program-dir"));
  const ProgramLocations locations =
      programDir.isEmpty() ? ProgramLocations::current()
                           : ProgramLocations::fromProgramDirectory(QDir(programDir).absolutePath());
  // A value --language does not take is refused by the parser, in the language chosen without it.
  InstallTranslations(CliLanguage(ValueAhead(arguments, QStringLiteral("language")), locations.settingsFile(),
                                  QProcessEnvironment::systemEnvironment()));
  CliProgram program(arguments);
  return program.run();
}
