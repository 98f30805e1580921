// "Daten lesen" and "Programmieren" end to end: the real pump, the LAWICEL adapter library on
// the "sim" bus device and the simulated installation, with the ticks driven one by one.
#include "bus/adapter_families.h"
#include "bus/bus_pump.h"
#include "protocol/device_controller.h"
#include "protocol/program_controller.h"
#include "session_fixture.h"
#include "sim_installation.h"
#include "test_adapter.h"

#include <QtTest>
#include <memory>

namespace {
// One session on the LAWICEL library and the simulated bus, its device panel in front and
// talking to one controller of the simulated installation.
struct Bench : SessionFixture {
  // Both references point into the session held by the SessionFixture base, which is built before
  // these members and destroyed after them.
  DeviceController &device;
  DeviceData &data;

  // A wrong choice of lane only prints a warning here, because a constructor cannot end the test;
  // the caller has to check the connection itself.
  Bench(int kind, uint16_t sendId, uint16_t replyId)
      : device(session->device()), data(session->deviceData()) {
    session->start();
    // The tests write and compare dates as 24.12.2026, so the locale is fixed instead of following
    // the machine that runs them.
    device.panel().setLocale(QLocale(QLocale::German, QLocale::Germany));
    session->setActivePanel(WorkPanel::Device);
    if (!choose(kind, sendId) || session->connection().replyId() != replyId)
      qWarning("no lane has the identifiers %x/%x", sendId, replyId);
  }
};

// Takes the length from the string, so the conversion does not stop at an embedded zero byte.
QString latin1(const std::string &text) { return QString::fromLatin1(text.data(), qsizetype(text.size())); }
} // namespace

// All data rows share one simulated installation, so values programmed by one row are still in the
// controllers when the next row starts.
class TestDeviceRoundTrip : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void readProgramReadBack_data();
  void readProgramReadBack();
  void secondReadWhileTheFirstIsLeaving();

private:
  std::unique_ptr<sim::SimInstallation> m_installation;
};

// Qt Test runs this once before the first test function. Demo events are switched off before the
// installation is attached to the bus.
void TestDeviceRoundTrip::initTestCase() {
  canlink::VirtualBus &bus = canlink::VirtualBus::instance();
  bus.markInstallationJoined();
  m_installation = std::make_unique<sim::SimInstallation>();
  m_installation->setDemoEvents(false);
  m_installation->attach(bus);
}

void TestDeviceRoundTrip::readProgramReadBack_data() {
  QTest::addColumn<int>("kind");
  QTest::newRow("TQ4700 - Tableausteuerung") << 0;
  QTest::newRow("MQ4700 - Maschinensteuerung über Tableau") << 1;
  QTest::newRow("MQ4700 - Maschinensteuerung direkt") << 2;
  QTest::newRow("WQ4700 - Wettkampfsteuerung") << 3;
}

