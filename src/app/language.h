#pragma once

#include <QProcessEnvironment>
#include <QString>

// Tavrin speaks German (its own texts) or English. Files and what peers read never change
// with it; only what a person sees does.
enum class ProgramLanguage { German, English };

// What Tavrin.inf asks for (Programm/Sprache): "de", "en", or empty for the desktop's choice.
enum class LanguageChoice { Automatic, German, English };

inline constexpr const char *LanguageSection = "Programm";
inline constexpr const char *LanguageKey = "Sprache";
// Scripts and tests choose without touching Tavrin.inf: "de", "en" or "auto".
inline constexpr const char *LanguageVariable = "TAVRIN_LANGUAGE";

// "de"/"deutsch", "en"/"english" in any case; anything else (empty, "auto", a typo) is the
// desktop's choice, so a wrong value never leaves the program unreadable.
LanguageChoice ParseLanguageChoice(const QString &text);
// The value written to Tavrin.inf: "", "de" or "en".
QString LanguageChoiceValue(LanguageChoice choice);

// The desktop's wish, read as gettext reads it: LC_ALL, LC_MESSAGES or LANG decide the locale;
// C/POSIX (or nothing) asks for no language in particular and gets German, the program's own.
// Otherwise LANGUAGE (a colon list) or the locale is walked for the first German or English
// entry; a desktop asking only for other languages gets English.
ProgramLanguage DesktopLanguage(const QProcessEnvironment &environment);

// Whether the desktop's own dialogs (its file chooser) show `language`: the first language the
// desktop asks for, English under C/POSIX, where texts stay untranslated.
bool DesktopDialogsSpeak(ProgramLanguage language, const QProcessEnvironment &environment);

// The language of this run: an explicit choice (--language, TAVRIN_LANGUAGE) over the setting,
// the setting over the desktop.
ProgramLanguage ResolveLanguage(const QString &explicitChoice, LanguageChoice setting,
                                const QProcessEnvironment &environment);

// Programm/Sprache of a Tavrin.inf; a missing or unreadable file is the desktop's choice.
LanguageChoice ReadLanguageChoice(const QString &settingsFile);

// The program's translations (share/tavrin/translations beside bin/) and Qt's own for the
// language, installed into the running application. German needs only Qt's catalogue; a
// catalogue that is missing leaves its texts in their source language and is reported in
// `problem` (never fatal: the program stays usable).
bool InstallTranslations(ProgramLanguage language, QString *problem = nullptr);
// Where the program's .qm files are: TAVRIN_TRANSLATIONS_DIR if set, else ../share/tavrin/translations
// from the executable (build tree and installed tree alike).
QString TranslationsDirectory();
// The language installed last by InstallTranslations (German before any call).
ProgramLanguage CurrentLanguage();
