// DecodeTestReply: every report of the test modes as lines, switch indicators and status fields.
#include "protocol/test_texts.h"
#include "test_fixture.h"

#include <QtTest>

// Lets the optional kind travel through the data tables, where an empty optional stands for no
// controller chosen.
Q_DECLARE_METATYPE(std::optional<ControllerKind>)

namespace {
// Short names for the kinds the rows use. The kind passed to enter() decides which sub-panels are
// shown, and with them which reports are accepted; the empty optional shows all of them.
const std::optional<ControllerKind> Tableau = ControllerKind::TQ4700;
const std::optional<ControllerKind> Maschine = ControllerKind::MQ4700Direct;
const std::optional<ControllerKind> Wettkampf = ControllerKind::WQ4700;
const std::optional<ControllerKind> AllPanels = std::nullopt;

// Builds the complete expectation for one lamp report. The decoder writes a line for each lamp in
// table order, not just for the lit ones, so one report gives 18 lines: the "on" text where it is
// listed, the "off" text elsewhere.
QStringList ledLines(const QStringList &onTexts, int lane) {
  QStringList lines;
  for (const LedName &led : LedNameTable()) {
    const QString on = QString::fromUtf8(led.on);
    // The lane is appended to whatever text the table holds. The entry "LED Sonderspiele ein Bahn"
    // already ends in "Bahn", so its line reads "LED Sonderspiele ein Bahn Bahn 1".
    lines << (onTexts.contains(on) ? on : QString::fromUtf8(led.off)) + QStringLiteral(" Bahn %1").arg(lane);
  }
  return lines;
}
} // namespace

// The reports enter through the fixture's reply(), and the results are read back from the panel
// model: log lines, the sixteen switch indicators and the status structures of the sub-panels.
class TestTestReplyDecoder : public QObject {
  Q_OBJECT
private slots:
  void reportsBecomeLines_data();
  void reportsBecomeLines();
  void switchesShowBit15First();
  void scoreboardStatus();
  void competitionStatus_data();
  void competitionStatus();
  void machineStatus();
  void versionPieces();
  void onlyTheTestedControllerIsHeard_data();
  void onlyTheTestedControllerIsHeard();
  void logKeepsTheNewestLines();
  void tablesAreComplete();
};

