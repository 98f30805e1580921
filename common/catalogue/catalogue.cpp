/*
 * Builds and reads the messages exchanged with the controllers: a code byte followed by data
 * bytes, at most eight bytes in all. A constant table describes each code's direction, permitted
 * lengths, data layout and controller kinds, and the lookups and the configuration check work from
 * it. Most packers come in two forms: the plain one lays out the bytes, and the one taking a
 * ControllerKind passes that result through addressedFor, which adds the forwarding prefix where
 * the kind needs it. The unpackers take raw bytes without knowing their length or code, so a
 * caller must first check both and remove any forwarding prefix. Nothing here keeps state between
 * calls.
 */
#include "catalogue.h"

#include <algorithm>

namespace {

// Short forms for the table below. Lengths are a set with one bit per length, so L(2) | L(3)
// permits two lengths in one row.
constexpr uint16_t L(int n) { return lengthBit(n); }
// Both ends are included: lengthRange(2, 8) sets the bits of seven lengths.
constexpr uint16_t lengthRange(int from, int to) {
  uint16_t bits = 0;
  for (int n = from; n <= to; ++n)
    bits |= lengthBit(n);
  return bits;
}

// Masks of the controller kinds that hold a value. The configuration rows, which go in both
// directions, carry such a mask; the one-way rows carry 0.
constexpr uint8_t SW = ForScoreboard | ForCompetition;
constexpr uint8_t SM = ForScoreboard | ForMachineFwd | ForMachine;
constexpr uint8_t W = ForCompetition;
constexpr uint8_t A = ForAll;

using D = MessageDirection;
using Y = MessageLayout;

// Lengths count the code byte, so L(2) means the code and one data byte. Row order matters where a
// code occurs twice: findMessage returns the first match, so CmdSchalter asked for with direction
// Both gives the request row, not the reply.
constexpr MessageSpec Catalogue[] = {
    // Configuration values: programmed by the PC, reported in the same layout on a read.
    {CmdDatum, "CmdDatum", D::Both, L(7), Y::ClockDigits, SM},
    {CmdDatumWk, "CmdDatumWk", D::Both, L(7), Y::ClockDigits, W},
    {CmdUhrzeit, "CmdUhrzeit", D::Both, L(7), Y::ClockDigits, SM},
    {CmdUhrzeitWk, "CmdUhrzeitWk", D::Both, L(7), Y::ClockDigits, W},
    {CmdKalibrierung, "CmdKalibrierung", D::Both, L(2), Y::Signed8, A},
    {CmdAnlage1, "CmdAnlage1", D::Both, L(7), Y::NamePiece, A},
    {CmdAnlage2, "CmdAnlage2", D::Both, L(7), Y::NamePiece, A},
    {CmdAnlage3, "CmdAnlage3", D::Both, L(7), Y::NamePiece, A},
    {CmdAnlage4, "CmdAnlage4", D::Both, L(7), Y::NamePiece, A},
    {CmdAnlage5, "CmdAnlage5", D::Both, L(7), Y::NamePiece, A},
    {CmdCanTiming1, "CmdCanTiming1", D::Both, L(3), Y::TimingPair, A},
    {CmdCanTiming2, "CmdCanTiming2", D::Both, L(3), Y::TimingPair, A},
    {CmdSeriell1, "CmdSeriell1", D::Both, L(7), Y::SerialLine, A},
    {CmdDrucker, "CmdDrucker", D::Both, L(7), Y::SerialLine, A},
    {CmdHelligkeit, "CmdHelligkeit", D::Both, L(2), Y::Brightness, A},
    {CmdLautstaerke, "CmdLautstaerke", D::Both, L(2), Y::Byte, A},
    {CmdBahnen, "CmdBahnen", D::Both, L(2) | L(3), Y::Lanes, A},
    {CmdZentrierzeit, "CmdZentrierzeit", D::Both, L(2), Y::Byte, A},
    {CmdStopfunktion, "CmdStopfunktion", D::Both, L(2), Y::Byte, A},
    {CmdKegelauslauf, "CmdKegelauslauf", D::Both, L(2), Y::Byte, A},
    {CmdStellzeit, "CmdStellzeit", D::Both, L(2), Y::Byte, SW},
    {CmdAnlaufzeit, "CmdAnlaufzeit", D::Both, L(2), Y::Byte, A},
    {CmdEuroZeit, "CmdEuroZeit", D::Both, L(2), Y::Byte, A},
    {CmdWurferkennung, "CmdWurferkennung", D::Both, L(2), Y::Byte, A},
    {CmdParameterFlags1, "CmdParameterFlags1", D::Both, L(2), Y::Flags1, A},
    {CmdParameterFlags2, "CmdParameterFlags2", D::Both, L(2), Y::Flags2, A},
    {CmdMannschaftsanzeige, "CmdMannschaftsanzeige", D::Both, L(2), Y::TeamDisplay, SW},
    {CmdNamenanzeige, "CmdNamenanzeige", D::Both, L(2), Y::NameDisplay, SW},
    {CmdDruckerTyp, "CmdDruckerTyp", D::Both, L(2), Y::PrinterKind, SW},
    {CmdStartFeed, "CmdStartFeed", D::Both, L(2), Y::Byte, SW},
    {CmdEndFeed, "CmdEndFeed", D::Both, L(2), Y::Byte, SW},
    {CmdFormFeed, "CmdFormFeed", D::Both, L(2), Y::FormFeed, SW},
    {CmdWurfvorwahl, "CmdWurfvorwahl", D::Both, L(8), Y::ThrowPreset, W},
    // Read and programming control.
    {CmdLeseAnfrage1, "CmdLeseAnfrage1", D::ToController, L(1), Y::NoData, 0},
    {CmdLeseAnfrage2, "CmdLeseAnfrage2", D::ToController, L(1), Y::NoData, 0},
    {CmdLeseAnfrage3, "CmdLeseAnfrage3", D::ToController, L(1), Y::NoData, 0},
    {CmdLeseStatus, "CmdLeseStatus", D::FromController, lengthRange(2, 8), Y::ReadStatus, 0},
    {CmdProgEnde, "CmdProgEnde", D::ToController, L(1), Y::NoData, 0},
    {CmdVersion1, "CmdVersion1", D::FromController, L(6), Y::VersionPiece, 0},
    {CmdVersion2, "CmdVersion2", D::FromController, L(6), Y::VersionPiece, 0},
    // Installation test.
    {CmdTest, "CmdTest", D::ToController, L(2) | L(4), Y::Test, 0},
    {CmdSchalter, "CmdSchalter", D::ToController, L(1), Y::NoData, 0},
    {CmdSchalter, "CmdSchalter", D::FromController, L(7), Y::SwitchReply, 0},
    {MachineReplyPrefix, "MachineReplyPrefix", D::FromController, L(7), Y::MachineReply, 0},
    {CmdTasteTableau, "CmdTasteTableau", D::FromController, L(4), Y::ScoreboardKey, 0},
    {CmdTasteWettkampf, "CmdTasteWettkampf", D::FromController, L(3), Y::CompetitionKey, 0},
    {CmdLedStatus, "CmdLedStatus", D::FromController, L(6), Y::LedStatus, 0},
    {CmdTestMeldung, "CmdTestMeldung", D::FromController, lengthRange(3, 7), Y::TestEvent, 0},
    // Framing: a whole message for the machine behind a scoreboard.
    {ForwardPrefix, "ForwardPrefix", D::ToController, lengthRange(2, 8), Y::Forwarded, 0},
};

// The codes in sending order. It differs from MachineSequence by seven more codes, the ones the
// table marks SW, and by the order of some entries.
constexpr uint8_t ScoreboardSequence[] = {
    CmdUhrzeit,         CmdDatum,           CmdKalibrierung,
    CmdAnlage1,         CmdAnlage2,         CmdAnlage3,
    CmdAnlage4,         CmdAnlage5,         CmdCanTiming1,
    CmdCanTiming2,      CmdSeriell1,        CmdDrucker,
    CmdHelligkeit,      CmdBahnen,          CmdLautstaerke,
    CmdParameterFlags1, CmdParameterFlags2, CmdMannschaftsanzeige,
    CmdNamenanzeige,    CmdDruckerTyp,      CmdStartFeed,
    CmdEndFeed,         CmdFormFeed,        CmdZentrierzeit,
    CmdStopfunktion,    CmdKegelauslauf,    CmdStellzeit,
    CmdAnlaufzeit,      CmdEuroZeit,        CmdWurferkennung,
    CmdProgEnde,
};

// The same for the machine behind a scoreboard and the directly attached one; only the
// framing differs.
constexpr uint8_t MachineSequence[] = {
    CmdUhrzeit,      CmdKalibrierung, CmdDatum,      CmdAnlage1,         CmdAnlage2,         CmdAnlage3,
    CmdAnlage4,      CmdAnlage5,      CmdCanTiming1, CmdCanTiming2,      CmdSeriell1,        CmdDrucker,
    CmdHelligkeit,   CmdLautstaerke,  CmdBahnen,     CmdParameterFlags1, CmdParameterFlags2, CmdZentrierzeit,
    CmdStopfunktion, CmdKegelauslauf, CmdAnlaufzeit, CmdEuroZeit,        CmdWurferkennung,   CmdProgEnde,
};

// Holds the codes of ScoreboardSequence with the competition codes for time and date, plus
// CmdWurfvorwahl. That one stands after CmdProgEnde, whereas the other two sequences end with
// CmdProgEnde.
constexpr uint8_t CompetitionSequence[] = {
    CmdUhrzeitWk,       CmdKalibrierung,    CmdDatumWk,      CmdAnlage1,       CmdAnlage2,
    CmdAnlage3,         CmdAnlage4,         CmdAnlage5,      CmdCanTiming1,    CmdCanTiming2,
    CmdSeriell1,        CmdDrucker,         CmdHelligkeit,   CmdLautstaerke,   CmdBahnen,
    CmdParameterFlags1, CmdParameterFlags2, CmdZentrierzeit, CmdStopfunktion,  CmdKegelauslauf,
    CmdStellzeit,       CmdAnlaufzeit,      CmdEuroZeit,     CmdWurferkennung, CmdMannschaftsanzeige,
    CmdNamenanzeige,    CmdDruckerTyp,      CmdStartFeed,    CmdEndFeed,       CmdFormFeed,
    CmdProgEnde,        CmdWurfvorwahl,
};

// Indexed by the number of the ControllerKind, so the order here must follow the enumeration. The
// texts hold UTF-8 characters, so byte length and visible length can differ.
constexpr std::string_view KindTexts[ControllerKindCount] = {
    "TQ4700 - Tableausteuerung",          "MQ4700 - Maschinensteuerung über Tableau",
    "MQ4700 - Maschinensteuerung direkt", "WQ4700 - Wettkampfsteuerung",
    "TQ4702 - Tableausteuerung",          "MQ4702 - Maschinensteuerung über Tableau",
    "MQ4702 - Maschinensteuerung direkt", "Quendal - Touchsteuerung",
};

// A byte of 0xFF counts as empty and is read as 0, which ends a text just as a real zero does.
uint8_t readByte(uint8_t b) { return b == 0xFF ? 0 : b; }

// Puts the code in front of the data and counts it in the length: two data bytes give length 3.
// Room for data is therefore one byte less than the message holds.
ProtocolMessage direct(uint8_t code, std::initializer_list<uint8_t> data) {
  ProtocolMessage m;
  m.data[0] = code;
  std::size_t i = 1;
  for (uint8_t b : data) {
    // Bytes beyond the message's capacity are dropped without a report.
    if (i >= m.data.size())
      break;
    m.data[i++] = b;
  }
  m.length = static_cast<uint8_t>(i);
  return m;
}

// Writes the last two decimal digits as ASCII characters at `at` and `at + 1`: 7 becomes "07" and
// 2025 becomes "25".
void putDigits(ProtocolMessage &m, int at, int value) {
  value %= 100;
  // The remainder keeps the sign of a negative value, so it is brought back to 0..99 before the
  // digits are formed: -1 becomes 99.
  if (value < 0)
    value += 100;
  m.data[at] = static_cast<uint8_t>('0' + value / 10);
  m.data[at + 1] = static_cast<uint8_t>('0' + value % 10);
}

bool isDigit(uint8_t b) { return b >= '0' && b <= '9'; }

} // namespace

