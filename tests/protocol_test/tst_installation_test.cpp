// "Anlage testen" end to end: the main window's test panel, the real pump, the LAWICEL library on
// the "sim" bus device and the simulated installation, with the ticks driven one by one.
#include "app/ui/main_window.h"
#include "protocol/test_controller.h"
#include "protocol/test_texts.h"
#include "protocol/ui/panel_test.h"
#include "session_fixture.h"
#include "sim_installation.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

namespace {
// The main window on the simulated bus, its test panel in front for one controller.
struct Bench : SessionFixture {
  // The session belongs to the base class, so it is built before the window and destroyed after
  // it. The window is constructed on that session and must not outlive it.
  std::unique_ptr<TMain> window;
  PanelTest *panel = nullptr;

  // The order matters: the lane is chosen first, then BtnDevicetestClick() brings up the test
  // panel for it, and only then is the panel fetched. A failed choice gives just a warning, and
  // the checks of the calling test then have to catch it.
  Bench(int kind, uint16_t sendId) {
    window = std::make_unique<TMain>(*session);
    window->show();
    if (!choose(kind, sendId))
      qWarning("no lane has the identifier %x", sendId);
    window->BtnDevicetestClick();
    panel = window->panelTest();
    panel->setRefreshInterval(0); // every change shown at once, to check it step by step
  }
  // Takes the object name of the QAction, not its menu text; the name must exist because the
  // result is used unchecked. Draining afterwards lets the answer reach the panel, so callers can
  // compare at once.
  void trigger(const char *entry) {
    panel->findChild<QAction *>(QString::fromLatin1(entry))->trigger();
    drain();
  }
  void click(const char *button) {
    panel->findChild<QPushButton *>(QString::fromLatin1(button))->click();
    drain();
  }
  // Splitting an empty text yields one empty string, not an empty list, which is why a cleared log
  // is compared with QStringList{""}.
  QStringList memo() { return panel->findChild<QPlainTextEdit *>("MemoTest")->toPlainText().split('\n'); }
  QString label(const char *name) { return panel->findChild<QLabel *>(QString::fromLatin1(name))->text(); }
  // isVisible() also depends on the parents, so this works only because the constructor shows the
  // window and the test panel is in front.
  bool shown(const char *name) { return panel->findChild<QWidget *>(QString::fromLatin1(name))->isVisible(); }
  // Sixteen characters with switch 0 leftmost, the same order as positions(), where the highest
  // bit comes first: 0x6008 reads 0110000000001000.
  QString switches() {
    QString positions;
    for (int n = 0; n < 16; ++n)
      positions += panel->dipSwitchOn(n) ? '1' : '0';
    return positions;
  }
};

QString positions(uint16_t word) { return QString::fromLatin1(switchPositions(word)); }
} // namespace

// Qt Test calls initTestCase() once and then the slots in the order declared. They share one
// installation, so switch words and test modes set in one test last into the next; each test
// therefore works on a different controller.
class TestInstallationTest : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void scoreboard();
  void competitionUnit();
  void machineBehindTheScoreboard();
  void machineDirect();
  void otherPanelInFrontHearsNothing();

private:
  std::unique_ptr<sim::SimInstallation> m_installation;
};

void TestInstallationTest::initTestCase() {
  canlink::VirtualBus &bus = canlink::VirtualBus::instance();
  bus.markInstallationJoined();
  m_installation = std::make_unique<sim::SimInstallation>();
  // The tests compare the log line by line, so events they did not cause themselves would add
  // lines and break the comparisons.
  m_installation->setDemoEvents(false);
  m_installation->attach(bus);
}

