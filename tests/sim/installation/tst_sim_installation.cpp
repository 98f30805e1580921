/*
 * Runs the simulated installation on the virtual bus and plays the PC's side against it. A Session
 * puts messages on the bus one step at a time and collects the answers, while the helpers pack a
 * whole programming run and work out which codes a read must bring. The tests then compare traffic
 * and controller state for reading, programming, forwarding, test modes, demo events and malformed
 * frames. Others check the trace file, the setup file and the identifier table against the
 * program's own reader. Since answers arrive one bus step after the request, a test has to call
 * answers() before it looks at them.
 */
#include "sim_installation.h"

#include "app/settings.h"
#include "catalogue.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <map>

using canlink::Frame;
using canlink::VirtualBus;
using sim::SimController;
using sim::SimInstallation;

namespace {

// Out and In are seen from the PC, and lanes count from 1 in steps of 8: lane 2 is sent to on
// 0x00E and answers on 0x00A. A place of 0 would fall below the first identifier.
constexpr uint16_t ScoreboardOut(int lane) { return uint16_t(0x006 + 8 * (lane - 1)); }
constexpr uint16_t ScoreboardIn(int lane) { return uint16_t(0x002 + 8 * (lane - 1)); }
// Competition units use multiples of 8, scoreboards end in 2 or 6 modulo 8, and the direct machine
// has 1 and 5, so the identifiers of the groups never meet.
constexpr uint16_t UnitOut(int unit) { return uint16_t(0x408 + 8 * (unit - 1)); }
constexpr uint16_t UnitIn(int unit) { return uint16_t(0x008 + 8 * (unit - 1)); }
constexpr uint16_t MachineOut = 1;
constexpr uint16_t MachineIn = 5;

// Keeps the length as the frame states it but copies at most eight bytes, the size of the frame's
// data.
ProtocolMessage messageOf(const Frame &f) {
  ProtocolMessage m;
  m.length = f.len;
  std::copy(f.data, f.data + std::min<int>(f.len, 8), m.data.begin());
  return m;
}

// Hex text makes a failing comparison readable and takes the message length into account.
QByteArray hex(const ProtocolMessage &m) {
  return QByteArray(reinterpret_cast<const char *>(m.data.data()), m.length).toHex();
}

// The PC's end of the virtual bus, with the installation on the other end and a clock
// that only moves when a test moves it.
class Session : public canlink::Node {
public:
  // The PC's node is attached before the installation, and the time source is set before the
  // installation joins the bus. The lambda captures this, so a Session must stay where it was
  // constructed.
  Session(const sim::InstallationSetup &setup = sim::InstallationSetup::standard()) : installation(setup) {
    VirtualBus::instance().markInstallationJoined();
    VirtualBus::instance().attach(this);
    installation.setTimeSource([this] { return now; });
    installation.attach(VirtualBus::instance());
  }
  // The bus is a single instance that outlives each test. Without detaching, it would keep a
  // pointer to a destroyed node and deliver the next test's frames to it.
  ~Session() override { VirtualBus::instance().detach(this); }

  // Frames are only stored here; checking them is left to answers() or to the test itself.
  void deliver(const Frame &f) override { received.push_back(f); }

  // One message per bus step, as the program's send timer puts them out.
  void send(uint16_t id, const ProtocolMessage &m) {
    Frame f;
    f.id = id;
    f.len = m.length;
    std::copy(m.data.begin(), m.data.begin() + m.length, f.data);
    // Transmitting only queues the frame. The step after it carries it to the controller, whose
    // answers then wait for a later step.
    VirtualBus::instance().transmit(this, f);
    VirtualBus::instance().step();
  }
  void sendAll(uint16_t id, const std::vector<ProtocolMessage> &list) {
    for (const ProtocolMessage &m : list)
      send(id, m);
  }
  // Lets the answers of the last step arrive and hands them over.
  std::vector<ProtocolMessage> answers(uint16_t expectedId) {
    // One more step is needed because the last request's answers are still on the bus. Those of
    // earlier requests have already arrived during the sending.
    VirtualBus::instance().step();
    std::vector<ProtocolMessage> out;
    for (const Frame &f : received) {
      // A frame on another identifier is still returned, but it sets wrongId. The flag is never
      // cleared within a session, so checking it once covers all the answers read before.
      if (f.id != expectedId)
        wrongId = true;
      out.push_back(messageOf(f));
    }
    received.clear();
    return out;
  }

