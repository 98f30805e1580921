// The forms of the parameter, display, serial and calibration dialogs: names, texts, hints and
// buddies, the enabling by controller kind, and what Ok and "Abbrechen" leave in DeviceData.
#include "dialogs/ui/tanzeige.h"
#include "dialogs/ui/tparameter.h"
#include "dialogs/ui/trtc.h"
#include "dialogs/ui/tserial.h"
#include "protocol/device_panel_model.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

namespace {
// Prints the name of a missing control before returning null, so the log shows which one it was
// even if the caller then crashes on the pointer.
template <typename T = QWidget> T *child(QWidget *parent, const char *name) {
  T *found = parent->findChild<T *>(QString::fromLatin1(name));
  if (!found)
    qWarning("no control %s", name);
  return found;
}

// Every field reachable by keyboard has a label that names it.
void checkBuddies(QWidget *form) {
  // Labels without a buddy are passed over. A buddy that takes no focus would make the label's
  // shortcut useless, so its focus policy must not be NoFocus.
  for (QLabel *label : form->findChildren<QLabel *>()) {
    if (QWidget *buddy = label->buddy())
      QVERIFY2(buddy->focusPolicy() != Qt::NoFocus, qPrintable(label->text()));
  }
}

void clickOk(QWidget *form) { child<QPushButton>(form, "BtnOk")->click(); }
} // namespace

// Each slot builds its own DeviceData and dialog, so the slots do not depend on their order. The
// parameter and display dialogs are given a controller kind with prepare() and are driven without
// being shown. The serial and calibration popups work through a DevicePanelModel and are opened
// with dropDown() under a host widget. Changes are made on the controls, found by object name, and
// then either Ok or "Abbrechen" is pressed and DeviceData is compared.
class TestDialogForms : public QObject {
  Q_OBJECT
private slots:
  void parameterControls() {
    DeviceData data;
    TParameter dialog(data);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Parameter"));
    QCOMPARE(child<QCheckBox>(&dialog, "CBAutostop")->toolTip(),
             QStringLiteral("Nachbarbahn mit automatischem Zeitstop"));
    QCOMPARE(child<QCheckBox>(&dialog, "CBAutostop")->accessibleDescription(),
             QStringLiteral("Nachbarbahn mit automatischem Zeitstop"));
    QCOMPARE(child<QCheckBox>(&dialog, "CBNoZero")->text(), QStringLiteral("keine führenden Nullen"));
    QCOMPARE(child<QPushButton>(&dialog, "BtnOk")->toolTip(), QStringLiteral("Änderungen speichern"));
    QVERIFY(child<QPushButton>(&dialog, "BtnOk")->isDefault());
    QCOMPARE(child<QPushButton>(&dialog, "BtnIPAdresse")->toolTip(), QStringLiteral("Ethernet Parameter"));
    // 14 entries, so index 13 is the last one, "30".
    QCOMPARE(child<QComboBox>(&dialog, "CEurozeit")->count(), 14);
    QCOMPARE(child<QComboBox>(&dialog, "CEurozeit")->itemText(13), QStringLiteral("30"));
    QCOMPARE(child<QComboBox>(&dialog, "CAnlaufzeit")->count(), 5);
    // child() without a type returns QWidget *, the type buddy() returns, so QCOMPARE gets the
    // same type on both sides.
    QCOMPARE(child<QLabel>(&dialog, "LZentrierzeit")->buddy(), child(&dialog, "CZentrierzeit"));
    checkBuddies(&dialog);
  }

  void parameterEnablingForSecondGenerationMachines() {
    DeviceData data;
    // The list has no 9, so the dialog shows no selection (index -1) and Ok stores the default 5.
    data.EuroZeit = 9;
    TParameter dialog(data);
    dialog.prepare(ControllerKind::MQ4702Direct);
    const QStringList always{"CBDurchl", "CBUebertr", "CBWurfzeit", "CBWurffehler"};
    int disabled = 0;
    for (QWidget *w : dialog.findChildren<QWidget *>()) {
      const QString name = w->objectName();
      // Picks the check boxes by their "CB" prefix and the lists by "C" together with the
      // QComboBox type, so other widgets whose names begin with C are not counted.
      if (!(name.startsWith("CB") || (name.startsWith('C') && qobject_cast<QComboBox *>(w))))
        continue;
      // Checked in both directions: the four names in `always` must be enabled and every other
      // matched control disabled.
      QCOMPARE(w->isEnabled(), always.contains(name));
      disabled += !w->isEnabled();
    }
    // The count also guards the loop itself: if the name filter matched nothing, the comparisons
    // inside would never run and the slot would pass without this line.
    QCOMPARE(disabled, 7 + 1 + 7); // seven step lists, the section, seven check boxes
    QCOMPARE(child<QComboBox>(&dialog, "CEurozeit")->currentIndex(), -1);
    clickOk(&dialog);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(data.EuroZeit, 5); // shown empty, so the default goes back
    QCOMPARE(data.Zentrierzeit, 4);
  }

