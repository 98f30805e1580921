#pragma once

// The wire format between Tavrin and the lane controllers: every command code with its
// direction, lengths and data layout, and pure pack/unpack helpers for each layout.
//
// Standard library only, in a target of its own (tavrin_catalogue): the program and the
// simulated installation link the very same code, so they can never disagree about a byte.
//
// Conventions used throughout:
// - A message is `ProtocolMessage` (length + eight data bytes, byte 0 the code); the bus
//   identifier is the caller's business.
// - Unpack helpers take the eight data bytes as they stand (`MessageBytes`, the type of
//   BusMessage::Data); they never look at the length. Bytes beyond it hold whatever was
//   there before, so where a field is optional (the start lane of CmdBahnen) the caller
//   checks the length first.
// - "Direct" packers build the message as the controller itself takes and reports it.
//   The `ControllerKind` overloads also apply the kind's rules: the competition controller's
//   own clock codes, the start lane byte, and forwarding through the scoreboard (kind 1).
// - Texts are byte strings, one character per byte (Latin-1); callers convert from QString.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

using MessageBytes = std::array<uint8_t, 8>;

struct ProtocolMessage {
  uint8_t length = 0; // 0..8, the command byte included
  MessageBytes data{};

  uint8_t code() const { return data[0]; }
  bool operator==(const ProtocolMessage &) const = default;
};

// Builds a message from its bytes (code first). More than eight bytes are cut off.
ProtocolMessage makeMessage(std::initializer_list<uint8_t> bytes);

// ---------------------------------------------------------------------------------------
// Controller kinds: the entries of the connection panel's controller list.

enum class ControllerKind : uint8_t {
  TQ4700 = 0,          // "TQ4700 - Tableausteuerung"
  MQ4700Forwarded = 1, // "MQ4700 - Maschinensteuerung über Tableau"
  MQ4700Direct = 2,    // "MQ4700 - Maschinensteuerung direkt"
  WQ4700 = 3,          // "WQ4700 - Wettkampfsteuerung"
  TQ4702 = 4,          // "TQ4702 - Tableausteuerung"
  MQ4702Forwarded = 5, // "MQ4702 - Maschinensteuerung über Tableau"
  MQ4702Direct = 6,    // "MQ4702 - Maschinensteuerung direkt"
  Quendal = 7,         // "Quendal - Touchsteuerung"
};
inline constexpr int ControllerKindCount = 8;

std::optional<ControllerKind> controllerKindFromEntry(int entry);
int controllerKindEntry(ControllerKind kind);
// The list text of the kind, UTF-8, exactly as the connection panel shows it.
std::string_view controllerKindText(ControllerKind kind);
// Kind 1 is addressed on the scoreboard's identifiers with ForwardPrefix.
bool usesForwarding(ControllerKind kind);
bool isCompetition(ControllerKind kind);
bool isScoreboard(ControllerKind kind); // kinds 0 and 4

// ---------------------------------------------------------------------------------------
// Command codes.

inline constexpr uint8_t ForwardPrefix = 0x70;
inline constexpr uint8_t MachineReplyPrefix = 0x71;