  // A fixed moment keeps clock values and trace stamps repeatable. Members are destroyed in
  // reverse order, so the installation goes before the time it reads through its time source.
  sim::TimePoint now = std::chrono::sys_days{std::chrono::year{2026} / 12 / 15} + std::chrono::hours{10};
  SimInstallation installation;
  std::vector<Frame> received;
  bool wrongId = false;
};

// The whole programming sequence of a kind, packed the way the program packs it.
struct Programmed {
  // These values are meant to be recognised when read back. The name is shorter than the factory
  // name, so leftovers of the old name would also be noticed.
  std::string name = "Kegelbahn Nord";
  ClockTriple time{8, 5, 9};
  ClockTriple date{24, 12, 26};
  SerialParams line{19200, 8, 1, 2, 1};
  int brightness = 12;
  LanesValue lanes{6, 7};
  ThrowPreset preset{9, 60, 40, 12, 2, 1};
};

// Walks through the programming sequence of the kind and packs a value for each code, in the order
// the sequence gives.
std::vector<ProtocolMessage> programmingMessages(ControllerKind kind, const Programmed &p) {
  std::vector<ProtocolMessage> out;
  // Messages for a machine behind a scoreboard get their forwarding form here. The throw preset is
  // added without this step and goes to slot 4 alone, so the other slots keep what they had.
  auto add = [&](const ProtocolMessage &m) { out.push_back(addressedFor(kind, m)); };
  for (uint8_t code : programmingSequence(kind)) {
    // The specific codes have to be tested before the last branch, which packs whatever is left as
    // a single byte of 3. A code that falls through by mistake would be sent in the wrong layout.
    // For the name, the distance from CmdAnlage1 selects the piece.
    if (isTimeCode(code))
      add(packClock(code, p.time));
    else if (isDateCode(code))
      add(packClock(code, p.date));
    else if (code >= CmdAnlage1 && code <= CmdAnlage5)
      add(packName(p.name)[code - CmdAnlage1]);
    else if (code == CmdKalibrierung)
      add(packCalibration(-3));
    else if (code == CmdCanTiming1 || code == CmdCanTiming2)
      add(packCanTiming(code, 4));
    else if (code == CmdSeriell1 || code == CmdDrucker)
      add(packSerialParams(code, p.line));
    else if (code == CmdHelligkeit)
      add(packBrightness(p.brightness));
    else if (code == CmdBahnen)
      add(packLanes(p.lanes, isCompetition(kind)));
    else if (code == CmdLautstaerke)
      add(packByte(code, 7));
    else if (code == CmdDruckerTyp)
      add(packPrinterKind(5));
    else if (code == CmdMannschaftsanzeige)
      add(packByte(code, teamDisplayByte({true, 3, 9})));
    else if (code == CmdNamenanzeige)
      add(packByte(code, nameDisplayByte({true, true, 9})));
    else if (code == CmdProgEnde)
      add(makeMessage({CmdProgEnde}));
    else if (code == CmdWurfvorwahl)
      out.push_back(packThrowPreset(4, p.preset));
    else
      add(packByte(code, 3)); // step values, flags, line feeds
  }
  return out;
}

// What a read must bring, in order: the read status, every value the kind programs once
// (all five preset slots for the competition controller), then the two version pieces.
std::vector<uint8_t> expectedReadCodes(ControllerKind kind) {
  // Derives the expected answers from the programming sequence, so a value added there is
  // automatically expected in a read as well.
  std::vector<uint8_t> codes{CmdLeseStatus};
  for (uint8_t code : programmingSequence(kind)) {
    // The end of programming is a command without a value, so a read has nothing to report for it.
    if (code == CmdProgEnde)
      continue;
    // Programming sends one preset per run, while a read returns each slot as a message of its own
    // under the same code.
    const int times = code == CmdWurfvorwahl ? ThrowPresetSlots : 1;
    for (int i = 0; i < times; ++i)
      codes.push_back(code);
  }
  codes.push_back(CmdVersion1);
  codes.push_back(CmdVersion2);
  return codes;
}

// The identifier pair for one controller: out is what the PC sends on, in is where the answers
// must arrive.
struct Target {
  uint16_t out;
  uint16_t in;
};

// The default branch also serves the machine behind a scoreboard, since it is reached through the
// scoreboard's identifiers. For the direct machine the place is ignored.
Target targetOf(ControllerKind kind, int place) {
  switch (kind) {
  case ControllerKind::WQ4700:
    return {UnitOut(place), UnitIn(place)};
  case ControllerKind::MQ4700Direct:
    return {MachineOut, MachineIn};
  default:
    return {ScoreboardOut(place), ScoreboardIn(place)};
  }
}

// Finds the object that holds the values, which is not the same as the address: a forwarded kind
// shares the scoreboard's identifiers but keeps its state in the machine behind it.
SimController *controllerOf(const SimInstallation &inst, ControllerKind kind, int place) {
  switch (kind) {
  case ControllerKind::WQ4700:
    return inst.competitionUnit(place);
  case ControllerKind::MQ4700Direct:
    return inst.directMachine();
  case ControllerKind::MQ4700Forwarded:
    return inst.machineBehind(place);
  default:
    return inst.scoreboard(place);
  }
}

// Everything a controller holds, to show that something left it untouched.
std::map<uint8_t, QByteArray> snapshot(const SimController &c) {
  // Codes for which the controller holds no value are left out, so a value that appears or
  // disappears changes the snapshot too.
  std::map<uint8_t, QByteArray> out;
  for (uint8_t code : c.reportedCodes())
    if (const auto v = c.value(code))
      out[code] = hex(*v);
  // The presets share one code, so each slot gets a key of its own counted down from the top of
  // the byte range: slot 1 is stored under 0xFF, slot 2 under 0xFE.
  for (int slot = 1; slot <= ThrowPresetSlots; ++slot)
    out[uint8_t(0x100 - slot)] = hex(packThrowPreset(slot, c.throwPreset(slot)));
  return out;
}

} // namespace

// Needed for the ControllerKind columns of the data tables below.
Q_DECLARE_METATYPE(ControllerKind)

class TestSimInstallation : public QObject {
  Q_OBJECT
private slots:
  void readAnswersEveryValueOnce_data();
  void readAnswersEveryValueOnce();
  void programmedValuesReadBack_data();
  void programmedValuesReadBack();
  void forwardingThroughTheScoreboard();
  void testModesReport();
  void demoEventsFollowTheTimeSource();
  void garbageIsIgnored_data();
  void garbageIsIgnored();
  void randomTrafficNeverBreaksIt();
  void traceIsACandumpLog();
  void setupFile();
  void setupFileAndTheProgramsTable();
  void programsTableReadAsTheProgramReadsIt_data();
  void programsTableReadAsTheProgramReadsIt();
  void exampleSetupFileIsClean();
};

// The place is a lane for scoreboards and the machines behind them, a unit number for the
// competition controller and 0 for the direct machine, which has no number.
void TestSimInstallation::readAnswersEveryValueOnce_data() {
  QTest::addColumn<ControllerKind>("kind");
  QTest::addColumn<int>("place");
  QTest::addColumn<QString>("version");
  QTest::newRow("TQ4700 lane 1") << ControllerKind::TQ4700 << 1 << "T 4.10";
  QTest::newRow("TQ4702 lane 12") << ControllerKind::TQ4702 << 12 << "T 2.03";
  QTest::newRow("MQ4700 behind lane 3") << ControllerKind::MQ4700Forwarded << 3 << "M 3.21";
  QTest::newRow("MQ4700 direct") << ControllerKind::MQ4700Direct << 0 << "M 3.21";
  QTest::newRow("WQ4700 unit 3") << ControllerKind::WQ4700 << 3 << "W 4.10";
}

