#include "protocol/device_data.h"

ParameterFlags1 DeviceData::flags1() const {
  return {NoZero, Autostop, DurchlaeuferEin, BandeEin, UebertrittEin, WurfzeitEin, WurffehlerEin, SaPWechsel};
}

ParameterFlags2 DeviceData::flags2() const {
  return {SektionAsphalt, SektionBohle, SektionSchere, Rundlaeufer, Timerabschaltung, Sound, DruckerEin};
}

TeamDisplay DeviceData::teamDisplay() const {
  return {MaAnzeige, static_cast<uint8_t>(MaAnzahl), static_cast<uint8_t>(MaStellen)};
}

NameDisplay DeviceData::nameDisplay() const { return {NaAnzeige, NaSaP, static_cast<uint8_t>(NaStellen)}; }

uint8_t DeviceData::parameterFlags1() const { return flagsByte(flags1()); }
uint8_t DeviceData::parameterFlags2() const { return flagsByte(flags2()); }
uint8_t DeviceData::teamDisplayByte() const { return ::teamDisplayByte(teamDisplay()); }
uint8_t DeviceData::nameDisplayByte() const { return ::nameDisplayByte(nameDisplay()); }

void DeviceData::setParameterFlags1(uint8_t bits) {
  const ParameterFlags1 f = ::parameterFlags1(bits);
  NoZero = f.NoZero;
  Autostop = f.Autostop;
  DurchlaeuferEin = f.DurchlaeuferEin;
  BandeEin = f.BandeEin;
  UebertrittEin = f.UebertrittEin;
  WurfzeitEin = f.WurfzeitEin;
  WurffehlerEin = f.WurffehlerEin;
  SaPWechsel = f.SaPWechsel;
}

void DeviceData::setParameterFlags2(uint8_t bits) {
  const ParameterFlags2 f = ::parameterFlags2(bits);
  SektionAsphalt = f.SektionAsphalt;
  SektionBohle = f.SektionBohle;
  SektionSchere = f.SektionSchere;
  Rundlaeufer = f.Rundlaeufer;
  Timerabschaltung = f.Timerabschaltung;
  Sound = f.Sound;
  DruckerEin = f.DruckerEin;
}

void DeviceData::setTeamDisplayByte(uint8_t value) {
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
