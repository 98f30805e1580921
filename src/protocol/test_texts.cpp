/*
 * Supplies the German wording for keys, lamps, printers and contacts that the test decoder puts
 * into the log and the status labels. Constant tables hold the source strings, and lookup
 * functions translate a whole table at its first use and then hand out the kept strings. The
 * translator therefore has to be installed before the first lookup, and a later change of language
 * does not reach the table texts. Key, printer and contact lookups answer an unknown number with
 * an empty string, while ledText() relies on a valid index from its caller.
 */
#include "protocol/test_texts.h"

#include <QCoreApplication>

#include <array>
#include <vector>

namespace {
// Each code has one bit set in its high byte and one in its low byte, like a row and a column. The
// codes have to be unique, since the lookup stops at the first match. QT_TRANSLATE_NOOP only marks
// a string for the translation tools and leaves it as it is; shown() does the translating.
constexpr ScoreboardKeyName ScoreboardKeys[] = {
    {0x0101, QT_TRANSLATE_NOOP("TestTexts", "Taste Volle")},
    {0x0102, QT_TRANSLATE_NOOP("TestTexts", "Taste Abräumen")},
    {0x0104, QT_TRANSLATE_NOOP("TestTexts", "Taste Abräumen mit Kranz")},
    {0x0108, QT_TRANSLATE_NOOP("TestTexts", "Taste Stop")},
    {0x0110, QT_TRANSLATE_NOOP("TestTexts", "Taste Abräumen Figur")},
    {0x0120, QT_TRANSLATE_NOOP("TestTexts", "Taste Figur")},
    {0x0180, QT_TRANSLATE_NOOP("TestTexts", "Taste Stellen")},
    {0x0201, QT_TRANSLATE_NOOP("TestTexts", "Taste Kegel 1")},
    {0x0202, QT_TRANSLATE_NOOP("TestTexts", "Taste Kegel 2")},
    {0x0204, QT_TRANSLATE_NOOP("TestTexts", "Taste Kegel 3")},
    {0x0208, QT_TRANSLATE_NOOP("TestTexts", "Taste Kegel 4")},
    {0x0210, QT_TRANSLATE_NOOP("TestTexts", "Taste Kegel 5")},
    {0x0220, QT_TRANSLATE_NOOP("TestTexts", "Taste Kegel 6")},
    {0x0240, QT_TRANSLATE_NOOP("TestTexts", "Taste Kegel 7")},
    {0x0280, QT_TRANSLATE_NOOP("TestTexts", "Taste Kegel 8")},
    {0x0401, QT_TRANSLATE_NOOP("TestTexts", "Taste Kegel 9")},
    {0x0402, QT_TRANSLATE_NOOP("TestTexts", "Taste Bild löschen")},
    {0x0404, QT_TRANSLATE_NOOP("TestTexts", "Taste Seile lösen")},
    {0x0408, QT_TRANSLATE_NOOP("TestTexts", "Taste Holz ungültig")},
    {0x0410, QT_TRANSLATE_NOOP("TestTexts", "Taste Karte")},
    {0x0420, QT_TRANSLATE_NOOP("TestTexts", "Taste Drucker Ein")},
    {0x0440, QT_TRANSLATE_NOOP("TestTexts", "Taste Sonderspiele")},
    {0x0480, QT_TRANSLATE_NOOP("TestTexts", "Taste Gasse")},
    {0x0801, QT_TRANSLATE_NOOP("TestTexts", "Taste Ein-Aus")},
    {0x0802, QT_TRANSLATE_NOOP("TestTexts", "Taste Speichern")},
    {0x0804, QT_TRANSLATE_NOOP("TestTexts", "Taste +1")},
    {0x0808, QT_TRANSLATE_NOOP("TestTexts", "Taste -1")},
    {0x0810, QT_TRANSLATE_NOOP("TestTexts", "Taste Anzahl Spieler")},
    {0x0820, QT_TRANSLATE_NOOP("TestTexts", "Taste Spielergebnis")},
    {0x0840, QT_TRANSLATE_NOOP("TestTexts", "Taste Wurf")},
    {0x0880, QT_TRANSLATE_NOOP("TestTexts", "Taste Gesamt")},
    {0x1001, QT_TRANSLATE_NOOP("TestTexts", "Taste Semitota")},
    {0x1002, QT_TRANSLATE_NOOP("TestTexts", "Taste Fehlwurf")},
    {0x1004, QT_TRANSLATE_NOOP("TestTexts", "Taste Löschen")},
    {0x1008, QT_TRANSLATE_NOOP("TestTexts", "Taste 1000")},
    {0x1010, QT_TRANSLATE_NOOP("TestTexts", "Taste 100")},
    {0x1020, QT_TRANSLATE_NOOP("TestTexts", "Taste 10")},
    {0x1040, QT_TRANSLATE_NOOP("TestTexts", "Taste 1")},
    {0x1080, QT_TRANSLATE_NOOP("TestTexts", "Taste Timer")},
};

// Keys 192..231 of the competition controller, in key order.
constexpr const char *CompetitionKeys[] = {
    QT_TRANSLATE_NOOP("TestTexts", "Taste Stellen"),
    QT_TRANSLATE_NOOP("TestTexts", "Taste Stellen"),
    QT_TRANSLATE_NOOP("TestTexts", "Taste Figur"),
    QT_TRANSLATE_NOOP("TestTexts", "Taste Abräumen Figur"),
    QT_TRANSLATE_NOOP("TestTexts", "Taste Stop"),
    QT_TRANSLATE_NOOP("TestTexts", "Taste Abräumen mit Kranz"),
    QT_TRANSLATE_NOOP("TestTexts", "Taste Abräumen"),
    QT_TRANSLATE_NOOP("TestTexts", "Taste Volle"),
    QT_TRANSLATE_NOOP("TestTexts", "Taste Kegel 8"),
    QT_TRANSLATE_NOOP("TestTexts", "Taste Kegel 7"),
    QT_TRANSLATE_NOOP("TestTexts", "Taste Kegel 6"),
    QT_TRANSLATE_NOOP("TestTexts", "Taste Kegel 5"),
    QT_TRANSLATE_NOOP("TestTexts", "Taste Kegel 4"),
    QT_TRANSLATE_NOOP("TestTexts", "Taste Kegel 3"),
    QT_TRANSLATE_NOOP("TestTexts", "Taste Kegel 2"),
    QT_TRANSLATE_NOOP("TestTexts", "Taste Kegel 1"),
    QT_TRANSLATE_NOOP("TestTexts", "Taste Gasse"),
    QT_TRANSLATE_NOOP("TestTexts", "Taste Sonderspiele"),
    QT_TRANSLATE_NOOP("TestTexts", "Taste Drucker Ein"),
    QT_TRANSLATE_NOOP("TestTexts", "Taste Karte"),
    QT_TRANSLATE_NOOP("TestTexts", "Taste Holz ungültig"),
    QT_TRANSLATE_NOOP("TestTexts", "Taste Seile lösen"),
    QT_TRANSLATE_NOOP("TestTexts", "Taste Bild löschen"),
    QT_TRANSLATE_NOOP("TestTexts", "Taste Kegel 9"),
    QT_TRANSLATE_NOOP("TestTexts", "Taste Gesamt"),
    QT_TRANSLATE_NOOP("TestTexts", "Taste Wurf"),
    QT_TRANSLATE_NOOP("TestTexts", "Taste Spielergebnis"),
    QT_TRANSLATE_NOOP("TestTexts", "Taste Anzahl Spieler"),
    QT_TRANSLATE_NOOP("TestTexts", "Taste Minus1"),
    QT_TRANSLATE_NOOP("TestTexts", "Taste Plus1"),
    QT_TRANSLATE_NOOP("TestTexts", "Taste Speichern"),
    QT_TRANSLATE_NOOP("TestTexts", "Taste Ein-Aus"),
    QT_TRANSLATE_NOOP("TestTexts", "Taste Timer"),
    QT_TRANSLATE_NOOP("TestTexts", "Taste 1"),
    QT_TRANSLATE_NOOP("TestTexts", "Taste 10"),
    QT_TRANSLATE_NOOP("TestTexts", "Taste 100"),
    QT_TRANSLATE_NOOP("TestTexts", "Taste 1000"),
    QT_TRANSLATE_NOOP("TestTexts", "Taste Löschen"),
    QT_TRANSLATE_NOOP("TestTexts", "Taste Fehlwurf"),
    QT_TRANSLATE_NOOP("TestTexts", "Taste Semitota"),
};
// The table is indexed by key number minus this value, so every key needs its place, even where
// two share a text: 192 and 193 are both "Taste Stellen". Removing or inserting a row would shift
// the names of all keys after it.
constexpr int FirstCompetitionKey = 192;

// Each row names the byte of the lamp report, the bit in it, the "ein" text and the "aus" text:
// bit 5 of byte 2 is "LED Abräumen". The order of the rows is the order of the log lines and also
// the index ledText() takes. Byte 3 uses only bits 1 and 2, so the bit has to be read from the row
// and cannot be worked out from its position.
constexpr LedName Leds[] = {
    {1, 0, QT_TRANSLATE_NOOP("TestTexts", "LED Semitota ein"),
     QT_TRANSLATE_NOOP("TestTexts", "LED Semitota aus")},
    {1, 1, QT_TRANSLATE_NOOP("TestTexts", "LED Figur ein"), QT_TRANSLATE_NOOP("TestTexts", "LED Figur aus")},
    {1, 2, QT_TRANSLATE_NOOP("TestTexts", "LED Drucker ein"),
     QT_TRANSLATE_NOOP("TestTexts", "LED Drucker aus")},
    {1, 3, QT_TRANSLATE_NOOP("TestTexts", "LED Stop ein"), QT_TRANSLATE_NOOP("TestTexts", "LED Stop aus")},
    {1, 4, QT_TRANSLATE_NOOP("TestTexts", "LED Linke Gasse ein"),
     QT_TRANSLATE_NOOP("TestTexts", "LED Linke Gasse aus")},
    {1, 5, QT_TRANSLATE_NOOP("TestTexts", "LED Rechte Gasse ein"),
     QT_TRANSLATE_NOOP("TestTexts", "LED Rechte Gasse aus")},
    {1, 6, QT_TRANSLATE_NOOP("TestTexts", "LED Gelbe Karte ein"),
     QT_TRANSLATE_NOOP("TestTexts", "LED Gelbe Karte aus")},
    {1, 7, QT_TRANSLATE_NOOP("TestTexts", "LED Rote Karte ein"),
     QT_TRANSLATE_NOOP("TestTexts", "LED Rote Karte aus")},
    {2, 0, QT_TRANSLATE_NOOP("TestTexts", "LED Wurf ein"), QT_TRANSLATE_NOOP("TestTexts", "LED Wurf aus")},
    {2, 1, QT_TRANSLATE_NOOP("TestTexts", "LED Gesamt ein"),
     QT_TRANSLATE_NOOP("TestTexts", "LED Gesamt aus")},
    {2, 2, QT_TRANSLATE_NOOP("TestTexts", "LED Fehlwurf ein"),
     QT_TRANSLATE_NOOP("TestTexts", "LED Fehlwurf aus")},
    {2, 3, QT_TRANSLATE_NOOP("TestTexts", "LED EinAus ein"),
     QT_TRANSLATE_NOOP("TestTexts", "LED EinAus aus")},
    {2, 4, QT_TRANSLATE_NOOP("TestTexts", "LED Volle ein"), QT_TRANSLATE_NOOP("TestTexts", "LED Volle aus")},
    {2, 5, QT_TRANSLATE_NOOP("TestTexts", "LED Abräumen ein"),
     QT_TRANSLATE_NOOP("TestTexts", "LED Abräumen aus")},
    {2, 6, QT_TRANSLATE_NOOP("TestTexts", "LED Abräumen Kranz ein"),
     QT_TRANSLATE_NOOP("TestTexts", "LED Abräumen Kranz aus")},
    {2, 7, QT_TRANSLATE_NOOP("TestTexts", "LED Abräumen Figur ein"),
     QT_TRANSLATE_NOOP("TestTexts", "LED Abräumen Figur aus")},
    {3, 1, QT_TRANSLATE_NOOP("TestTexts", "LED Anzahl Spieler ein"),
     QT_TRANSLATE_NOOP("TestTexts", "LED Anzahl Spieler aus")},
    // The controller's own wording: the lane number follows after a second "Bahn".
    {3, 2, QT_TRANSLATE_NOOP("TestTexts", "LED Sonderspiele ein Bahn"),
     QT_TRANSLATE_NOOP("TestTexts", "LED Sonderspiele aus Bahn")},
};

// The position is the kind number. Eight entries cover the three-bit field of a scoreboard's
// switch word completely; the two-bit field of a competition controller reaches only the first
// four.
constexpr const char *PrinterKinds[] = {
    QT_TRANSLATE_NOOP("TestTexts", "kein Drucker"),
    QT_TRANSLATE_NOOP("TestTexts", "Funk Drucker mit Wurfbild"),
    QT_TRANSLATE_NOOP("TestTexts", "Drucker mit Wurfbild"),
    QT_TRANSLATE_NOOP("TestTexts", "Drucker invertiert"),
    QT_TRANSLATE_NOOP("TestTexts", "zwei Bahnen ein Drucker FX"),
    QT_TRANSLATE_NOOP("TestTexts", "zwei Bahnen ein Drucker LQ"),
    QT_TRANSLATE_NOOP("TestTexts", "zentraler Drucker FX"),
    QT_TRANSLATE_NOOP("TestTexts", "zentraler Drucker LQ"),
};

// The context has to be the same "TestTexts" as in the marks above. Under another one Qt would
// find no translation and return the German source text.
QString shown(const char *text) { return QCoreApplication::translate("TestTexts", text); }

// The texts as QStrings in the program's language, made once (the language is chosen at start):
// a busy controller reports many keys and lamp lines a second.
template <typename Texts> std::vector<QString> qstrings(const Texts &texts) {
  // Takes an array as well as a vector of C strings and keeps their order, so an index into the
  // table also fits the result.
  std::vector<QString> out;
  for (const char *text : texts)
    out.push_back(shown(text));
  return out;
}

const std::vector<QString> &scoreboardKeyTexts() {
  static const std::vector<QString> texts = [] {
    // qstrings() wants plain strings, so the texts are first collected from the rows. Entry i of
    // the result belongs to ScoreboardKeys[i], which scoreboardKeyText() relies on.
    std::vector<const char *> raw;
    for (const ScoreboardKeyName &key : ScoreboardKeys)
      raw.push_back(key.text);
    return qstrings(raw);
  }();
  return texts;
}
} // namespace

