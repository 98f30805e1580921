/*
 * Filters received messages down to the replies of the controller under test and picks a handler
 * by the first data bytes. The handlers cut the payload into bit fields, turn them into texts and
 * write log lines, switch indicators or whole status structs to the panel model. Which sub-panels
 * are shown there also steers the decoding, since the same switch word means something else for
 * each kind of controller. Between messages only the ready-made lines and the state of a two-part
 * version report are kept.
 */
#include "protocol/test_reply_decoder.h"

#include "protocol/test_panel_model.h"
#include "protocol/test_texts.h"

#include <QCoreApplication>

#include <array>

namespace {
// Bit 0 is the lowest bit.
bool bit(unsigned value, int n) { return (value >> n & 1u) != 0; }
// Cuts out bits high to low, both included, and moves them down to bit 0: for 0x5000, bits 14 to
// 12 give 0x5000 >> 12 = 5, masked with 7.
unsigned bits(unsigned value, int high, int low) { return value >> low & ((1u << (high - low + 1)) - 1); }

// "Stopfunktion 0" .. "Stopfunktion 7" and the like, made once: switch replies may come often.
template <size_t N> std::array<QString, N> numbered(const QString &shape, int offset) {
  std::array<QString, N> texts;
  for (size_t n = 0; n < N; ++n)
    texts[n] = shape.arg(int(n) + offset);
  return texts;
}

// The team displays of a competition unit with their digits; no digits without a display.
const QString &competitionTeamText(int teams, bool elevenDigits) {
  static const auto texts = [] {
    std::array<std::array<QString, 2>, 4> made;
    for (int n = 0; n < 4; ++n) {
      // This teams is the display text and hides the count passed to the function; the table is
      // built once for all counts, not for the current one.
      const QString teams = teamDisplayText(n);
      made[size_t(n)][0] =
          n > 0 ? QCoreApplication::translate("TestReplyDecoder", "%1 mit 9 Stellen").arg(teams) : teams;
      made[size_t(n)][1] =
          n > 0 ? QCoreApplication::translate("TestReplyDecoder", "%1 mit 11 Stellen").arg(teams) : teams;
    }
    return made;
  }();
  // The mask keeps the index within the four rows: 2 with elevenDigits gives "2
  // Mannschaftsanzeigen mit 11 Stellen".
  return texts[size_t(teams & 3)][elevenDigits ? 1 : 0];
}

// The machine's status byte: its option flags and the stop function.
void applyMachineStatusByte(MachineStatus &status, uint8_t byte) {
  // Example: 0xA5 sets NoZero and Durchl, clears Bande, Rundl and Timerab, and its low three bits
  // give "Stopfunktion 5".
  status.NoZero = bit(byte, 7);
  status.Bande = bit(byte, 6);
  status.Durchl = bit(byte, 5);
  status.Rundl = bit(byte, 4);
  status.Timerab = bit(byte, 3);
  static const auto texts =
      numbered<8>(QCoreApplication::translate("TestReplyDecoder", "Stopfunktion %1"), 0);
  status.Stopfunktion = texts[bits(byte, 2, 0)];
}

// The byte a machine keeps above its status byte: run-out, setting time and start-up time.
void applyMachineTimes(MachineStatus &status, uint8_t byte) {
  static const auto auslauf = numbered<8>(QCoreApplication::translate("TestReplyDecoder", "Auslauf %1"), 0);
  static const auto stellzeit =
      numbered<8>(QCoreApplication::translate("TestReplyDecoder", "Stellzeit %1"), 0);
  static const auto anlauf =
      numbered<4>(QCoreApplication::translate("TestReplyDecoder", "Anlaufzeit %1 sec."), 2);
  // The field widths match the table sizes, so no index can run over. Example: 0x4D splits into 2,
  // 3 and 1 and shows "Auslauf 2", "Stellzeit 3" and "Anlaufzeit 3 sec.".
  status.Auslauf = auslauf[bits(byte, 7, 5)];
  status.Stellzeit = stellzeit[bits(byte, 4, 2)];
  status.Anlauf = anlauf[bits(byte, 1, 0)];
}

// Bytes 3 to 6 hold the contacts both in a direct switch reply and in one handed on by the
// scoreboard, so both paths share this. Any value but 0 counts as on.
void applyMachineContacts(MachineStatus &status, const MessageBytes &data) {
  status.Schloss1 = lockContactText(1, data[3] != 0);
  status.Schloss2 = lockContactText(2, data[4] != 0);
  status.Schloss3 = lockContactText(3, data[5] != 0);
  status.Optoausg = optoOutputText(data[6] != 0);
}
} // namespace

// Only a reference is kept: the panel has to outlive the decoder.
TestReplyDecoder::TestReplyDecoder(TestPanelModel &panel) : m_panel(panel) {}

bool TestReplyDecoder::accepts(const BusMessage &received) const {
  if (!link)
    return false;
  const TestLink now = link();
  // The check for replyId >= 0 has to come before the cast, which would turn -1 into 0xFFFFFFFF, a
  // number to be compared like a real identifier.
  return now.testPanelActive && now.portKind == Connection::PortCan && now.replyId >= 0 &&
         received.Id == static_cast<uint32_t>(now.replyId);
}