// Takes the bytes as they stand, the code being the first of them. An empty list gives length 0,
// and bytes beyond the capacity are dropped.
ProtocolMessage makeMessage(std::initializer_list<uint8_t> bytes) {
  ProtocolMessage m;
  std::size_t i = 0;
  for (uint8_t b : bytes) {
    if (i >= m.data.size())
      break;
    m.data[i++] = b;
  }
  m.length = static_cast<uint8_t>(i);
  return m;
}

// --- kinds ------------------------------------------------------------------------------

std::optional<ControllerKind> controllerKindFromEntry(int entry) {
  // The range is checked before the cast, so an entry such as -1 yields no kind rather than an
  // enumeration value without a name.
  if (entry < 0 || entry >= ControllerKindCount)
    return std::nullopt;
  return static_cast<ControllerKind>(entry);
}

int controllerKindEntry(ControllerKind kind) { return static_cast<int>(kind); }

std::string_view controllerKindText(ControllerKind kind) {
  const int entry = controllerKindEntry(kind);
  // A kind outside the enumeration yields an empty text instead of a read past the table.
  return entry >= 0 && entry < ControllerKindCount ? KindTexts[entry] : std::string_view{};
}

// The one test of whether messages travel behind the prefix; addressedFor and readRequests both
// rely on it.
bool usesForwarding(ControllerKind kind) { return kind == ControllerKind::MQ4700Forwarded; }
bool isCompetition(ControllerKind kind) { return kind == ControllerKind::WQ4700; }
bool isScoreboard(ControllerKind kind) {
  return kind == ControllerKind::TQ4700 || kind == ControllerKind::TQ4702;
}