// The span looks at a constant table that lasts as long as the program, so callers may keep it.
// The texts in it are the untranslated source strings.
std::span<const ScoreboardKeyName> KeyNameTable() { return ScoreboardKeys; }

// The decoder takes its byte and bit positions from here and the wording from ledText(), using the
// same index for both.
std::span<const LedName> LedNameTable() { return Leds; }

QString scoreboardKeyText(uint16_t code) {
  // Compares the whole code: 0x0204 is found at index 9 and gives "Taste Kegel 3", while 0x0203,
  // with two low bits set, matches no row.
  for (size_t i = 0; i < std::size(ScoreboardKeys); ++i)
    if (ScoreboardKeys[i].code == code)
      return scoreboardKeyTexts()[i];
  // For an unknown code the decoder still writes a line, which then holds only "kurz" or "lang".
  return {};
}

QString competitionKeyText(int key) {
  // Key 215 gives index 23, "Taste Kegel 9". Keys 191 and 232 give -1 and 40, just outside the
  // table, and so an empty text.
  const int index = key - FirstCompetitionKey;
  if (index < 0 || index >= int(std::size(CompetitionKeys)))
    return {};
  // Stands after the range check, so the table is translated at the first valid key and not
  // before.
  static const std::vector<QString> texts = qstrings(CompetitionKeys);
  return texts[size_t(index)];
}

