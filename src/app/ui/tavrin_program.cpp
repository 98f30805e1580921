#include "app/ui/tavrin_program.h"

#include "app/installation_record.h"
#include "app/language.h"
#include "app/program_directory.h"
#include "app/registry.h"
#include "app/ui/built_in_picture.h"
#include "app/ui/program_style.h"
#include "bus/adapter_families.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QLocale>
#include <QProcessEnvironment>
#include <QStandardPaths>

void PrepareApplication() {
  QApplication::setApplicationName(QStringLiteral("Tavrin"));
  QApplication::setApplicationDisplayName(QStringLiteral("Tavrin"));
  QGuiApplication::setDesktopFileName(QStringLiteral("de.morvel.Tavrin"));
  // Over the style the user or the desktop chose (-style, QT_STYLE_OVERRIDE, the platform theme).
  QApplication::setStyle(new ProgramStyle(QApplication::style()->name()));
  QApplication::setWindowIcon(QIcon(BuiltInPicture(QStringLiteral("tavrin-64"))));
  // Outside a desktop session Qt knows neither the system's icon folders nor a theme; the
  // windows' theme icons (the receive log's buttons) then come from Adwaita in the XDG data
  // folders. The main window's toolbar has its pictures built in.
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
  // Every time text of the logs and the device panel uses the user's formats.
  QLocale::setDefault(QLocale::system());
  // Before the first window: every text is made in the language of this run.
  const LanguageChoice setting = ReadLanguageChoice(ProgramLocations::current().settingsFile());
  QString problem;
  if (!InstallTranslations(ResolveLanguage({}, setting, QProcessEnvironment::systemEnvironment()), &problem))
    qWarning("Tavrin: translations not found: %s", qPrintable(problem));
}

namespace {
// The program directory with its folders, filled from the installed template on first use.
ProgramLocations PreparedLocations() {
  const ProgramLocations locations = ProgramLocations::current();
  if (!PrepareProgramDirectory(locations, InstalledProgramTemplate(QCoreApplication::applicationDirPath())))
    qWarning("Tavrin: the program directory %s could not be prepared completely",
             qPrintable(locations.ProgramDirectory));
  return locations;
}
} // namespace

TavrinProgram::TavrinProgram()
    : session(PreparedLocations(),
              SessionSeams{&notices, &files, &shell, &clock, &mailProgram, &clockSetter, &secrets},
              MakeAdapterFamilies()) {
  // The updater finds the installation through the registry store: the first start records it.
  FileRegistry registry(FileRegistry::standardFiles());
  RecordInstallation(registry, QCoreApplication::applicationFilePath(), QStringLiteral("Tavrin"),
                     QStringLiteral(TAVRIN_VERSION_TEXT));
  window = std::make_unique<TMain>(session);
  notices.setParentWindow(window.get());
  files.setParentWindow(window.get());
}

// The window goes before the session it shows.
TavrinProgram::~TavrinProgram() { window.reset(); }
