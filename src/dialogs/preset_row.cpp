#include "dialogs/preset_row.h"

QStringList SaetzeTexts() {
  return {QStringLiteral("1 Satz"), QStringLiteral("2 Sätze"), QStringLiteral("4 Sätze Classic"),
          QStringLiteral("4 Sätze Reihe")};
}

QString SaetzeText(int saetze) {
  switch (saetze) {
  case 1:
    return SaetzeTexts().at(0);
  case 2:
    return SaetzeTexts().at(1);
  case 4:
    return SaetzeTexts().at(2);
  default:
    return {};
  }
}

std::optional<int> SaetzeNumber(const QString &text) {
  static const int numbers[] = {1, 2, 4, 4};
  const qsizetype at = SaetzeTexts().indexOf(text);
  return at >= 0 ? std::optional<int>(numbers[at]) : std::nullopt;
}
