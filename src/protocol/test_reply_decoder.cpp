#include "protocol/test_reply_decoder.h"

#include "protocol/test_panel_model.h"
#include "protocol/test_texts.h"

namespace {
bool bit(unsigned value, int n) { return (value >> n & 1u) != 0; }
unsigned bits(unsigned value, int high, int low) { return value >> low & ((1u << (high - low + 1)) - 1); }

// The machine's status byte: its option flags and the stop function.
void applyMachineStatusByte(MachineStatus &status, uint8_t byte) {
  status.NoZero = bit(byte, 7);
  status.Bande = bit(byte, 6);
  status.Durchl = bit(byte, 5);
  status.Rundl = bit(byte, 4);
  status.Timerab = bit(byte, 3);
  status.Stopfunktion = QStringLiteral("Stopfunktion %1").arg(bits(byte, 2, 0));
}

// The byte a machine keeps above its status byte: run-out, setting time and start-up time.
void applyMachineTimes(MachineStatus &status, uint8_t byte) {
  status.Auslauf = QStringLiteral("Auslauf %1").arg(bits(byte, 7, 5));
  status.Stellzeit = QStringLiteral("Stellzeit %1").arg(bits(byte, 4, 2));
  status.Anlauf = QStringLiteral("Anlaufzeit %1 sec.").arg(bits(byte, 1, 0) + 2);
}

void applyMachineContacts(MachineStatus &status, const MessageBytes &data) {
  status.Schloss1 = lockContactText(1, data[3] != 0);
  status.Schloss2 = lockContactText(2, data[4] != 0);
  status.Schloss3 = lockContactText(3, data[5] != 0);
  status.Optoausg = optoOutputText(data[6] != 0);
}
} // namespace

TestReplyDecoder::TestReplyDecoder(TestPanelModel &panel) : m_panel(panel) {}

bool TestReplyDecoder::accepts(const BusMessage &received) const {
  if (!link)
    return false;
  const TestLink now = link();
  return now.testPanelActive && now.connection.portKind == Connection::PortCan &&
         now.connection.replyId >= 0 && received.Id == static_cast<uint32_t>(now.connection.replyId);
}

void TestReplyDecoder::DecodeTestReply(const BusMessage &received) {
  if (!accepts(received))
    return;
  const MessageBytes &data = received.Data;
  if (m_panel.tableauShown() && data[0] == CmdTasteTableau)
    scoreboardKey(data);
  if (m_panel.wettkstShown() && data[0] == CmdTasteWettkampf)
    competitionKey(data);
  if (m_panel.wettkstShown() && data[0] == CmdLedStatus)
    ledStatus(data);
  if (data[0] == CmdSchalter)
    switches(data);
  if (data[0] == MachineReplyPrefix && data[1] == CmdSchalter)
    machineStatus(data);
  if (data[0] == CmdTestMeldung)
    testEvent(data);
}

void TestReplyDecoder::scoreboardKey(const MessageBytes &data) {
  const ScoreboardKey key = unpackScoreboardKey(data);
  m_panel.appendLine(scoreboardKeyText(key.code) +
                     (key.duration < LongPressDuration ? QStringLiteral(" kurz") : QStringLiteral(" lang")));
}

void TestReplyDecoder::competitionKey(const MessageBytes &data) {
  m_panel.appendLine(competitionKeyText(data[1]) + QStringLiteral(" Bahn ") +
                     QString::number(int(data[2]) + 1));
}

void TestReplyDecoder::ledStatus(const MessageBytes &data) {
  const QString lane = QStringLiteral(" Bahn ") + QString::number(int(data[5]) + 1);
  for (const LedName &led : LedNameTable())
    m_panel.appendLine(QString::fromUtf8(bit(data[led.byte], led.bit) ? led.on : led.off) + lane);
}

