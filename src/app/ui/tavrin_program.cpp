#include "app/ui/tavrin_program.h"

#include <QApplication>
#include <QFileInfo>
#include <QStandardPaths>
#include <QIcon>

void PrepareApplication() {
  QApplication::setApplicationName(QStringLiteral("Tavrin"));
  QApplication::setApplicationDisplayName(QStringLiteral("Tavrin"));
  // Outside a desktop session Qt knows neither the system's icon folders nor a theme; the
  // toolbar then uses Adwaita's icons from the XDG data folders.
  QStringList searchPaths = QIcon::themeSearchPaths();
  for (const QString &dataDir : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
    const QString icons = dataDir + QStringLiteral("/icons");
    if (!searchPaths.contains(icons) && QFileInfo(icons).isDir())
      searchPaths.append(icons);
  }
  QIcon::setThemeSearchPaths(searchPaths);
  QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
  if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
    QIcon::setThemeName(QStringLiteral("Adwaita"));
}

TavrinProgram::TavrinProgram()
    : window(std::make_unique<TMain>(ProgramLocations::current(), MainServices{&notices, &files, &shell, &clock})) {
}