  void parameterCancelLeavesDeviceData() {
    DeviceData data;
    TParameter dialog(data);
    dialog.prepare(ControllerKind::TQ4700);
    // The lists are not enabled as one block: for this kind CEurozeit can be changed while
    // CZentrierzeit cannot.
    QVERIFY(child(&dialog, "CEurozeit")->isEnabled());
    QVERIFY(!child(&dialog, "CZentrierzeit")->isEnabled());
    child<QComboBox>(&dialog, "CEurozeit")->setCurrentIndex(0);
    child<QCheckBox>(&dialog, "CBNoZero")->setChecked(true);
    child<QPushButton>(&dialog, "BtnAbbrechen")->click();
    QCOMPARE(data.EuroZeit, 5);
    QVERIFY(!data.NoZero);
    // The same dialog object is prepared again after the cancel, and this time Ok has to write.
    dialog.prepare(ControllerKind::TQ4700);
    child<QComboBox>(&dialog, "CSektion")->setCurrentIndex(2);
    child<QCheckBox>(&dialog, "CBNoZero")->setChecked(true);
    clickOk(&dialog);
    QVERIFY(data.NoZero);
    // Index 2 is Schere. The section is one choice stored in several flags, so setting one must
    // leave the others off.
    QVERIFY(data.SektionSchere && !data.SektionAsphalt);
  }

  void displayPanelsAndDependentControls() {
    DeviceData data;
    // Set before prepare(), so that the dialog starts with NaSaP checked and with 3 teams, which
    // is index 2 of the list.
    data.NaSaP = true;
    data.MaAnzahl = 3;
    TAnzeige dialog(data);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Anzeige"));
    checkBuddies(&dialog);
    dialog.prepare(ControllerKind::WQ4700);
    // The dialog is never shown here, so isVisible() would be false for both panels. isHidden()
    // tells whether the panel itself was hidden.
    QVERIFY(!child(&dialog, "Panel1")->isHidden());
    QVERIFY(child(&dialog, "Panel2")->isHidden());
    QCOMPARE(child<QComboBox>(&dialog, "CMaAnzahl")->currentIndex(), 2);

    auto *name = child<QCheckBox>(&dialog, "CBNaAnzeige");
    auto *sap = child<QCheckBox>(&dialog, "CBNaSaP");
    QVERIFY(sap->isChecked() && sap->isEnabled());
    // Switching the name display off clears the set points box and disables it together with the
    // digits list. Switching it on again leaves the box unchecked, so Ok stores NaSaP as false
    // although it was true at the start.
    name->click();
    QVERIFY(!sap->isChecked());
    QVERIFY(!sap->isEnabled() && !child(&dialog, "CNaStellen")->isEnabled());
    name->click();
    QVERIFY(!sap->isChecked()); // not brought back
    // Disabling the list does not empty it, so Ok still writes the 3 teams.
    child<QCheckBox>(&dialog, "CBMaAnzeige")->click();
    QVERIFY(!child(&dialog, "CMaAnzahl")->isEnabled());
    clickOk(&dialog);
    QVERIFY(!data.MaAnzeige);
    QCOMPARE(data.MaAnzahl, 3); // kept while the team display is off
    QVERIFY(!data.NaSaP);
  }

  void displayForAMachineWritesBackWhatItDoesNotShow() {
    DeviceData data;
    // The high four bits hold the team count and the low four the digits.
    data.setTeamDisplayByte(0x27); // 2 teams, 7 digits
    TAnzeige dialog(data);
    dialog.prepare(ControllerKind::MQ4700Direct);
    QVERIFY(child(&dialog, "Panel1")->isHidden());
    QVERIFY(!child(&dialog, "Panel2")->isHidden());
    // The team lists sit on the hidden Panel1, yet Ok writes them back too: the count 2 survives,
    // while the digits that match no choice are replaced.
    child<QCheckBox>(&dialog, "CBSaPWechsel")->click();
    clickOk(&dialog);
    QVERIFY(data.SaPWechsel);
    QCOMPARE(data.MaAnzahl, 2);
    QCOMPARE(data.MaStellen, 11); // 7 is no choice: shown empty, stored as 11
    // This kind has neither panel.
    dialog.prepare(ControllerKind::Quendal);
    QVERIFY(child(&dialog, "Panel1")->isHidden() && child(&dialog, "Panel2")->isHidden());
  }

