#pragma once

#include "app/settings.h"

#include <array>
#include <cstdint>

// The working copy of the lane identifiers on the options page "Adressen". The page shows one
// lane at a time; its four fields are stored back before another lane is shown and on "&Ok".
class LaneTableEditor {
public:
  // The four fields of a lane in the page's order: "TQ4700 zum PC:", "PC zu TQ4700:",
  // "WQ4700 zum PC:", "PC zu WQ4700:".
  using LaneFields = std::array<uint16_t, 4>;
  static constexpr int Lanes = 16;

  void load(const LaneAddressTable &table) { m_table = table; }
  const LaneAddressTable &table() const { return m_table; }

  LaneFields lane(int lane) const;
  void storeLane(int lane, const LaneFields &fields);
  // "Standard" (lanes): the standard identifiers of every lane for the PC unit; the machine
  // identifiers and the PC unit are left to their own controls.
  void applyStandard(int pcUnit);

private:
  static bool valid(int lane) { return lane >= 0 && lane < Lanes; }
  LaneAddressTable m_table;
};