// Configuration values (both directions, the same layout).
inline constexpr uint8_t CmdDatum = 0x4E;
inline constexpr uint8_t CmdDatumWk = 0xEE;
inline constexpr uint8_t CmdUhrzeit = 0x4F;
inline constexpr uint8_t CmdUhrzeitWk = 0xEF;
inline constexpr uint8_t CmdKalibrierung = 0xC4;
inline constexpr uint8_t CmdAnlage1 = 0x93;
inline constexpr uint8_t CmdAnlage2 = 0x94;
inline constexpr uint8_t CmdAnlage3 = 0x95;
inline constexpr uint8_t CmdAnlage4 = 0x96;
inline constexpr uint8_t CmdAnlage5 = 0x97;
inline constexpr uint8_t CmdCanTiming1 = 0x9C;
inline constexpr uint8_t CmdCanTiming2 = 0x9D;
inline constexpr uint8_t CmdSeriell1 = 0x9E;
inline constexpr uint8_t CmdDrucker = 0x9F;
inline constexpr uint8_t CmdHelligkeit = 0xA0;
inline constexpr uint8_t CmdLautstaerke = 0xA1;
inline constexpr uint8_t CmdBahnen = 0xA2;
inline constexpr uint8_t CmdZentrierzeit = 0xA4;
inline constexpr uint8_t CmdStopfunktion = 0xA5;
inline constexpr uint8_t CmdKegelauslauf = 0xA6;
inline constexpr uint8_t CmdStellzeit = 0xA7;
inline constexpr uint8_t CmdAnlaufzeit = 0xA8;
inline constexpr uint8_t CmdEuroZeit = 0xA9;
inline constexpr uint8_t CmdWurferkennung = 0xAA;
inline constexpr uint8_t CmdParameterFlags1 = 0xAB;
inline constexpr uint8_t CmdParameterFlags2 = 0xAC;
inline constexpr uint8_t CmdMannschaftsanzeige = 0xAD;
inline constexpr uint8_t CmdNamenanzeige = 0xAE;
inline constexpr uint8_t CmdDruckerTyp = 0xB0;
inline constexpr uint8_t CmdStartFeed = 0xB1;
inline constexpr uint8_t CmdEndFeed = 0xB2;
inline constexpr uint8_t CmdFormFeed = 0xB3;
inline constexpr uint8_t CmdWurfvorwahl = 0xCC;

// Read and programming control.
inline constexpr uint8_t CmdLeseAnfrage1 = 0xC6;
inline constexpr uint8_t CmdLeseAnfrage2 = 0xC8;
inline constexpr uint8_t CmdLeseAnfrage3 = 0xCD;
inline constexpr uint8_t CmdLeseStatus = 0xC9;
inline constexpr uint8_t CmdProgEnde = 0xC5;
inline constexpr uint8_t CmdVersion1 = 0xF8;
inline constexpr uint8_t CmdVersion2 = 0xF9;
inline constexpr uint8_t ReadStatusOpen = 26; // data byte 1 of CmdLeseStatus that opens a read

// Installation test.
inline constexpr uint8_t CmdTest = 0x07;
inline constexpr uint8_t CmdSchalter = 0xF0;
inline constexpr uint8_t CmdTasteTableau = 0x18;
inline constexpr uint8_t CmdTasteWettkampf = 0x0D;
inline constexpr uint8_t CmdLedStatus = 0x2A;
inline constexpr uint8_t CmdTestMeldung = 0x08;

// TestSelector values (data byte 1 of CmdTest).
inline constexpr uint8_t TestAus = 0x00;
inline constexpr uint8_t TestTableauStatus = 0x01;
inline constexpr uint8_t TestLichtschranken = 0x04;
inline constexpr uint8_t TestDrucker = 0x08;
inline constexpr uint8_t TestTastenfeld = 0x20;
inline constexpr uint8_t TestSpielablauf = 0x40; // also the version data
inline constexpr uint8_t TestAnzeige = 0x80;
inline constexpr uint8_t TestMaschine = 0xFF; // byte 1 of a machine test

struct MachineTest {
  uint8_t group = 0; // data byte 2
  uint8_t item = 0;  // data byte 3
  bool operator==(const MachineTest &) const = default;
};
inline constexpr MachineTest MachineTestStatus{2, 0};
inline constexpr MachineTest MachineTestStellen{2, 2};
inline constexpr MachineTest MachineTestSpickmagnete{2, 4};
inline constexpr MachineTest MachineTestSpickschalter{2, 8};
inline constexpr MachineTest MachineTestSeilspannung{16, 0};

// CmdTestMeldung event kinds (data byte 1).
inline constexpr uint8_t TestEventLichtschranke = 4;
inline constexpr uint8_t TestEventDrucker = 8;
inline constexpr uint8_t TestEventVersion1 = 0xF8;
inline constexpr uint8_t TestEventVersion2 = 0xF9;

// Light barrier events (data byte 2 of kind 4).
inline constexpr uint8_t LightBarrierWurf = 1;
inline constexpr uint8_t LightBarrierUebertritt = 2;
inline constexpr uint8_t LightBarrierStorno = 3;
// Printer events (data byte 2 of kind 8).
inline constexpr uint8_t PrinterAus = 0;
inline constexpr uint8_t PrinterEin = 1;
inline constexpr uint8_t PrinterInitialisiert = 2;
inline constexpr uint8_t PrinterZeichen = 3;