// Sends the read requests of a kind and checks the complete answer: identifier, order, count,
// permitted lengths and the values with a known factory setting.
void TestSimInstallation::readAnswersEveryValueOnce() {
  QFETCH(ControllerKind, kind);
  QFETCH(int, place);
  QFETCH(QString, version);
  Session s;
  const Target t = targetOf(kind, place);
  s.sendAll(t.out, readRequests(kind));
  const auto answers = s.answers(t.in);
  QVERIFY(!s.wrongId);

  std::vector<uint8_t> codes;
  for (const ProtocolMessage &m : answers) {
    codes.push_back(m.code());
    // The lookup asks for the direction from the controller, so an answer whose code is described
    // only as a request would fail here.
    const MessageSpec *described = findMessage(m.code(), MessageDirection::FromController);
    QVERIFY(described);
    QVERIFY2(lengthAllowed(*described, m.length), hex(m).constData());
  }
  // Comparing the whole list catches missing, repeated and reordered answers at once. The checks
  // on the first and the last two answers below rely on this order.
  QCOMPARE(codes, expectedReadCodes(kind));
  QVERIFY(readStatusOpens(answers.front().data));
  // The version pieces come last, so the final two answers together make the version text.
  QCOMPARE(QString::fromStdString(assembleVersion(unpackVersionPiece(answers[answers.size() - 2].data),
                                                  unpackVersionPiece(answers.back().data))),
           version);
  // The clock reports the time source's local time; the name is the factory name.
  std::array<NamePiece, NamePieceCount> pieces{};
  for (const ProtocolMessage &m : answers)
    if (const auto p = namePieceIndex(m.code()))
      pieces[*p] = unpackNamePiece(m.data);
  QCOMPARE(assembleName(pieces), std::string("Sportzentrum Musterstadt"));
  for (const ProtocolMessage &m : answers)
    if (isTimeCode(m.code()) || isDateCode(m.code()))
      QVERIFY(unpackClock(m.data));
  // Lanes travel with the start lane only for the competition controller.
  for (const ProtocolMessage &m : answers)
    if (m.code() == CmdBahnen)
      QCOMPARE(int(m.length), isCompetition(kind) ? 3 : 2);
}

void TestSimInstallation::programmedValuesReadBack_data() {
  QTest::addColumn<ControllerKind>("kind");
  QTest::addColumn<int>("place");
  QTest::newRow("TQ4700 lane 2") << ControllerKind::TQ4700 << 2;
  QTest::newRow("TQ4702 lane 16") << ControllerKind::TQ4702 << 16;
  QTest::newRow("MQ4700 behind lane 5") << ControllerKind::MQ4700Forwarded << 5;
  QTest::newRow("MQ4700 direct") << ControllerKind::MQ4700Direct << 0;
  QTest::newRow("WQ4700 unit 1") << ControllerKind::WQ4700 << 1;
}

// Programs a controller, lets three seconds pass, reads everything back and compares it with what
// was sent.
void TestSimInstallation::programmedValuesReadBack() {
  QFETCH(ControllerKind, kind);
  QFETCH(int, place);
  Session s;
  const Target t = targetOf(kind, place);
  const Programmed p;
  const auto program = programmingMessages(kind, p);
  s.sendAll(t.out, program);
  QVERIFY(s.answers(t.in).empty()); // programming is not acknowledged
  SimController *c = controllerOf(s.installation, kind, place);
  // Refused values are counted by the controller, so a rejected message is noticed here and not
  // only as a wrong value later. The single programming end shows that the sequence arrived to its
  // last message.
  QCOMPARE(c->refusedValues(), 0);
  QCOMPARE(c->programmingEnds(), 1);

  // The programmed time is 8:05:09, so after three seconds the read has to report 8:05:12 and an
  // unchanged date.
  s.now += std::chrono::seconds(3);
  s.sendAll(t.out, readRequests(kind));
  const auto answers = s.answers(t.in);
  QCOMPARE(int(answers.size()), int(expectedReadCodes(kind).size()));

  // Each value comes back in the layout it was programmed in; the clock has run on.
  std::map<uint8_t, ProtocolMessage> sent;
  for (const ProtocolMessage &m : program) {
    // Answers carry the plain code, while forwarded messages were sent with a prefix. The prefix
    // is removed so that both sides can be matched by code.
    const ProtocolMessage direct = usesForwarding(kind) ? *unforwarded(m) : m;
    // All presets share one code, so a map by code could not keep the slots apart. They are
    // compared by slot number further down.
    if (direct.code() != CmdWurfvorwahl)
      sent[direct.code()] = direct;
  }
  std::array<NamePiece, NamePieceCount> pieces{};
  for (const ProtocolMessage &m : answers) {
    // The clock codes are taken first because they are in the map as well, and a byte comparison
    // with the time as sent would fail after the three seconds.
    if (isTimeCode(m.code()))
      QCOMPARE(*unpackClock(m.data), (ClockTriple{8, 5, 12}));
    else if (isDateCode(m.code()))
      QCOMPARE(*unpackClock(m.data), p.date);
    else if (m.code() == CmdWurfvorwahl) {
      const auto r = unpackThrowPreset(m.data);
      // Only slot 4 was programmed. The other slots come back too and are accepted with whatever
      // they hold.
      QVERIFY(r->slot != 4 || r->preset == p.preset);
    } else if (sent.count(m.code()))
      QCOMPARE(hex(m), hex(sent[m.code()]));
    if (const auto idx = namePieceIndex(m.code()))
      pieces[*idx] = unpackNamePiece(m.data);
    // The raw bytes already matched above; this also checks that unpacking gives the original
    // parameters.
    if (m.code() == CmdSeriell1)
      QVERIFY(unpackSerialParams(m.data) == p.line);
  }
  QCOMPARE(assembleName(pieces), p.name);
  QCOMPARE(c->name(), p.name);
  // ClockTriple names its members by position, so second is the middle one, the minutes: 5 of
  // 8:05:12.
  QCOMPARE(int(c->time().second), 5);
}