// --- table ------------------------------------------------------------------------------

std::span<const MessageSpec> messageCatalogue() { return Catalogue; }

// Searches from the top and returns the first fitting row. The pointer refers to the constant
// table and stays valid for the whole run; a null pointer means that the code is unknown in this
// direction.
const MessageSpec *findMessage(uint8_t code, MessageDirection direction) {
  for (const MessageSpec &described : Catalogue) {
    if (described.code != code)
      continue;
    // Both acts as a wildcard on either side: a row marked Both fits any requested direction, and
    // a request for Both fits any row.
    if (described.direction == direction || described.direction == MessageDirection::Both ||
        direction == MessageDirection::Both)
      return &described;
  }
  return nullptr;
}

bool lengthAllowed(const MessageSpec &described, uint8_t length) {
  // The limit of eight is tested first, so lengthBit is not called with a larger number from a
  // damaged message.
  return length <= 8 && (described.lengths & lengthBit(length)) != 0;
}

// Tells by the table's direction: a value that can be both written and read back is configuration.
// CmdSchalter goes both ways too, but in two one-way rows, so it gives false.
bool isConfigurationCode(uint8_t code) {
  const MessageSpec *described = findMessage(code, MessageDirection::Both);
  return described && described->direction == MessageDirection::Both;
}

// The span refers to constant arrays and may be kept. Both machine connections share one sequence,
// because the prefix is added later by addressedFor.
std::span<const uint8_t> programmingSequence(ControllerKind kind) {
  switch (kind) {
  case ControllerKind::TQ4700:
  case ControllerKind::TQ4702:
    return ScoreboardSequence;
  case ControllerKind::MQ4700Forwarded:
  case ControllerKind::MQ4700Direct:
    return MachineSequence;
  case ControllerKind::WQ4700:
    return CompetitionSequence;
  default:
    // Kinds without a sequence get an empty span, so a loop over it sends nothing.
    return {};
  }
}

// Behind a scoreboard two requests go out, each already carrying the prefix; the other kinds get
// three plain ones.
std::vector<ProtocolMessage> readRequests(ControllerKind kind) {
  if (usesForwarding(kind))
    return {makeMessage({ForwardPrefix, CmdLeseAnfrage1}), makeMessage({ForwardPrefix, CmdLeseAnfrage2})};
  return {makeMessage({CmdLeseAnfrage1}), makeMessage({CmdLeseAnfrage2}), makeMessage({CmdLeseAnfrage3})};
}

// --- forwarding -------------------------------------------------------------------------

std::optional<ProtocolMessage> forwarded(const ProtocolMessage &message) {
  // The prefix takes one of the eight bytes, so seven is the longest message that fits: length 7
  // goes out as length 8, and length 8 is refused.
  if (message.length >= 8)
    return std::nullopt;
  ProtocolMessage out;
  out.data[0] = ForwardPrefix;
  for (int i = 0; i < message.length; ++i)
    out.data[i + 1] = message.data[i];
  out.length = static_cast<uint8_t>(message.length + 1);
  return out;
}

// Reverses forwarded: the bytes move one place to the front and the length shrinks by one.
std::optional<ProtocolMessage> unforwarded(const ProtocolMessage &message) {
  // At least one byte must follow the prefix, so the result has a code. A prefix alone, which
  // forwarded makes of an empty message, is refused.
  if (message.length < 2 || message.length > 8 || message.data[0] != ForwardPrefix)
    return std::nullopt;
  ProtocolMessage out;
  for (int i = 1; i < message.length; ++i)
    out.data[i - 1] = message.data[i];
  out.length = static_cast<uint8_t>(message.length - 1);
  return out;
}