void TestReplyDecoder::switches(const MessageBytes &data) {
  const unsigned word = unpackSwitchReply(data).SwitchWord;
  m_panel.ShowSwitches(QString::fromLatin1(switchPositions(uint16_t(word))));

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
    s.Drucker = printerKindText(int(bits(word, 14, 12)));
    s.Schloss1 = lockContactText(1, data[3] != 0);
    s.Schloss2 = lockContactText(2, data[4] != 0);
    s.Schloss3 = lockContactText(3, data[5] != 0);
    s.Opto1 = optoOutputText(data[6] != 0);
    m_panel.setTableau(s);
  }
  if (m_panel.maschineShown()) {
    // A machine addressed directly answers with its status byte as the low byte of the word and
    // its run-out, setting and start-up times as the high byte.
    MachineStatus s = m_panel.machine();
    applyMachineStatusByte(s, data[1]);
    applyMachineTimes(s, data[2]);
    applyMachineContacts(s, data);
    m_panel.setMachine(s);
  }
  if (m_panel.wettkstShown()) {
    CompetitionStatus s = m_panel.competition();
    s.Autostop = bit(word, 15);
    s.Uebertr = bit(word, 14);
    s.Durchl = bit(word, 13);
    s.Wurffehler = bit(word, 12);
    s.Drucker = printerKindText(int(bits(word, 11, 10)));
    const int teams = int(bits(word, 9, 8));
    s.Mannschaftsanz = teamDisplayText(teams);
    if (teams > 0)
      s.Mannschaftsanz += bit(word, 7) ? QStringLiteral(" mit 11 Stellen") : QStringLiteral(" mit 9 Stellen");
    s.Namenanz = nameDisplayText(bit(word, 6));
    s.SaP = bit(word, 5) ? QStringLiteral("Satzpunkte in der Anzeigewand")
                         : QStringLiteral("Satzpunkte in Namenanzeige");
    s.Can = bit(word, 4) ? QStringLiteral("Canspeed 1 MBaud") : QStringLiteral("Canspeed 100 kBaud");
    s.Schloss1 = lockContactText(1, data[3] != 0);
    s.Schloss2 = lockContactText(2, data[4] != 0);
    s.Opto1 = optoOutputText(data[6] != 0);
    m_panel.setCompetition(s);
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
  m_panel.setMachine(s);
}

void TestReplyDecoder::testEvent(const MessageBytes &data) {
  const TestEventMessage event = unpackTestEvent(data);
  switch (event.kind) {
  case TestEventLichtschranke:
    if (event.what == LightBarrierWurf)
      m_panel.appendLine(QStringLiteral("Lichtschranke vorne Wurf"));
    else if (event.what == LightBarrierUebertritt)
      m_panel.appendLine(QStringLiteral("Lichtschranke vorne Übertritt"));
    else if (event.what == LightBarrierStorno)
      m_panel.appendLine(QStringLiteral("Storno Wurf und Übertritt"));
    return;
  case TestEventDrucker:
    if (event.what == PrinterAus)
      m_panel.appendLine(QStringLiteral("Drucker wird ausgeschaltet"));
    else if (event.what == PrinterEin)
      m_panel.appendLine(QStringLiteral("Drucker wird eingeschaltet"));
    else if (event.what == PrinterInitialisiert)
      m_panel.appendLine(QStringLiteral("Drucker wird initialisiert"));
    else if (event.what == PrinterZeichen && event.character >= 33 && event.character <= 126)
      m_panel.appendLine(QStringLiteral("Zeichen ") + QChar(event.character) +
                         QStringLiteral(" wird gedruckt"));
    return;
  case TestEventVersion1:
    m_versionPieces[0] = event.piece;
    m_versionState = VersionState::FirstPiece;
    return;
  case TestEventVersion2:
    if (m_versionState == VersionState::FirstPiece) {
      m_versionPieces[1] = event.piece;
      m_panel.appendLine(QStringLiteral("Version ") +
                         QString::fromLatin1(assembleVersion(m_versionPieces[0], m_versionPieces[1])));
    }
    m_versionState = VersionState::Done;
    return;
  default:
    return;
  }
}