void TestReplyDecoder::DecodeTestReply(const BusMessage &received) {
  if (!accepts(received))
    return;
  const MessageBytes &data = received.Data;
  // Key and lamp reports are logged only while the matching sub-panel is shown; switch replies and
  // test events are taken whatever is shown.
  if (m_panel.tableauShown() && data[0] == CmdTasteTableau)
    scoreboardKey(data);
  if (m_panel.wettkstShown() && data[0] == CmdTasteWettkampf)
    competitionKey(data);
  if (m_panel.wettkstShown() && data[0] == CmdLedStatus)
    ledStatus(data);
  if (data[0] == CmdSchalter)
    switches(data);
  // A reply handed on by the scoreboard carries a prefix in front, which moves the command to byte
  // 1 and the machine's status byte to byte 2.
  if (data[0] == MachineReplyPrefix && data[1] == CmdSchalter)
    machineStatus(data);
  if (data[0] == CmdTestMeldung)
    testEvent(data);
}

// A line made once and kept: a busy controller repeats the same few lines many times a second.
template <typename Make> const QString &TestReplyDecoder::cachedLine(uint32_t key, Make make) {
  // make() runs only for a key not seen before, so the key must contain everything the text
  // depends on. The top byte keeps the kinds apart: 1 for scoreboard keys, 2 for competition keys,
  // 4 for printed characters.
  auto it = m_lines.find(key);
  if (it == m_lines.end())
    it = m_lines.emplace(key, make()).first;
  // The reference stays valid when the map grows, since std::unordered_map does not move its
  // elements.
  return it->second;
}

void TestReplyDecoder::scoreboardKey(const MessageBytes &data) {
  const ScoreboardKey key = unpackScoreboardKey(data);
  // A duration equal to LongPressDuration already counts as long.
  const bool brief = key.duration < LongPressDuration;
  // The lowest bit tells brief from long: code 0x0201 pressed briefly gets key 0x01000403 and the
  // line "Taste Kegel 1 kurz".
  m_panel.appendLine(cachedLine(1u << 24 | uint32_t(key.code) << 1 | (brief ? 1 : 0), [&] {
    return (brief ? QCoreApplication::translate("TestReplyDecoder", "%1 kurz")
                  : QCoreApplication::translate("TestReplyDecoder", "%1 lang"))
        .arg(scoreboardKeyText(key.code));
  }));
}

void TestReplyDecoder::competitionKey(const MessageBytes &data) {
  // Lanes are counted from 0 in the message and from 1 in the text: key 200 with lane byte 1 gives
  // "Taste Kegel 8 Bahn 2".
  m_panel.appendLine(cachedLine(2u << 24 | uint32_t(data[1]) << 8 | data[2], [&] {
    return QCoreApplication::translate("TestReplyDecoder", "%1 Bahn %2")
        .arg(competitionKeyText(data[1]))
        .arg(int(data[2]) + 1);
  }));
}

void TestReplyDecoder::ledStatus(const MessageBytes &data) {
  const std::span<const LedName> leds = LedNameTable();
  std::vector<QString> &lines = m_ledLines[data[5]];
  if (lines.empty()) {
    const QString shape = QCoreApplication::translate("TestReplyDecoder", "%1 Bahn %2");
    const int lane = int(data[5]) + 1;
    lines.reserve(2 * leds.size());
    for (size_t i = 0; i < leds.size(); ++i) {
      lines.push_back(shape.arg(ledText(int(i), false)).arg(lane));
      lines.push_back(shape.arg(ledText(int(i), true)).arg(lane));
    }
  }
  for (size_t i = 0; i < leds.size(); ++i)
    m_panel.appendLine(lines[2 * i + (bit(data[leds[i].byte], leds[i].bit) ? 1 : 0)]);
}