// The last step of the packers that take a kind, so the framing is decided in one place. Inside
// this body the parameter hides the helper function that is also called direct.
ProtocolMessage addressedFor(ControllerKind kind, const ProtocolMessage &direct) {
  if (!usesForwarding(kind))
    return direct;
  // Every message the program forwards has at most seven bytes; an eight-byte one cannot
  // be forwarded and goes out as it is rather than cut short.
  return forwarded(direct).value_or(direct);
}

// --- texts ------------------------------------------------------------------------------

void textToBytes(std::string_view text, std::span<uint8_t> out) {
  // Fills the whole target: a longer text is cut and a shorter one is padded with zeros. "abc" in
  // six bytes becomes a, b, c, 0, 0, 0. A text that fills the target exactly has no closing zero.
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = i < text.size() ? static_cast<uint8_t>(text[i]) : 0;
}

// Reads up to the first 0 or 0xFF, or to the end if neither occurs. The bytes 0x41, 0xFF, 0x42
// give "A"; what follows the gap is ignored.
std::string textFromBytes(std::span<const uint8_t> bytes) {
  std::string text;
  for (uint8_t b : bytes) {
    b = readByte(b);
    if (b == 0)
      break;
    text.push_back(static_cast<char>(b));
  }
  return text;
}

// Stops at a zero but does not treat 0xFF as an end. The pieces passed in here have had that byte
// replaced by readByte while they were unpacked.
std::string assembleText(std::span<const char> characters) {
  std::string text;
  for (char c : characters) {
    if (c == 0)
      break;
    text.push_back(c);
  }
  return text;
}

// Cuts the name into fixed pieces and returns a message for each, including the empty ones, so
// sending them all also overwrites the rest of a longer old name. Characters beyond the last piece
// are dropped.
std::array<ProtocolMessage, NamePieceCount> packName(std::string_view name) {
  std::array<ProtocolMessage, NamePieceCount> out;
  for (int p = 0; p < NamePieceCount; ++p) {
    ProtocolMessage &m = out[p];
    // Adding the piece number works because the CmdAnlage codes follow one another; namePieceIndex
    // depends on the same order.
    m.data[0] = static_cast<uint8_t>(CmdAnlage1 + p);
    const std::size_t from = static_cast<std::size_t>(p) * NamePieceLength;
    // substr throws when the start lies behind the end of the text, so a piece the name does not
    // reach is made empty here.
    const std::string_view piece =
        from < name.size() ? name.substr(from, NamePieceLength) : std::string_view{};
    textToBytes(piece, std::span<uint8_t>(m.data.data() + 1, NamePieceLength));
    // The length stays at 7, the code and six characters, even for an empty piece, since the table
    // permits no other length for these codes.
    m.length = 7;
  }
  return out;
}

// A piece has seven bytes, so with the prefix it fills a message exactly and can still be
// forwarded.
std::array<ProtocolMessage, NamePieceCount> packName(ControllerKind kind, std::string_view name) {
  auto out = packName(name);
  for (ProtocolMessage &m : out)
    m = addressedFor(kind, m);
  return out;
}

std::optional<int> namePieceIndex(uint8_t code) {
  if (code < CmdAnlage1 || code > CmdAnlage5)
    return std::nullopt;
  return code - CmdAnlage1;
}

// Takes the characters from byte 1 onward without looking at the code; namePieceIndex tells where
// the piece belongs. Zeros are kept, so the end of the name is found only after joining.
NamePiece unpackNamePiece(const MessageBytes &data) {
  NamePiece piece{};
  for (int i = 0; i < NamePieceLength; ++i)
    piece[i] = static_cast<char>(readByte(data[1 + i]));
  return piece;
}

// Puts each piece at its own offset and then reads to the first zero. A full piece therefore runs
// on into the next, while a short one ends the name even if later pieces still hold characters.
std::string assembleName(const std::array<NamePiece, NamePieceCount> &pieces) {
  std::array<char, NameLength> all{};
  for (int p = 0; p < NamePieceCount; ++p)
    std::copy(pieces[p].begin(), pieces[p].end(), all.begin() + p * NamePieceLength);
  return assembleText(all);
}

// Splits the text into two pieces of five characters: "1.23.456" becomes "1.23." and "456".
// Anything beyond the second piece is dropped.
std::array<ProtocolMessage, 2> packVersion(std::string_view version) {
  std::array<ProtocolMessage, 2> out;
  for (int p = 0; p < 2; ++p) {
    ProtocolMessage &m = out[p];
    m.data[0] = p == 0 ? CmdVersion1 : CmdVersion2;
    const std::size_t from = static_cast<std::size_t>(p) * VersionPieceLength;
    const std::string_view piece =
        from < version.size() ? version.substr(from, VersionPieceLength) : std::string_view{};
    textToBytes(piece, std::span<uint8_t>(m.data.data() + 1, VersionPieceLength));
    // The code and five characters, the one length the table permits for the version codes.
    m.length = 6;
  }
  return out;
}

VersionPiece unpackVersionPiece(const MessageBytes &data) {
  VersionPiece piece{};
  for (int i = 0; i < VersionPieceLength; ++i)
    piece[i] = static_cast<char>(readByte(data[1 + i]));
  return piece;
}

// The second piece shows only if the first is full, since the joined text ends at the first zero.
std::string assembleVersion(const VersionPiece &first, const VersionPiece &second) {
  std::array<char, VersionLength> all{};
  std::copy(first.begin(), first.end(), all.begin());
  std::copy(second.begin(), second.end(), all.begin() + VersionPieceLength);
  return assembleText(all);
}

// --- clock ------------------------------------------------------------------------------

