#pragma once

#include "sim_export.h"
#include "sim_setup.h"

#include "catalogue.h"

#include <array>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace sim {

using TimePoint = std::chrono::system_clock::time_point;
using TimeSource = std::function<TimePoint()>;

// One lane controller as the PC sees it on the bus: a configuration store that a read
// reports and programming changes, a real-time clock, DIP switches and contacts, and the
// test modes with their reports. It takes direct messages (prefixes already removed) and
// answers through the sender it is given.
class TAVRIN_SIM_EXPORT SimController {
public:
  using Sender = std::function<void(const ProtocolMessage &)>;

  SimController(const ControllerSetup &setup, TimeSource now);
  ~SimController();
  SimController(const SimController &) = delete;
  SimController &operator=(const SimController &) = delete;

  void setSender(Sender sender);
  // A message for this controller, as it arrived on its own identifier.
  void receive(const ProtocolMessage &message);

  Model model() const { return m_model; }
  const std::string &modelName() const { return m_modelName; }
  int number() const { return m_number; }
  uint16_t receiveId() const { return m_receiveId; }
  uint16_t replyId() const { return m_replyId; }
  SimController *machine() const { return m_machine.get(); }

  // --- what tests inspect --------------------------------------------------------------
  // The stored value of a configuration code, in its direct layout (null if never held).
  std::optional<ProtocolMessage> value(uint8_t code) const;
  uint8_t byteValue(uint8_t code) const; // data byte 1 of the stored value, 0 if none
  std::string name() const;
  const std::string &version() const { return m_version; }
  SerialParams serial(uint8_t code) const;
  ThrowPreset throwPreset(int slot) const; // slot 1..5
  ClockTriple time() const;                // hours, minutes, seconds of the clock now
  ClockTriple date() const;                // day, month, year of the century
  uint8_t testMode() const { return m_testMode; }
  std::optional<MachineTest> machineTest() const { return m_machineTest; }
  int programmingEnds() const { return m_programmingEnds; } // CmdProgEnde messages seen
  int refusedValues() const { return m_refused; }           // configuration values not taken
  // The configuration codes a read reports, in order (without the clock and version).
  std::span<const uint8_t> reportedCodes() const;

  // --- scripted events: each is reported only while the matching test mode is on -------
  bool pressKey(uint16_t keyCode, uint8_t duration);   // scoreboard keyboard (CmdTasteTableau)
  bool pressCompetitionKey(uint8_t key, uint8_t lane); // competition keyboard, lane 1-based
  bool setLeds(uint32_t leds, uint8_t lane);           // competition lamps (CmdLedStatus)
  bool breakLightBarrier(uint8_t what);                // LightBarrierWurf ...
  bool printerEvent(uint8_t what, uint8_t character = 0);
  // SwitchContacts and switches: reported at once while a status test runs.
  void setContacts(const SwitchContacts &contacts);
  void setSwitchWord(uint16_t word);
  uint16_t switchWord() const { return m_switchWord; }
  const SwitchContacts &contacts() const { return m_contacts; }
  // The machine's status byte: flags and stop function as the machine reports them.
  uint8_t machineStatus() const;

  // One demo event fitting the running test mode; `random` picks among the choices.
  void demoEvent(uint32_t random);

private:
  void factoryValues(const ControllerSetup &setup);
  void applyStart(const StartValues &start);
  bool store(const ProtocolMessage &message);
  void answerRead();
  void answerSwitches();
  void startTest(const TestCommand &test);
  void send(const ProtocolMessage &message);
  std::chrono::seconds clockNow() const;
  void setClock(std::optional<ClockTriple> hms, std::optional<ClockTriple> dmy);
  bool isCompetition() const { return m_model == Model::Competition; }
  bool hasKeyboard() const { return m_model == Model::Scoreboard || m_model == Model::Touch; }

  Model m_model;
  std::string m_modelName;
  int m_number;
  uint16_t m_receiveId;
  uint16_t m_replyId;
  std::string m_version;
  TimeSource m_now;
  Sender m_sender;
  std::chrono::seconds m_clockOffset{0}; // the controller's clock minus the time source
  std::map<uint8_t, ProtocolMessage> m_values;
  std::array<ThrowPreset, ThrowPresetSlots> m_presets{};
  uint16_t m_switchWord = 0;
  SwitchContacts m_contacts;
  uint8_t m_testMode = TestAus;
  std::optional<MachineTest> m_machineTest;
  int m_programmingEnds = 0;
  int m_refused = 0;
  int m_printed = 0;
  std::unique_ptr<SimController> m_machine;
};

} // namespace sim