  void serialDropDownModes() {
    DeviceData data;
    DevicePanelModel panel(data);
    // Changed after the model was made and still shown in the popup below, because the model works
    // on this DeviceData and not on a copy.
    data.DruckerParams.StartFeed = 2;
    data.DruckerParams.PageLength = 70;
    data.DruckerParams.FormFeed = true;
    // Takes the place of the panel field that the popup drops down from.
    QWidget host;
    host.show();
    TSerial serial(panel);
    QVERIFY(serial.isWindow());
    QCOMPARE(serial.windowTitle(), QStringLiteral("Serielle Schnittstelle"));
    QCOMPARE(child<QComboBox>(&serial, "CBaud")->toolTip(), QStringLiteral("Übertragungsgeschwindigkeit"));
    checkBuddies(&serial);

    serial.dropDown(SerialValues::Mode::Printer, &host);
    QVERIFY(serial.isVisible());
    QCOMPARE(serial.height(), 306);
    QVERIFY(child(&serial, "GroupPapierformat")->isEnabled());
    QCOMPARE(child<QLineEdit>(&serial, "EPageLength")->text(), QStringLiteral("70"));
    auto *pageLength = child<QLineEdit>(&serial, "EPageLength");
    // The text is selected first, so the keys replace "70" instead of adding to it. Real key
    // events are used to go through the field's own input limit.
    pageLength->setFocus();
    pageLength->selectAll();
    QTest::keyClicks(pageLength, QStringLiteral("2000")); // three digits at most
    QCOMPARE(pageLength->text(), QStringLiteral("200"));
    // Sent by hand, since no Return or focus change happens here. The limit of 126 is applied at
    // the end of editing, which is why 200 could stand in the field until now.
    emit pageLength->editingFinished();
    QCOMPARE(pageLength->text(), QStringLiteral("126"));
    clickOk(&serial);
    QVERIFY(!serial.isVisible());
    QCOMPARE(data.DruckerParams.PageLength, 126);
    QCOMPARE(data.DruckerParams.Baud, 9600);

    serial.dropDown(SerialValues::Mode::SerialInterface, &host);
    // For the serial interface the paper format is switched off and shown empty. Ok must not write
    // these empty fields to the printer's values, which the StartFeed check below makes sure of.
    QVERIFY(!child(&serial, "GroupPapierformat")->isEnabled());
    QVERIFY(child<QLineEdit>(&serial, "EStartFeed")->text().isEmpty());
    QVERIFY(!child<QCheckBox>(&serial, "CBFormFeed")->isChecked());
    // Index 6 is 1200 baud; the rate list of the device panel has to move to the same index.
    child<QComboBox>(&serial, "CBaud")->setCurrentIndex(6);
    clickOk(&serial);
    QCOMPARE(data.Seriell1.Baud, 1200);
    QCOMPARE(panel.seriell1(), 6);
    QCOMPARE(data.DruckerParams.StartFeed, 2); // the printer's paper format stays

    // Back in printer mode the paper format is loaded from DeviceData again, although the controls
    // were blank in between.
    serial.dropDown(SerialValues::Mode::Printer, &host);
    QCOMPARE(child<QLineEdit>(&serial, "EStartFeed")->text(), QStringLiteral("2"));
    QVERIFY(child<QCheckBox>(&serial, "CBFormFeed")->isChecked());
    // Index 0 would be another rate than 9600, so a cancel that wrote it would show below.
    child<QComboBox>(&serial, "CBaud")->setCurrentIndex(0);
    child<QPushButton>(&serial, "BtnAbbrechen")->click();
    QVERIFY(!serial.isVisible());
    QCOMPARE(data.DruckerParams.Baud, 9600);
  }

