#pragma once

#include "app/language.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QProcessEnvironment>
#include <optional>

// tavrin-cli's --language de|en|auto, shared by the early look main() takes (the catalogues
// must be installed before the first text) and by the parsers, which refuse any other value.

// "de", "en" or "auto" (any case); null for anything else.
std::optional<LanguageChoice> ParseLanguageOption(const QString &value);

// The language of this run. A valid --language decides ("auto": the desktop's languages, as
// Tavrin's "automatisch"); without one, or with a value the parser will refuse, TAVRIN_LANGUAGE,
// then Programm/Sprache of `settingsFile`, then the desktop.
ProgramLanguage CliLanguage(const QString &option, const QString &settingsFile,
                            const QProcessEnvironment &environment);

// The option as the parsers offer it.
QCommandLineOption LanguageOption();

// After parsing: false with the usage line in `error` when --language has a value other than
// de, en or auto.
bool CheckLanguageOption(const QCommandLineParser &parser, const QCommandLineOption &option, QString &error);
