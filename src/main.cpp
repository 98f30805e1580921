#include "app/clock.h"
#include "app/ui/desktop_shell.h"
#include "app/ui/dialog_file_chooser.h"
#include "app/ui/dialog_notices.h"
#include "app/ui/main_window.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tavrin"));
  QApplication::setApplicationDisplayName(QStringLiteral("Tavrin"));
  // Outside a desktop session Qt finds no icon theme; the toolbar then uses Adwaita's icons.
  QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
  if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
    QIcon::setThemeName(QStringLiteral("Adwaita"));

  DialogNotices notices(nullptr);
  DialogFileChooser files(nullptr);
  DesktopShell shell;
  SystemClock clock;
  TMain window(ProgramLocations::current(), {&notices, &files, &shell, &clock});
  window.show();
  return app.exec();
}