void TestReplyDecoder::switches(const MessageBytes &data) {
  const unsigned word = unpackSwitchReply(data).SwitchWord;
  // The indicators show the raw word for every kind of controller, even with no sub-panel shown.
  m_panel.showSwitchWord(uint16_t(word));

  // The three blocks are independent: when enterPanel() has shown all sub-panels, one reply is
  // read in all three ways.
  if (m_panel.tableauShown()) {
    TableauStatus s = m_panel.tableau();
    s.NoZero = bit(word, 7);
    s.Autostop = bit(word, 6);
    s.Uebertr = bit(word, 5);
    s.Wurffehler = bit(word, 4);
    // Bit 4 is also the upper bit of the team display count: both are shown as the
    // controller reports them.
    s.Mannschaftsanz = teamDisplayText(int(bits(word, 4, 3)));
    s.Namenanz = nameDisplayText(bit(word, 1));
    s.SaPShown = bit(word, 8);
    // Example: word 0x5088 gives printer kind 5, NoZero on, and "1 Mannschaftsanzeige" from bits 4
    // and 3.
    s.Drucker = printerKindText(int(bits(word, 14, 12)));
    s.Schloss1 = lockContactText(1, data[3] != 0);
    s.Schloss2 = lockContactText(2, data[4] != 0);
    s.Schloss3 = lockContactText(3, data[5] != 0);
    s.Opto1 = optoOutputText(data[6] != 0);
    m_panel.setTableau(std::move(s));
  }
  if (m_panel.maschineShown()) {
    // A machine addressed directly answers with its status byte as the low byte of the word and
    // its run-out, setting and start-up times as the high byte.
    MachineStatus s = m_panel.machine();
    applyMachineStatusByte(s, data[1]);
    applyMachineTimes(s, data[2]);
    applyMachineContacts(s, data);
    m_panel.setMachine(std::move(s));
  }
  if (m_panel.wettkstShown()) {
    CompetitionStatus s = m_panel.competition();
    s.Autostop = bit(word, 15);
    s.Uebertr = bit(word, 14);
    s.Durchl = bit(word, 13);
    s.Wurffehler = bit(word, 12);
    // Only two bits here, so just the first four printer kinds can appear. Example: word 0x8680
    // gives Autostop, printer kind 1 and two team displays with 11 digits.
    s.Drucker = printerKindText(int(bits(word, 11, 10)));
    const int teams = int(bits(word, 9, 8));
    s.Mannschaftsanz = competitionTeamText(teams, bit(word, 7));
    s.Namenanz = nameDisplayText(bit(word, 6));
    s.SaP = bit(word, 5) ? QCoreApplication::translate("TestReplyDecoder", "Satzpunkte in der Anzeigewand")
                         : QCoreApplication::translate("TestReplyDecoder", "Satzpunkte in Namenanzeige");
    s.Can = bit(word, 4) ? QCoreApplication::translate("TestReplyDecoder", "Canspeed 1 MBaud")
                         : QCoreApplication::translate("TestReplyDecoder", "Canspeed 100 kBaud");
    s.Schloss1 = lockContactText(1, data[3] != 0);
    s.Schloss2 = lockContactText(2, data[4] != 0);
    s.Opto1 = optoOutputText(data[6] != 0);
    m_panel.setCompetition(std::move(s));
  }
}

void TestReplyDecoder::machineStatus(const MessageBytes &data) {
  MachineStatus s = m_panel.machine();
  applyMachineStatusByte(s, data[2]);
  // The scoreboard hands on only the machine's status byte; the times it keeps above it do not
  // travel, so their labels show their bare captions rather than numbers of another reply.
  const MachineStatus captions;
  s.Auslauf = captions.Auslauf;
  s.Stellzeit = captions.Stellzeit;
  s.Anlauf = captions.Anlauf;
  applyMachineContacts(s, data);
  m_panel.setMachine(std::move(s));
}

void TestReplyDecoder::testEvent(const MessageBytes &data) {
  const TestEventMessage event = unpackTestEvent(data);
  switch (event.kind) {
  case TestEventLichtschranke:
    if (event.what == LightBarrierWurf)
      m_panel.appendLine(QCoreApplication::translate("TestReplyDecoder", "Lichtschranke vorne Wurf"));
    else if (event.what == LightBarrierUebertritt)
      m_panel.appendLine(QCoreApplication::translate("TestReplyDecoder", "Lichtschranke vorne Übertritt"));
    else if (event.what == LightBarrierStorno)
      m_panel.appendLine(QCoreApplication::translate("TestReplyDecoder", "Storno Wurf und Übertritt"));
    return;
  case TestEventDrucker:
    if (event.what == PrinterAus)
      m_panel.appendLine(QCoreApplication::translate("TestReplyDecoder", "Drucker wird ausgeschaltet"));
    else if (event.what == PrinterEin)
      m_panel.appendLine(QCoreApplication::translate("TestReplyDecoder", "Drucker wird eingeschaltet"));
    else if (event.what == PrinterInitialisiert)
      m_panel.appendLine(QCoreApplication::translate("TestReplyDecoder", "Drucker wird initialisiert"));
    else if (event.what == PrinterZeichen && event.character >= 33 && event.character <= 126)
      m_panel.appendLine(cachedLine(4u << 24 | uint32_t(event.character), [&] {
        return QCoreApplication::translate("TestReplyDecoder", "Zeichen %1 wird gedruckt")
            .arg(QChar(event.character));
      }));
    return;
  case TestEventVersion1:
    // A repeated first piece replaces the earlier one, and other messages in between do not
    // disturb the wait for the second.
    m_versionPieces[0] = event.piece;
    m_versionState = VersionState::FirstPiece;
    return;
  case TestEventVersion2:
    if (m_versionState == VersionState::FirstPiece) {
      m_versionPieces[1] = event.piece;
      m_panel.appendLine(
          QCoreApplication::translate("TestReplyDecoder", "Version %1")
              .arg(QString::fromLatin1(assembleVersion(m_versionPieces[0], m_versionPieces[1]))));
    }
    // Set even when no first piece was waiting, so a second piece alone, or one sent twice, adds
    // no further line.
    m_versionState = VersionState::Done;
    return;
  default:
    return;
  }
}