// Follows lane 4 through the three things a scoreboard does for its machine: handing on
// programming, returning switch answers and passing on machine tests.
void TestSimInstallation::forwardingThroughTheScoreboard() {
  Session s;
  SimController *board = s.installation.scoreboard(4);
  SimController *machine = s.installation.machineBehind(4);
  QVERIFY(board && machine);
  QCOMPARE(machine->modelName(), std::string("MQ4700"));

  // A forwarded name reaches the machine only.
  for (const ProtocolMessage &m : packName(ControllerKind::MQ4700Forwarded, "Maschine 4"))
    s.send(ScoreboardOut(4), m);
  QCOMPARE(machine->name(), std::string("Maschine 4"));
  QCOMPARE(board->name(), std::string("Sportzentrum Musterstadt"));
  // The machine behind the neighbouring lane keeps its factory name, so the scoreboard forwards to
  // its own machine and not to all of them.
  QCOMPARE(s.installation.machineBehind(5)->name(), std::string("Sportzentrum Musterstadt"));

  // Its switch answer comes back behind MachineReplyPrefix on the scoreboard's identifier.
  machine->setContacts({true, false, true, false});
  s.send(ScoreboardOut(4), packSwitchRequest(ControllerKind::MQ4700Forwarded));
  auto answers = s.answers(ScoreboardIn(4));
  QVERIFY(!s.wrongId);
  QCOMPARE(answers.size(), std::size_t(1));
  const auto reply = unpackMachineReply(answers[0].data);
  QVERIFY(reply);
  // Seven bytes hold the reply: the prefix, the switch code, the status byte and four contacts.
  QCOMPARE(int(answers[0].length), 7);
  QCOMPARE(reply->status, machine->machineStatus());
  QVERIFY(reply->contacts == (SwitchContacts{true, false, true, false}));

  // Machine tests go to the scoreboard unprefixed and are handed on; the machine then
  // reports every change until the test is switched off.
  s.send(ScoreboardOut(4), packMachineTest(MachineTestSpickschalter));
  QVERIFY(machine->machineTest() == MachineTestSpickschalter);
  // Switching the test on brings a first report at once, before any contact has changed. It has to
  // be read here, or it would be counted with the next one.
  QCOMPARE(s.answers(ScoreboardIn(4)).size(), std::size_t(1));
  machine->setContacts({false, false, false, true});
  answers = s.answers(ScoreboardIn(4));
  QCOMPARE(answers.size(), std::size_t(1));
  QVERIFY(unpackMachineReply(answers[0].data)->contacts.opto);
  s.send(ScoreboardOut(4), packTest(TestAus));
  QVERIFY(!machine->machineTest());
  // With the test off, a contact change is stored but no longer reported.
  machine->setContacts({});
  QVERIFY(s.answers(ScoreboardIn(4)).empty());

  // The directly attached machine answers the switch request itself, in the full layout.
  s.send(MachineOut, packSwitchRequest(ControllerKind::MQ4700Direct));
  answers = s.answers(MachineIn);
  QCOMPARE(answers.size(), std::size_t(1));
  QCOMPARE(answers[0].code(), CmdSchalter);
  // The direct machine puts its status byte into the low half of the switch word, where the
  // forwarded reply carries it as a byte of its own.
  QCOMPARE(int(unpackSwitchReply(answers[0].data).SwitchWord & 0xFF),
           int(s.installation.directMachine()->machineStatus()));
}

// Goes through the test modes of a scoreboard and a competition unit. The event functions return
// whether a report was sent, so a mode that does not match shows up as false as well as by the
// missing message.
void TestSimInstallation::testModesReport() {
  Session s;
  SimController *board = s.installation.scoreboard(1);
  SimController *unit = s.installation.competitionUnit(2);

  // Nothing is reported while no test mode is on.
  QVERIFY(!board->pressKey(0x0410, 5));
  QVERIFY(!board->breakLightBarrier(LightBarrierWurf));
  QVERIFY(s.answers(ScoreboardIn(1)).empty());

  s.send(ScoreboardOut(1), packTest(TestTastenfeld));
  QVERIFY(board->pressKey(0x0410, 20));
  QVERIFY(!board->breakLightBarrier(LightBarrierWurf)); // another mode
  auto answers = s.answers(ScoreboardIn(1));
  QCOMPARE(answers.size(), std::size_t(1));
  // Key 0x0410 is sent high byte first, followed by the duration 20, which is 0x14.
  QCOMPARE(hex(answers[0]), QByteArray("18041014"));

  s.send(ScoreboardOut(1), packTest(TestLichtschranken));
  // The barrier event is raised while its mode is on, and the printer test then replaces that
  // mode. Both reports are collected together afterwards and must keep their order.
  QVERIFY(board->breakLightBarrier(LightBarrierUebertritt));
  s.send(ScoreboardOut(1), packTest(TestDrucker));
  QVERIFY(board->printerEvent(PrinterZeichen, 'A'));
  answers = s.answers(ScoreboardIn(1));
  QCOMPARE(answers.size(), std::size_t(2));
  QCOMPARE(hex(answers[0]), QByteArray("080402"));
  QCOMPARE(hex(answers[1]), QByteArray("08080341"));

  // Version data and the status test answer at once.
  s.send(ScoreboardOut(1), packTest(TestSpielablauf));
  answers = s.answers(ScoreboardIn(1));
  QCOMPARE(answers.size(), std::size_t(2));
  const TestEventMessage v1 = unpackTestEvent(answers[0].data), v2 = unpackTestEvent(answers[1].data);
  QCOMPARE(v1.kind, TestEventVersion1);
  QCOMPARE(assembleVersion(v1.piece, v2.piece), std::string("T 4.10"));
  s.send(ScoreboardOut(1), packTest(TestTableauStatus));
  answers = s.answers(ScoreboardIn(1));
  QCOMPARE(answers.size(), std::size_t(1));
  QCOMPARE(unpackSwitchReply(answers[0].data).SwitchWord, board->switchWord());
  // In the status test a changed switch word is reported without being asked for. 0x6008 goes out
  // low byte first as 08 60, followed by four open contacts.
  board->setSwitchWord(0x6008);
  answers = s.answers(ScoreboardIn(1));
  QCOMPARE(answers.size(), std::size_t(1));
  QCOMPARE(hex(answers[0]), QByteArray("f0086000000000"));

  // The competition controller reports keys and lamps with the lane.
  s.send(UnitOut(2), packTest(TestTastenfeld));
  // Lane 3 is sent as 2, because the lane byte counts from zero.
  QVERIFY(unit->pressCompetitionKey(0xD7, 3));
  // Of the lamps 0, 3 and 17, the first two give 0x09 in the first byte. Lamp 17 is sent as 0x04
  // in the third byte and not as 0x02, so the bit positions of the message are not simply those of
  // the lamp number.
  QVERIFY(unit->setLeds(0x20009, 3));
  QVERIFY(!board->pressKey(0x0101, 1)); // still in its status test
  answers = s.answers(UnitIn(2));
  QCOMPARE(answers.size(), std::size_t(2));
  QCOMPARE(hex(answers[0]), QByteArray("0dd702"));
  QCOMPARE(hex(answers[1]), QByteArray("2a0900040002"));

  // "Test aus" ends it; an unknown selector changes nothing.
  s.send(UnitOut(2), packTest(TestAus));
  s.send(ScoreboardOut(1), packTest(0x03));
  // The scoreboard stays in its status test, since an unknown selector must neither end the
  // current mode nor start another.
  QCOMPARE(board->testMode(), TestTableauStatus);
  QVERIFY(!unit->pressCompetitionKey(0xD7, 3));
  QVERIFY(s.answers(UnitIn(2)).empty());
  // A scoreboard has no competition keyboard, a competition unit no scoreboard keys.
  s.send(UnitOut(2), packTest(TestTastenfeld));
  QVERIFY(!unit->pressKey(0x0101, 1));
}