// The first byte selects the report: 0x18 a scoreboard key, 0x0D a competition key, 0x2A lamps,
// 0x08 a test event and 0xF0 the switches. An empty list means that the report must be dropped
// without a line.
void TestTestReplyDecoder::reportsBecomeLines_data() {
  QTest::addColumn<std::optional<ControllerKind>>("kind");
  QTest::addColumn<QByteArray>("report");
  QTest::addColumn<QStringList>("lines");
  // Bytes two and three form the key code, high byte first, here 0x0410. The last byte is the
  // duration: 14 still counts as "kurz" and 15 is the first "lang", as the next two rows show.
  QTest::newRow("key short") << Tableau << bytes({0x18, 0x04, 0x10, 0x05}) << QStringList{"Taste Karte kurz"};
  QTest::newRow("key long") << Tableau << bytes({0x18, 0x04, 0x10, 15}) << QStringList{"Taste Karte lang"};
  QTest::newRow("key 0x1080") << Tableau << bytes({0x18, 0x10, 0x80, 14}) << QStringList{"Taste Timer kurz"};
  // A code without a name still gives a line. The name is empty and the duration word remains,
  // which explains the leading space.
  QTest::newRow("unknown key") << Tableau << bytes({0x18, 0x04, 0x11, 0}) << QStringList{" kurz"};
  QTest::newRow("key, no scoreboard") << Wettkampf << bytes({0x18, 0x04, 0x10, 0x05}) << QStringList{};
  // The lane byte counts from zero, so 2 is reported as lane 3.
  QTest::newRow("competition key") << Wettkampf << bytes({0x0D, 0xD7, 0x02})
                                   << QStringList{"Taste Kegel 9 Bahn 3"};
  QTest::newRow("competition key 192")
      << Wettkampf << bytes({0x0D, 192, 0}) << QStringList{"Taste Stellen Bahn 1"};
  QTest::newRow("competition key 231")
      << Wettkampf << bytes({0x0D, 231, 15}) << QStringList{"Taste Semitota Bahn 16"};
  // Key 232 lies just behind the named range 192 to 231, so its text is empty. Lane byte 255 must
  // become 256, which rules out adding the one in eight bits.
  QTest::newRow("competition key 232") << Wettkampf << bytes({0x0D, 232, 255}) << QStringList{" Bahn 256"};
  QTest::newRow("competition key, no unit") << Tableau << bytes({0x0D, 0xD7, 0x02}) << QStringList{};
  // The lamp bits start with the low byte. Lit here are 0x09, which is lamps 0 and 3, and 0x04 in
  // the third byte, the last lamp of the table. The final byte is the zero-based lane.
  QTest::newRow("LEDs") << Wettkampf << bytes({0x2A, 0x09, 0x00, 0x04, 0x00, 0x00})
                        << ledLines({"LED Semitota ein", "LED Stop ein", "LED Sonderspiele ein Bahn"}, 1);
  // The bytes 0xA0 and 0x02 light three lamps. The fourth lamp byte is 0xFF, yet no further lamp
  // is expected, so its bits must be ignored.
  QTest::newRow("LEDs lane 4") << Wettkampf << bytes({0x2A, 0x00, 0xA0, 0x02, 0xFF, 0x03})
                               << ledLines({"LED Abräumen ein", "LED Abräumen Figur ein",
                                            "LED Anzahl Spieler ein"},
                                           4);
  // With no kind chosen the competition sub-panel is among those shown, so the lamps are decoded
  // just as for a competition controller.
  QTest::newRow("LEDs, no unit") << AllPanels << bytes({0x2A, 0x09, 0x00, 0x04, 0x00, 0x00})
                                 << ledLines(
                                        {"LED Semitota ein", "LED Stop ein", "LED Sonderspiele ein Bahn"}, 1);
  QTest::newRow("LEDs, scoreboard") << Tableau << bytes({0x2A, 0x09, 0x00, 0x04, 0x00, 0x00})
                                    << QStringList{};
  // Light barrier events are logged whichever sub-panel is shown, which is why these three rows
  // use three different kinds.
  QTest::newRow("throw") << Tableau << bytes({0x08, 4, 1}) << QStringList{"Lichtschranke vorne Wurf"};
  QTest::newRow("foul") << Maschine << bytes({0x08, 4, 2}) << QStringList{"Lichtschranke vorne Übertritt"};
  QTest::newRow("cancel") << AllPanels << bytes({0x08, 4, 3}) << QStringList{"Storno Wurf und Übertritt"};
  QTest::newRow("barrier 4") << Tableau << bytes({0x08, 4, 4}) << QStringList{};
  QTest::newRow("printer off") << Tableau << bytes({0x08, 8, 0}) << QStringList{"Drucker wird ausgeschaltet"};
  QTest::newRow("printer on") << Tableau << bytes({0x08, 8, 1}) << QStringList{"Drucker wird eingeschaltet"};
  QTest::newRow("printer init") << Tableau << bytes({0x08, 8, 2})
                                << QStringList{"Drucker wird initialisiert"};
  // A printed character is logged from 33 to 126. The rows test both ends of that range as well as
  // 32 and 127, the neighbours that give no line.
  QTest::newRow("printed A") << Tableau << bytes({0x08, 0x08, 0x03, 0x41})
                             << QStringList{"Zeichen A wird gedruckt"};
  QTest::newRow("printed !") << Tableau << bytes({0x08, 8, 3, 33}) << QStringList{"Zeichen ! wird gedruckt"};
  QTest::newRow("printed ~") << Tableau << bytes({0x08, 8, 3, 126}) << QStringList{"Zeichen ~ wird gedruckt"};
  QTest::newRow("printed space") << Tableau << bytes({0x08, 0x08, 0x03, 0x20}) << QStringList{};
  QTest::newRow("printed DEL") << Tableau << bytes({0x08, 8, 3, 127}) << QStringList{};
  QTest::newRow("printer 4") << Tableau << bytes({0x08, 8, 4}) << QStringList{};
  QTest::newRow("event 5") << Tableau << bytes({0x08, 5, 1}) << QStringList{};
  // A switch report changes the indicators and status fields but must not clutter the log.
  QTest::newRow("switches add no line") << Tableau << bytes({0xF0, 1, 2, 3, 4, 5, 6}) << QStringList{};
}