// ---------------------------------------------------------------------------------------
// The catalogue table.

enum class MessageDirection : uint8_t { ToController, FromController, Both };

enum class MessageLayout : uint8_t {
  NoData,         // the code alone (read requests, end of programming, switch request)
  ClockDigits,    // three pairs of ASCII digits
  Signed8,        // calibration
  NamePiece,      // six characters of the installation name
  TimingPair,     // a CanTimingTable pair
  SerialLine,     // 16-bit rate (high byte first) and four line bytes
  Brightness,     // brightness - 1
  Byte,           // one plain unsigned byte
  Lanes,          // lanes, and for the competition controller the start lane
  Flags1,         // option bits, see ParameterFlagBits
  Flags2,         // option bits, see ParameterFlagBits
  TeamDisplay,    // teams in bits 7..4, digits in bits 3..0
  NameDisplay,    // on bit 5, set points bit 4, digits bits 3..0
  PrinterKind,    // 0..7, 0xFF for none
  FormFeed,       // 1/0, any non-zero read as on
  ThrowPreset,    // slot and six preset bytes
  ReadStatus,     // 26 opens the acceptance of replies
  VersionPiece,   // five characters of the firmware version
  Test,           // a test selector, or 0xFF and a machine test
  SwitchReply,    // SwitchWord (low byte first) and four contact bytes
  MachineReply,   // 0xF0, machine status byte and four contact bytes
  ScoreboardKey,  // key code (high byte first) and press duration
  CompetitionKey, // key 192..231 and lane - 1
  LedStatus,      // 18 LED bits and lane - 1
  TestEvent,      // event kind and its bytes
  Forwarded,      // ForwardPrefix and a whole message for the machine behind a scoreboard
};

// Which kinds program a configuration value (bit per group).
inline constexpr uint8_t ForScoreboard = 0x01;  // kinds 0 and 4
inline constexpr uint8_t ForMachineFwd = 0x02;  // kind 1
inline constexpr uint8_t ForMachine = 0x04;     // kind 2
inline constexpr uint8_t ForCompetition = 0x08; // kind 3
inline constexpr uint8_t ForAll = 0x0F;

struct MessageSpec {
  uint8_t code;
  std::string_view name;
  MessageDirection direction;
  uint16_t lengths; // bit n set: length n is valid (for messages towards the controller as sent)
  MessageLayout layout;
  uint8_t programmedFor; // For... bits; 0 for messages that are not configuration values
};

constexpr uint16_t lengthBit(int n) { return static_cast<uint16_t>(1u << n); }

std::span<const MessageSpec> messageCatalogue();
// The entry for a code travelling in the given direction (Both matches either), or null.
const MessageSpec *findMessage(uint8_t code, MessageDirection direction);
bool lengthAllowed(const MessageSpec &described, uint8_t length);
bool isConfigurationCode(uint8_t code);

// The ordered configuration codes each kind programs, ending with CmdProgEnde. For the
// competition controller CmdWurfvorwahl follows the end and stands for every preset slot
// in slot order (the program sends only slots with a non-zero Nummer). CmdDatum/CmdDatumWk
// is sent only when the date field is complete. Kinds 5, 6 and 7 have no sequence (empty).
std::span<const uint8_t> programmingSequence(ControllerKind kind);
// The read requests of "Daten lesen" for the kind, in order, as they go on the bus.
std::vector<ProtocolMessage> readRequests(ControllerKind kind);

// ---------------------------------------------------------------------------------------
// Forwarding through the scoreboard.

// ForwardPrefix in byte 0, the message shifted up by one; null for an eight-byte message.
std::optional<ProtocolMessage> forwarded(const ProtocolMessage &message);
// The inner message of a forwarded one; null unless byte 0 is ForwardPrefix and length >= 2.
std::optional<ProtocolMessage> unforwarded(const ProtocolMessage &message);
// The message as it goes on the bus for the kind (forwarded for kind 1).
ProtocolMessage addressedFor(ControllerKind kind, const ProtocolMessage &direct);

// ---------------------------------------------------------------------------------------
// Text pieces.

inline constexpr int NameLength = 30;
inline constexpr int NamePieceLength = 6;
inline constexpr int NamePieceCount = 5;
inline constexpr int VersionLength = 10;
inline constexpr int VersionPieceLength = 5;