// Demo events are generated by poll() from the installation's own time, so the test controls them
// entirely by moving now.
void TestSimInstallation::demoEventsFollowTheTimeSource() {
  Session s;
  s.installation.setDemoEvents(true, std::chrono::seconds(2));
  s.installation.poll(); // starts the demo clock
  s.send(ScoreboardOut(7), packTest(TestLichtschranken));
  s.send(UnitOut(1), packTest(TestDrucker));
  // The clock has not moved since the demo began, so this poll has nothing due yet.
  s.installation.poll();
  QVERIFY(s.answers(ScoreboardIn(7)).empty()); // not yet due

  int barrier = 0, printer = 0;
  for (int i = 0; i < 5; ++i) {
    // Each round moves the time by one full interval, after which each of the two controllers in a
    // test mode sends one event. Five rounds must give five of each.
    s.now += std::chrono::seconds(2);
    s.installation.poll();
    VirtualBus::instance().step();
    for (const Frame &f : s.received) {
      const ProtocolMessage m = messageOf(f);
      // Controllers without a test mode have to stay silent. A frame from any of them, or an event
      // that does not fit the mode, ends the test.
      QCOMPARE(m.code(), CmdTestMeldung);
      if (f.id == ScoreboardIn(7) && m.data[1] == TestEventLichtschranke)
        ++barrier;
      else if (f.id == UnitIn(1) && m.data[1] == TestEventDrucker)
        ++printer;
      else
        QFAIL(qPrintable("unexpected demo event " + hex(m)));
    }
    s.received.clear();
  }
  QCOMPARE(barrier, 5);
  QCOMPARE(printer, 5);

  s.installation.setDemoEvents(false);
  // Ten seconds would be enough for five more events if switching off had no effect.
  s.now += std::chrono::seconds(10);
  s.installation.poll();
  QVERIFY(s.answers(ScoreboardIn(7)).empty());
}

// Each row is a frame that scoreboard 2 must neither answer nor store anything from. The length
// column exists because a frame can claim another length than the bytes it really has.
void TestSimInstallation::garbageIsIgnored_data() {
  QTest::addColumn<int>("id");
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<int>("length"); // the frame's length, which may lie
  const int board = ScoreboardOut(2);
  // A length of -1 means the true number of bytes; a row passes its own length only if the frame
  // is to misstate it.
  auto row = [](const char *name, int id, const char *hexBytes, int length = -1) {
    const QByteArray b = QByteArray::fromHex(hexBytes);
    QTest::newRow(name) << id << b << (length < 0 ? int(b.size()) : length);
  };
  row("empty frame", board, "");
  row("length beyond 8", board, "c6", 12);
  row("read request on the answer id", ScoreboardIn(2), "c6");
  row("read request on an unknown id", 0x3FF, "c6");
  // The lower eleven bits of 0x806 are 0x006, the identifier of scoreboard 1. If the identifier
  // were masked instead of checked, that scoreboard would answer.
  row("identifier beyond 11 bits", 0x806, "c6");
  row("unknown code", board, "55aa");
  row("brightness without its byte", board, "a0");
  // The byte counts from zero, so 0x10 means brightness 17, one more than the highest allowed.
  row("brightness 17", board, "a010");
  row("letters in the time", board, "4f3132334142ff");
  row("time cut short", board, "4f3132");
  row("timing pair not in the table", board, "9c1234");
  // The rate is sent low byte first: 2c 01 is 0x012C, which is 300.
  row("300 baud", board, "9e012c08010000");
  row("printer kind none", board, "b0ff");
  row("competition time code to a scoreboard", board, "ef313233343536");
  // QByteArray::fromHex skips characters that are not hex digits, so the spaces in this and the
  // following rows do not become part of the frame.
  row("throw preset to a scoreboard", board, "cc010102030402 00");
  row("machine test cut short", board, "07ff02");
  row("forward prefix alone", board, "70");
  row("forwarded forward", board, "70 70 c6");
  row("forwarded name piece cut short", board, "70 93 41 42");
  row("answer code sent to the controller", board, "c91a");
  row("switch answer sent to the controller", board, "f0010203040506");
}

void TestSimInstallation::garbageIsIgnored() {
  QFETCH(int, id);
  QFETCH(QByteArray, bytes);
  QFETCH(int, length);
  Session s;
  SimController *board = s.installation.scoreboard(2);
  // The machine behind the scoreboard is recorded as well, because the forwarding rows could
  // change it without leaving a trace in the scoreboard.
  const auto before = snapshot(*board), machineBefore = snapshot(*board->machine());
  Frame f;
  f.id = uint32_t(id);
  f.len = uint8_t(length);
  // Copies the bytes that exist, not the stated length, so a frame claiming 12 bytes is built
  // without reading past the end of its single byte.
  std::copy(bytes.begin(), bytes.begin() + std::min<int>(bytes.size(), 8), f.data);
  VirtualBus::instance().transmit(&s, f);
  // The first step delivers the frame and the second would bring an answer. With one step alone
  // the check for silence would come too early.
  VirtualBus::instance().step();
  VirtualBus::instance().step();
  QVERIFY(s.received.empty());
  QVERIFY(snapshot(*board) == before);
  QVERIFY(snapshot(*board->machine()) == machineBefore);
  // The cut-short machine test must not have started a test mode, which the snapshots of the
  // stored values would not reveal.
  QCOMPARE(board->testMode(), TestAus);
}