// Enters the panel first, because that selects the sub-panels the decoder goes by. The empty queue
// shows that decoding a report does not send anything in return.
void TestTestReplyDecoder::reportsBecomeLines() {
  QFETCH(std::optional<ControllerKind>, kind);
  QFETCH(QByteArray, report);
  QFETCH(QStringList, lines);
  TestFixture f;
  f.enter(kind);
  f.reply(report);
  QCOMPARE(f.lines(), lines);
  QVERIFY(f.queued.empty());
}

// The switch word arrives low byte first and is shown with bit 15 on the left: 01 80 is 0x8001 and
// gives "1000000000000001".
void TestTestReplyDecoder::switchesShowBit15First() {
  TestFixture f;
  f.enter(ControllerKind::TQ4702); // no sub-panel: the indicators alone
  // Three bytes are enough for the indicators; the four contact bytes may be absent.
  f.reply(bytes({0xF0, 0x01, 0x80}));
  QCOMPARE(f.switches(), QString("1000000000000001"));
  // 08 60 is the word 0x6008, in which bits 14, 13 and 3 are set.
  f.reply(bytes({0xF0, 0x08, 0x60, 0, 0, 0, 0}));
  QCOMPARE(f.switches(), QString("0110000000001000"));
  // Entering the panel again must wipe the previous reading, so that old switches are not taken
  // for an answer to the next test.
  f.test.enterPanel();
  QCOMPARE(f.switches(), QString("0000000000000000"));
}

// Two replies with largely opposite bits, so that each flag and contact is seen both on and off.
void TestTestReplyDecoder::scoreboardStatus() {
  TestFixture f;
  f.enter(ControllerKind::TQ4700);
  // The word is 0x6008, followed by the three lock contacts and the opto output as one byte each:
  // 1, 0, 0, 1.
  f.reply(bytes({0xF0, 0x08, 0x60, 1, 0, 0, 1}));
  TableauStatus s = f.panel().tableau();
  QCOMPARE(s.Drucker, QString("zentraler Drucker FX"));
  QCOMPARE(s.Mannschaftsanz, QString("1 Mannschaftsanzeige"));
  QCOMPARE(s.Namenanz, QString("keine Namenanzeige"));
  QVERIFY(!s.SaPShown);
  QCOMPARE(s.Schloss1, QString("Schloss Kontakt 1 ein"));
  QCOMPARE(s.Schloss2, QString("Schloss Kontakt 2 aus"));
  QCOMPARE(s.Schloss3, QString("Schloss Kontakt 3 aus"));
  QCOMPARE(s.Opto1, QString("Optoausgang ein"));
  QVERIFY(!s.NoZero && !s.Autostop && !s.Uebertr && !s.Wurffehler);

  // The other bits: flags, three team displays (bit 4 also the foul flag), a name display with set points.
  f.reply(bytes({0xF0, 0xFA, 0x71, 0, 2, 0xFF, 0}));
  s = f.panel().tableau();
  QCOMPARE(s.Drucker, QString("zentraler Drucker LQ"));
  QCOMPARE(s.Mannschaftsanz, QString("3 Mannschaftsanzeigen"));
  QCOMPARE(s.Namenanz, QString("Namenanzeige vorhanden"));
  QVERIFY(s.SaPShown);
  QVERIFY(s.NoZero && s.Autostop && s.Uebertr && s.Wurffehler);
  // The contact bytes of this reply are 0, 2, 0xFF and 0. Any non-zero value counts as closed, not
  // just 1.
  QCOMPARE(s.Schloss1, QString("Schloss Kontakt 1 aus"));
  QCOMPARE(s.Schloss2, QString("Schloss Kontakt 2 ein"));
  QCOMPARE(s.Schloss3, QString("Schloss Kontakt 3 ein"));
  QCOMPARE(s.Opto1, QString("Optoausgang aus"));
  // Only the sub-panel shown is filled.
  QCOMPARE(f.panel().competition(), CompetitionStatus{});
  QCOMPARE(f.panel().machine(), MachineStatus{});
}