uint8_t timeCode(ControllerKind kind) { return isCompetition(kind) ? CmdUhrzeitWk : CmdUhrzeit; }
uint8_t dateCode(ControllerKind kind) { return isCompetition(kind) ? CmdDatumWk : CmdDatum; }
// Accepts the codes of both families, so a received message can be classified without knowing the
// controller kind. The same holds for isDateCode.
bool isTimeCode(uint8_t code) { return code == CmdUhrzeit || code == CmdUhrzeitWk; }
bool isDateCode(uint8_t code) { return code == CmdDatum || code == CmdDatumWk; }

// Writes three numbers as six ASCII digits: 9, 5, 30 becomes "090530". The values are not checked,
// merely reduced to two digits, so a full year may be passed for the third one.
ProtocolMessage packClock(uint8_t code, ClockTriple value) {
  ProtocolMessage m;
  m.data[0] = code;
  putDigits(m, 1, value.first);
  putDigits(m, 3, value.second);
  putDigits(m, 5, value.third);
  m.length = 7;
  return m;
}

ProtocolMessage packTime(ControllerKind kind, ClockTriple hms) {
  return addressedFor(kind, packClock(timeCode(kind), hms));
}

// The order is day, month, year. The kind decides twice: on the code and on the framing.
ProtocolMessage packDate(ControllerKind kind, ClockTriple dayMonthYear) {
  return addressedFor(kind, packClock(dateCode(kind), dayMonthYear));
}

namespace {
// Copies the characters at six chosen positions, which skips the separators. Neither the positions
// nor the characters are checked, so callers test the text's length first.
ProtocolMessage clockFromCharacters(uint8_t code, std::string_view text, std::initializer_list<int> at) {
  ProtocolMessage m;
  m.data[0] = code;
  int i = 1;
  for (int pos : at)
    m.data[i++] = static_cast<uint8_t>(text[pos]);
  m.length = 7;
  return m;
}
} // namespace

std::optional<ProtocolMessage> packTimeText(ControllerKind kind, std::string_view hhmmss) {
  // Eight characters are needed because position 7 is read; anything after them is ignored.
  // "12:34:56" gives the digits 123456, whatever the separators are.
  if (hhmmss.size() < 8)
    return std::nullopt;
  return addressedFor(kind, clockFromCharacters(timeCode(kind), hhmmss, {0, 1, 3, 4, 6, 7}));
}

std::optional<ProtocolMessage> packDateText(ControllerKind kind, std::string_view ddmmyyyy) {
  // The length must be exactly ten, for the year is taken from positions 8 and 9: "24.12.2025"
  // gives 241225.
  if (ddmmyyyy.size() != 10)
    return std::nullopt;
  return addressedFor(kind, clockFromCharacters(dateCode(kind), ddmmyyyy, {0, 1, 3, 4, 8, 9}));
}

// Shows the six bytes as received, even when they are not digits: "123456" with a colon becomes
// "12:34:56".
std::string clockText(const MessageBytes &data, char separator) {
  std::string text;
  text.reserve(8);
  for (int i = 1; i <= 6; ++i) {
    text.push_back(static_cast<char>(data[i]));
    if (i == 2 || i == 4)
      text.push_back(separator);
  }
  return text;
}

// Refuses the value if any of the six bytes is not a digit. It does not check the range: "99"
// passes here and is left to isValidTime and isValidDate.
std::optional<ClockTriple> unpackClock(const MessageBytes &data) {
  for (int i = 1; i <= 6; ++i)
    if (!isDigit(data[i]))
      return std::nullopt;
  auto pair = [&](int at) { return (data[at] - '0') * 10 + (data[at + 1] - '0'); };
  return ClockTriple{pair(1), pair(3), pair(5)};
}

bool isValidTime(ClockTriple hms) {
  return hms.first >= 0 && hms.first < 24 && hms.second >= 0 && hms.second < 60 && hms.third >= 0 &&
         hms.third < 60;
}

bool isValidDate(ClockTriple dmy) {
  // The month is checked before it serves as an index into the table of days.
  if (dmy.third < 0 || dmy.third > 99 || dmy.second < 1 || dmy.second > 12 || dmy.first < 1)
    return false;
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Two-digit years mean 2000 to 2099, so 24 is the leap year 2024 and accepts 29 February, while
  // 25 does not. Year 0 is a leap year by the rule of 400.
  const int year = 2000 + dmy.third;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  const int limit = dmy.second == 2 && leap ? 29 : days[dmy.second - 1];
  return dmy.first <= limit;
}

// --- single values ----------------------------------------------------------------------

ProtocolMessage packCalibration(int8_t value) {
  // The sign travels as two's complement: -5 is sent as 0xFB, and unpackCalibration turns it back
  // into -5.
  return direct(CmdKalibrierung, {static_cast<uint8_t>(value)});
}
ProtocolMessage packCalibration(ControllerKind kind, int8_t value) {
  return addressedFor(kind, packCalibration(value));
}
int8_t unpackCalibration(const MessageBytes &data) { return static_cast<int8_t>(data[1]); }

// Both bytes must match the same entry. A pair that is not in the table has no entry number, which
// isAcceptableConfiguration uses to refuse it.
std::optional<int> canTimingEntry(uint8_t byte1, uint8_t byte2) {
  for (std::size_t i = 0; i < CanTimingTable.size(); ++i)
    if (CanTimingTable[i].byte1 == byte1 && CanTimingTable[i].byte2 == byte2)
      return static_cast<int>(i);
  return std::nullopt;
}

