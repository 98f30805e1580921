#pragma once

#include "sim_export.h"

#include "catalogue.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sim {

enum class Model : uint8_t { Scoreboard, Machine, Competition, Touch };

// Values a controller starts with instead of its factory settings.
struct StartValues {
  std::optional<std::string> name; // Anlage
  std::optional<int> calibration;
  std::optional<int> brightness; // 1..16
  std::optional<int> volume;     // 1..9
  std::optional<int> lanes;
  std::optional<int> startLane;
  std::optional<int> timing1; // CanTimingTable entry
  std::optional<int> timing2;
  std::optional<int> baud;
  std::optional<int> printerKind;
};

// One controller of the installation; a scoreboard may carry the machine behind it.
struct ControllerSetup {
  Model model = Model::Scoreboard;
  std::string modelName;              // "TQ4700", "MQ4700", "WQ4700", "Quendal" ...
  int number = 0;                     // lane or unit, 1-based; 0 for the directly attached machine
  uint16_t receiveId = 0;             // the PC sends on it ("Out")
  uint16_t replyId = 0;               // the controller answers on it ("In")
  std::string version;                // firmware version text, at most 10 characters
  std::optional<uint16_t> switchWord; // DIP switches; a plausible default when unset
  SwitchContacts contacts;
  StartValues start;
  std::vector<ControllerSetup> machine; // at most one, behind a scoreboard
};

inline constexpr int MaxLanes = 16;
inline constexpr int MaxUnits = 16;

// The identifiers the controllers listen and answer on. "In" is controller to PC, "Out" PC to
// controller, as in the program's settings.
struct TAVRIN_SIM_EXPORT AddressTable {
  int pcUnit = 1; // 1..4
  std::array<uint16_t, MaxLanes> scoreboardIn{};
  std::array<uint16_t, MaxLanes> scoreboardOut{};
  std::array<uint16_t, MaxUnits> unitIn{};
  std::array<uint16_t, MaxUnits> unitOut{};
  uint16_t machineIn = 0;
  uint16_t machineOut = 0;

  // The standard identifiers of a PC unit 1..4 (any other unit gets those of PC 1).
  static AddressTable standard(int pcUnit);
};

// The table of the program's settings file Tavrin.inf (section Adressen: PCEinheit 0..3 for
// PC 1..4, MessageTQIn1 .. MessageWQOut16, MessageMaschIn, MessageMaschOut), read the way the
// program reads it: names without regard to case, the first of duplicate sections or keys,
// decimal, "$hex" or "0xhex". An identifier that is missing, 0 or not an 11-bit number keeps the
// PC unit's standard identifier, so the installation stays reachable; no section gives PC 1.
TAVRIN_SIM_EXPORT AddressTable readProgramAddresses(const std::string &text);

struct TAVRIN_SIM_EXPORT InstallationSetup {
  std::vector<ControllerSetup> controllers;
  bool demoEvents = true;

  // The standard installation: 16 lanes, scoreboards TQ4700 on lanes 1-8 and TQ4702 on 9-16
  // each with an MQ4700 behind it, four WQ4700 competition units and one directly attached
  // MQ4700, on the identifiers of the table (by default the standard ones of the PC unit 1..4).
  static InstallationSetup standard(int pcUnit = 1);
  static InstallationSetup standard(const AddressTable &addresses);
  static ControllerSetup standardLane(int lane, const AddressTable &addresses = AddressTable::standard(1));
  static ControllerSetup standardUnit(int unit, const AddressTable &addresses = AddressTable::standard(1));
  static ControllerSetup standardDirectMachine(const AddressTable &addresses = AddressTable::standard(1));
};

// Reads the installation file (lines "key = value" in sections, see the example in
// sim/installation/Simulation.ini.example). A line that cannot be used is skipped with a
// message in `problems`; everything else keeps the standard values. The controllers take the
// identifiers of `addresses` (the program's table) unless the file sets a PC unit, which
// gives that unit's standard identifiers, or a controller's own In and Out.
TAVRIN_SIM_EXPORT InstallationSetup readInstallationSetup(
    const std::string &text, const std::string &fileName, std::vector<std::string> &problems,
    const AddressTable &addresses = AddressTable::standard(1));

} // namespace sim
