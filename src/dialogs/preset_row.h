#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The columns of the throw-preset table, in the order of the grid and of Wurfvorwahl.dat.
enum PresetColumn { ColBezeichnung, ColVolle, ColAbr, ColWurfzeit, ColSaetze, ColPunktespiel };
inline constexpr int PresetColumnCount = 6;

// One row of the throw-preset table. Every cell may be empty, as the grid and the file allow.
struct PresetRow {
  std::optional<QString> Bezeichnung; // the preset number as typed
  std::optional<int> Volle;
  std::optional<int> Abraeumen;
  std::optional<int> Wurfzeit;
  std::optional<QString> Saetze; // one of SaetzeTexts(), as shown
  std::optional<bool> Punktespiel;
  bool operator==(const PresetRow &) const = default;
};

// "1 Satz", "2 Sätze", "4 Sätze Classic", "4 Sätze Reihe": the texts rows and the file hold.
QStringList SaetzeTexts();
// One of them in the program's language, for the screen; any other text as it is.
QString ShownSaetzeText(const QString &text);
// The text a slot's number of sets shows: empty for anything but 1, 2 and 4.
QString SaetzeText(int saetze);
// The number of sets a text stands for (both four-set texts are 4); null for any other text.
std::optional<int> SaetzeNumber(const QString &text);
