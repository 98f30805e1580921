#include "protocol/test_texts.h"

#include <array>
#include <vector>

namespace {
constexpr ScoreboardKeyName ScoreboardKeys[] = {
    {0x0101, "Taste Volle"},
    {0x0102, "Taste Abräumen"},
    {0x0104, "Taste Abräumen mit Kranz"},
    {0x0108, "Taste Stop"},
    {0x0110, "Taste Abräumen Figur"},
    {0x0120, "Taste Figur"},
    {0x0180, "Taste Stellen"},
    {0x0201, "Taste Kegel 1"},
    {0x0202, "Taste Kegel 2"},
    {0x0204, "Taste Kegel 3"},
    {0x0208, "Taste Kegel 4"},
    {0x0210, "Taste Kegel 5"},
    {0x0220, "Taste Kegel 6"},
    {0x0240, "Taste Kegel 7"},
    {0x0280, "Taste Kegel 8"},
    {0x0401, "Taste Kegel 9"},
    {0x0402, "Taste Bild löschen"},
    {0x0404, "Taste Seile lösen"},
    {0x0408, "Taste Holz ungültig"},
    {0x0410, "Taste Karte"},
    {0x0420, "Taste Drucker Ein"},
    {0x0440, "Taste Sonderspiele"},
    {0x0480, "Taste Gasse"},
    {0x0801, "Taste Ein-Aus"},
    {0x0802, "Taste Speichern"},
    {0x0804, "Taste +1"},
    {0x0808, "Taste -1"},
    {0x0810, "Taste Anzahl Spieler"},
    {0x0820, "Taste Spielergebnis"},
    {0x0840, "Taste Wurf"},
    {0x0880, "Taste Gesamt"},
    {0x1001, "Taste Semitota"},
    {0x1002, "Taste Fehlwurf"},
    {0x1004, "Taste Löschen"},
    {0x1008, "Taste 1000"},
    {0x1010, "Taste 100"},
    {0x1020, "Taste 10"},
    {0x1040, "Taste 1"},
    {0x1080, "Taste Timer"},
};

// Keys 192..231 of the competition controller, in key order.
constexpr const char *CompetitionKeys[] = {
    "Taste Stellen",
    "Taste Stellen",
    "Taste Figur",
    "Taste Abräumen Figur",
    "Taste Stop",
    "Taste Abräumen mit Kranz",
    "Taste Abräumen",
    "Taste Volle",
    "Taste Kegel 8",
    "Taste Kegel 7",
    "Taste Kegel 6",
    "Taste Kegel 5",
    "Taste Kegel 4",
    "Taste Kegel 3",
    "Taste Kegel 2",
    "Taste Kegel 1",
    "Taste Gasse",
    "Taste Sonderspiele",
    "Taste Drucker Ein",
    "Taste Karte",
    "Taste Holz ungültig",
    "Taste Seile lösen",
    "Taste Bild löschen",
    "Taste Kegel 9",
    "Taste Gesamt",
    "Taste Wurf",
    "Taste Spielergebnis",
    "Taste Anzahl Spieler",
    "Taste Minus1",
    "Taste Plus1",
    "Taste Speichern",
    "Taste Ein-Aus",
    "Taste Timer",
    "Taste 1",
    "Taste 10",
    "Taste 100",
    "Taste 1000",
    "Taste Löschen",
    "Taste Fehlwurf",
    "Taste Semitota",
};
constexpr int FirstCompetitionKey = 192;

constexpr LedName Leds[] = {
    {1, 0, "LED Semitota ein", "LED Semitota aus"},
    {1, 1, "LED Figur ein", "LED Figur aus"},
    {1, 2, "LED Drucker ein", "LED Drucker aus"},
    {1, 3, "LED Stop ein", "LED Stop aus"},
    {1, 4, "LED Linke Gasse ein", "LED Linke Gasse aus"},
    {1, 5, "LED Rechte Gasse ein", "LED Rechte Gasse aus"},
    {1, 6, "LED Gelbe Karte ein", "LED Gelbe Karte aus"},
    {1, 7, "LED Rote Karte ein", "LED Rote Karte aus"},
    {2, 0, "LED Wurf ein", "LED Wurf aus"},
    {2, 1, "LED Gesamt ein", "LED Gesamt aus"},
    {2, 2, "LED Fehlwurf ein", "LED Fehlwurf aus"},
    {2, 3, "LED EinAus ein", "LED EinAus aus"},
    {2, 4, "LED Volle ein", "LED Volle aus"},
    {2, 5, "LED Abräumen ein", "LED Abräumen aus"},
    {2, 6, "LED Abräumen Kranz ein", "LED Abräumen Kranz aus"},
    {2, 7, "LED Abräumen Figur ein", "LED Abräumen Figur aus"},
    {3, 1, "LED Anzahl Spieler ein", "LED Anzahl Spieler aus"},
    // The controller's own wording: the lane number follows after a second "Bahn".
    {3, 2, "LED Sonderspiele ein Bahn", "LED Sonderspiele aus Bahn"},
};

constexpr const char *PrinterKinds[] = {
    "kein Drucker",         "Funk Drucker mit Wurfbild",  "Drucker mit Wurfbild",
    "Drucker invertiert",   "zwei Bahnen ein Drucker FX", "zwei Bahnen ein Drucker LQ",
    "zentraler Drucker FX", "zentraler Drucker LQ",
};

// The texts as QStrings, made once: a busy controller reports many keys and lamp lines a second.
template <typename Texts> std::vector<QString> qstrings(const Texts &texts) {
  std::vector<QString> out;
  for (const char *text : texts)
    out.push_back(QString::fromUtf8(text));
  return out;
}

const std::vector<QString> &scoreboardKeyTexts() {
  static const std::vector<QString> texts = [] {
    std::vector<const char *> raw;
    for (const ScoreboardKeyName &key : ScoreboardKeys)
      raw.push_back(key.text);
    return qstrings(raw);
  }();
  return texts;
}
} // namespace

