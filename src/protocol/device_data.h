#pragma once

#include "catalogue.h"

#include <QDate>
#include <QString>
#include <array>
#include <cstdint>

// SerialParams, ThrowPreset and ParameterFlags are the catalogue's layouts.

// The printer line: its serial layout plus the paper format.
struct PrinterParams : SerialParams {
  uint8_t StartFeed = 0;
  uint8_t PageLength = 0; // edited and kept, but no command carries it
  uint8_t EndFeed = 0;
  bool FormFeed = false;

  bool operator==(const PrinterParams &) const = default;
};

using ThrowPresets = std::array<ThrowPreset, ThrowPresetSlots>;

// The configuration of the chosen controller, the one image shared by the device panel,
// the reply decoder, the programming and the settings dialogs. The values a field holds
// at program start are the defaults below. List values use -1 for "no entry". The on/off
// options of the two parameter bytes (NoZero .. DruckerEin) come from ParameterFlags, with the
// controllers' factory settings as defaults.
struct DeviceData : ParameterFlags {
  QString Uhrzeit = QStringLiteral("00:00:00");
  QDate Datum; // null: empty
  int8_t TimerKalibrierung = 0;
  QString Anlage;      // at most 30 characters
  int CanTiming1 = -1; // CanTimingTable entry 0..8
  int CanTiming2 = -1;
  SerialParams Seriell1;
  PrinterParams DruckerParams;
  int DruckerTyp = -1;  // entry 0..7 of CDevDrucker
  int Helligkeit = -1;  // 1..16 (a reported value beyond the list is kept as it came)
  int Lautstaerke = -1; // 1..9
  int Bahnen = -1;      // 2..16, even
  int Startbahn = -1;   // 0..99; -1: empty

  // Step values of the pinsetter machine.
  int Zentrierzeit = 4;
  int Stopfunktion = 4;
  int Kegelauslauf = 4;
  int Stellzeit = 4;
  int Anlaufzeit = 4;
  int EuroZeit = 5;
  int Wurferkennung = 5;

  // Team display
  bool MaAnzeige = true;
  int MaAnzahl = 1;   // 1..4
  int MaStellen = 11; // 9 or 11

  // Name display
  bool NaAnzeige = true;
  int NaStellen = 11; // 9 or 11
  bool NaSaP = false;

  ::ThrowPresets ThrowPresets{}; // slots 1..5
  QString Version;               // at most 10 characters, read only

  // The two flag bytes and the two display bytes as the controllers carry them.
  TeamDisplay teamDisplay() const;
  NameDisplay nameDisplay() const;
  uint8_t parameterFlags1() const;
  uint8_t parameterFlags2() const;
  uint8_t teamDisplayByte() const;
  uint8_t nameDisplayByte() const;
  void setParameterFlags1(uint8_t bits);
  void setParameterFlags2(uint8_t bits);
  void setTeamDisplayByte(uint8_t value);
  void setNameDisplayByte(uint8_t value);
};