void TestInstallationTest::scoreboard() {
  sim::SimController *board = m_installation->scoreboard(2);
  Bench b(0, board->receiveId());
  QVERIFY(b.session->pump().CardReady());
  QVERIFY(b.shown("PanelTableau") && !b.shown("PanelMaschine") && !b.shown("PanelWettkst"));

  b.trigger("MTableauTastenfeld");
  QCOMPARE(board->testMode(), TestTastenfeld);
  // The second argument decides between "kurz" and "lang": 5 gives a short press, 40 a long one.
  // The return value tells whether the controller reported the key, which it does here because the
  // keypad test is on.
  QVERIFY(board->pressKey(0x0410, 5));
  QVERIFY(board->pressKey(0x1080, 40));
  b.drain();
  QCOMPARE(b.memo(), QStringList({"Tableau Tastenfeld", "Taste Karte kurz", "Taste Timer lang"}));

  b.trigger("MLichtschrankentest");
  QVERIFY(board->breakLightBarrier(LightBarrierUebertritt));
  b.drain();
  b.trigger("BtnDruckertest");
  QVERIFY(board->printerEvent(PrinterEin));
  QVERIFY(board->printerEvent(PrinterZeichen, 'A'));
  b.drain();
  b.trigger("MVersionsdaten"); // the controller answers with its version at once
  // The log keeps growing across test modes, so the three keypad lines checked above are skipped
  // here.
  QCOMPARE(b.memo().mid(3),
           QStringList({"Lichtschrankentest", "Lichtschranke vorne Übertritt", "Druckertest",
                        "Drucker wird eingeschaltet", "Zeichen A wird gedruckt", "Versionsdaten",
                        "Version " + QString::fromStdString(board->version())}));

  // Switches and contacts: on request, and at once while the status test runs.
  b.click("BtnSchalter");
  QCOMPARE(b.switches(), positions(board->switchWord()));
  // The shift binds tighter than the mask, so this takes bits 12 to 14 of the word. For 0x6008,
  // set below, that is 6, shown as "zentraler Drucker FX".
  QCOMPARE(b.label("LTableauDrucker"), printerKindText(board->switchWord() >> 12 & 7));
  b.trigger("MTableauStatus");
  QCOMPARE(board->testMode(), TestTableauStatus);
  // No button is clicked after these two changes: with the status test running, draining alone
  // must bring them to the panel.
  board->setSwitchWord(0x6008);
  board->setContacts({true, false, false, true});
  b.drain();
  QCOMPARE(b.switches(), QString("0110000000001000"));
  QCOMPARE(b.label("LTableauDrucker"), QString("zentraler Drucker FX"));
  QCOMPARE(b.label("LTableauMannschaftsanz"), QString("1 Mannschaftsanzeige"));
  QCOMPARE(b.label("LTableauSchloss1"), QString("Schloss Kontakt 1 ein"));
  QCOMPARE(b.label("LTableauOpto1"), QString("Optoausgang ein"));

  b.click("BtnTestAus");
  QCOMPARE(board->testMode(), TestAus);
  // With the test mode off the same key press is refused, which shows that the switch-off reached
  // the controller and not just the log.
  QVERIFY(!board->pressKey(0x0410, 5));
  QCOMPARE(b.memo().last(), QString("Test ausgeschaltet"));
  b.click("BtnTestLoeschen");
  QCOMPARE(b.memo(), QStringList{""});
}

void TestInstallationTest::competitionUnit() {
  sim::SimController *unit = m_installation->competitionUnit(1);
  Bench b(3, unit->receiveId());
  QVERIFY(!b.shown("PanelTableau") && !b.shown("PanelMaschine") && b.shown("PanelWettkst"));
  b.trigger("MWettkTastenfeld");
  QVERIFY(unit->pressCompetitionKey(0xD7, 3));
  // 0x10009 has bits 0, 3 and 16 set. One call logs all 18 LEDs, lowest bit first, after the title
  // and the key line, so bit n is at index n + 2: bit 0 "ein" at 2, bit 1 "aus" at 3, bit 16 "ein"
  // at 18.
  QVERIFY(unit->setLeds(0x10009, 1));
  b.drain();
  const QStringList memo = b.memo();
  QCOMPARE(memo.size(), 2 + 18);
  QCOMPARE(memo.mid(0, 4), QStringList({"Wettkampf Programmiertasten", "Taste Kegel 9 Bahn 3",
                                        "LED Semitota ein Bahn 1", "LED Figur aus Bahn 1"}));
  QCOMPARE(memo.last(), QString("LED Sonderspiele aus Bahn Bahn 1"));
  QCOMPARE(memo.at(18), QString("LED Anzahl Spieler ein Bahn 1"));

  b.click("BtnSchalter");
  const uint16_t word = unit->switchWord();
  QCOMPARE(b.switches(), positions(word));
  QCOMPARE(b.label("LWettkCan"), QString(word & 0x10 ? "Canspeed 1 MBaud" : "Canspeed 100 kBaud"));
  unit->setSwitchWord(0x0290);
  // The new word is requested again by button. In 0x0290 bit 4 is set, hence 1 MBaud.
  b.click("BtnSchalter");
  QCOMPARE(b.label("LWettkMannschaftsanz"), QString("2 Mannschaftsanzeigen mit 11 Stellen"));
  QCOMPARE(b.label("LWettkCan"), QString("Canspeed 1 MBaud"));
  b.click("BtnTestAus");
}

