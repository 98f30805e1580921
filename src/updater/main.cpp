#include "app/language.h"
#include "app/registry.h"
#include "updater/ui/tmain.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QProcessEnvironment>

int main(int argc, char *argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("tavrin-updater"));
  QApplication::setApplicationDisplayName(QStringLiteral("Update"));
  // The updater follows the desktop (or TAVRIN_LANGUAGE); it reads no Tavrin.inf of its own.
  QString problem;
  if (!InstallTranslations(
          ResolveLanguage({}, LanguageChoice::Automatic, QProcessEnvironment::systemEnvironment()), &problem))
    qWarning("tavrin-updater: translations not found: %s", qPrintable(problem));
  if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
    QIcon::setThemeName(QStringLiteral("Adwaita"));

  // The new program parts come with the updater: the working directory holds Update.inf, or,
  // when the desktop started the updater elsewhere, the updater's own folder does.
  QString startDirectory = QDir::currentPath();
  if (UpdateControl::locate(startDirectory).isEmpty() &&
      !UpdateControl::locate(QCoreApplication::applicationDirPath()).isEmpty())
    startDirectory = QCoreApplication::applicationDirPath();

  FileRegistry registry(FileRegistry::standardFiles());
  updater::TMain window(startDirectory, registry);
  QObject::connect(&window, &updater::TMain::finished, &app, &QApplication::quit);
  QObject::connect(&window, &QDialog::rejected, &app, &QApplication::quit);
  window.show();
  return app.exec();
}