ProtocolMessage packCanTiming(uint8_t code, std::optional<int> entry) {
  int e = entry.value_or(CanTimingDefaultEntry);
  // A missing entry and one outside the table both fall back to the default, so the index below
  // stays in range as long as the default itself is a valid entry.
  if (e < 0 || e >= static_cast<int>(CanTimingTable.size()))
    e = CanTimingDefaultEntry;
  return direct(code, {CanTimingTable[e].byte1, CanTimingTable[e].byte2});
}
ProtocolMessage packCanTiming(ControllerKind kind, uint8_t code, std::optional<int> entry) {
  return addressedFor(kind, packCanTiming(code, entry));
}
std::optional<int> unpackCanTiming(const MessageBytes &data) { return canTimingEntry(data[1], data[2]); }

// The high byte comes first: 9600 is 0x2580 and becomes 0x25, 0x80. joinRate must keep the same
// order.
std::array<uint8_t, 2> splitRate(uint16_t rate) {
  return {static_cast<uint8_t>(rate >> 8), static_cast<uint8_t>(rate & 0xFF)};
}
uint16_t joinRate(uint8_t high, uint8_t low) { return static_cast<uint16_t>(high << 8 | low); }

ProtocolMessage packSerialParams(uint8_t code, const SerialParams &line) {
  const auto rate = splitRate(line.Baud);
  return direct(code, {rate[0], rate[1], line.Datenbit, line.Stopbit, line.Parity, line.Mode});
}
ProtocolMessage packSerialParams(ControllerKind kind, uint8_t code, const SerialParams &line) {
  return addressedFor(kind, packSerialParams(code, line));
}
// Expects the order written by packSerialParams: two bytes for the rate, then data bits, stop
// bits, parity and mode. Values are taken over unchecked; isValidSerialParams judges them.
SerialParams unpackSerialParams(const MessageBytes &data) {
  return {joinRate(data[1], data[2]), data[3], data[4], data[5], data[6]};
}
bool isValidSerialParams(const SerialParams &line) {
  return std::find(SerialBaudRates.begin(), SerialBaudRates.end(), line.Baud) != SerialBaudRates.end() &&
         (line.Datenbit == 7 || line.Datenbit == 8) && line.Stopbit <= 2 && line.Parity <= 2 &&
         line.Mode <= 2;
}

ProtocolMessage packByte(uint8_t code, uint8_t value) { return direct(code, {value}); }
ProtocolMessage packByte(ControllerKind kind, uint8_t code, uint8_t value) {
  return addressedFor(kind, packByte(code, value));
}
uint8_t unpackByte(const MessageBytes &data) { return data[1]; }

// The byte sent is one less than the brightness, so 3 goes out as 2. Clamping comes first, so that
// a value outside the limits does not wrap when cut to a byte.
ProtocolMessage packBrightness(int brightness) {
  return packByte(CmdHelligkeit,
                  static_cast<uint8_t>(std::clamp(brightness, BrightnessMin, BrightnessMax) - 1));
}
ProtocolMessage packBrightness(ControllerKind kind, int brightness) {
  return addressedFor(kind, packBrightness(brightness));
}
int unpackBrightness(const MessageBytes &data) { return data[1] + 1; }

// The start lane is optional: with it the message has three bytes, without it two. The overload
// below includes it for competition controllers.
ProtocolMessage packLanes(const LanesValue &value, bool withStartLane) {
  return withStartLane ? direct(CmdBahnen, {value.lanes, value.startLane}) : direct(CmdBahnen, {value.lanes});
}
ProtocolMessage packLanes(ControllerKind kind, const LanesValue &value) {
  return addressedFor(kind, packLanes(value, isCompetition(kind)));
}
// Reads byte 2 in any case, so startLane has a meaning only if the message was three bytes long.
LanesValue unpackLanes(const MessageBytes &data) { return {data[1], data[2]}; }

// Collects the fields that the bit table assigns to this code. Bits without an entry in that table
// stay 0, so they do not survive reading and writing back.
uint8_t flagsByte(const ParameterFlags &flags, uint8_t code) {
  uint8_t byte = 0;
  for (const ParameterFlagBit &bit : ParameterFlagBits)
    if (bit.code == code && flags.*bit.field)
      byte |= bit.mask;
  return byte;
}

// Changes just the fields belonging to this code, so the two flag bytes can be applied one after
// the other in either order.
void setFlagsByte(ParameterFlags &flags, uint8_t code, uint8_t byte) {
  for (const ParameterFlagBit &bit : ParameterFlagBits)
    if (bit.code == code)
      flags.*bit.field = (byte & bit.mask) != 0;
}

ParameterFlags parameterFlags(uint8_t flags1, uint8_t flags2) {
  ParameterFlags flags;
  setFlagsByte(flags, CmdParameterFlags1, flags1);
  setFlagsByte(flags, CmdParameterFlags2, flags2);
  return flags;
}

// The upper half holds the number of teams, the lower half MaStellen: 3 and 4 give 0x34. There is
// no bit for MaAnzeige; when it is off the number is sent as 0, giving 0x04, and the number itself
// is lost.
uint8_t teamDisplayByte(const TeamDisplay &d) {
  const uint8_t teams = d.MaAnzeige ? (d.MaAnzahl & 0x0F) : 0;
  return static_cast<uint8_t>(teams << 4 | (d.MaStellen & 0x0F));
}
TeamDisplay teamDisplay(uint8_t b) {
  TeamDisplay d;
  d.MaAnzahl = b >> 4;
  // Follows from the number, the reverse of teamDisplayByte. Switched on with 0 teams therefore
  // reads back as off.
  d.MaAnzeige = d.MaAnzahl > 0;
  d.MaStellen = b & 0x0F;
  return d;
}

// Bit 5 is NaAnzeige, bit 4 is NaSaP and the lower half is NaStellen: both set with 8 gives 0x38.
// Larger values of NaStellen are masked so that they cannot reach the flags.
uint8_t nameDisplayByte(const NameDisplay &d) {
  return static_cast<uint8_t>(d.NaAnzeige << 5 | d.NaSaP << 4 | (d.NaStellen & 0x0F));
}
NameDisplay nameDisplay(uint8_t b) {
  NameDisplay d;
  d.NaAnzeige = b & 0x20;
  d.NaSaP = b & 0x10;
  d.NaStellen = b & 0x0F;
  return d;
}