void TestInstallationTest::machineBehindTheScoreboard() {
  sim::SimController *board = m_installation->scoreboard(3);
  sim::SimController *machine = board->machine();
  QVERIFY(machine);
  // The bench is addressed with the scoreboard's identifier, while the checks look at the machine
  // object behind it. The test thus proves that the board passes commands on and returns the
  // machine's reports.
  Bench b(1, board->receiveId());
  QVERIFY(!b.shown("PanelTableau") && b.shown("PanelMaschine") && !b.shown("PanelWettkst"));
  b.trigger("MMaschineStatus");
  QVERIFY(machine->machineTest() == MachineTestStatus);
  // The stop function is the low three bits of the status, 0 to 7.
  QCOMPARE(b.label("LMaschStopfunktion"), QString("Stopfunktion %1").arg(machine->machineStatus() & 7));
  machine->setContacts({false, true, false, true});
  b.drain();
  QCOMPARE(b.label("LMaschSchloss2"), QString("Schloss Kontakt 2 ein"));
  QCOMPARE(b.label("LMaschOptoausg"), QString("Optoausgang ein"));
  b.trigger("MSpickschalter");
  QVERIFY(machine->machineTest() == MachineTestSpickschalter);
  b.click("BtnTestAus");
  QVERIFY(!machine->machineTest());
  // Status and contact reports change labels only; the log holds just the three mode lines.
  QCOMPARE(b.memo(), QStringList({"Maschinentest", "Maschine Spickschalter", "Test ausgeschaltet"}));
}

void TestInstallationTest::machineDirect() {
  sim::SimController *machine = m_installation->directMachine();
  QVERIFY(machine);
  Bench b(2, machine->receiveId());
  QVERIFY(b.shown("PanelMaschine"));
  b.click("BtnSchalter");
  // The high byte carries three fields: bits 7 to 5 Auslauf, 4 to 2 Stellzeit, 1 and 0 Anlauf, the
  // last shown with 2 added. A byte of 0xAE would read Auslauf 5, Stellzeit 3 and 4 sec.
  const uint8_t high = machine->switchWord() >> 8;
  QCOMPARE(b.label("LMaschAuslauf"), QString("Auslauf %1").arg(high >> 5));
  QCOMPARE(b.label("LMaschStellzeit"), QString("Stellzeit %1").arg(high >> 2 & 7));
  QCOMPARE(b.label("LMaschAnlauf"), QString("Anlaufzeit %1 sec.").arg((high & 3) + 2));
  // Only the high byte is compared, which is the left half of the row.
  QCOMPARE(b.switches().left(8), positions(machine->switchWord()).left(8));
}

void TestInstallationTest::otherPanelInFrontHearsNothing() {
  sim::SimController *board = m_installation->scoreboard(1);
  Bench b(0, board->receiveId());
  b.trigger("MTableauTastenfeld");
  b.window->BtnRtcClick();
  QVERIFY(board->pressKey(0x0101, 3));
  // The report must be drained while the other panel is still in front. Left in the queue, it
  // could arrive after the return to the test panel and be logged. The accepted key press above
  // proves that there was a report to ignore.
  b.drain();
  b.window->BtnDevicetestClick();
  QCOMPARE(b.memo(), QStringList{"Tableau Tastenfeld"});
  b.click("BtnTestAus");
}

QTEST_MAIN(TestInstallationTest)
#include "tst_installation_test.moc"