// Each row gives a switch word and the texts it must produce. The words are chosen so that
// neighbouring fields can be told apart: 0x0080 sets a single bit and still shows 100 kBaud, so it
// is bit 4 of 0x0290 that selects 1 MBaud.
void TestTestReplyDecoder::competitionStatus_data() {
  QTest::addColumn<int>("word");
  QTest::addColumn<QString>("teams");
  QTest::addColumn<QString>("printer");
  QTest::addColumn<QString>("can");
  QTest::addColumn<QString>("names");
  QTest::addColumn<QString>("setPoints");
  QTest::addColumn<int>("flags"); // Autostop, Übertritt, Durchläufer, Wurffehler as bits 3..0
  QTest::newRow("0x0290") << 0x0290 << "2 Mannschaftsanzeigen mit 11 Stellen"
                          << "kein Drucker"
                          << "Canspeed 1 MBaud"
                          << "keine Namenanzeige"
                          << "Satzpunkte in Namenanzeige" << 0;
  QTest::newRow("0x0000") << 0x0000 << "keine Mannschaftsanzeige"
                          << "kein Drucker"
                          << "Canspeed 100 kBaud"
                          << "keine Namenanzeige"
                          << "Satzpunkte in Namenanzeige" << 0;
  // The number of digits is mentioned only together with a team display. With none present the
  // text is the same as for the word 0.
  QTest::newRow("0x0080") << 0x0080 << "keine Mannschaftsanzeige"
                          << "kein Drucker"
                          << "Canspeed 100 kBaud"
                          << "keine Namenanzeige"
                          << "Satzpunkte in Namenanzeige" << 0;
  QTest::newRow("0x0100") << 0x0100 << "1 Mannschaftsanzeige mit 9 Stellen"
                          << "kein Drucker"
                          << "Canspeed 100 kBaud"
                          << "keine Namenanzeige"
                          << "Satzpunkte in Namenanzeige" << 0;
  QTest::newRow("0xFF60") << 0xFF60 << "3 Mannschaftsanzeigen mit 9 Stellen"
                          << "Drucker invertiert"
                          << "Canspeed 100 kBaud"
                          << "Namenanzeige vorhanden"
                          << "Satzpunkte in der Anzeigewand" << 0xF;
  // Two of the four flags are expected here, Übertritt and Wurffehler, so a mix-up with the other
  // two is noticed, which a row with all or none of them set could not show.
  QTest::newRow("0x5400") << 0x5400 << "keine Mannschaftsanzeige"
                          << "Funk Drucker mit Wurfbild"
                          << "Canspeed 100 kBaud"
                          << "keine Namenanzeige"
                          << "Satzpunkte in Namenanzeige" << 0x5;
}

