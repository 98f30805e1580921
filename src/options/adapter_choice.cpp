/*
 * Fills the adapter lists of the options page and converts between their texts and the stored
 * numbers. MemoryEntryFor and InterruptEntryFor find a number's entry by writing it the way the
 * lists do, and NumberInEntry reads an entry's text back, so the spelling in the lists and in
 * these functions has to match. CardControlsFor decides from the card type which controls apply.
 */
#include "options/adapter_choice.h"

#include "app/can_bus_settings.h"

#include <QCoreApplication>

namespace {
// The first entry of the memory and interrupt lists: the adapter finds the value itself.
QString searchEntry() { return QCoreApplication::translate("AdapterChoice", "suchen"); }
} // namespace

QStringList CardTypeEntries() {
  QStringList texts;
  // can_bus_settings.h marks them in the context "CanBusSettings".
  for (const char *text : CardTypeTexts)
    texts.append(QCoreApplication::translate("CanBusSettings", text));
  return texts;
}

QStringList UnitEntries() {
  return {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
}

QStringList MemoryEntries() {
  return {searchEntry(),           QStringLiteral("$0000"), QStringLiteral("$0001"), QStringLiteral("$0002"),
          QStringLiteral("$0003"), QStringLiteral("$0004"), QStringLiteral("$D000"), QStringLiteral("$D200"),
          QStringLiteral("$D400"), QStringLiteral("$D800"), QStringLiteral("$DA00"), QStringLiteral("$DC00"),
          QStringLiteral("$DE00")};
}

QStringList InterruptEntries() {
  return {searchEntry(),       QStringLiteral("3"),  QStringLiteral("5"),  QStringLiteral("7"),
          QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12")};
}

QStringList BusSpeedEntries() {
  QStringList texts;
  // Entries keep the order of BusSpeedTable, because the options page uses an entry's index to
  // find its table row.
  for (const BusSpeed &speed : BusSpeedTable)
    texts.append(QString::fromUtf8(speed.text));
  return texts;
}

CardControls CardControlsFor(int cardEntry) {
  switch (cardEntry) {
  case CardIxxatV2Pcmcia:
  case CardIxxatV2Usb:
  case CardPeakPci:
  case CardPeakUsb:
    return {true, true, false, true};
  case CardIxxatV3Usb:
  case CardPeakPciExpress:
    return {true, true, true, true};
  case CardLawicel:
    return {true, false, false, true};
  default:
    return {};
  }
}

int MemoryEntryFor(uint16_t mem) {
  // 0xD000 gives "$d000", which toUpper turns into "$D000", entry 6; 0 gives "$0000", entry 1, not
  // the search entry.
  return int(MemoryEntries().indexOf(QStringLiteral("$%1").arg(mem, 4, 16, QLatin1Char('0')).toUpper()));
}

int InterruptEntryFor(uint8_t irq) { return int(InterruptEntries().indexOf(QString::number(irq))); }

std::optional<uint32_t> NumberInEntry(const QString &text, uint32_t max) {
  const QString t = text.trimmed();
  if (t == QLatin1String("suchen") || t == searchEntry())
    return 0;
  bool ok = false;
  const qulonglong value =
      t.startsWith(QLatin1Char('$')) ? t.mid(1).toULongLong(&ok, 16) : t.toULongLong(&ok, 10);
  // The 64-bit value is compared with `max` before it is narrowed, so 256 against a limit of 255
  // gives nothing instead of wrapping to 0.
  if (!ok || value > max)
    return std::nullopt;
  return uint32_t(value);
}
