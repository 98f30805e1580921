#pragma once

#include <QString>
#include <array>
#include <cstdint>

// Section CanBus of the settings file: which adapter, on which bus device, at which bit rate.
// What the adapter reports at run time (name, status) belongs to the bus pump's TCanState.
struct CanBusSettings {
  int32_t Karte = 0;   // CardType
  int32_t Einheit = 0; // adapter number 0..3
  uint16_t Mem = 0;    // IXXAT V2 memory address or port
  uint8_t Irq = 0;     // IXXAT V2 interrupt
  uint8_t Takt = 0;    // index into BusSpeedTable
  uint8_t Takt0 = 0;   // BTR0
  uint8_t Takt1 = 0;   // BTR1
  QString Geraet;      // bus device behind our adapter libraries (CanBusGeraet), empty: family default
  QString Text1;       // carried with the record, read by nobody
  QString Text2;
};

// CardType values: the entries of the options dialog's list CCanBusKarte.
enum CardType : int32_t {
  CardNone = 0,
  CardIxxatV2Pcmcia = 1,
  CardIxxatV2Usb = 2,
  CardIxxatV3Usb = 3,
  CardPeakPciExpress = 4,
  CardPeakPci = 5,
  CardPeakUsb = 6,
  CardLawicel = 7,
};

// German as the source; a list shows each through QCoreApplication::translate("CanBusSettings", text).
inline constexpr std::array<const char *, 8> CardTypeTexts = {
    QT_TRANSLATE_NOOP("CanBusSettings", "keine Karte"),
    QT_TRANSLATE_NOOP("CanBusSettings", "PCMCIA Karte (Ixxat V2)"),
    QT_TRANSLATE_NOOP("CanBusSettings", "USB Dongle (Ixxat V2)"),
    QT_TRANSLATE_NOOP("CanBusSettings", "USB Dongle (Ixxat V3)"),
    QT_TRANSLATE_NOOP("CanBusSettings", "PCIExpress Karte (Peak)"),
    QT_TRANSLATE_NOOP("CanBusSettings", "PCI Karte (Peak)"),
    QT_TRANSLATE_NOOP("CanBusSettings", "USB Dongle (Peak)"),
    QT_TRANSLATE_NOOP("CanBusSettings", "USB Dongle (Lawicell)"),
};

// The PC adapter's eight bit rates, SJA1000 BTR0/BTR1 at 16 MHz.
struct BusSpeed {
  const char *text;
  uint8_t btr0;
  uint8_t btr1;
};
inline constexpr std::array<BusSpeed, 8> BusSpeedTable = {{
    {"1 MBaud (23)", 0x00, 0x23},
    {"1 MBaud (14)", 0x00, 0x14},
    {"800 kBaud", 0x00, 0x16},
    {"500 kBaud", 0x00, 0x2B},
    {"250 kBaud", 0x01, 0x2B},
    {"125 kBaud", 0x03, 0x2B},
    {"100 kBaud", 0x03, 0x2F},
    {"50 kBaud", 0x07, 0x2F},
}};

// When both timing bytes are 0 the pair comes from BusSpeedTable at Takt (0..7).
void DeriveTimingPair(CanBusSettings &canBus);