// Feeds the word in as a switch reply of a competition controller and compares every field of its
// sub-panel.
void TestTestReplyDecoder::competitionStatus() {
  QFETCH(int, word);
  QFETCH(QString, teams);
  QFETCH(QString, printer);
  QFETCH(QString, can);
  QFETCH(QString, names);
  QFETCH(QString, setPoints);
  QFETCH(int, flags);
  TestFixture f;
  f.enter(ControllerKind::WQ4700);
  // Splits the word low byte first, so 0x0290 travels as 90 02. The contact bytes that follow are
  // 0, 1, 1, 1.
  f.reply(bytes({0xF0, word & 0xFF, word >> 8, 0, 1, 1, 1}));
  const CompetitionStatus s = f.panel().competition();
  QCOMPARE(s.Mannschaftsanz, teams);
  QCOMPARE(s.Drucker, printer);
  QCOMPARE(s.Can, can);
  QCOMPARE(s.Namenanz, names);
  QCOMPARE(s.SaP, setPoints);
  QCOMPARE(s.Autostop, bool(flags & 8));
  QCOMPARE(s.Uebertr, bool(flags & 4));
  QCOMPARE(s.Durchl, bool(flags & 2));
  QCOMPARE(s.Wurffehler, bool(flags & 1));
  QCOMPARE(s.Schloss1, QString("Schloss Kontakt 1 aus"));
  QCOMPARE(s.Schloss2, QString("Schloss Kontakt 2 ein"));
  QCOMPARE(s.Opto1, QString("Optoausgang ein"));
  // The reply must go to the competition sub-panel alone; the scoreboard status still equals a
  // freshly built one.
  QCOMPARE(f.panel().tableau(), TableauStatus{});
}

// Covers both ways a machine status arrives: wrapped in 0x71 0xF0 by the scoreboard, and as an
// ordinary switch reply from a machine addressed directly.
void TestTestReplyDecoder::machineStatus() {
  TestFixture f;
  // A machine behind the scoreboard: status byte and contacts, whatever sub-panel is shown.
  f.enter(ControllerKind::TQ4700);
  f.reply(bytes({0x71, 0xF0, 0xAD, 1, 0, 1, 0}));
  MachineStatus s = f.panel().machine();
  QVERIFY(s.NoZero && !s.Bande && s.Durchl && !s.Rundl && s.Timerab);
  QCOMPARE(s.Stopfunktion, QString("Stopfunktion 5"));
  QCOMPARE(s.Schloss1, QString("Schloss Kontakt 1 ein"));
  QCOMPARE(s.Schloss2, QString("Schloss Kontakt 2 aus"));
  QCOMPARE(s.Schloss3, QString("Schloss Kontakt 3 ein"));
  QCOMPARE(s.Optoausg, QString("Optoausgang aus"));
  // The times are not in this reply: the labels keep their captions.
  QCOMPARE(s.Auslauf, QString("Auslauf"));
  QCOMPARE(s.Stellzeit, QString("Stellzeit"));
  QCOMPARE(s.Anlauf, QString("Anlauf"));
  // A machine reply passed on by the scoreboard is not a switch word of the scoreboard, so the
  // indicators stay at zero.
  QCOMPARE(f.switches(), QString("0000000000000000"));
  f.reply(bytes({0x71, 0x70, 0xFF, 1, 1, 1, 1})); // not a status answer
  QCOMPARE(f.panel().machine(), s);

  // The machine addressed directly: status byte low, times high in its switch word.
  f.enter(ControllerKind::MQ4700Direct);
  // The status byte 0x52 is the bitwise complement of the 0xAD used above. Every flag therefore
  // has to flip, and the stop function goes from 5 to 2.
  f.reply(bytes({0xF0, 0x52, 0x92, 0, 0, 0, 1}));
  s = f.panel().machine();
  QVERIFY(!s.NoZero && s.Bande && !s.Durchl && s.Rundl && !s.Timerab);
  QCOMPARE(s.Stopfunktion, QString("Stopfunktion 2"));
  // The high byte 0x92 is 100 100 10 in binary. That fits two three-bit times of 4 and a two-bit
  // starting time of 2, which is shown as 4 seconds; the value 3 further down is shown as 5
  // seconds.
  QCOMPARE(s.Auslauf, QString("Auslauf 4"));
  QCOMPARE(s.Stellzeit, QString("Stellzeit 4"));
  QCOMPARE(s.Anlauf, QString("Anlaufzeit 4 sec."));
  QCOMPARE(s.Optoausg, QString("Optoausgang ein"));
  QCOMPARE(f.switches(), QString("1001001001010010"));
  f.reply(bytes({0xF0, 0x00, 0x03}));
  QCOMPARE(f.panel().machine().Anlauf, QString("Anlaufzeit 5 sec."));
  QCOMPARE(f.panel().machine().Auslauf, QString("Auslauf 0"));
}