// Sends 20000 arbitrary frames and then asks for a normal read. No single reaction is checked,
// only that the installation still works afterwards.
void TestSimInstallation::randomTrafficNeverBreaksIt() {
  Session s;
  // A fixed seed with a simple shift generator gives the same traffic on every run, so a failure
  // can be repeated. The seed must not be 0, since the shifts would then yield nothing but zeros.
  uint32_t x = 12345;
  auto next = [&] {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return x;
  };
  for (int i = 0; i < 20000; ++i) {
    Frame f;
    // The range up to 0x4FF covers the identifiers of the scoreboards, the competition units and
    // the direct machine, along with many that belong to nobody.
    f.id = next() % 0x500;
    // Lengths run from 0 to 9, so some frames claim one byte more than a frame can hold.
    f.len = uint8_t(next() % 10);
    for (auto &b : f.data)
      b = uint8_t(next());
    if (i % 3 == 0)
      f.data[0] = uint8_t(0x70 + next() % 2); // plenty of forwarding
    VirtualBus::instance().transmit(&s, f);
    VirtualBus::instance().step();
  }
  // Brings in what the last frame caused and discards it, so that the read below starts with an
  // empty list.
  VirtualBus::instance().step();
  s.received.clear();
  // Afterwards every controller still answers a read completely.
  s.send(ScoreboardOut(9), packTest(TestAus));
  s.sendAll(ScoreboardOut(9), readRequests(ControllerKind::TQ4702));
  const auto answers = s.answers(ScoreboardIn(9));
  QVERIFY(!answers.empty());
  QCOMPARE(int(answers.size()), int(expectedReadCodes(ControllerKind::TQ4702).size()));
}

// Records one read request and its answers and compares the file with the candump log form: time
// in brackets, interface, identifier, number sign, data.
void TestSimInstallation::traceIsACandumpLog() {
  QTemporaryDir dir;
  const QString path = dir.filePath("trace.log");
  {
    // The block ends the session before the file is read, so the trace is closed and completely
    // written by then.
    Session s;
    s.now = std::chrono::sys_seconds{std::chrono::seconds{1700000000}} + std::chrono::microseconds{123456};
    std::string error;
    QVERIFY(s.installation.openTrace(path.toStdString(), error));
    s.send(ScoreboardOut(2), makeMessage({CmdLeseAnfrage1}));
    QCOMPARE(int(s.answers(ScoreboardIn(2)).size()), int(expectedReadCodes(ControllerKind::TQ4700).size()));
  }
  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QStringList lines = QString::fromLatin1(file.readAll()).split('\n', Qt::SkipEmptyParts);
  // One line for the request and one for each answer, so both directions are recorded.
  QCOMPARE(lines.size(), 1 + int(expectedReadCodes(ControllerKind::TQ4700).size()));
  QCOMPARE(lines[0], QString("(1700000000.123456) vcan0 00E#C6"));
  // The clock did not move in between, so request and answer carry the same stamp.
  QCOMPARE(lines[1], QString("(1700000000.123456) vcan0 00A#C91A"));
  canlink::Frame extended;
  extended.id = 0x18FF0102;
  extended.len = 2;
  extended.data[0] = 0xAB;
  // An identifier beyond eleven bits is written with eight digits instead of three. The second
  // data byte was never set and appears as 00, because the length counts and not the content.
  QCOMPARE(QString::fromStdString(
               sim::SimTrace::line(std::chrono::sys_seconds{std::chrono::seconds{5}}, extended)),
           QString("(5.000000) vcan0 18FF0102#AB00"));
  // Three identifier digits, six decimals and at most eight byte pairs: the shape of a standard
  // frame, which all the traffic of this session uses.
  const QRegularExpression form("^\\(\\d+\\.\\d{6}\\) vcan0 [0-9A-F]{3}#([0-9A-F]{2}){0,8}$");
  for (const QString &line : lines)
    QVERIFY2(form.match(line).hasMatch(), qPrintable(line));

  // python-can reads the same file as a candump log.
  if (!QFile::exists("/usr/bin/python3"))
    QSKIP("python3 is not installed");
  QProcess py;
  py.start("/usr/bin/python3",
           {"-c",
            "import sys, can\n"
            "msgs = list(can.CanutilsLogReader(sys.argv[1]))\n"
            "print(len(msgs), hex(msgs[1].arbitration_id), msgs[1].data.hex(), msgs[1].timestamp)\n",
            path});
  QVERIFY(py.waitForFinished(30000));
  // A missing module is a matter of the machine the test runs on and skips the rest. Any other
  // failure of the script still reaches the check of the exit code below.
  if (py.exitCode() != 0 && py.readAllStandardError().contains("No module named 'can'"))
    QSKIP("python3-can is not installed");
  QCOMPARE(py.exitCode(), 0);
  // Python's hex() does not pad, so the identifier 00A appears as 0xa.
  QCOMPARE(QString::fromLatin1(py.readAllStandardOutput()).trimmed(),
           QString("%1 0xa c91a 1700000000.123456").arg(lines.size()));
}