using NamePiece = std::array<char, NamePieceLength>;
using VersionPiece = std::array<char, VersionPieceLength>;

// Writes `text` into `out`, cut to its size and padded with bytes 0.
void textToBytes(std::string_view text, std::span<uint8_t> out);
// Reads received characters: 0xFF counts as 0, the text ends at the first 0.
std::string textFromBytes(std::span<const uint8_t> bytes);
// Joins stored pieces up to the first 0.
std::string assembleText(std::span<const char> characters);

std::array<ProtocolMessage, NamePieceCount> packName(std::string_view name);
std::array<ProtocolMessage, NamePieceCount> packName(ControllerKind kind, std::string_view name);
// 0..4 for CmdAnlage1..CmdAnlage5.
std::optional<int> namePieceIndex(uint8_t code);
NamePiece unpackNamePiece(const MessageBytes &data); // 0xFF stored as 0
std::string assembleName(const std::array<NamePiece, NamePieceCount> &pieces);

std::array<ProtocolMessage, 2> packVersion(std::string_view version); // CmdVersion1, CmdVersion2
VersionPiece unpackVersionPiece(const MessageBytes &data);            // bytes 1..5, 0xFF as 0
std::string assembleVersion(const VersionPiece &first, const VersionPiece &second);

// ---------------------------------------------------------------------------------------
// Clock values: three pairs of ASCII digits.

struct ClockTriple {
  int first = 0;  // hours, or the day
  int second = 0; // minutes, or the month
  int third = 0;  // seconds, or the year of the century
  bool operator==(const ClockTriple &) const = default;
};

uint8_t timeCode(ControllerKind kind); // CmdUhrzeitWk for the competition controller
uint8_t dateCode(ControllerKind kind); // CmdDatumWk for the competition controller
bool isTimeCode(uint8_t code);
bool isDateCode(uint8_t code);

// Values outside 0..99 are taken modulo 100.
ProtocolMessage packClock(uint8_t code, ClockTriple value);
ProtocolMessage packTime(ControllerKind kind, ClockTriple hms);
ProtocolMessage packDate(ControllerKind kind, ClockTriple dayMonthYear);
// The time field's text "hh:mm:ss": its characters 1, 2, 4, 5, 7, 8; null if shorter than 8.
std::optional<ProtocolMessage> packTimeText(ControllerKind kind, std::string_view hhmmss);
// The date field's text "dd.mm.yyyy": characters 1, 2, 4, 5, 9, 10, only for exactly 10.
std::optional<ProtocolMessage> packDateText(ControllerKind kind, std::string_view ddmmyyyy);
// The six digit bytes with separators, as they stand: "hh:mm:ss" or "dd.mm.yy".
std::string clockText(const MessageBytes &data, char separator);
// The three numbers; null if a byte is not an ASCII digit.
std::optional<ClockTriple> unpackClock(const MessageBytes &data);
bool isValidTime(ClockTriple hms);
bool isValidDate(ClockTriple dayMonthYear); // year of the century, 2000..2099

// ---------------------------------------------------------------------------------------
// Single values.

ProtocolMessage packCalibration(int8_t value);
ProtocolMessage packCalibration(ControllerKind kind, int8_t value);
int8_t unpackCalibration(const MessageBytes &data);

struct CanTimingEntry {
  std::string_view text;
  uint8_t byte1;
  uint8_t byte2;
};
inline constexpr std::array<CanTimingEntry, 9> CanTimingTable{{
    {"1 MBaud (23)", 0x34, 0x00},
    {"1 MBaud (14)", 0x25, 0x00},
    {"800 kBaud", 0x27, 0x00},
    {"500 kBaud", 0x25, 0x01},
    {"250 kBaud", 0x25, 0x03},
    {"200 kBaud", 0x25, 0x04},
    {"125 kBaud", 0x34, 0x07},
    {"100 kBaud", 0x34, 0x09},
    {"50 kBaud", 0x7A, 0x09},
}};
inline constexpr int CanTimingDefaultEntry = 1; // sent when no entry is selected