ProtocolMessage packPrinterKind(std::optional<int> entry) {
  // No entry and an entry outside the list are both sent as PrinterKindNone.
  const bool valid = entry && *entry >= 0 && *entry < PrinterKindCount;
  return packByte(CmdDruckerTyp, valid ? static_cast<uint8_t>(*entry) : PrinterKindNone);
}
ProtocolMessage packPrinterKind(ControllerKind kind, std::optional<int> entry) {
  return addressedFor(kind, packPrinterKind(entry));
}

ProtocolMessage packFormFeed(bool on) { return packByte(CmdFormFeed, on ? 1 : 0); }
ProtocolMessage packFormFeed(ControllerKind kind, bool on) { return addressedFor(kind, packFormFeed(on)); }
bool unpackFormFeed(const MessageBytes &data) { return data[1] != 0; }

ProtocolMessage packProgEnde(ControllerKind kind) { return addressedFor(kind, makeMessage({CmdProgEnde})); }

// Fills all eight bytes with the code, the slot and six values. No room is left for the prefix, so
// this message cannot be forwarded, and it has no form taking a kind.
ProtocolMessage packThrowPreset(int slot, const ThrowPreset &p) {
  return direct(CmdWurfvorwahl, {static_cast<uint8_t>(slot), p.Nummer, p.Volle, p.Abraeumen, p.Wurfzeit,
                                 p.Saetze, p.Punktespiel});
}
std::optional<ThrowPresetReply> unpackThrowPreset(const MessageBytes &data) {
  // Slots count from 1, so 0 is refused as well as a number above ThrowPresetSlots.
  if (data[1] < 1 || data[1] > ThrowPresetSlots)
    return std::nullopt;
  return ThrowPresetReply{data[1], ThrowPreset{data[2], data[3], data[4], data[5], data[6], data[7]}};
}

ProtocolMessage packReadStatus(bool open) {
  return direct(CmdLeseStatus, {open ? ReadStatusOpen : uint8_t(0)});
}
bool readStatusOpens(const MessageBytes &data) { return data[1] == ReadStatusOpen; }

// Checks a message in two steps: first that the table knows its code as configuration with this
// length, then that the values suit the layout. It expects the plain form; a forwarded message is
// refused, because the prefix has a one-way row.
bool isAcceptableConfiguration(const ProtocolMessage &m, bool competition) {
  const MessageSpec *described = findMessage(m.code(), MessageDirection::ToController);
  if (!described || described->direction != MessageDirection::Both || !lengthAllowed(*described, m.length))
    return false;
  const uint8_t b1 = m.data[1];
  switch (described->layout) {
  case MessageLayout::ClockDigits: {
    const auto value = unpackClock(m.data);
    // Time and date share one layout, so the code decides which range applies.
    return value && (isTimeCode(m.code()) ? isValidTime(*value) : isValidDate(*value));
  }
  case MessageLayout::TimingPair:
    return unpackCanTiming(m.data).has_value();
  case MessageLayout::SerialLine:
    return isValidSerialParams(unpackSerialParams(m.data));
  case MessageLayout::Brightness:
    // The byte is one less than the brightness, hence the limit of one below the maximum.
    return b1 <= BrightnessMax - 1;
  case MessageLayout::Lanes:
    // The start lane is checked only when it was sent, and a competition controller must send it:
    // two bytes pass for a scoreboard but not there.
    return b1 >= LanesMin && b1 <= LanesMax && (m.length < 3 || m.data[2] <= StartLaneMax) &&
           (!competition || m.length == 3);
  case MessageLayout::TeamDisplay:
    return (b1 >> 4) <= TeamsMax;
  case MessageLayout::PrinterKind:
    return b1 < PrinterKindCount;
  case MessageLayout::ThrowPreset: {
    const auto reply = unpackThrowPreset(m.data);
    if (!reply)
      return false;
    const ThrowPreset &p = reply->preset;
    // Number 0 is accepted whatever the other values are. With any other number Saetze must be 1,
    // 2 or 4 and Punktespiel 0 or 1.
    return p.Nummer == 0 || ((p.Saetze == 1 || p.Saetze == 2 || p.Saetze == 4) && p.Punktespiel <= 1);
  }
  case MessageLayout::Byte:
    // Among the values with the plain byte layout, the volume alone has limits; the others may
    // take any value.
    return m.code() != CmdLautstaerke || (b1 >= VolumeMin && b1 <= VolumeMax);
  default:
    // Names, calibration, flag bytes, the name display and the form feed accept any bytes once
    // code and length fit.
    return true;
  }
}

// --- installation test ------------------------------------------------------------------

ProtocolMessage packTest(uint8_t selector) { return direct(CmdTest, {selector}); }
ProtocolMessage packMachineTest(MachineTest test) {
  return direct(CmdTest, {TestMaschine, test.group, test.item});
}

// Reads either form: two bytes with a selector, or four with group and item when the selector is
// TestMaschine. A machine test shorter than four bytes is refused rather than read with missing
// values.
std::optional<TestCommand> unpackTest(const ProtocolMessage &m) {
  if (m.code() != CmdTest || m.length < 2)
    return std::nullopt;
  TestCommand t;
  if (m.data[1] == TestMaschine) {
    if (m.length < 4)
      return std::nullopt;
    t.machine = true;
    t.machineTest = {m.data[2], m.data[3]};
  } else {
    t.selector = m.data[1];
  }
  return t;
}

ProtocolMessage packSwitchRequest(ControllerKind kind) {
  return addressedFor(kind, makeMessage({CmdSchalter}));
}

