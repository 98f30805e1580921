/*
 * Settles whether a run speaks German or English and loads the translation catalogues for it.
 * ResolveLanguage tries the explicit text, then the environment variable, then the setting, and
 * asks DesktopLanguage only while the choice is still Automatic. The desktop's wish is read from
 * the environment object the caller passes, while the catalogue folder is looked up in the
 * process's own environment. InstallTranslations needs a living QCoreApplication and records the
 * language that CurrentLanguage returns.
 */
#include "app/language.h"

#include "app/ini_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {
ProgramLanguage g_current = ProgramLanguage::German;

// "de_AT.UTF-8@euro" -> "de"; "en-GB" -> "en".
QString LanguageCode(const QString &entry) {
  // Stops at the first character that is not a letter. "deu" therefore stays "deu" and does not
  // match "de", and an entry that begins with a digit or sign gives an empty code.
  qsizetype end = 0;
  while (end < entry.size() && entry.at(end).isLetter())
    ++end;
  return entry.left(end).toLower();
}

// The codeset and modifier are cut off before the comparison, so "C.UTF-8" is neutral too. The
// comparison minds case.
bool IsNeutralLocale(const QString &locale) {
  const QString code = locale.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
  return code.isEmpty() || code == QLatin1String("C") || code == QLatin1String("POSIX");
}

// The locale that decides the messages' language, as gettext finds it.
QString MessagesLocale(const QProcessEnvironment &environment) {
  for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    // An empty variable counts as unset: LC_ALL="" with LANG="de_DE" gives "de_DE".
    const QString locale = environment.value(QString::fromLatin1(name));
    if (!locale.isEmpty())
      return locale;
  }
  return {};
}

// LANGUAGE's colon list, or else the locale itself.
QStringList LanguageWishes(const QString &locale, const QProcessEnvironment &environment) {
  // Empty parts are dropped, so LANGUAGE=":" holds no wish and the locale steps in. The list is
  // thus never empty, which first() in DesktopDialogsSpeak relies on.
  QStringList wishes =
      environment.value(QStringLiteral("LANGUAGE")).split(QLatin1Char(':'), Qt::SkipEmptyParts);
  if (wishes.isEmpty())
    wishes.append(locale);
  return wishes;
}
} // namespace

LanguageChoice ParseLanguageChoice(const QString &text) {
  const QString value = text.trimmed().toLower();
  if (value == QLatin1String("de") || value == QLatin1String("deutsch") || value == QLatin1String("german"))
    return LanguageChoice::German;
  if (value == QLatin1String("en") || value == QLatin1String("english") || value == QLatin1String("englisch"))
    return LanguageChoice::English;
  return LanguageChoice::Automatic;
}

QString LanguageChoiceValue(LanguageChoice choice) {
  switch (choice) {
  case LanguageChoice::German:
    return QStringLiteral("de");
  case LanguageChoice::English:
    return QStringLiteral("en");
  case LanguageChoice::Automatic:
    break;
  }
  return {};
}

ProgramLanguage DesktopLanguage(const QProcessEnvironment &environment) {
  const QString locale = MessagesLocale(environment);
  // gettext ignores LANGUAGE under the C locale, and so does Tavrin.
  if (IsNeutralLocale(locale))
    return ProgramLanguage::German;
  // LANGUAGE="fr:de:en" gives German: "fr" matches neither test, "de" ends the walk. "fr:it" runs
  // through to the English below.
  for (const QString &wish : LanguageWishes(locale, environment)) {
    const QString code = LanguageCode(wish);
    if (code == QLatin1String("de"))
      return ProgramLanguage::German;
    if (code == QLatin1String("en"))
      return ProgramLanguage::English;
  }
  return ProgramLanguage::English;
}

bool DesktopDialogsSpeak(ProgramLanguage language, const QProcessEnvironment &environment) {
  const QString locale = MessagesLocale(environment);
  // Untranslated, the desktop's texts are English.
  const QString code = IsNeutralLocale(locale) ? QStringLiteral("en")
                                               : LanguageCode(LanguageWishes(locale, environment).first());
  // Only the first wish counts here. For "fr:de" DesktopLanguage gives German, yet this is false
  // for both languages.
  return code == (language == ProgramLanguage::German ? QLatin1String("de") : QLatin1String("en"));
}

ProgramLanguage ResolveLanguage(const QString &explicitChoice, LanguageChoice setting,
                                const QProcessEnvironment &environment) {
  LanguageChoice choice = ParseLanguageChoice(explicitChoice);
  // An explicit "auto" parses to the same value as an empty text, so it passes on to the variable
  // and the setting before the desktop is asked.
  if (choice == LanguageChoice::Automatic)
    choice = ParseLanguageChoice(environment.value(QString::fromLatin1(LanguageVariable)));
  if (choice == LanguageChoice::Automatic)
    choice = setting;
  switch (choice) {
  case LanguageChoice::German:
    return ProgramLanguage::German;
  case LanguageChoice::English:
    return ProgramLanguage::English;
  case LanguageChoice::Automatic:
    break;
  }
  return DesktopLanguage(environment);
}

LanguageChoice ReadLanguageChoice(const QString &settingsFile) {
  IniFile ini;
  if (settingsFile.isEmpty() || !ini.load(settingsFile))
    return LanguageChoice::Automatic;
  return ParseLanguageChoice(
      ini.value(QString::fromLatin1(LanguageSection), QString::fromLatin1(LanguageKey)));
}

QString TranslationsDirectory() {
  const QString configured = qEnvironmentVariable("TAVRIN_TRANSLATIONS_DIR");
  if (!configured.isEmpty())
    return configured;
  // cleanPath folds the ".." in the text of the path: /opt/t/bin gives
  // /opt/t/share/tavrin/translations.
  return QDir::cleanPath(QCoreApplication::applicationDirPath() +
                         QStringLiteral("/../share/tavrin/translations"));
}

ProgramLanguage CurrentLanguage() { return g_current; }

bool InstallTranslations(ProgramLanguage language, QString *problem) {
  // Set before anything can fail, so CurrentLanguage names the requested language even when this
  // call returns false.
  g_current = language;
  QCoreApplication *application = QCoreApplication::instance();
  // Translators are installed on the application object. Without one nothing is loaded and
  // `problem` stays untouched.
  if (application == nullptr)
    return false;
  QStringList missing;
  // Owned by the application: they live as long as it does.
  const auto install = [&](const QString &file) {
    auto *translator = new QTranslator(application);
    if (translator->load(file)) {
      QCoreApplication::installTranslator(translator);
      return true;
    }
    // Otherwise the unused translator would stay a child of the application until its end.
    delete translator;
    return false;
  };
  if (language == ProgramLanguage::English) {
    // Qt's own texts are English already; the program's come in one catalogue made from the
    // parts' translations.
    const QString catalogue = QDir(TranslationsDirectory()).filePath(QStringLiteral("tavrin_en.qm"));
    if (!install(catalogue))
      missing.append(catalogue);
  } else {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto *translator = new QTranslator(application);
    // This overload tries several file names built from the locale, so on failure no single tried
    // name is known; the report below gives qt_de.qm in their place.
    if (translator->load(QLocale(QLocale::German), QStringLiteral("qt"), QStringLiteral("_"), folder)) {
      QCoreApplication::installTranslator(translator);
    } else {
      delete translator;
      missing.append(QDir(folder).filePath(QStringLiteral("qt_de.qm")));
    }
  }
  // Written on success as well, as an empty text, so an old message does not linger.
  if (problem != nullptr)
    *problem = missing.join(QStringLiteral(", "));
  return missing.isEmpty();
}
