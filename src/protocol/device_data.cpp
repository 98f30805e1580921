/*
 * Converts between the separate fields of DeviceData and the packed bytes the controllers carry,
 * leaving the bit layout to free functions.
 */
#include "protocol/device_data.h"

TeamDisplay DeviceData::teamDisplay() const {
  // The casts are needed because braces don't allow an int variable to narrow to uint8_t.
  return {MaAnzeige, static_cast<uint8_t>(MaAnzahl), static_cast<uint8_t>(MaStellen)};
}

NameDisplay DeviceData::nameDisplay() const { return {NaAnzeige, NaSaP, static_cast<uint8_t>(NaStellen)}; }

uint8_t DeviceData::parameterFlags1() const { return flagsByte(*this, CmdParameterFlags1); }
uint8_t DeviceData::parameterFlags2() const { return flagsByte(*this, CmdParameterFlags2); }
// The leading :: picks the free function; without it the name would find this member, which takes
// no argument.
uint8_t DeviceData::teamDisplayByte() const { return ::teamDisplayByte(teamDisplay()); }
uint8_t DeviceData::nameDisplayByte() const { return ::nameDisplayByte(nameDisplay()); }

void DeviceData::setParameterFlags1(uint8_t bits) { setFlagsByte(*this, CmdParameterFlags1, bits); }
void DeviceData::setParameterFlags2(uint8_t bits) { setFlagsByte(*this, CmdParameterFlags2, bits); }

void DeviceData::setTeamDisplayByte(uint8_t value) {
  // Unpacked in one step, so the three fields stay consistent with the byte.
  const TeamDisplay d = ::teamDisplay(value);
  MaAnzeige = d.MaAnzeige;
  MaAnzahl = d.MaAnzahl;
  MaStellen = d.MaStellen;
}

void DeviceData::setNameDisplayByte(uint8_t value) {
  const NameDisplay d = ::nameDisplay(value);
  NaAnzeige = d.NaAnzeige;
  NaSaP = d.NaSaP;
  NaStellen = d.NaStellen;
}
