#pragma once

#include <QString>
#include <cstdint>
#include <span>

// The texts the installation test shows for what a controller reports: key names, lamp
// lines, printer kinds and the wording of the status fields. Plain tables, so the decoder
// and its tests read the same data.

// One key of the scoreboard keyboard: group byte * 256 + key bit.
struct ScoreboardKeyName {
  uint16_t code;
  const char *text; // UTF-8
};
std::span<const ScoreboardKeyName> KeyNameTable();

// One lamp of a competition lane's reply 0x2A.
struct LedName {
  uint8_t byte; // data byte 1..3
  uint8_t bit;  // bit within it
  const char *on;
  const char *off;
};
std::span<const LedName> LedNameTable();

// The line text of LED `index` (table order) in its state.
const QString &ledText(int index, bool on);
// The name of a scoreboard key; empty for a code not in the table.
QString scoreboardKeyText(uint16_t code);
// The name of a competition key 192..231; empty for any other value.
QString competitionKeyText(int key);
// The printer kind 0..7 as the switch word reports it; empty outside.
QString printerKindText(int kind);
// "keine Mannschaftsanzeige", "1 Mannschaftsanzeige", "2 Mannschaftsanzeigen", ...
QString teamDisplayText(int count);
QString nameDisplayText(bool present);
// "Schloss Kontakt n ein"/"aus".
QString lockContactText(int contact, bool on);
QString optoOutputText(bool on);
