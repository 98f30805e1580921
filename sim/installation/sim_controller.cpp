/*
 * Simulates a lane controller at the level of single protocol messages: receive() checks each one
 * against the message table, then stores it as configuration or answers through the sender
 * callback. Factory settings, start values and values from the bus all go through store(), which
 * keeps the clock as an offset, throw presets in an array and the rest by message code. A
 * scoreboard can own a second controller as its machine, pass messages on to it and relay its
 * answers. The test mode chosen by startTest() decides which key, light barrier, printer and
 * contact events are sent. Until setSender() is called, outgoing messages are dropped.
 */
#include "sim_controller.h"

#include <algorithm>
#include <ctime>

namespace sim {

namespace {

using std::chrono::days;
using std::chrono::seconds;

// The offset of local time from UTC now: the controllers' clocks start on local time.
seconds localOffset(TimePoint at) {
  // Positive east of Greenwich: two hours ahead of UTC gives 7200. The constructor asks once, so a
  // later change to or from summer time does not move the clock.
  const std::time_t t = std::chrono::system_clock::to_time_t(at);
  std::tm local{};
  if (localtime_r(&t, &local) == nullptr)
    return seconds{0};
  return seconds{local.tm_gmtoff};
}

// Used only when the setup names no switch word. The machine's low byte stays zero because
// answerSwitches fills it from the current parameters.
uint16_t defaultSwitchWord(Model model) {
  switch (model) {
  case Model::Competition:
    // Übertritt, Durchläufer, Wurffehler; two team displays with 11 digits; name display;
    // lane network at 1 MBaud.
    return 0x72D0;
  case Model::Machine:
    // High byte as the machine keeps it: run-out 4, setting time 4, start-up 2 s.
    return 0x9200;
  default:
    // Printer "Drucker mit Wurfbild", Übertritt and Wurffehler, a name display.
    return 0x2032;
  }
}

// Keys of the scoreboard keyboard the demo presses (group byte, key bit).
constexpr uint16_t DemoKeys[] = {0x0101, 0x0102, 0x0104, 0x0108, 0x0120, 0x0180, 0x0201, 0x0210,
                                 0x0401, 0x0410, 0x0420, 0x0802, 0x0840, 0x1002, 0x1040, 0x1080};
constexpr char DemoPrintout[] = "Bahn 1: 9 Holz, Volle 123";

// startTest ignores any other selector and leaves the running test mode as it is.
bool knownSelector(uint8_t s) {
  return s == TestAus || s == TestTableauStatus || s == TestLichtschranken || s == TestDrucker ||
         s == TestTastenfeld || s == TestSpielablauf || s == TestAnzeige;
}

} // namespace

// The order matters: the model decides which values store() takes, and the start values come after
// the factory values so that they replace them. The time source is called here already, so it must
// be ready.
SimController::SimController(const ControllerSetup &setup, TimeSource now)
    : m_model(setup.model), m_modelName(setup.modelName), m_number(setup.number),
      m_receiveId(setup.receiveId), m_replyId(setup.replyId),
      m_version(setup.version.substr(0, VersionLength)), m_now(std::move(now)) {
  m_clockOffset = localOffset(m_now());
  m_switchWord = setup.switchWord.value_or(defaultSwitchWord(m_model));
  m_contacts = setup.contacts;
  factoryValues(setup);
  applyStart(setup.start);
  // Only the first machine of the setup is used. Its sender captures this, so the scoreboard must
  // stay at its address for as long as the machine lives.
  if (m_model == Model::Scoreboard && !setup.machine.empty()) {
    m_machine = std::make_unique<SimController>(setup.machine.front(), m_now);
    // The scoreboard hands the machine's answers on: configuration replies as they are,
    // the switch answer shortened behind MachineReplyPrefix.
    m_machine->setSender([this](const ProtocolMessage &m) {
      if (m.code() == CmdSchalter && m.length == 7) {
        // Only the low byte of the switch word is handed on, which for a machine is its status: of
        // 0x9244 the scoreboard sends 0x44 and the contacts.
        const SwitchReply r = unpackSwitchReply(m.data);
        send(packMachineReply({static_cast<uint8_t>(r.SwitchWord & 0xFF), r.contacts}));
      } else {
        send(m);
      }
    });
  }
}

SimController::~SimController() = default;

void SimController::setSender(Sender sender) { m_sender = std::move(sender); }

void SimController::send(const ProtocolMessage &message) {
  if (m_sender)
    m_sender(message);
}

// Serves twice: store() accepts only codes from this list, and answerRead() replies in its order.
std::span<const uint8_t> SimController::reportedCodes() const {
  switch (m_model) {
  case Model::Machine:
    return programmingSequence(ControllerKind::MQ4700Direct);
  case Model::Competition:
    return programmingSequence(ControllerKind::WQ4700);
  default:
    return programmingSequence(ControllerKind::TQ4700);
  }
}

// Offers one common set of values to every model and lets store() refuse those the model does not
// have.
void SimController::factoryValues(const ControllerSetup &setup) {
  const bool competition = isCompetition();
  for (const ProtocolMessage &m : packName("Sportzentrum Musterstadt"))
    store(m);
  store(packCalibration(0));
  store(packCanTiming(CmdCanTiming1, 7)); // 100 kBaud lane network
  store(packCanTiming(CmdCanTiming2, 3)); // 500 kBaud towards the machine
  store(packSerialParams(CmdSeriell1, {9600, 8, 1, 0, 0}));
  store(packSerialParams(CmdDrucker, {9600, 8, 1, 0, 1}));
  store(packBrightness(8));
  store(packByte(CmdLautstaerke, 5));
  // Four lanes for each controller, without gaps: number 3 starts at 4 * 2 + 1 = 9 and has lanes 9
  // to 12. Number 0 or less is treated like 1.
  if (competition)
    store(packLanes({4, static_cast<uint8_t>(4 * std::max(0, setup.number - 1) + 1)}, true));
  else
    store(packLanes({16, 0}, false));
  for (uint8_t code : {CmdZentrierzeit, CmdStopfunktion, CmdKegelauslauf, CmdStellzeit, CmdAnlaufzeit})
    store(packByte(code, 4));
  store(packByte(CmdEuroZeit, 5));
  store(packByte(CmdWurferkennung, 5));
  for (uint8_t code : {CmdParameterFlags1, CmdParameterFlags2})
    store(packByte(code, flagsByte(ParameterFlags{}, code)));
  store(packByte(CmdMannschaftsanzeige, teamDisplayByte({true, 1, 11})));
  store(packByte(CmdNamenanzeige, nameDisplayByte({true, false, 11})));
  store(packPrinterKind(2));
  store(packByte(CmdStartFeed, 2));
  store(packByte(CmdEndFeed, 4));
  store(packFormFeed(false));
  if (competition) {
    store(packThrowPreset(1, {1, 25, 25, 15, 4, 0}));
    store(packThrowPreset(2, {2, 50, 50, 12, 4, 0}));
    store(packThrowPreset(3, {3, 30, 30, 15, 2, 1}));
  }
  // Start values are applied after this, so a refused one does count.
  m_refused = 0; // values this model does not keep are simply not taken
}

// Each value given goes through store(). One that is refused leaves the factory value in place.
void SimController::applyStart(const StartValues &s) {
  if (s.name)
    for (const ProtocolMessage &m : packName(*s.name))
      store(m);
  // Limited to what a signed byte holds, so 200 becomes 127 instead of wrapping to a negative
  // number.
  if (s.calibration)
    store(packCalibration(static_cast<int8_t>(std::clamp(*s.calibration, -128, 127))));
  if (s.brightness)
    store(packBrightness(*s.brightness));
  if (s.volume)
    store(packByte(CmdLautstaerke, static_cast<uint8_t>(*s.volume)));
  if (s.lanes || s.startLane) {
    // Both numbers travel in one message, so the stored one is read first. Giving only a start
    // lane then keeps the lane count.
    LanesValue v = unpackLanes(value(CmdBahnen).value_or(ProtocolMessage{}).data);
    if (s.lanes)
      v.lanes = static_cast<uint8_t>(*s.lanes);
    if (s.startLane)
      v.startLane = static_cast<uint8_t>(*s.startLane);
    store(packLanes(v, isCompetition()));
  }
  if (s.timing1)
    store(packCanTiming(CmdCanTiming1, *s.timing1));
  if (s.timing2)
    store(packCanTiming(CmdCanTiming2, *s.timing2));
  if (s.baud) {
    // Only the baud rate is replaced; the other line settings stay as stored.
    SerialParams line = serial(CmdSeriell1);
    line.Baud = static_cast<uint16_t>(*s.baud);
    store(packSerialParams(CmdSeriell1, line));
  }
  if (s.printerKind)
    store(packPrinterKind(*s.printerKind));
}

// Takes a value only if this model reports its code and the content is acceptable. Otherwise it
// counts the refusal and returns false; the bus gets no answer either way.
bool SimController::store(const ProtocolMessage &message) {
  ProtocolMessage m = message;
  for (std::size_t i = m.length; i < m.data.size(); ++i)
    m.data[i] = 0; // what lies beyond the length is not part of the value
  const auto codes = reportedCodes();
  const bool mine = std::find(codes.begin(), codes.end(), m.code()) != codes.end();
  if (!mine || !isAcceptableConfiguration(m, isCompetition())) {
    ++m_refused;
    return false;
  }
  // Time and date are not kept as messages, since they would go stale. Each moves the clock offset
  // and leaves the other half alone.
  if (isTimeCode(m.code()))
    setClock(unpackClock(m.data), std::nullopt);
  else if (isDateCode(m.code()))
    setClock(std::nullopt, unpackClock(m.data));
  else if (m.code() == CmdWurfvorwahl) {
    const auto r = unpackThrowPreset(m.data);
    // Slots count from 1 in the message and from 0 in the array.
    m_presets[r->slot - 1] = r->preset;
  } else
    m_values[m.code()] = m;
  return true;
}

// Handles one message from the bus. Codes with a case of their own are commands; of the rest, only
// those the table allows in both directions are configuration and get stored.
void SimController::receive(const ProtocolMessage &message) {
  if (message.length == 0 || message.length > 8)
    return;
  const MessageSpec *described = findMessage(message.code(), MessageDirection::ToController);
  if (!described || !lengthAllowed(*described, message.length))
    return; // not ours, or malformed: a controller stays silent
  switch (message.code()) {
  case CmdLeseAnfrage1:
    answerRead();
    return;
  case CmdLeseAnfrage2:
  case CmdLeseAnfrage3:
    return; // the whole read is answered on the first request
  case CmdProgEnde:
    ++m_programmingEnds;
    return;
  case CmdTest:
    if (const auto test = unpackTest(message))
      startTest(*test);
    return;
  case CmdSchalter:
    answerSwitches();
    return;
  // The wrapped message is unpacked and handled by the machine as if it had come directly. Without
  // a machine it is ignored.
  case ForwardPrefix:
    if (m_machine)
      if (const auto inner = unforwarded(message))
        m_machine->receive(*inner);
    return;
  default:
    if (described->direction == MessageDirection::Both)
      store(message);
  }
}

// Sends the status first, then the values in programming order, then the version. A value that was
// never stored is left out, not sent as zero.
void SimController::answerRead() {
  send(packReadStatus(true));
  for (uint8_t code : reportedCodes()) {
    // Part of the programming sequence, but it marks the end and carries no value to report.
    if (code == CmdProgEnde)
      continue;
    if (isTimeCode(code))
      send(packClock(code, time()));
    else if (isDateCode(code))
      send(packClock(code, date()));
    else if (code == CmdWurfvorwahl)
      for (int slot = 1; slot <= ThrowPresetSlots; ++slot)
        send(packThrowPreset(slot, m_presets[slot - 1]));
    else if (const auto it = m_values.find(code); it != m_values.end())
      send(it->second);
  }
  for (const ProtocolMessage &m : packVersion(m_version))
    send(m);
}

// A machine reports the high byte of its switch word with its live status below: 0x9200 and status
// 0x44 give 0x9244. Other models send the word as it is.
void SimController::answerSwitches() {
  if (m_model == Model::Machine)
    send(packSwitchReply({static_cast<uint16_t>((m_switchWord & 0xFF00) | machineStatus()), m_contacts}));
  else
    send(packSwitchReply({m_switchWord, m_contacts}));
}

void SimController::startTest(const TestCommand &test) {
  // A machine test goes on to the attached machine, or is noted and answered if this is the
  // machine itself. Other controllers ignore it, and the test mode of this one does not change.
  if (test.machine) {
    if (m_machine) {
      m_machine->receive(packMachineTest(test.machineTest));
    } else if (m_model == Model::Machine) {
      m_machineTest = test.machineTest;
      answerSwitches();
    }
    return;
  }
  if (!knownSelector(test.selector))
    return;
  // Stays in force until the next known selector; the event methods further down check it.
  m_testMode = test.selector;
  if (test.selector == TestAus) {
    // Switching off also ends a machine test, here and in the attached machine. Otherwise contact
    // changes would go on being reported.
    m_machineTest.reset();
    if (m_machine)
      m_machine->receive(packTest(TestAus));
  } else if (test.selector == TestTableauStatus) {
    answerSwitches();
  } else if (test.selector == TestSpielablauf) {
    for (const ProtocolMessage &m : packTestVersion(m_version))
      send(m);
  }
}

// Five flags in bits 7 to 3 and the stop function in the lowest three. NoZero and Rundlaeufer with
// stop function 4 give 0x80 + 0x10 + 0x04 = 0x94.
uint8_t SimController::machineStatus() const {
  const ParameterFlags f = parameterFlags(byteValue(CmdParameterFlags1), byteValue(CmdParameterFlags2));
  return static_cast<uint8_t>(f.NoZero << 7 | f.BandeEin << 6 | f.DurchlaeuferEin << 5 | f.Rundlaeufer << 4 |
                              f.Timerabschaltung << 3 | (byteValue(CmdStopfunktion) & 0x07));
}

// --- inspection -------------------------------------------------------------------------

std::optional<ProtocolMessage> SimController::value(uint8_t code) const {
  // Time and date are worked out at the moment of the call and are never empty, unlike the stored
  // values.
  if (isTimeCode(code))
    return packClock(code, time());
  if (isDateCode(code))
    return packClock(code, date());
  const auto it = m_values.find(code);
  if (it == m_values.end())
    return std::nullopt;
  return it->second;
}

// Gives 0 for a value that was never stored, so the caller cannot tell that from a stored 0.
uint8_t SimController::byteValue(uint8_t code) const {
  const auto it = m_values.find(code);
  return it == m_values.end() ? 0 : it->second.data[1];
}

// The pieces have consecutive codes from CmdAnlage1 on. One that is not stored stays empty.
std::string SimController::name() const {
  std::array<NamePiece, NamePieceCount> pieces{};
  for (int p = 0; p < NamePieceCount; ++p)
    if (const auto it = m_values.find(static_cast<uint8_t>(CmdAnlage1 + p)); it != m_values.end())
      pieces[p] = unpackNamePiece(it->second.data);
  return assembleName(pieces);
}

SerialParams SimController::serial(uint8_t code) const {
  const auto it = m_values.find(code);
  return it == m_values.end() ? SerialParams{} : unpackSerialParams(it->second.data);
}

ThrowPreset SimController::throwPreset(int slot) const {
  return slot >= 1 && slot <= ThrowPresetSlots ? m_presets[slot - 1] : ThrowPreset{};
}

// --- clock ------------------------------------------------------------------------------

std::chrono::seconds SimController::clockNow() const {
  // Local time counted as seconds since the epoch, so days and hours can be split off without any
  // time zone.
  return std::chrono::duration_cast<seconds>(m_now().time_since_epoch()) + m_clockOffset;
}

ClockTriple SimController::time() const {
  const seconds now = clockNow();
  // floor keeps the time of day between 0 and 86399 even for moments before the epoch. 45296
  // seconds, for example, become 12:34:56.
  const seconds tod = now - std::chrono::floor<days>(now);
  const auto s = tod.count();
  return {static_cast<int>(s / 3600), static_cast<int>(s / 60 % 60), static_cast<int>(s % 60)};
}

// The year has two digits, 2025 giving 25; setClock adds the 2000 again.
ClockTriple SimController::date() const {
  const std::chrono::year_month_day ymd{std::chrono::sys_days{std::chrono::floor<days>(clockNow())}};
  return {static_cast<int>(unsigned(ymd.day())), static_cast<int>(unsigned(ymd.month())),
          static_cast<int>(ymd.year()) % 100};
}

// A part that is not given keeps its present value, so setting the date leaves the time running.
void SimController::setClock(std::optional<ClockTriple> hms, std::optional<ClockTriple> dmy) {
  const seconds now = clockNow();
  days dayCount = std::chrono::floor<days>(now);
  seconds tod = now - dayCount;
  if (hms)
    tod = seconds{hms->first * 3600 + hms->second * 60 + hms->third};
  if (dmy) {
    using namespace std::chrono;
    const year_month_day ymd{year{2000 + dmy->third}, month{unsigned(dmy->second)},
                             day{unsigned(dmy->first)}};
    dayCount = sys_days{ymd}.time_since_epoch();
  }
  // Only the offset moves, by the difference between new and present time: setting 10:05:00 at
  // 10:00:00 adds 300 seconds. The clock then runs on with the time source.
  m_clockOffset += (dayCount + tod) - now;
}

// --- events -----------------------------------------------------------------------------

bool SimController::pressKey(uint16_t keyCode, uint8_t duration) {
  // Keys are reported only while the keyboard test runs. False tells the caller that nothing was
  // sent.
  if (!hasKeyboard() || m_testMode != TestTastenfeld)
    return false;
  send(packScoreboardKey({keyCode, duration}));
  return true;
}

bool SimController::pressCompetitionKey(uint8_t key, uint8_t lane) {
  if (!isCompetition() || m_testMode != TestTastenfeld || lane == 0)
    return false;
  send(packCompetitionKey({key, lane}));
  return true;
}

bool SimController::setLeds(uint32_t leds, uint8_t lane) {
  // LEDs can be set in the keyboard test and in the game test. Lane 0 is refused, as for keys.
  if (!isCompetition() || (m_testMode != TestTastenfeld && m_testMode != TestSpielablauf) || lane == 0)
    return false;
  // Bits above the last LED are cut off before packing.
  send(packLedStatus({leds & ((1u << LedCount) - 1), lane}));
  return true;
}

bool SimController::breakLightBarrier(uint8_t what) {
  if (m_testMode != TestLichtschranken)
    return false;
  send(packLightBarrierEvent(what));
  return true;
}

bool SimController::printerEvent(uint8_t what, uint8_t character) {
  if (m_model == Model::Machine || m_testMode != TestDrucker)
    return false;
  send(packPrinterEvent(what, character));
  return true;
}

// The contacts are stored in any mode, but reported unasked only during the status test or a
// machine test. They are stored first because answerSwitches sends the members.
void SimController::setContacts(const SwitchContacts &contacts) {
  m_contacts = contacts;
  if (m_testMode == TestTableauStatus || m_machineTest)
    answerSwitches();
}

void SimController::setSwitchWord(uint16_t word) {
  m_switchWord = word;
  if (m_testMode == TestTableauStatus || m_machineTest)
    answerSwitches();
}

// Makes one plausible event for the running test, chosen by the random number. The machine gets
// its turn first with a different number, so the two do not simply repeat each other's choice.
void SimController::demoEvent(uint32_t random) {
  if (m_machine)
    m_machine->demoEvent(random / 7);
  // A machine test takes precedence over the test mode: each call flips lock1 and thereby sends a
  // switch answer.
  if (m_machineTest) {
    SwitchContacts c = m_contacts;
    c.lock1 = !c.lock1;
    setContacts(c);
    return;
  }
  const LanesValue lanes = unpackLanes(value(CmdBahnen).value_or(ProtocolMessage{}).data);
  // Picks one of the configured lanes: start lane 9, four lanes and random 100 give 9 + 100 / 40 %
  // 4 = 11. The inner limit prevents a division by zero, the outer one lane 0, which the event
  // methods refuse.
  const uint8_t lane =
      static_cast<uint8_t>(std::max(1, lanes.startLane + int(random / 40 % std::max<int>(1, lanes.lanes))));
  switch (m_testMode) {
  case TestTastenfeld:
    if (isCompetition()) {
      pressCompetitionKey(static_cast<uint8_t>(CompetitionKeyFirst + random % 40), lane);
      setLeds(random >> 8, lane);
    } else {
      pressKey(DemoKeys[random % std::size(DemoKeys)], random & 1 ? 5 : 20);
    }
    break;
  case TestSpielablauf:
    setLeds(random >> 4, lane);
    break;
  case TestLichtschranken:
    // The test for 5 comes first, so 35 is an Uebertritt although 7 divides it too. 14 gives a
    // Storno and 8 a Wurf.
    breakLightBarrier(random % 5 == 0   ? LightBarrierUebertritt
                      : random % 7 == 0 ? LightBarrierStorno
                                        : LightBarrierWurf);
    break;
  case TestDrucker:
    // The first two events are switching on and initialising, then the text follows one character
    // at a time. It has 25 characters, so count 2 sends the first and count 27 starts over. The
    // closing zero is left out, and the count is not reset between tests.
    if (m_printed == 0)
      printerEvent(PrinterEin);
    else if (m_printed == 1)
      printerEvent(PrinterInitialisiert);
    else
      printerEvent(PrinterZeichen,
                   static_cast<uint8_t>(DemoPrintout[(m_printed - 2) % (sizeof DemoPrintout - 1)]));
    ++m_printed;
    break;
  case TestTableauStatus: {
    SwitchContacts c = m_contacts;
    c.opto = !c.opto;
    setContacts(c);
    break;
  }
  default:
    break;
  }
}

} // namespace sim