// Reads a setup text with good and bad entries, checks the reported problems and then starts an
// installation from it to see that the good entries took effect and the bad ones left the
// defaults.
void TestSimInstallation::setupFile() {
  // The text starts with a byte order mark and mixes both kinds of line ends. Neither may disturb
  // the section names or the line numbers in the messages.
  const std::string text = "\xEF\xBB\xBF# Testanlage\r\n"
                           "[Anlage]\r\n"
                           "Bahnen = 2\n"
                           "Einheiten = 1\n"
                           "Direktmaschine = nein\n"
                           "PcEinheit = 2\n"
                           "Farbe = blau\n"
                           "[Bahn 2]\n"
                           "Tableau = TQ4702\n"
                           "Version = X 9.99 ; factory special\n"
                           "Anlage = Kegelkeller\n"
                           "Helligkeit = 17\n"
                           "Maschine = keine\n"
                           "[Bahn 5]\n"
                           "Tableau = Quendal\n"
                           "Out = 0x300\n"
                           "In = 0x301\n"
                           "[Einheit 1]\n"
                           "Timing1 = 8\n"
                           "Baud = 1234\n"
                           "ohne Gleichheitszeichen\n"
                           "[Kaffeemaschine]\n"
                           "Bohnen = 7\n";
  std::vector<std::string> problems;
  const sim::InstallationSetup setup = sim::readInstallationSetup(text, "Simulation.ini", problems);
  const QStringList p = [&] {
    QStringList l;
    for (const auto &x : problems)
      l << QString::fromStdString(x);
    return l;
  }();
  // The problems come in the order of the lines. The key below the unknown section gives no
  // message of its own, so a wrong section name is reported once and not again for its contents.
  QCOMPARE(p.size(), 5);
  QVERIFY(p[0].startsWith("Simulation.ini, Zeile 7: unbekannter Schlüssel Farbe"));
  QVERIFY(p[1].startsWith("Simulation.ini, Zeile 12: „17“ ist für Helligkeit nicht zulässig"));
  QVERIFY(p[2].startsWith("Simulation.ini, Zeile 20: „1234“ ist keine Baudrate"));
  QVERIFY(p[3].startsWith("Simulation.ini, Zeile 21: Zeile ohne „=“"));
  QVERIFY(p[4].startsWith("Simulation.ini, Zeile 22: unbekannter Abschnitt [Kaffeemaschine]"));

  Session s(setup);
  // Bahnen = 2 creates lanes 1 and 2, and the section [Bahn 5] adds a lane beyond that number
  // without filling the gap.
  QCOMPARE(int(s.installation.controllers().size()), 4); // lanes 1, 2, 5 and one unit
  QVERIFY(!s.installation.directMachine());
  QVERIFY(!s.installation.competitionUnit(2));
  SimController *lane2 = s.installation.scoreboard(2);
  QCOMPARE(lane2->modelName(), std::string("TQ4702"));
  // The text behind the semicolon is a comment and does not belong to the version, nor does the
  // space before it.
  QCOMPARE(lane2->version(), std::string("X 9.99"));
  QCOMPARE(lane2->name(), std::string("Kegelkeller"));
  QCOMPARE(lane2->byteValue(CmdHelligkeit), uint8_t(7)); // the default stays
  QVERIFY(!lane2->machine());
  // PC unit 2 moves the scoreboards' receiving identifiers from 0x006 to 0x086, and lane 2 lies 8
  // above that, at 0x08E.
  QCOMPARE(lane2->receiveId(), uint16_t(0x086 + 8)); // PC 2
  QCOMPARE(s.installation.scoreboard(5)->model(), sim::Model::Touch);
  QCOMPARE(unpackCanTiming(s.installation.competitionUnit(1)->value(CmdCanTiming1)->data),
           std::optional<int>(8));
  // The rejected rate leaves the default of 9600 in place, while the valid Timing1 of the same
  // section is still taken.
  QCOMPARE(s.installation.competitionUnit(1)->serial(CmdSeriell1).Baud, uint16_t(9600));

  // The touch controller on its own identifiers answers a read like a scoreboard.
  s.sendAll(0x300, readRequests(ControllerKind::Quendal));
  QCOMPARE(int(s.answers(0x301).size()), int(expectedReadCodes(ControllerKind::TQ4700).size()));
  QVERIFY(!s.wrongId);
}

// The PC unit and lane table of the program's Tavrin.inf decide where the controllers listen,
// unless Simulation.ini names a PC unit or a controller's own identifiers.
void TestSimInstallation::setupFileAndTheProgramsTable() {
  // PC unit 3 listens from 0x106 on, 0x80 further for each PC unit, while the answers stay on the
  // same identifiers as for PC 1.
  sim::AddressTable pc3 = sim::AddressTable::standard(3);
  // The arrays count from zero, so index 1 is competition unit 2. The value differs from the
  // standard to show that the table itself is used.
  pc3.unitOut[1] = 0x500;
  std::vector<std::string> problems;
  {
    const auto setup = sim::readInstallationSetup("[Anlage]\nDemo = nein\n[Bahn 4]\nIn = 0x77\n",
                                                  "Simulation.ini", problems, pc3);
    Session s(setup);
    QCOMPARE(s.installation.scoreboard(1)->receiveId(), uint16_t(0x106));
    QCOMPARE(s.installation.scoreboard(1)->replyId(), ScoreboardIn(1));
    // The section for lane 4 names only In, so the receiving identifier still comes from the
    // table: 0x106 plus three lanes of 8, which is 0x11E.
    QCOMPARE(s.installation.scoreboard(4)->receiveId(), uint16_t(0x106 + 3 * 8));
    QCOMPARE(s.installation.scoreboard(4)->replyId(), uint16_t(0x77));
    QCOMPARE(s.installation.competitionUnit(2)->receiveId(), uint16_t(0x500));
    s.sendAll(0x106, readRequests(ControllerKind::TQ4700));
    QCOMPARE(int(s.answers(ScoreboardIn(1)).size()), int(expectedReadCodes(ControllerKind::TQ4700).size()));
    QVERIFY(!s.wrongId);
    // The identifier for PC 1 must find nobody now, otherwise the controllers would be listening
    // in two places.
    s.sendAll(ScoreboardOut(1), readRequests(ControllerKind::TQ4700));
    QVERIFY(s.answers(ScoreboardIn(1)).empty());
  }
  const auto named = sim::readInstallationSetup("[Anlage]\nPcEinheit = 2\n", "Simulation.ini", problems, pc3);
  QVERIFY(problems.empty());
  Session s(named);
  QCOMPARE(s.installation.scoreboard(1)->receiveId(), uint16_t(0x086));
  // Naming a PC unit in the setup file replaces the whole table and not just its offset: the
  // special 0x500 is gone and unit 2 is back on its standard identifier.
  QCOMPARE(s.installation.competitionUnit(2)->receiveId(), UnitOut(2));
}

