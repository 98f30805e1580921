// The load and write-back rules of the parameter, display, serial and calibration dialogs,
// and which controls each controller kind may change.
#include "dialogs/calibration_stepper.h"
#include "dialogs/display_values.h"
#include "dialogs/parameter_values.h"
#include "dialogs/serial_values.h"
#include "protocol/device_panel_model.h"

#include <QtTest>

// Works on the value types alone, without widgets. A value type is loaded from DeviceData, where
// stored values become list indexes and -1 means that no entry matches; it is then changed and
// written back with writeBack(), or with apply() through the panel model. Writing back turns an
// index into its value again and mostly replaces -1 by a default. The enabling and panel rules are
// looked up by controller kind, and the calibration stepper works on text. Each slot makes its own
// objects.
class TestDialogValues : public QObject {
  Q_OBJECT
private slots:
  void parameterStepValuesOutsideTheListBecomeTheDefault() {
    DeviceData data;
    data.EuroZeit = 9; // read from a controller; the list has no 9
    data.Zentrierzeit = 0;
    // A value the list does have: 5 is at index 4 and comes back as 5.
    data.Anlaufzeit = 5;
    data.Stellzeit = 2;
    ParameterValues v = ParameterValues::load(data);
    QCOMPARE(v.steps[ParameterValues::EuroZeit], -1);
    QCOMPARE(v.steps[ParameterValues::Zentrierzeit], -1);
    QCOMPARE(v.steps[ParameterValues::Anlaufzeit], 4);
    // The two steps at -1 are stored as their defaults, 5 and 4. The steps with a matching entry
    // return the value they were loaded from.
    v.writeBack(data);
    QCOMPARE(data.EuroZeit, 5);
    QCOMPARE(data.Zentrierzeit, 4);
    QCOMPARE(data.Anlaufzeit, 5);
    QCOMPARE(data.Stellzeit, 2);
    v.steps[ParameterValues::EuroZeit] = 13; // "30"
    v.writeBack(data);
    QCOMPARE(data.EuroZeit, 30);
  }

  void parameterSectionKeepsTheFirstFlagSet_data() {
    QTest::addColumn<bool>("asphalt");
    QTest::addColumn<bool>("bohle");
    QTest::addColumn<bool>("schere");
    QTest::addColumn<int>("shown");
    // With no flag set the section is shown as Schere, so writing back sets a flag that was not
    // there before.
    QTest::newRow("none") << false << false << false << int(ParameterValues::Schere);
    QTest::newRow("bohle and schere") << false << true << true << int(ParameterValues::Bohle);
    // Asphalt wins over Bohle, and Bohle over Schere.
    QTest::newRow("all three") << true << true << true << int(ParameterValues::Asphalt);
    QTest::newRow("schere") << false << false << true << int(ParameterValues::Schere);
  }

  void parameterSectionKeepsTheFirstFlagSet() {
    QFETCH(bool, asphalt);
    QFETCH(bool, bohle);
    QFETCH(bool, schere);
    QFETCH(int, shown);
    DeviceData data;
    data.SektionAsphalt = asphalt;
    data.SektionBohle = bohle;
    data.SektionSchere = schere;
    const ParameterValues v = ParameterValues::load(data);
    QCOMPARE(v.sektion, shown);
    v.writeBack(data);
    // Adding the flags as numbers counts them. Exactly one may be set after writing back, whether
    // none or three were set before.
    QCOMPARE(int(data.SektionAsphalt) + int(data.SektionBohle) + int(data.SektionSchere), 1);
    QCOMPARE(data.SektionAsphalt, shown == ParameterValues::Asphalt);
    QCOMPARE(data.SektionSchere, shown == ParameterValues::Schere);
  }

  void parameterWriteBackLeavesTheDisplayOption() {
    DeviceData data;
    // An option of the display dialog. The parameter dialog must leave it alone when it writes its
    // own values.
    data.SaPWechsel = true;
    ParameterValues v = ParameterValues::load(data);
    v.NoZero = true;
    v.DruckerEin = true;
    v.BandeEin = false;
    v.writeBack(data);
    QVERIFY(data.SaPWechsel);
    // Together these bits are 0xF5, and those of the second byte 0x81. Comparing whole bytes also
    // catches a flag that was set by mistake.
    QCOMPARE(data.parameterFlags1(), uint8_t(0x80 | 0x01 | 0x04 | 0x10 | 0x20 | 0x40));
    QCOMPARE(data.parameterFlags2(), uint8_t(0x01 | 0x80));
  }

