#include "protocol/device_data.h"

namespace {
uint8_t bit(bool on, int position) { return on ? static_cast<uint8_t>(1u << position) : 0; }
bool has(uint8_t bits, int position) { return (bits >> position) & 1u; }
} // namespace

uint8_t DeviceData::parameterFlags1() const {
  return bit(NoZero, 0) | bit(Autostop, 1) | bit(DurchlaeuferEin, 2) | bit(BandeEin, 3) |
         bit(UebertrittEin, 4) | bit(WurfzeitEin, 5) | bit(WurffehlerEin, 6) | bit(SaPWechsel, 7);
}

uint8_t DeviceData::parameterFlags2() const {
  // Bit 3 has no meaning for the controllers and is sent clear.
  return bit(SektionAsphalt, 0) | bit(SektionBohle, 1) | bit(SektionSchere, 2) | bit(Rundlaeufer, 4) |
         bit(Timerabschaltung, 5) | bit(Sound, 6) | bit(DruckerEin, 7);
}

uint8_t DeviceData::teamDisplayByte() const {
  const int teams = MaAnzeige ? MaAnzahl : 0;
  return static_cast<uint8_t>(((teams & 0x0F) << 4) | (MaStellen & 0x0F));
}

uint8_t DeviceData::nameDisplayByte() const {
  return static_cast<uint8_t>(bit(NaAnzeige, 5) | bit(NaSaP, 4) | (NaStellen & 0x0F));
}

void DeviceData::setParameterFlags1(uint8_t bits) {
  NoZero = has(bits, 0);
  Autostop = has(bits, 1);
  DurchlaeuferEin = has(bits, 2);
  BandeEin = has(bits, 3);
  UebertrittEin = has(bits, 4);
  WurfzeitEin = has(bits, 5);
  WurffehlerEin = has(bits, 6);
  SaPWechsel = has(bits, 7);
}

void DeviceData::setParameterFlags2(uint8_t bits) {
  SektionAsphalt = has(bits, 0);
  SektionBohle = has(bits, 1);
  SektionSchere = has(bits, 2);
  Rundlaeufer = has(bits, 4);
  Timerabschaltung = has(bits, 5);
  Sound = has(bits, 6);
  DruckerEin = has(bits, 7);
}

void DeviceData::setTeamDisplayByte(uint8_t value) {
  MaAnzahl = value >> 4;
  MaAnzeige = MaAnzahl > 0;
  MaStellen = value & 0x0F;
}

void DeviceData::setNameDisplayByte(uint8_t value) {
  NaAnzeige = has(value, 5);
  NaSaP = has(value, 4);
  NaStellen = value & 0x0F;
}