namespace {
uint8_t on(bool b) { return b ? 1 : 0; }
// The contacts lie in bytes 3 to 6 in both the switch reply and the machine reply, so the two
// unpackers share this. Any value other than 0 counts as closed.
SwitchContacts contactsFrom(const MessageBytes &d) { return {d[3] != 0, d[4] != 0, d[5] != 0, d[6] != 0}; }
} // namespace

// The switch word goes low byte first: 0x1234 is sent as 0x34, 0x12. The key code of
// packScoreboardKey uses the opposite order.
ProtocolMessage packSwitchReply(const SwitchReply &r) {
  return direct(CmdSchalter,
                {static_cast<uint8_t>(r.SwitchWord & 0xFF), static_cast<uint8_t>(r.SwitchWord >> 8),
                 on(r.contacts.lock1), on(r.contacts.lock2), on(r.contacts.lock3), on(r.contacts.opto)});
}
SwitchReply unpackSwitchReply(const MessageBytes &d) {
  return {static_cast<uint16_t>(d[1] | d[2] << 8), contactsFrom(d)};
}
// The leftmost character is bit 15 and the rightmost bit 0: 0x8001 gives a 1 at each end and
// fourteen zeros between them.
std::string switchPositions(uint16_t word) {
  std::string s(16, '0');
  for (int n = 0; n < 16; ++n)
    if (word & (1u << (15 - n)))
      s[n] = '1';
  return s;
}

ProtocolMessage packMachineReply(const MachineReply &r) {
  return direct(MachineReplyPrefix, {CmdSchalter, r.status, on(r.contacts.lock1), on(r.contacts.lock2),
                                     on(r.contacts.lock3), on(r.contacts.opto)});
}
std::optional<MachineReply> unpackMachineReply(const MessageBytes &d) {
  // The prefix alone does not identify the reply; the second byte must repeat the code of the
  // switch request.
  if (d[0] != MachineReplyPrefix || d[1] != CmdSchalter)
    return std::nullopt;
  return MachineReply{d[2], contactsFrom(d)};
}

ProtocolMessage packScoreboardKey(const ScoreboardKey &k) {
  return direct(CmdTasteTableau,
                {static_cast<uint8_t>(k.code >> 8), static_cast<uint8_t>(k.code & 0xFF), k.duration});
}
ScoreboardKey unpackScoreboardKey(const MessageBytes &d) {
  return {static_cast<uint16_t>(d[1] << 8 | d[2]), d[3]};
}

ProtocolMessage packCompetitionKey(const CompetitionKey &k) {
  // Lanes count from 1 in the program and from 0 in the message: lane 1 is sent as 0, and
  // unpackCompetitionKey adds the 1 again. The LED status does the same.
  return direct(CmdTasteWettkampf, {k.key, static_cast<uint8_t>(k.lane - 1)});
}
CompetitionKey unpackCompetitionKey(const MessageBytes &d) { return {d[1], static_cast<uint8_t>(d[2] + 1)}; }

ProtocolMessage packLedStatus(const LedStatus &s) {
  // Lamps 16 and 17 move to bits 1 and 2 of the third data byte, while bit 0 stays clear: with
  // both lit the byte is 0x06.
  const uint8_t b3 = static_cast<uint8_t>((s.leds >> 16 & 1) << 1 | (s.leds >> 17 & 1) << 2);
  return direct(CmdLedStatus, {static_cast<uint8_t>(s.leds & 0xFF), static_cast<uint8_t>(s.leds >> 8 & 0xFF),
                               b3, 0, static_cast<uint8_t>(s.lane - 1)});
}
LedStatus unpackLedStatus(const MessageBytes &d) {
  // Puts the two lamps back at bits 16 and 17 and ignores the other bits of that byte. Byte 4 is
  // not read; packLedStatus sends it as 0.
  const uint32_t leds = d[1] | d[2] << 8 | ((d[3] >> 1) & 1u) << 16 | ((d[3] >> 2) & 1u) << 17;
  return {leds, static_cast<uint8_t>(d[5] + 1)};
}

ProtocolMessage packLightBarrierEvent(uint8_t what) {
  return direct(CmdTestMeldung, {TestEventLichtschranke, what});
}
ProtocolMessage packPrinterEvent(uint8_t what, uint8_t character) {
  // The character is sent with this event alone, making four bytes; other printer events have
  // three.
  if (what == PrinterZeichen)
    return direct(CmdTestMeldung, {TestEventDrucker, what, character});
  return direct(CmdTestMeldung, {TestEventDrucker, what});
}
std::array<ProtocolMessage, 2> packTestVersion(std::string_view version) {
  std::array<ProtocolMessage, 2> out;
  for (int p = 0; p < 2; ++p) {
    ProtocolMessage &m = out[p];
    m.data[0] = CmdTestMeldung;
    m.data[1] = p == 0 ? TestEventVersion1 : TestEventVersion2;
    const std::size_t from = static_cast<std::size_t>(p) * VersionPieceLength;
    const std::string_view piece =
        from < version.size() ? version.substr(from, VersionPieceLength) : std::string_view{};
    // Text starts at byte 2, one later than in packVersion, because byte 1 says which half this
    // is. That makes seven bytes with five characters.
    textToBytes(piece, std::span<uint8_t>(m.data.data() + 2, VersionPieceLength));
    m.length = 7;
  }
  return out;
}
// Fills the fields without regard to the kind, so the caller must look at kind first: in a version
// event, what and character hold the first two letters of the text. For a three-byte event,
// character was not part of the message.
TestEventMessage unpackTestEvent(const MessageBytes &d) {
  TestEventMessage e;
  e.kind = d[1];
  e.what = d[2];
  e.character = d[3];
  if (e.kind == TestEventVersion1 || e.kind == TestEventVersion2)
    for (int i = 0; i < VersionPieceLength; ++i)
      e.piece[i] = static_cast<char>(readByte(d[2 + i]));
  return e;
}
