/*
 * Ties set counts to the fixed German texts of the preset table. Lookup uses those texts, and only
 * ShownSaetzeText() translates, so SaetzeNumber() need not find what it returns.
 */
#include "dialogs/preset_row.h"

#include <QCoreApplication>

namespace {
// Wurfvorwahl.dat keeps these German texts; only the table shows them translated.
constexpr const char *Saetze[] = {
    QT_TRANSLATE_NOOP("PresetRow", "1 Satz"), QT_TRANSLATE_NOOP("PresetRow", "2 Sätze"),
    QT_TRANSLATE_NOOP("PresetRow", "4 Sätze Classic"), QT_TRANSLATE_NOOP("PresetRow", "4 Sätze Reihe")};
} // namespace

QStringList SaetzeTexts() {
  QStringList texts;
  for (const char *text : Saetze)
    texts.append(QString::fromUtf8(text));
  return texts;
}

QString ShownSaetzeText(const QString &text) {
  for (const char *known : Saetze)
    if (text == QString::fromUtf8(known))
      return QCoreApplication::translate("PresetRow", known);
  return text;
}

QString SaetzeText(int saetze) {
  switch (saetze) {
  case 1:
    return SaetzeTexts().at(0);
  case 2:
    return SaetzeTexts().at(1);
  case 4:
    // Picks the Classic text, so "4 Sätze Reihe" turned into 4 and back comes out as "4 Sätze
    // Classic".
    return SaetzeTexts().at(2);
  default:
    return {};
  }
}

std::optional<int> SaetzeNumber(const QString &text) {
  // Parallel to Saetze by position; a new text needs its number at the same place.
  static const int numbers[] = {1, 2, 4, 4};
  const qsizetype at = SaetzeTexts().indexOf(text);
  return at >= 0 ? std::optional<int>(numbers[at]) : std::nullopt;
}