std::optional<int> canTimingEntry(uint8_t byte1, uint8_t byte2);
// `code` is CmdCanTiming1 or CmdCanTiming2; no entry (or one out of range) sends entry 1.
ProtocolMessage packCanTiming(uint8_t code, std::optional<int> entry);
ProtocolMessage packCanTiming(ControllerKind kind, uint8_t code, std::optional<int> entry);
std::optional<int> unpackCanTiming(const MessageBytes &data); // null for an unknown pair

// The layout of a serial line (codes CmdSeriell1 and CmdDrucker).
struct SerialParams {
  uint16_t Baud = 0;
  uint8_t Datenbit = 0;
  uint8_t Stopbit = 0;
  uint8_t Parity = 0; // 0 "keine", 1 "gerade", 2 "ungerade"
  uint8_t Mode = 0;   // 0 "kein Handshake", 1 "CTS prüfen", 2 "XOnXOff"
  bool operator==(const SerialParams &) const = default;
};
inline constexpr std::array<uint16_t, 7> SerialBaudRates{1200, 2400, 3600, 4800, 7200, 9600, 19200};

std::array<uint8_t, 2> splitRate(uint16_t rate); // high byte, low byte
uint16_t joinRate(uint8_t high, uint8_t low);
// `code` is CmdSeriell1 or CmdDrucker.
ProtocolMessage packSerialParams(uint8_t code, const SerialParams &line);
ProtocolMessage packSerialParams(ControllerKind kind, uint8_t code, const SerialParams &line);
SerialParams unpackSerialParams(const MessageBytes &data);
bool isValidSerialParams(const SerialParams &line);

// A one-byte value (volume, step values, line feeds ...): code and byte.
ProtocolMessage packByte(uint8_t code, uint8_t value);
ProtocolMessage packByte(ControllerKind kind, uint8_t code, uint8_t value);
uint8_t unpackByte(const MessageBytes &data); // data byte 1

// Value ranges of the single-byte settings.
inline constexpr int BrightnessMin = 1, BrightnessMax = 16;
inline constexpr int VolumeMin = 1, VolumeMax = 9;
inline constexpr int LanesMin = 2, LanesMax = 16;
inline constexpr int StartLaneMax = 99;
inline constexpr int CalibrationMin = -128, CalibrationMax = 127; // one byte, two's complement
inline constexpr int TeamsMax = 4;

// Brightness 1..16 travels as 0..15; other values are clamped.
ProtocolMessage packBrightness(int brightness);
ProtocolMessage packBrightness(ControllerKind kind, int brightness);
int unpackBrightness(const MessageBytes &data); // data byte 1 + 1

struct LanesValue {
  uint8_t lanes = 0;     // Bahnen
  uint8_t startLane = 0; // Startbahn, carried for the competition controller only
  bool operator==(const LanesValue &) const = default;
};
// Length 2, or 3 with the start lane when `withStartLane`. Only a message of length 3 carries
// a start lane: scoreboards and machines answer with two bytes.
ProtocolMessage packLanes(const LanesValue &value, bool withStartLane);
ProtocolMessage packLanes(ControllerKind kind, const LanesValue &value);
LanesValue unpackLanes(const MessageBytes &data); // byte 2 as it stands

// The on/off options of the two parameter bytes, CmdParameterFlags1 and CmdParameterFlags2.
// The defaults are the controllers' factory settings.
struct ParameterFlags {
  // CmdParameterFlags1
  bool NoZero = false;
  bool Autostop = false;
  bool DurchlaeuferEin = true;
  bool BandeEin = true;
  bool UebertrittEin = true;
  bool WurfzeitEin = true;
  bool WurffehlerEin = true;
  bool SaPWechsel = false;
  // CmdParameterFlags2
  bool SektionAsphalt = true;
  bool SektionBohle = false;
  bool SektionSchere = false;
  bool Rundlaeufer = false;
  bool Timerabschaltung = false;
  bool Sound = false;
  bool DruckerEin = false;
  bool operator==(const ParameterFlags &) const = default;
};