// A version text arrives in two pieces of five characters, 0xF8 and then 0xF9. The line is written
// when the second piece completes the first: "T 4.1" and "0abcd" give "Version T 4.10abcd".
void TestTestReplyDecoder::versionPieces() {
  TestFixture f;
  f.enter(ControllerKind::TQ4700);
  f.reply(bytes({0x08, 0xF9, 'x', 'x', 'x', 'x', 'x'})); // no first piece yet
  QCOMPARE(f.lines(), QStringList{});
  f.reply(bytes({0x08, 0xF8, 'T', ' ', '4', '.', '1'}));
  QCOMPARE(f.lines(), QStringList{});
  f.reply(bytes({0x08, 0xF9, '0', 'a', 'b', 'c', 'd'}));
  QCOMPARE(f.lines(), QStringList{"Version T 4.10abcd"});
  f.reply(bytes({0x08, 0xF9, '0', 'a', 'b', 'c', 'd'})); // a second end alone
  QCOMPARE(f.lines().size(), 1);
  // After the line is written the decoder stays in Done, which is why the repeated second piece is
  // ignored instead of adding the line again.
  QVERIFY(f.test.decoder().versionState() == TestReplyDecoder::VersionState::Done);
  // A new first piece starts the next version; 0xFF and 0 end the text.
  f.reply(bytes({0x08, 0xF8, 'W', '2', 0xFF, 'z', 'z'}));
  f.reply(bytes({0x08, 0xF9, 'q', 'q', 'q', 'q', 'q'}));
  // The end mark was in the first piece, so neither the characters behind it nor the whole second
  // piece may show up in the text.
  QCOMPARE(f.lines().last(), QString("Version W2"));
  f.reply(bytes({0x08, 0xF8, 'M', ' ', '3', '.', '2'}));
  f.reply(bytes({0x08, 0xF9, '1', 0, 'x', 'x', 'x'}));
  QCOMPARE(f.lines().last(), QString("Version M 3.21"));
}

// Each row after the first breaks exactly one condition: the reply identifier, the panel being in
// front, or the CAN port. All three have to hold for a report to be heard.
void TestTestReplyDecoder::onlyTheTestedControllerIsHeard_data() {
  QTest::addColumn<int>("portKind");
  QTest::addColumn<bool>("panelActive");
  QTest::addColumn<int>("id");
  QTest::addColumn<bool>("heard");
  QTest::newRow("reply id") << int(Connection::PortCan) << true << 0x002 << true;
  QTest::newRow("another id") << int(Connection::PortCan) << true << 0x00A << false;
  QTest::newRow("panel behind") << int(Connection::PortCan) << false << 0x002 << false;
  QTest::newRow("serial port") << int(Connection::PortSerial) << true << 0x002 << false;
  QTest::newRow("USB") << int(Connection::PortUsb) << true << 0x002 << false;
}

// Sends a key, a switch word and a first version piece under the row's conditions and then checks
// that either all or none of them had an effect.
void TestTestReplyDecoder::onlyTheTestedControllerIsHeard() {
  QFETCH(int, portKind);
  QFETCH(bool, panelActive);
  QFETCH(int, id);
  QFETCH(bool, heard);
  TestFixture f;
  f.enter(ControllerKind::TQ4700);
  f.link.portKind = portKind;
  f.link.testPanelActive = panelActive;
  f.reply(bytes({0x18, 0x04, 0x10, 0x05}), id);
  f.reply(bytes({0xF0, 0x01, 0x80, 1, 1, 1, 1}), id);
  f.reply(bytes({0x08, 0xF8, 'T', ' ', '4', '.', '1'}), id);
  // Restores the default link so that the second version piece is accepted in every row. If the
  // decoder had remembered an unheard first piece, a version line would appear now.
  f.link = TestFixture().link;
  f.reply(bytes({0x08, 0xF9, '0', 0, 0, 0, 0}));
  QCOMPARE(f.lines(), heard ? QStringList({"Taste Karte kurz", "Version T 4.10"}) : QStringList{});
  QCOMPARE(f.switches(), QString(heard ? "1000000000000001" : "0000000000000000"));
  // "Schloss1" is the caption the field starts with, so reading it back shows that no status was
  // written.
  QCOMPARE(f.panel().tableau().Schloss1, QString(heard ? "Schloss Kontakt 1 ein" : "Schloss1"));
}