  void calibrationPopupRepeatsWhileHeld() {
    DeviceData data;
    DevicePanelModel panel(data);
    QWidget host;
    host.show();
    TRtc rtc(panel);
    QVERIFY(rtc.isWindow());
    QCOMPARE(rtc.windowTitle(), QStringLiteral("Kalibrierung"));
    rtc.dropDown(&host);
    QCOMPARE(rtc.height(), 135);
    auto *input = child<QLineEdit>(&rtc, "EEingabe");
    QCOMPARE(input->text(), QStringLiteral("0")); // empty host field
    // Set any way at all, the value shown is the one stepped from.
    input->setText(QStringLiteral("125"));

    auto *up = child<QToolButton>(&rtc, "EBtnUp");
    // Pressed without a release, as a held button, so that the repeat timer keeps running.
    QTest::mousePress(up, Qt::LeftButton);
    QCOMPARE(input->text(), QStringLiteral("126")); // at once
    // QTRY_COMPARE runs the event loop while it waits, which lets the repeat timer fire.
    QTRY_COMPARE(input->text(), QStringLiteral("127"));
    // Long enough for two more repeats at the stepper's interval of 300 ms. Without the limit the
    // value would go on to 128 and beyond.
    QTest::qWait(700); // held on: it stays at the limit
    QCOMPARE(input->text(), QStringLiteral("127"));
    QTest::mouseRelease(up, Qt::LeftButton);
    QVERIFY(!rtc.stepper().TimerBtn().isActive());

    // A full click is one step, 127 to 126, and must not leave the timer running.
    QTest::mouseClick(child(&rtc, "EBtnDown"), Qt::LeftButton);
    QCOMPARE(input->text(), QStringLiteral("126"));
    QVERIFY(!rtc.stepper().TimerBtn().isActive());
    clickOk(&rtc);
    // The value is kept both as the text of the panel field and as a number in DeviceData.
    QCOMPARE(panel.cal(), QStringLiteral("126"));
    QCOMPARE(data.TimerKalibrierung, 126);

    rtc.dropDown(&host);
    input->setText(QStringLiteral("abc"));
    QTest::mouseClick(child(&rtc, "EBtnUp"), Qt::LeftButton);
    QCOMPARE(input->text(), QStringLiteral("1")); // a step from no number starts at 0
    child<QPushButton>(&rtc, "BtnAbbrechen")->click();
    QCOMPARE(panel.cal(), QStringLiteral("126"));
  }

  // "Ok" takes only a number; one beyond -127 .. 127 is brought to the limit, and it says so.
  void calibrationOkChecksTheValue_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown"); // after the first Ok; the popup stays open when it differs
    QTest::addColumn<QString>("taken"); // EDevCal after the last Ok, empty: refused
    // The leading blank is accepted, and 42 is taken without it.
    QTest::newRow("number") << " 42"
                            << ""
                            << "42";
    QTest::newRow("negative") << "-127"
                              << ""
                              << "-127";
    // Digits inside other text do not count: -12 is not picked out, and the text stays as typed.
    QTest::newRow("no number") << "abc-12x"
                               << "abc-12x"
                               << "";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
    // The first Ok corrects the field to 127 and keeps the popup open; the second takes it.
    QTest::newRow("200") << "200"
                         << "127"
                         << "127";
    QTest::newRow("-500") << "-500"
                          << "-127"
                          << "-127";
    // Larger than a 32-bit integer, whose maximum is 2147483647. It must still be treated as too
    // large and brought to 127, not refused as no number.
    QTest::newRow("too long for an integer") << "99999999999"
                                             << "127"
                                             << "127";
  }
  void calibrationOkChecksTheValue() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, taken);
    DeviceData data;
    DevicePanelModel panel(data);
    // A known value to start from: as long as nothing has been taken, cal() must still be 5.
    panel.editCal(QStringLiteral("5"));
    QWidget host;
    host.show();
    TRtc rtc(panel);
    rtc.dropDown(&host);
    auto *input = child<QLineEdit>(&rtc, "EEingabe");
    input->selectAll();
    // Typing an empty string would leave the loaded number in the field, so the selection is
    // deleted instead.
    if (typed.isEmpty())
      QTest::keyClick(input, Qt::Key_Delete);
    else
      QTest::keyClicks(input, typed);
    QTest::keyClick(input, Qt::Key_Return);
    auto *hint = child<QLabel>(&rtc, "LHinweis");
    // An empty `shown` with a `taken` value means the first Ok is accepted. With both empty the
    // input is refused, and with both filled it is corrected first.
    if (shown.isEmpty() && !taken.isEmpty()) {
      QVERIFY(!rtc.isVisible());
      QCOMPARE(panel.cal(), taken);
      return;
    }
    QVERIFY(rtc.isVisible());
    QVERIFY(hint->isVisible() && !hint->text().isEmpty());
    // A refused text stays as it was typed, while a corrected one is replaced, for example 200 by
    // 127.
    QCOMPARE(input->text(), shown.isEmpty() ? typed : shown);
    // Correcting the field does not take the value yet; that needs the second Return.
    QCOMPARE(panel.cal(), QStringLiteral("5"));
    QTest::keyClick(input, Qt::Key_Return);
    if (taken.isEmpty()) {
      QVERIFY(rtc.isVisible()); // refused again
      QCOMPARE(panel.cal(), QStringLiteral("5"));
    } else {
      QVERIFY(!rtc.isVisible());
      QCOMPARE(panel.cal(), taken);
      QCOMPARE(int(data.TimerKalibrierung), taken.toInt());
    }
  }
};

// The dialogs are real widgets and need the full application object that QTEST_MAIN creates.
QTEST_MAIN(TestDialogForms)
#include "tst_dialog_forms.moc"
