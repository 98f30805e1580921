#pragma once

#include "sim_export.h"

#include "catalogue.h"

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

struct TAVRIN_SIM_EXPORT InstallationSetup {
  std::vector<ControllerSetup> controllers;
  bool demoEvents = true;

  // The standard installation of one PC unit (1..4): 16 lanes, scoreboards TQ4700 on lanes
  // 1-8 and TQ4702 on 9-16 each with an MQ4700 behind it, four WQ4700 competition units and
  // one directly attached MQ4700, all on the standard identifiers.
  static InstallationSetup standard(int pcUnit = 1);
  static ControllerSetup standardLane(int lane, int pcUnit = 1);
  static ControllerSetup standardUnit(int unit);
  static ControllerSetup standardDirectMachine();
};

// Reads the installation file (lines "key = value" in sections, see the example in
// sim/installation/Simulation.ini.example). A line that cannot be used is skipped with a
// message in `problems`; everything else keeps the standard values.
TAVRIN_SIM_EXPORT InstallationSetup readInstallationSetup(const std::string &text,
                                                          const std::string &fileName,
                                                          std::vector<std::string> &problems);

} // namespace sim