std::span<const ScoreboardKeyName> KeyNameTable() { return ScoreboardKeys; }

std::span<const LedName> LedNameTable() { return Leds; }

QString scoreboardKeyText(uint16_t code) {
  for (size_t i = 0; i < std::size(ScoreboardKeys); ++i)
    if (ScoreboardKeys[i].code == code)
      return scoreboardKeyTexts()[i];
  return {};
}

QString competitionKeyText(int key) {
  const int index = key - FirstCompetitionKey;
  if (index < 0 || index >= int(std::size(CompetitionKeys)))
    return {};
  static const std::vector<QString> texts = qstrings(CompetitionKeys);
  return texts[size_t(index)];
}

QString printerKindText(int kind) {
  if (kind < 0 || kind >= int(std::size(PrinterKinds)))
    return {};
  static const std::vector<QString> texts = qstrings(PrinterKinds);
  return texts[size_t(kind)];
}

const QString &ledText(int index, bool on) {
  static const auto texts = [] {
    std::vector<std::array<QString, 2>> all;
    for (const LedName &led : Leds)
      all.push_back({QString::fromUtf8(led.off), QString::fromUtf8(led.on)});
    return all;
  }();
  return texts[size_t(index)][on ? 1 : 0];
}

QString teamDisplayText(int count) {
  static const QString texts[] = {
      QStringLiteral("keine Mannschaftsanzeige"), QStringLiteral("1 Mannschaftsanzeige"),
      QStringLiteral("2 Mannschaftsanzeigen"), QStringLiteral("3 Mannschaftsanzeigen")};
  return count >= 0 && count < 4 ? texts[count] : QStringLiteral("%1 Mannschaftsanzeigen").arg(count);
}

QString nameDisplayText(bool present) {
  return present ? QStringLiteral("Namenanzeige vorhanden") : QStringLiteral("keine Namenanzeige");
}

QString lockContactText(int contact, bool on) {
  static const QString texts[3][2] = {
      {QStringLiteral("Schloss Kontakt 1 aus"), QStringLiteral("Schloss Kontakt 1 ein")},
      {QStringLiteral("Schloss Kontakt 2 aus"), QStringLiteral("Schloss Kontakt 2 ein")},
      {QStringLiteral("Schloss Kontakt 3 aus"), QStringLiteral("Schloss Kontakt 3 ein")},
  };
  if (contact < 1 || contact > 3)
    return {};
  return texts[contact - 1][on ? 1 : 0];
}

QString optoOutputText(bool on) {
  return on ? QStringLiteral("Optoausgang ein") : QStringLiteral("Optoausgang aus");
}