QString printerKindText(int kind) {
  // The signed comparison with 0 comes first, because a negative kind would become a huge index in
  // the cast below.
  if (kind < 0 || kind >= int(std::size(PrinterKinds)))
    return {};
  static const std::vector<QString> texts = qstrings(PrinterKinds);
  return texts[size_t(kind)];
}

// The index is not checked: it has to be at least 0 and below LedNameTable().size(), as in the
// decoder's loop over that table. The returned reference points into a static table and stays
// valid.
const QString &ledText(int index, bool on) {
  static const auto texts = [] {
    std::vector<std::array<QString, 2>> all;
    for (const LedName &led : Leds)
      all.push_back({shown(led.off), shown(led.on)});
    return all;
  }();
  return texts[size_t(index)][on ? 1 : 0];
}

// Zero and one have their own wording and other counts go into the plural form: 3 gives "3
// Mannschaftsanzeigen". The text is translated anew on each call; the decoder keeps its own copies
// for competition units.
QString teamDisplayText(int count) {
  if (count == 0)
    return QCoreApplication::translate("TestTexts", "keine Mannschaftsanzeige");
  return count == 1 ? QCoreApplication::translate("TestTexts", "1 Mannschaftsanzeige")
                    : QCoreApplication::translate("TestTexts", "%1 Mannschaftsanzeigen").arg(count);
}

QString nameDisplayText(bool present) {
  return present ? QCoreApplication::translate("TestTexts", "Namenanzeige vorhanden")
                 : QCoreApplication::translate("TestTexts", "keine Namenanzeige");
}

QString lockContactText(int contact, bool on) {
  // There are texts for contacts 1 to 3 only. Scoreboards and machines use all three, competition
  // controllers the first two.
  if (contact < 1 || contact > 3)
    return {};
  return on ? QCoreApplication::translate("TestTexts", "Schloss Kontakt %1 ein").arg(contact)
            : QCoreApplication::translate("TestTexts", "Schloss Kontakt %1 aus").arg(contact);
}

// Replaces the caption "Optoausgang 1", which the status structs start with, as soon as a reply
// reports the output's state.
QString optoOutputText(bool on) {
  return on ? QCoreApplication::translate("TestTexts", "Optoausgang ein")
            : QCoreApplication::translate("TestTexts", "Optoausgang aus");
}
