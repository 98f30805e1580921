/*
 * Settles the language of a run from the text given to --language. CliLanguage works on the raw
 * text and lets a bad value pass as if none were given, while CheckLanguageOption refuses that
 * same value once the parser has run. Both rely on ParseLanguageOption, so they agree on what is
 * valid.
 */
#include "cli/cli_language.h"

#include <QCoreApplication>

// The context of the option's texts in the catalogue.
struct LanguageOptionText {
  Q_DECLARE_TR_FUNCTIONS(LanguageOptionText)
};

std::optional<LanguageChoice> ParseLanguageOption(const QString &value) {
  const QString v = value.trimmed().toLower();
  if (v == QLatin1String("de"))
    return LanguageChoice::German;
  if (v == QLatin1String("en"))
    return LanguageChoice::English;
  if (v == QLatin1String("auto"))
    return LanguageChoice::Automatic;
  return std::nullopt;
}

ProgramLanguage CliLanguage(const QString &option, const QString &settingsFile,
                            const QProcessEnvironment &environment) {
  // A bad or empty value gives null here and goes on as an empty string, which leaves the decision
  // to the variable and the settings file.
  const std::optional<LanguageChoice> choice = ParseLanguageOption(option);
  if (choice == LanguageChoice::Automatic) {
    // Asked for the desktop's choice: neither the variable nor the setting overrides it.
    QProcessEnvironment desktop = environment;
    desktop.remove(QString::fromLatin1(LanguageVariable));
    return ResolveLanguage(QString(), LanguageChoice::Automatic, desktop);
  }
  return ResolveLanguage(choice ? LanguageChoiceValue(*choice) : QString(), ReadLanguageChoice(settingsFile),
                         environment);
}

QCommandLineOption LanguageOption() {
  return QCommandLineOption(
      QStringLiteral("language"),
      LanguageOptionText::tr("Sprache der Meldungen: de, en oder auto (wie die Arbeitsumgebung). Ohne die "
                             "Option: TAVRIN_LANGUAGE, dann Programm/Sprache in Tavrin.inf."),
      LanguageOptionText::tr("sprache"));
}

bool CheckLanguageOption(const QCommandLineParser &parser, const QCommandLineOption &option, QString &error) {
  // An option that is set but empty is refused too, because it matches none of the three words.
  if (!parser.isSet(option) || ParseLanguageOption(parser.value(option)))
    return true;
  error =
      LanguageOptionText::tr("--language: \"%1\" gibt es nicht (de, en oder auto)").arg(parser.value(option));
  return false;
}