// Where each option travels: the one description of both bytes that packing, unpacking and
// every holder of the options go through. Bit 3 of CmdParameterFlags2 carries nothing.
struct ParameterFlagBit {
  uint8_t code; // CmdParameterFlags1 or CmdParameterFlags2
  uint8_t mask; // the option's bit in data byte 1
  bool ParameterFlags::*field;
  std::string_view name;
};
inline constexpr std::array<ParameterFlagBit, 15> ParameterFlagBits{{
    {CmdParameterFlags1, 0x01, &ParameterFlags::NoZero, "NoZero"},
    {CmdParameterFlags1, 0x02, &ParameterFlags::Autostop, "Autostop"},
    {CmdParameterFlags1, 0x04, &ParameterFlags::DurchlaeuferEin, "DurchlaeuferEin"},
    {CmdParameterFlags1, 0x08, &ParameterFlags::BandeEin, "BandeEin"},
    {CmdParameterFlags1, 0x10, &ParameterFlags::UebertrittEin, "UebertrittEin"},
    {CmdParameterFlags1, 0x20, &ParameterFlags::WurfzeitEin, "WurfzeitEin"},
    {CmdParameterFlags1, 0x40, &ParameterFlags::WurffehlerEin, "WurffehlerEin"},
    {CmdParameterFlags1, 0x80, &ParameterFlags::SaPWechsel, "SaPWechsel"},
    {CmdParameterFlags2, 0x01, &ParameterFlags::SektionAsphalt, "SektionAsphalt"},
    {CmdParameterFlags2, 0x02, &ParameterFlags::SektionBohle, "SektionBohle"},
    {CmdParameterFlags2, 0x04, &ParameterFlags::SektionSchere, "SektionSchere"},
    {CmdParameterFlags2, 0x10, &ParameterFlags::Rundlaeufer, "Rundlaeufer"},
    {CmdParameterFlags2, 0x20, &ParameterFlags::Timerabschaltung, "Timerabschaltung"},
    {CmdParameterFlags2, 0x40, &ParameterFlags::Sound, "Sound"},
    {CmdParameterFlags2, 0x80, &ParameterFlags::DruckerEin, "DruckerEin"},
}};

// Data byte 1 of `code` (CmdParameterFlags1 or CmdParameterFlags2; any other code gives 0).
uint8_t flagsByte(const ParameterFlags &flags, uint8_t code);
// Every option `code` carries takes its bit of `byte`; the other byte's options stay.
void setFlagsByte(ParameterFlags &flags, uint8_t code, uint8_t byte);
// Both bytes as a controller reports them.
ParameterFlags parameterFlags(uint8_t flags1, uint8_t flags2);

struct TeamDisplay {
  bool MaAnzeige = false;
  uint8_t MaAnzahl = 0;  // teams shown, 1..4
  uint8_t MaStellen = 0; // digits, 9 or 11
  bool operator==(const TeamDisplay &) const = default;
};
// (MaAnzahl if MaAnzeige, else 0) * 16 + MaStellen; each part kept to its four bits.
uint8_t teamDisplayByte(const TeamDisplay &display);
TeamDisplay teamDisplay(uint8_t byte); // MaAnzeige = MaAnzahl > 0

struct NameDisplay {
  bool NaAnzeige = false;
  bool NaSaP = false;
  uint8_t NaStellen = 0; // 9 or 11
  bool operator==(const NameDisplay &) const = default;
};
uint8_t nameDisplayByte(const NameDisplay &display);
NameDisplay nameDisplay(uint8_t byte);

inline constexpr uint8_t PrinterKindNone = 0xFF; // sent when no printer kind is selected
inline constexpr int PrinterKindCount = 8;
ProtocolMessage packPrinterKind(std::optional<int> entry); // entry 0..7, otherwise 0xFF
ProtocolMessage packPrinterKind(ControllerKind kind, std::optional<int> entry);

ProtocolMessage packFormFeed(bool on);
ProtocolMessage packFormFeed(ControllerKind kind, bool on);
bool unpackFormFeed(const MessageBytes &data);

ProtocolMessage packProgEnde(ControllerKind kind);

// One throw preset (code CmdWurfvorwahl, competition controller only).
struct ThrowPreset {
  uint8_t Nummer = 0;
  uint8_t Volle = 0;
  uint8_t Abraeumen = 0;
  uint8_t Wurfzeit = 0;
  uint8_t Saetze = 0;      // 1, 2 or 4
  uint8_t Punktespiel = 0; // 0 or 1
  bool operator==(const ThrowPreset &) const = default;
};
inline constexpr int ThrowPresetSlots = 5;
ProtocolMessage packThrowPreset(int slot, const ThrowPreset &preset); // slot 1..5
struct ThrowPresetReply {
  int slot = 0; // 1..5
  ThrowPreset preset;
};
std::optional<ThrowPresetReply> unpackThrowPreset(const MessageBytes &data); // null: slot not 1..5