// One hundred reports of 18 lamp lines each are far more than the log holds, so old lines must be
// dropped from the front.
void TestTestReplyDecoder::logKeepsTheNewestLines() {
  TestFixture f;
  f.enter(ControllerKind::WQ4700);
  // A controller flooding lamp states: the log never grows past its limit and ends with the last.
  for (int lane = 0; lane < 100; ++lane)
    f.reply(bytes({0x2A, 0x01, 0x00, 0x00, 0x00, lane}));
  const QStringList lines = f.lines();
  QVERIFY(f.panel().memoLength() <= TestPanelModel::MemoLimit);
  // The model reports the length separately from the text. Both must agree, because the limit is
  // worth nothing if the count drifts away from the real size.
  QCOMPARE(f.panel().memoText().size(), f.panel().memoLength());
  // The last report has lane byte 99, shown as lane 100, so the newest line survived the dropping.
  QCOMPARE(lines.last(), QString("LED Sonderspiele aus Bahn Bahn 100"));
  // Whole lines are dropped, so the log may end up a little below the limit. The lamp line above
  // has 34 characters, so a margin of 40 covers one such line.
  QVERIFY(f.panel().memoLength() > TestPanelModel::MemoLimit - 40); // no more dropped than needed
  f.test.BtnTestLoeschenClick();
  QCOMPARE(f.panel().memoText(), QString());
  QCOMPARE(f.panel().memoLength(), 0);
  // A line longer than the whole log is cut to it; a line break inside stays one line.
  f.panel().appendLine(QString(1200, 'x'));
  QCOMPARE(f.panel().memoLength(), TestPanelModel::MemoLimit);
  // The line break becomes a space, which keeps one appended text equal to one entry in lines().
  f.panel().appendLine(QStringLiteral("a\nb"));
  QCOMPARE(f.panel().lines().back(), QString("a b"));
  QVERIFY(f.panel().memoLength() <= TestPanelModel::MemoLimit);
}

// Guards the tables against edits: their sizes, codes that occur twice, and a lookup that finds a
// different text than the entry itself holds.
void TestTestReplyDecoder::tablesAreComplete() {
  // Every scoreboard key is one bit of a group byte 1..0x10 and named once.
  QCOMPARE(KeyNameTable().size(), size_t(39));
  QSet<uint16_t> codes;
  for (const ScoreboardKeyName &key : KeyNameTable()) {
    QVERIFY(!codes.contains(key.code));
    codes.insert(key.code);
    QCOMPARE(qPopulationCount(quint8(key.code & 0xFF)), 1);
    QCOMPARE(scoreboardKeyText(key.code), QString::fromUtf8(key.text));
  }
  QCOMPARE(LedNameTable().size(), size_t(18));
  // Runs through all 256 byte values, so exactly the 40 keys from 192 to 231 may have a name.
  for (int key = 0; key < 256; ++key)
    QCOMPARE(competitionKeyText(key).isEmpty(), key < 192 || key > 231);
  QCOMPARE(competitionKeyText(220), QString("Taste Minus1"));
  QCOMPARE(printerKindText(4), QString("zwei Bahnen ein Drucker FX"));
  // A printer kind outside the table gives an empty text.
  QCOMPARE(printerKindText(8), QString());
}

QTEST_GUILESS_MAIN(TestTestReplyDecoder)
#include "tst_test_reply_decoder.moc"
