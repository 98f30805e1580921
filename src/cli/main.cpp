#include "cli/cli_program.h"

#include <QCoreApplication>
#include <QLocale>

int main(int argc, char *argv[]) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("tavrin-cli"));
  QCoreApplication::setApplicationVersion(QStringLiteral(TAVRIN_VERSION_TEXT));
  QLocale::setDefault(QLocale::system());
  CliProgram program(QCoreApplication::arguments());
  return program.run();
}
