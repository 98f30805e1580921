#include "app/ui/tavrin_program.h"

#include <QApplication>
#include <QIcon>

void PrepareApplication() {
  QApplication::setApplicationName(QStringLiteral("Tavrin"));
  QApplication::setApplicationDisplayName(QStringLiteral("Tavrin"));
  // Outside a desktop session Qt finds no icon theme; the toolbar then uses Adwaita's icons.
  QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
  if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
    QIcon::setThemeName(QStringLiteral("Adwaita"));
}

TavrinProgram::TavrinProgram()
    : window(std::make_unique<TMain>(ProgramLocations::current(), MainServices{&notices, &files, &shell, &clock})) {
}