// Each row is the content of an address file, from a regular one to hand-edited and damaged ones.
// No expected values are listed, since the test takes them from the program's reader.
void TestSimInstallation::programsTableReadAsTheProgramReadsIt_data() {
  QTest::addColumn<QByteArray>("file");
  auto lines = [](std::initializer_list<const char *> list, const char *eol = "\r\n") {
    QByteArray text;
    for (const char *line : list)
      text += QByteArray(line) + eol;
    return text;
  };
  QFile fixture(TAVRIN_TEST_DATA "/settings/windows_1252_crlf.inf");
  QVERIFY(fixture.open(QIODevice::ReadOnly));
  QTest::newRow("file of the Windows program, PC 4") << fixture.readAll();
  QTest::newRow("no section: PC 1") << lines({"[CanBus]", "CanBusKarte=7"});
  // PcEinheit counts from zero in this file, so 2 means PC 3. In Simulation.ini the key of the
  // same name counts from one.
  QTest::newRow("PC 3, no lane keys") << lines({"[Adressen]", "PcEinheit=2"});
  // Mixes upper and lower case, spaces around the equals sign, the hex prefixes $ and 0x,
  // quotation marks and a plus sign, and uses plain line feeds.
  QTest::newRow("hand-edited identifiers")
      << lines({"[adressen]", "pceinheit = 1", "MESSAGETQOUT3=$120", "MessageTQIn3 = 0x13",
                "MessageWQOut2=\"1100\"", "MessageMaschIn=+9", "MessageMaschOut=6"},
               "\n");
  // One example of each kind of unusable value: zero, negative, beyond 16 bits, beyond the eleven
  // bits of an identifier, and a number with letters behind it.
  QTest::newRow("unusable identifiers keep the standard")
      << lines({"[Adressen]", "PCEinheit=3", "MessageTQOut3=0", "MessageTQIn3=-2", "MessageWQOut1=70000",
                "MessageMaschOut=4096", "MessageWQIn4=12abc"});
  QTest::newRow("first of duplicate keys and sections") << lines(
      {"[Acceptance]", "MessageTQOut1=999", "[Adressen]", "PcEinheit=2", "PcEinheit=0", "MessageTQOut1=300",
       "; MessageTQOut2=301", "[Adressen]", "PcEinheit=3", "MessageTQOut2=302"});
  QTest::newRow("PC unit beyond PC 4: PC 1") << lines({"[Adressen]", "PCEinheit=7"});
  // The mark FF FE announces little-endian UTF-16, so each character is followed by a zero byte.
  // The length is passed explicitly because the bytes are not meant as text.
  QByteArray utf16("\xFF\xFE", 2);
  for (const char c : lines({"[Adressen]", "PcEinheit=1", "MessageTQOut5=400"}))
    utf16 += QByteArray(1, c) + QByteArray(1, '\0');
  QTest::newRow("UTF-16 file") << utf16;
}

// The program's own settings reader is the reference: wherever it finds a usable identifier,
// the simulated controller takes the same one.
void TestSimInstallation::programsTableReadAsTheProgramReadsIt() {
  QFETCH(QByteArray, file);
  QTemporaryDir dir;
  QFile out(dir.filePath("Tavrin.inf"));
  QVERIFY(out.open(QIODevice::WriteOnly));
  out.write(file);
  // Closing writes the buffered content to disk; the settings reader opens the file by name and
  // could otherwise find it empty.
  out.close();
  const LaneAddressTable program = LoadSettings(out.fileName(), QDateTime::currentDateTime()).Adressen;
  const sim::AddressTable table = sim::readProgramAddresses(file.toStdString());
  // Turns the program's zero-based number into one that counts from 1. Anything outside 0 to 3
  // becomes PC 1, so 7 gives 1 and 3 gives 4.
  const int pcUnit = program.PCEinheit >= 0 && program.PCEinheit <= 3 ? program.PCEinheit + 1 : 1;
  QCOMPARE(table.pcUnit, pcUnit);
  const sim::AddressTable standard = sim::AddressTable::standard(pcUnit);
  // The program may hold values that cannot be an identifier. Zero and anything above 0x7FF are
  // replaced by the standard entry, so 4096 falls back while 0x120 is kept.
  auto expect = [](uint16_t fromProgram, uint16_t fallback) {
    return fromProgram != 0 && fromProgram <= 0x7FF ? fromProgram : fallback;
  };
  for (int i = 0; i < 16; ++i) {
    QCOMPARE(table.scoreboardIn[i], expect(program.MessageTQIn[i], standard.scoreboardIn[i]));
    QCOMPARE(table.scoreboardOut[i], expect(program.MessageTQOut[i], standard.scoreboardOut[i]));
    QCOMPARE(table.unitIn[i], expect(program.MessageWQIn[i], standard.unitIn[i]));
    QCOMPARE(table.unitOut[i], expect(program.MessageWQOut[i], standard.unitOut[i]));
  }
  QCOMPARE(table.machineIn, expect(program.MessageMaschIn, standard.machineIn));
  QCOMPARE(table.machineOut, expect(program.MessageMaschOut, standard.machineOut));
}

// Keeps the example file usable: it must load without a single message, and a few of its special
// entries must arrive in the controllers.
void TestSimInstallation::exampleSetupFileIsClean() {
  QFile file(SIM_EXAMPLE_INI);
  QVERIFY(file.open(QIODevice::ReadOnly));
  std::vector<std::string> problems;
  const auto setup = sim::readInstallationSetup(file.readAll().toStdString(), "Simulation.ini", problems);
  // Prints the messages before the check, because the failing check alone would not say which line
  // of the file is at fault.
  for (const auto &p : problems)
    qWarning("%s", p.c_str());
  QVERIFY(problems.empty());
  Session s(setup);
  QCOMPARE(s.installation.scoreboard(3)->version(), std::string("T 2.05"));
  QCOMPARE(s.installation.scoreboard(3)->name(), std::string("Kegelsportzentrum Nord"));
  QCOMPARE(int(unpackCalibration(s.installation.scoreboard(3)->value(CmdKalibrierung)->data)), -3);
  QCOMPARE(unpackLanes(s.installation.competitionUnit(2)->value(CmdBahnen)->data), (LanesValue{4, 5}));
  QCOMPARE(s.installation.machineBehind(3)->version(), std::string("M 3.30"));
}

QTEST_GUILESS_MAIN(TestSimInstallation)
#include "tst_sim_installation.moc"