ProtocolMessage packReadStatus(bool open); // CmdLeseStatus with 26, or 0
bool readStatusOpens(const MessageBytes &data);

// Whether a direct configuration message carries a value a controller can take: the length
// its code needs and a value within the ranges above (a printer kind of 0xFF, a timing pair
// outside the table, a rate not in the list, an impossible clock time ... are not).
bool isAcceptableConfiguration(const ProtocolMessage &message, bool competition);

// ---------------------------------------------------------------------------------------
// Installation test messages.

ProtocolMessage packTest(uint8_t selector);
ProtocolMessage packMachineTest(MachineTest test);
struct TestCommand {
  bool machine = false; // byte 1 was 0xFF
  uint8_t selector = 0; // for a controller test
  MachineTest machineTest;
};
std::optional<TestCommand> unpackTest(const ProtocolMessage &message); // null unless a CmdTest

ProtocolMessage packSwitchRequest(ControllerKind kind);

struct SwitchContacts {
  bool lock1 = false;
  bool lock2 = false;
  bool lock3 = false;
  bool opto = false;
  bool operator==(const SwitchContacts &) const = default;
};

struct SwitchReply {
  uint16_t SwitchWord = 0;
  SwitchContacts contacts;
  bool operator==(const SwitchReply &) const = default;
};
ProtocolMessage packSwitchReply(const SwitchReply &reply);
SwitchReply unpackSwitchReply(const MessageBytes &data); // a byte is on when non-zero
// The 16 switches as "0"/"1", switch 1 (bit 15) first.
std::string switchPositions(uint16_t switchWord);

struct MachineReply {
  uint8_t status = 0; // machine status byte
  SwitchContacts contacts;
  bool operator==(const MachineReply &) const = default;
};
ProtocolMessage packMachineReply(const MachineReply &reply);
std::optional<MachineReply> unpackMachineReply(const MessageBytes &data); // needs 0x71, 0xF0

struct ScoreboardKey {
  uint16_t code = 0;    // group byte * 256 + key bit
  uint8_t duration = 0; // below 15 is a short press
  bool operator==(const ScoreboardKey &) const = default;
};
inline constexpr uint8_t LongPressDuration = 15;
ProtocolMessage packScoreboardKey(const ScoreboardKey &key);
ScoreboardKey unpackScoreboardKey(const MessageBytes &data);

struct CompetitionKey {
  uint8_t key = 0;  // 192..231
  uint8_t lane = 0; // 1-based (the wire carries lane - 1)
  bool operator==(const CompetitionKey &) const = default;
};
inline constexpr uint8_t CompetitionKeyFirst = 192;
inline constexpr uint8_t CompetitionKeyLast = 231;
ProtocolMessage packCompetitionKey(const CompetitionKey &key);
CompetitionKey unpackCompetitionKey(const MessageBytes &data);

struct LedStatus {
  uint32_t leds = 0; // bit n = LED n in table order: b1 bits 0..7, b2 bits 0..7, b3 bit 1, b3 bit 2
  uint8_t lane = 0;  // 1-based
  bool operator==(const LedStatus &) const = default;
};
inline constexpr int LedCount = 18;
ProtocolMessage packLedStatus(const LedStatus &status);
LedStatus unpackLedStatus(const MessageBytes &data);

struct TestEventMessage {
  uint8_t kind = 0;      // TestEvent... constants (data byte 1)
  uint8_t what = 0;      // data byte 2 of light barrier and printer events
  uint8_t character = 0; // data byte 3 of a printed character
  VersionPiece piece{};  // bytes 2..6 of a version piece (0xFF as 0)
};
ProtocolMessage packLightBarrierEvent(uint8_t what);
ProtocolMessage packPrinterEvent(uint8_t what, uint8_t character = 0); // a character only for 3
std::array<ProtocolMessage, 2> packTestVersion(std::string_view version);
TestEventMessage unpackTestEvent(const MessageBytes &data);
