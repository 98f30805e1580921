#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

// The lists of the options page "Allgemein" and the rule which of its controls a card type uses.

QStringList CardTypeEntries();  // the eight CardType texts, in the program's language
QStringList UnitEntries();      // "1".."4"
QStringList MemoryEntries();    // "suchen" (translated), "$0000" .. "$DE00"
QStringList InterruptEntries(); // "suchen" (translated), "3" .. "12"
QStringList BusSpeedEntries();  // the eight texts of BusSpeedTable

// Which controls of the page a card type enables.
struct CardControls {
  bool einheit = false;
  bool speicher = false;
  bool interrupt = false;
  bool bustakt = false; // speed list, "Timing" and "Suchen"
};
CardControls CardControlsFor(int cardEntry);

// The entry of the memory list whose text is "$" and `mem` as four hexadecimal digits, or -1.
int MemoryEntryFor(uint16_t mem);
// The entry of the interrupt list whose text is `irq`, or -1.
int InterruptEntryFor(uint8_t irq);

// The number an entry of the memory or interrupt list stands for: "$" means hexadecimal, "suchen"
// (or its translation) is 0. Nothing for an empty or unreadable text, or one too large for `max`.
std::optional<uint32_t> NumberInEntry(const QString &text, uint32_t max);
