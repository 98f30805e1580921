#pragma once

#include "protocol/device_data.h"

#include <QStringList>
#include <optional>

// What the display dialog TAnzeige shows: the team display, the name display and whether the
// set points alternate with the ball speed. Lists hold their selected entry (-1: none).
struct DisplayValues {
  bool MaAnzeige = false;
  int maAnzahl = -1;  // CMaAnzahl: "1" .. "4"
  int maStellen = -1; // CMaStellen: "9", "11"
  bool NaAnzeige = false;
  int naStellen = -1; // CNaStellen: "9", "11"
  bool NaSaP = false;
  bool SaPWechsel = false;

  static QStringList anzahlTexts();
  static QStringList stellenTexts();

  static DisplayValues load(const DeviceData &data);
  // All seven fields, whichever panel was shown; an empty list gives 1 teams or 11 digits.
  void writeBack(DeviceData &data) const;

  // Switching the name display off also switches its set points off; switching it on again
  // does not bring them back.
  void setNaAnzeige(bool on);
  // The lists of a display are open while the display is on.
  bool teamListsEnabled() const { return MaAnzeige; }
  bool nameControlsEnabled() const { return NaAnzeige; }
};

// Which part of TAnzeige a controller kind has: Panel1 (team and name display) for the
// scoreboards and the competition controller, Panel2 (set points with ball speed) for the
// first-generation machines, neither for the others.
struct DisplayPanels {
  bool panel1 = false;
  bool panel2 = false;
  static DisplayPanels forKind(std::optional<ControllerKind> kind);
};
