#pragma once

#include "protocol/device_data.h"

#include <QStringList>
#include <array>
#include <optional>

// What the parameter dialog TParameter shows: the selected entry of each list (-1: none) and
// the state of each check box. Loading and writing back follow the controller's record; a
// cancelled dialog never touches DeviceData.
struct ParameterValues {
  // The seven step lists, in the order of the form.
  enum Step { Zentrierzeit, Stopfunktion, Kegelauslauf, Stellzeit, Anlaufzeit, EuroZeit, Wurferkennung };
  static constexpr int StepCount = 7;
  // The lane section list: "Asphalt", "Bohle", "Schere".
  enum Sektion { Asphalt, Bohle, Schere };

  std::array<int, StepCount> steps{-1, -1, -1, -1, -1, -1, -1};
  int sektion = Asphalt;
  bool NoZero = false;
  bool Autostop = false;
  bool DurchlaeuferEin = false;
  bool BandeEin = false;
  bool UebertrittEin = false;
  bool WurfzeitEin = false;
  bool WurffehlerEin = false;
  bool Rundlaeufer = false;
  bool Timerabschaltung = false;
  bool Sound = false;
  bool DruckerEin = false;

  static QStringList stepTexts(Step step);
  static QStringList sektionTexts();
  // The value a step takes when its list holds no number.
  static int stepDefault(Step step);

  // A step value the list does not offer shows no selection; the section shows the first
  // flag set of Asphalt, Bohle, Schere, and "Schere" when none is.
  static ParameterValues load(const DeviceData &data);
  // Step values from the lists (the default for an empty list), exactly one section flag, the
  // twelve options. SaPWechsel belongs to the display dialog and stays.
  void writeBack(DeviceData &data) const;
};

// Which controls of TParameter the controller kind lets the technician change. A disabled
// control still shows and writes back its value.
struct ParameterEnabling {
  bool steps = false;        // CZentrierzeit, CStopfunktion, CKegelauslauf, CStellzeit, CAnlaufzeit
  bool laneSettings = false; // CEurozeit, CWurferkennung, CSektion
  bool noZero = false;       // CBNoZero
  bool autostop = false;     // CBAutostop
  bool machineFlags = false; // CBBande, CBRundl, CBTimerab
  bool sound = false;        // CBSound
  bool druckerEin = false;   // CBDruckerEin
  // CBDurchl, CBUebertr, CBWurfzeit, CBWurffehler are always enabled.

  // Without a chosen controller only the always-enabled options can be changed.
  static ParameterEnabling forKind(std::optional<ControllerKind> kind);
  bool operator==(const ParameterEnabling &) const = default;
};