// Each row reads a controller, compares the panel with the controller's own state, programs
// changed values, checks them in the controller and finally reads them back through a second
// session.
void TestDeviceRoundTrip::readProgramReadBack() {
  QFETCH(int, kind);
  sim::SimInstallation &sim = *m_installation;
  // The addressed controller supplies the identifiers, the target holds the values. They differ
  // only for kind 1, where the messages go to scoreboard 2 but are meant for the machine behind
  // it.
  sim::SimController *addressed = kind == 3   ? sim.competitionUnit(1)
                                  : kind == 2 ? sim.directMachine()
                                              : sim.scoreboard(2);
  sim::SimController *target = kind == 1 ? addressed->machine() : addressed;
  QVERIFY(target);
  Bench bench(kind, addressed->receiveId(), addressed->replyId());
  QVERIFY2(bench.session->pump().CardReady(), qPrintable(bench.session->pump().canState().Status));
  QCOMPARE(bench.session->connection().sendId(), int(addressed->receiveId()));
  DevicePanelModel &panel = bench.device.panel();

  // Read: every field the controller reports shows up.
  bench.device.BtnDevLesenClick();
  bench.drain();
  QVERIFY(bench.device.decoder().readingActive());
  QCOMPARE(panel.anlage(), latin1(target->name()));
  QCOMPARE(panel.version(), latin1(target->version()));
  // The controller counts brightness from 0 and the panel shows it from 1, so byte 9 appears as
  // "10".
  QCOMPARE(panel.helligkeitText(), QString::number(target->byteValue(CmdHelligkeit) + 1));
  QCOMPARE(panel.seriell1(),
           DevicePanelModel::rateTexts().indexOf(QString::number(target->serial(CmdSeriell1).Baud)));
  // The dereference relies on the controller holding a bit timing that unpackCanTiming recognises.
  QCOMPARE(panel.timing1(), *unpackCanTiming(target->value(CmdCanTiming1)->data));
  QVERIFY(!panel.noTimeShown());
  QVERIFY(!panel.noDateShown());
  QCOMPARE(bench.data.Datum.day(), target->date().first);
  QCOMPARE(bench.data.Zentrierzeit, int(target->byteValue(CmdZentrierzeit)));

  // Change and program.
  panel.editAnlage(QStringLiteral("Kegelzentrum Nord"));
  // Edits to list fields pass the entry's index: brightness 9 is sent as 9, but volume 2 is the
  // third entry and arrives as 3.
  panel.editHelligkeit(9);
  panel.editTiming1(4);
  panel.editCal(QStringLiteral("-5"));
  panel.editDatum(QStringLiteral("24.12.2026"));
  panel.editZeit(QStringLiteral("10:11:12"));
  panel.editVolume(2);
  // These two values are set straight in the record, not through an edit of the panel model.
  bench.data.Zentrierzeit = 6;
  bench.data.ThrowPresets[1] = {4, 25, 25, 10, 2, 1};
  // The counters belong to the shared installation and may already have counted earlier rows, so
  // the test compares differences and not totals.
  const int endsBefore = target->programmingEnds();
  const int refusedBefore = target->refusedValues();
  bench.device.BtnDevProgClick();
  bench.drain();
  QCOMPARE(target->programmingEnds(), endsBefore + 1);
  QCOMPARE(target->refusedValues(), refusedBefore);
  QCOMPARE(target->name(), std::string("Kegelzentrum Nord"));
  QCOMPARE(int(target->byteValue(CmdHelligkeit)), 9);
  QCOMPARE(int(target->byteValue(CmdLautstaerke)), 3);
  // -5 travels as one signed byte: 256 - 5 = 251 = 0xFB.
  QCOMPARE(int(target->byteValue(CmdKalibrierung)), 0xFB);
  QCOMPARE(int(target->byteValue(CmdZentrierzeit)), 6);
  QCOMPARE(*unpackCanTiming(target->value(CmdCanTiming1)->data), 4);
  QCOMPARE(target->date(), (ClockTriple{24, 12, 26}));
  // The record counts presets from 0 and the controller from 1, so ThrowPresets[1] is preset 2.
  // Only the competition controller is checked for them.
  if (kind == 3)
    QCOMPARE(target->throwPreset(2), (ThrowPreset{4, 25, 25, 10, 2, 1}));

  // Read back into a fresh panel; one adapter library is open at a time.
  bench.session->pump().CloseAdapters();
  // The second bench has its own record and panel, so what it shows must have come from the
  // controller and not from the edits above.
  Bench again(kind, addressed->receiveId(), addressed->replyId());
  QVERIFY(again.session->pump().CardReady());
  again.device.BtnDevLesenClick();
  again.drain();
  DevicePanelModel &back = again.device.panel();
  QCOMPARE(back.anlage(), QStringLiteral("Kegelzentrum Nord"));
  QCOMPARE(back.helligkeitText(), QStringLiteral("10"));
  QCOMPARE(back.volumeText(), QStringLiteral("3"));
  QCOMPARE(back.timing1(), 4);
  QCOMPARE(back.cal(), QStringLiteral("-5"));
  QCOMPARE(back.datum(), QStringLiteral("24.12.2026"));
  QCOMPARE(again.data.Zentrierzeit, 6);
  if (kind == 3)
    QCOMPARE(again.data.ThrowPresets[1], (ThrowPreset{4, 25, 25, 10, 2, 1}));
}

// Presses read, read, program and read while messages are still waiting. Everything must leave
// complete and in the order of the presses, although the adapter refuses one message in between.
void TestDeviceRoundTrip::secondReadWhileTheFirstIsLeaving() {
  AdapterFamilies families;
  auto adapter = std::make_unique<TestAdapter>();
  // The plain pointer has to be taken before the adapter is moved into the families; the test uses
  // it later to steer the adapter and to look at what was sent.
  TestAdapter *sent = adapter.get();
  families[size_t(AdapterFamily::Lawicel)] = std::move(adapter);
  SessionFixture f(SimSettingsFile(), std::move(families));
  f.session->start();
  BusPump &pump = f.session->pump();
  QVERIFY(pump.CardReady());
  QVERIFY(f.choose(3, 0x408));
  f.session->setActivePanel(WorkPanel::Device);
  DeviceController &device = f.session->device();

  device.BtnDevLesenClick();
  pump.SendQueuedMessage();
  sent->sendResults = {0}; // the adapter refuses the next message once
  device.BtnDevLesenClick();
  f.notices.answers = {Notices::Answer::Yes}; // no reply came: programming asks first
  device.BtnDevProgClick();
  device.BtnDevLesenClick();
  // The limit of 100 ticks turns a queue that never empties into a failed check instead of a test
  // that hangs.
  for (int tick = 0; tick < 100 && pump.SendingActive(); ++tick)
    pump.SendQueuedMessage();
  QVERIFY(!pump.SendingActive());
  std::vector<int> codes;
  for (const BusMessage &message : sent->sent) {
    QCOMPARE(message.Id, 0x408u);
    codes.push_back(message.Data[0]);
  }
  // Two complete reads come first. The refused message has to appear once, neither lost nor
  // doubled.
  std::vector<int> expected = {0xC6, 0xC8, 0xCD, 0xC6, 0xC8, 0xCD};
  // The expected programming sequence is worked out from the panel afterwards, which fits because
  // no controller has answered and changed the fields.
  for (const BusMessage &message : ProgramSequence(ControllerKind::WQ4700, device.panel()))
    expected.push_back(message.Data[0]);
  expected.insert(expected.end(), {0xC6, 0xC8, 0xCD});
  QCOMPARE(codes, expected);
}

// No widgets are used, so a core application is enough. The .moc include is needed because the
// Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TestDeviceRoundTrip)
#include "tst_device_round_trip.moc"