  void parameterEnablingByKind_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>(
        "enabled"); // s steps, l lane settings, z NoZero, a Autostop, m machine, o sound, d printer
    // The number is the entry in the controller list, and each letter stands for one group of
    // controls that may be changed. An empty string means none of these groups.
    QTest::newRow("TQ4700") << 0 << "lzaod";
    QTest::newRow("MQ4700 über Tableau") << 1 << "szmo";
    QTest::newRow("MQ4700 direkt") << 2 << "szmo";
    QTest::newRow("WQ4700") << 3 << "ad";
    QTest::newRow("TQ4702") << 4 << "lzad";
    QTest::newRow("MQ4702 über Tableau") << 5 << "";
    QTest::newRow("MQ4702 direkt") << 6 << "";
    QTest::newRow("Quendal") << 7 << "";
  }

  void parameterEnablingByKind() {
    QFETCH(int, kind);
    QFETCH(QString, enabled);
    const ParameterEnabling e = ParameterEnabling::forKind(controllerKindFromEntry(kind));
    // contains() gives false for a missing letter, so each row also checks what must stay
    // disabled.
    QCOMPARE(e.steps, enabled.contains('s'));
    QCOMPARE(e.laneSettings, enabled.contains('l'));
    QCOMPARE(e.noZero, enabled.contains('z'));
    QCOMPARE(e.autostop, enabled.contains('a'));
    QCOMPARE(e.machineFlags, enabled.contains('m'));
    QCOMPARE(e.sound, enabled.contains('o'));
    QCOMPARE(e.druckerEin, enabled.contains('d'));
  }

  void displayLoadAndWriteBack() {
    DeviceData data;
    data.setTeamDisplayByte(0x0B); // team count 0: display off, 11 digits
    // Not among the choices, so it loads as -1 and is stored as 11 below.
    data.NaStellen = 7;
    DisplayValues v = DisplayValues::load(data);
    QVERIFY(!v.MaAnzeige);
    QCOMPARE(v.maAnzahl, -1);
    QCOMPARE(v.maStellen, 1);
    QCOMPARE(v.naStellen, -1);
    QVERIFY(!v.teamListsEnabled());
    // With the display off the missing count is stored as 1, yet the byte for the controller keeps
    // 0 in its high four bits and stays 0x0B.
    v.writeBack(data);
    QVERIFY(!data.MaAnzeige);
    QCOMPARE(data.MaAnzahl, 1);
    QCOMPARE(data.NaStellen, 11);
    QCOMPARE(data.teamDisplayByte(), uint8_t(0x0B));
    v.MaAnzeige = true;
    // Index 2 is 3 teams. With the display on, the count goes into the high four bits: 3 and 11
    // make 0x3B.
    v.maAnzahl = 2;
    v.writeBack(data);
    QCOMPARE(data.teamDisplayByte(), uint8_t(0x3B));
  }

  void displayNameOffClearsItsSetPoints() {
    DisplayValues v;
    v.NaAnzeige = true;
    v.NaSaP = true;
    // Switching the name display off clears the set points for good; the old setting is not
    // remembered for switching it on again.
    v.setNaAnzeige(false);
    QVERIFY(!v.NaSaP);
    v.setNaAnzeige(true);
    QVERIFY(!v.NaSaP);
    QVERIFY(v.nameControlsEnabled());
  }

  void displayPanelsByKind() {
    // Each entry is the controller list number followed by the expected panel1 and panel2. No kind
    // has both panels.
    const QList<std::pair<int, std::pair<bool, bool>>> cases{
        {0, {true, false}}, {1, {false, true}},  {2, {false, true}},  {3, {true, false}},
        {4, {true, false}}, {5, {false, false}}, {6, {false, false}}, {7, {false, false}}};
    for (const auto &[kind, panels] : cases) {
      const DisplayPanels p = DisplayPanels::forKind(controllerKindFromEntry(kind));
      QCOMPARE(p.panel1, panels.first);
      QCOMPARE(p.panel2, panels.second);
    }
  }

  void serialLoadAndWriteBack() {
    DeviceData data;
    DevicePanelModel panel(data);
    // Both 38400 baud and parity 7 have no entry in their lists and load as -1, while 8 data bits
    // and handshake 2 are found.
    data.Seriell1 = SerialParams{38400, 8, 1, 7, 2};
    SerialValues v = SerialValues::load(SerialValues::Mode::SerialInterface, data);
    QCOMPARE(v.baud, -1);
    QCOMPARE(v.datenbit, 1);
    QCOMPARE(v.parity, -1);
    QCOMPARE(v.handshake, 2);
    QVERIFY(v.startFeed.isEmpty());
    v.apply(panel);
    // A rate without a selection is stored as 9600, but a parity without one as 255.
    QCOMPARE(data.Seriell1, (SerialParams{9600, 8, 1, 255, 2}));
    // The panel's rate list stays without a selection, although 9600 has been stored.
    QCOMPARE(panel.seriell1(), -1);
    v.baud = 5; // "2400": the panel's list follows
    v.apply(panel);
    QCOMPARE(data.Seriell1.Baud, 2400);
    QCOMPARE(panel.seriell1(), 5);
    // Applying the serial interface must not touch the printer's parameters.
    QCOMPARE(data.DruckerParams, PrinterParams{});
  }

  void printerKeepsItsPaperFormat() {
    DeviceData data;
    DevicePanelModel panel(data);
    // A known position for the panel's rate list, so that a change made by the printer mode would
    // be noticed.
    panel.setSeriell1(1);
    data.DruckerParams.StartFeed = 3;
    data.DruckerParams.PageLength = 72;
    data.DruckerParams.EndFeed = 5;
    data.DruckerParams.FormFeed = true;
    SerialValues v = SerialValues::load(SerialValues::Mode::Printer, data);
    QCOMPARE(v.startFeed, QStringLiteral("3"));
    QCOMPARE(v.pageLength, QStringLiteral("72"));
    QVERIFY(v.formFeed);
    // Covers each kind of unusable input at once: 999 is cut to 126, the cleared field becomes 0,
    // and the missing data and stop bits become 8 and 1.
    v.pageLength = QStringLiteral("999");
    v.endFeed.clear();
    v.datenbit = -1;
    v.stopbit = -1;
    v.apply(panel);
    QCOMPARE(data.DruckerParams.PageLength, 126);
    QCOMPARE(data.DruckerParams.EndFeed, 0);
    QCOMPARE(data.DruckerParams.Datenbit, 8);
    QCOMPARE(data.DruckerParams.Stopbit, 1);
    QCOMPARE(panel.seriell1(), 1); // the printer never moves the rate list
    QCOMPARE(SerialValues::limitPaperField(QStringLiteral("200")), QStringLiteral("126"));
    QCOMPARE(SerialValues::limitPaperField(QStringLiteral("126")), QStringLiteral("126"));
    // An empty field stays empty here; it turns into 0 when it is applied.
    QCOMPARE(SerialValues::limitPaperField(QString()), QString());
  }

  void calibrationSteps_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("up");
    QTest::addColumn<QString>("down");
    QTest::newRow("zero") << "0"
                          << "1"
                          << "-1";
    QTest::newRow("top") << "127"
                         << "127"
                         << "126";
    QTest::newRow("bottom") << "-127"
                            << "-126"
                            << "-127";
    // A step checks the limit on its own side: up from 500 is cut to 127, while down simply gives
    // 499.
    QTest::newRow("typed 500") << "500"
                               << "127"
                               << "499";
    QTest::newRow("typed -500") << "-500"
                                << "-499"
                                << "-127";
    // Text that is not a number counts as 0, so the steps give 1 and -1.
    QTest::newRow("not a number") << "abc"
                                  << "1"
                                  << "-1";
    QTest::newRow("empty") << ""
                           << "1"
                           << "-1";
  }

  void calibrationSteps() {
    QFETCH(QString, text);
    QFETCH(QString, up);
    QFETCH(QString, down);
    QCOMPARE(CalibrationStepper::stepUp(text), up);
    QCOMPARE(CalibrationStepper::stepDown(text), down);
  }

  void calibrationAutoRepeatFrom125() {
    CalibrationStepper stepper;
    stepper.load(QString());
    QCOMPARE(stepper.text(), QStringLiteral("0"));
    stepper.load(QStringLiteral("125"));
    QCOMPARE(stepper.TimerBtn().interval(), 300);
    // Pressing makes the first step at once and starts the timer for the following ones.
    stepper.press(CalibrationStepper::Direction::Up);
    QCOMPARE(stepper.text(), QStringLiteral("126")); // at once
    QVERIFY(stepper.TimerBtn().isActive());
    // The timer's handler is called directly, so the test does not have to wait 300 ms for each
    // repeat.
    stepper.TimerBtnTimer();
    QCOMPARE(stepper.text(), QStringLiteral("127"));
    // Two more repeats at the limit must change nothing.
    stepper.TimerBtnTimer();
    stepper.TimerBtnTimer();
    QCOMPARE(stepper.text(), QStringLiteral("127"));
    stepper.release();
    QVERIFY(!stepper.TimerBtn().isActive());
  }
};

// No widgets are used, but the stepper's timer needs an event dispatcher, which the core
// application made by this macro provides.
QTEST_GUILESS_MAIN(TestDialogValues)
#include "tst_dialog_values.moc"
