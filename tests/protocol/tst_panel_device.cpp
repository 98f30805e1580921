// PanelDevice: its controls, the set-up by controller kind and the binding to the model.
#include "device_fixture.h"
#include "protocol/ui/panel_device.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QtTest>

namespace {
// Keeps the order of the entries, so a comparison also notices two entries that have changed
// places.
QStringList itemsOf(const QComboBox *combo) {
  QStringList texts;
  for (int i = 0; i < combo->count(); ++i)
    texts.append(combo->itemText(i));
  return texts;
}

// Imitates a choice by the user. setCurrentIndex alone does not emit activated, which Qt reserves
// for user interaction, so the signal is sent by hand. An entry of -1 stands for no selection.
void choose(QComboBox *combo, int entry) {
  combo->setCurrentIndex(entry);
  emit combo->activated(entry);
}
} // namespace

// The first two tests look at a panel without a controller. Those that need the model connect a
// PanelDevice to the controller of a DeviceFixture, feed replies or input in on one side and check
// the other.
class TestPanelDevice : public QObject {
  Q_OBJECT
private slots:
  void controls_data();
  void controls();
  void lists();
  void repliesFillTheFields();
  void userInputReachesTheModel();
  void buttonsRunReadAndProgram();
  void popupFieldsAskForTheirDialogs();
};

// The hint is compared for every row, so an empty one demands that the control has no tooltip. The
// text counts only for labels and push buttons; for edit fields and combo boxes the empty text
// checks nothing.
void TestPanelDevice::controls_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("hint");
  QTest::newRow("LDevAnschluss") << "LDevAnschluss"
                                 << "Port und Anschluss"
                                 << "";
  QTest::newRow("EDevZeit") << "EDevZeit"
                            << ""
                            << "";
  QTest::newRow("EDevDatum") << "EDevDatum"
                             << ""
                             << "";
  QTest::newRow("ImageNoDate") << "ImageNoDate"
                               << ""
                               << "Datum im falschen Format gespeichert";
  QTest::newRow("ImageNoTime") << "ImageNoTime"
                               << ""
                               << "Uhrzeit im falschen Format gespeichert";
  QTest::newRow("EDevCal") << "EDevCal"
                           << ""
                           << "Timer kalibrieren";
  QTest::newRow("EDevAnlage") << "EDevAnlage"
                              << ""
                              << "Bahnanlage";
  QTest::newRow("CDevTiming1") << "CDevTiming1"
                               << ""
                               << "Übertragungsrate Bahnvernetzung einstellen";
  QTest::newRow("CDevTiming2") << "CDevTiming2"
                               << ""
                               << "Übertragungsrate zur Maschine einstellen";
  QTest::newRow("CDevSeriell1") << "CDevSeriell1"
                                << ""
                                << "Übertragungsrate einstellen";
  QTest::newRow("EDevSeriell1") << "EDevSeriell1"
                                << ""
                                << "Schnittstellenparameter einstellen";
  QTest::newRow("CDevDrucker") << "CDevDrucker"
                               << ""
                               << "verwendeten Drucker wählen";
  QTest::newRow("EDevDrucker") << "EDevDrucker"
                               << ""
                               << "Druckerparameter einstellen";
  QTest::newRow("CDevHelligkeit") << "CDevHelligkeit"
                                  << ""
                                  << "Helligkeit am Tableau bzw. Anzeige";
  QTest::newRow("CDevBahnen") << "CDevBahnen"
                              << ""
                              << "Anzahl der Bahnen in der Anlage";
  QTest::newRow("EDevStartbahn") << "EDevStartbahn"
                                 << ""
                                 << "Startbahn für diese Einheit";
  QTest::newRow("LDevStartbahn") << "LDevStartbahn"
                                 << "Startbahn:"
                                 << "";
  QTest::newRow("LDevVolume") << "LDevVolume"
                              << "Lautstärke:"
                              << "";
  QTest::newRow("CDevVolume") << "CDevVolume"
                              << ""
                              << "";
  QTest::newRow("EDevVersion") << "EDevVersion"
                               << ""
                               << "Versionsnummer der Steuerung";
  QTest::newRow("EPasswort") << "EPasswort"
                             << ""
                             << "Passwort für Touch-Steuerung";
  QTest::newRow("BtnDevLesen") << "BtnDevLesen"
                               << "Daten lesen"
                               << "";
  QTest::newRow("BtnDevProg") << "BtnDevProg"
                              << "Programmieren"
                              << "Device programmieren";
  QTest::newRow("BtnDevParameter") << "BtnDevParameter"
                                   << "Parameter"
                                   << "sonstige Parameter einstellen";
  QTest::newRow("BtnDevAnzeige") << "BtnDevAnzeige"
                                 << "Anzeige"
                                 << "Anzeigeparameter einstellen";
  QTest::newRow("BtnDevWurfvorwahl") << "BtnDevWurfvorwahl"
                                     << "Wurfvorwahl"
                                     << "Vorwahl einstellen";
}

// Runs once per row with a new panel. Controls are looked up by object name, so renaming one in
// the panel breaks its row here.
void TestPanelDevice::controls() {
  QFETCH(QString, name);
  QFETCH(QString, text);
  QFETCH(QString, hint);
  PanelDevice panel;
  QCOMPARE(panel.objectName(), QStringLiteral("PanelDevice"));
  auto *widget = panel.findChild<QWidget *>(name);
  // findChild returns null for an unknown name; the check ends the row before the pointer is used
  // and reports which name was missing.
  QVERIFY2(widget, qPrintable(name));
  QCOMPARE(widget->toolTip(), hint);
  if (auto *label = qobject_cast<QLabel *>(widget))
    QCOMPARE(label->text(), text);
  if (auto *button = qobject_cast<QPushButton *>(widget))
    QCOMPARE(button->text(), text);
  // This part does not depend on the row and is repeated with each one. The five fields must
  // exist, since the result of findChild is used directly.
  for (const char *readOnly : {"EDevCal", "EDevSeriell1", "EDevDrucker", "EDevVersion", "EPasswort"})
    QVERIFY(panel.findChild<QLineEdit *>(QString::fromLatin1(readOnly))->isReadOnly());
}

// The order of the entries matters as much as their texts, because the model works with the index:
// entry 3 of the timing list is 500 kBaud, and moving it would program another rate.
void TestPanelDevice::lists() {
  PanelDevice panel;
  QCOMPARE(itemsOf(panel.CDevTiming1),
           QStringList({"1 MBaud (23)", "1 MBaud (14)", "800 kBaud", "500 kBaud", "250 kBaud", "200 kBaud",
                        "125 kBaud", "100 kBaud", "50 kBaud"}));
  QCOMPARE(itemsOf(panel.CDevTiming2), itemsOf(panel.CDevTiming1));
  QCOMPARE(itemsOf(panel.CDevSeriell1), QStringList({"19200 Baud", "9600 Baud", "7200 Baud", "4800 Baud",
                                                     "3600 Baud", "2400 Baud", "1200 Baud"}));
  QCOMPARE(itemsOf(panel.CDevDrucker),
           QStringList({"keiner", "Funk", "Quendal", "Quendal invertiert", "Quendal für 2 Bahnen",
                        "Epson LQ zentral", "Epson FX zentral", "Star zentral"}));
  // Sixteen entries, "1" to "16", belong to the indexes 0 to 15 that the controller stores.
  QCOMPARE(itemsOf(panel.CDevHelligkeit).size(), 16);
  QCOMPARE(itemsOf(panel.CDevHelligkeit).last(), QStringLiteral("16"));
  // The entry at index n stands for 2 * (n + 1) lanes, so index 5 is 12 lanes.
  QCOMPARE(itemsOf(panel.CDevBahnen), QStringList({"2", "4", "6", "8", "10", "12", "14", "16"}));
  QCOMPARE(itemsOf(panel.CDevVolume), QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
  // Qt selects the first entry as soon as items are added to an empty combo box. The panel must
  // therefore reset each one to -1, or it would show values that no controller has reported.
  for (QComboBox *combo : panel.findChildren<QComboBox *>()) {
    QVERIFY(!combo->isEditable());
    QCOMPARE(combo->currentIndex(), -1);
  }
  // isHidden works although the panel is never shown: it tells whether the control itself was
  // hidden, while isVisible would be false for every child of a window that is not on screen.
  QVERIFY(panel.ImageNoDate->isHidden());
  QVERIFY(panel.ImageNoTime->isHidden());
}

// Feeds raw replies to the decoder and follows them through the model into the controls, with good
// values first, then values that cannot be shown, and last a reply that must be ignored.
void TestPanelDevice::repliesFillTheFields() {
  DeviceFixture f;
  PanelDevice panel;
  panel.setController(&f.device);
  f.openReading();
  // The digits arrive as characters, two each for hour, minute and second: 12:30:00.
  f.reply({0x4F, '1', '2', '3', '0', '0', '0'});
  // 31.02.24 is not a real date. The warning image appears and the field shows 15.12.2026, a date
  // that is not in the reply.
  f.reply({0x4E, '3', '1', '0', '2', '2', '4'});
  // 0xFD is a signed byte: 253 - 256 = -3.
  f.reply({0xC4, 0xFD});
  // The rate comes high byte first: 0x4B00 = 19200. The four bytes behind it become "8, 1, keine,
  // kein Handshake".
  f.reply({0x9E, 0x4B, 0x00, 8, 1, 0, 0});
  f.reply({0xA0, 0x0F});
  // The first value is the number of lanes itself, 12, not an index; the second is the start lane.
  f.reply({0xA2, 0x0C, 0x03});
  // The printer, in contrast, is reported as an index: 5 is "Epson LQ zentral".
  f.reply({0xB0, 0x05});
  // The name is spread over five replies of six characters each. Only the first has text here, and
  // the zero bytes behind "Ha" must not show up in the field.
  for (uint8_t code = 0x93; code <= 0x97; ++code)
    f.reply({code, code == 0x93 ? uint8_t('H') : uint8_t(0), code == 0x93 ? uint8_t('a') : uint8_t(0), 0, 0,
             0, 0});
  QCOMPARE(panel.EDevZeit->time(), QTime(12, 30, 0));
  QVERIFY(panel.ImageNoTime->isHidden());
  QVERIFY(!panel.ImageNoDate->isHidden());
  QCOMPARE(panel.EDevDatum->text(), QStringLiteral("15.12.2026"));
  QCOMPARE(panel.EDevCal->text(), QStringLiteral("-3"));
  QCOMPARE(panel.CDevSeriell1->currentText(), QStringLiteral("19200 Baud"));
  QCOMPARE(panel.EDevSeriell1->text(), QStringLiteral("19200 Baud, 8, 1, keine, kein Handshake"));
  QCOMPARE(panel.CDevHelligkeit->currentText(), QStringLiteral("16"));
  QCOMPARE(panel.CDevBahnen->currentText(), QStringLiteral("12"));
  QCOMPARE(panel.EDevStartbahn->text(), QStringLiteral("3"));
  QCOMPARE(panel.CDevDrucker->currentText(), QStringLiteral("Epson LQ zentral"));
  QCOMPARE(panel.EDevAnlage->text(), QStringLiteral("Ha"));
  // Hour 25 does not exist, so the warning image appears and the time falls back to 00:00 instead
  // of keeping 12:30.
  f.reply({0x4F, '2', '5', '0', '0', '0', '0'});
  QVERIFY(!panel.ImageNoTime->isHidden());
  QCOMPARE(panel.EDevZeit->time(), QTime(0, 0));
  // 0x012C is 300 Baud, which the list does not offer. The selection is cleared, so the former
  // 19200 Baud does not stay on display.
  f.reply({0x9E, 0x01, 0x2C, 8, 1, 0, 0});
  QCOMPARE(panel.CDevSeriell1->currentIndex(), -1);
  // A reply while another panel is in front leaves everything as it is.
  f.link.devicePanelActive = false;
  // 5 would be a valid calibration, so an unchanged -3 in both the field and the record proves
  // that the reply was dropped and not merely left undisplayed.
  f.reply({0xC4, 0x05});
  QCOMPARE(panel.EDevCal->text(), QStringLiteral("-3"));
  QCOMPARE(f.data.TimerKalibrierung, int8_t(-3));
}

// Works in the opposite direction: input in the controls has to reach the model and, where
// checked, the record behind it.
void TestPanelDevice::userInputReachesTheModel() {
  DeviceFixture f;
  PanelDevice panel;
  panel.setController(&f.device);
  choose(panel.CDevSeriell1, 5);
  QCOMPARE(f.data.Seriell1.Baud, uint16_t(2400));
  QCOMPARE(panel.CDevSeriell1->currentText(), QStringLiteral("2400 Baud"));
  // Without a selection the record gets 9600 Baud; it does not keep the 2400 chosen before.
  choose(panel.CDevSeriell1, -1);
  QCOMPARE(f.data.Seriell1.Baud, uint16_t(9600));
  // The model keeps the index 11, while the record holds the brightness as shown, 12.
  choose(panel.CDevHelligkeit, 11);
  QCOMPARE(f.panel().helligkeit(), 11);
  QCOMPARE(f.data.Helligkeit, 12);
  panel.EDevAnlage->setFocus();
  QTest::keyClicks(panel.EDevAnlage, QStringLiteral("Sporthalle"));
  QCOMPARE(f.panel().anlage(), QStringLiteral("Sporthalle"));
  // The field takes two characters, so the third key press is lost and "123" becomes "12".
  QTest::keyClicks(panel.EDevStartbahn, QStringLiteral("123"));
  QCOMPARE(f.panel().startbahn(), QStringLiteral("12"));
  panel.EDevZeit->setTime(QTime(8, 5, 9));
  QCOMPARE(f.panel().zeit(), QStringLiteral("08:05:09"));
  panel.EDevDatum->setText(QStringLiteral("1.2.2027"));
  // setText does not emit editingFinished, so the test sends it to imitate leaving the field. The
  // model then fills the date up with zeros to ten characters.
  emit panel.EDevDatum->editingFinished();
  QCOMPARE(f.panel().datum(), QStringLiteral("01.02.2027"));
  QCOMPARE(f.data.Datum, QDate(2027, 2, 1));
}

// Clicks the real buttons and looks at the queue. Both add to it, so the read's three requests
// follow the 30 programming messages.
void TestPanelDevice::buttonsRunReadAndProgram() {
  DeviceFixture f;
  PanelDevice panel;
  panel.setController(&f.device);
  panel.EDevAnlage->setText(QString());
  QTest::keyClicks(panel.EDevAnlage, QStringLiteral("Halle"));
  QTest::mouseClick(panel.BtnDevProg, Qt::LeftButton);
  // The scoreboard sequence has 31 messages with a date. The date field is empty here, so the date
  // message is left out, and the first piece of the name moves up to index 2.
  QCOMPARE(f.queued.size(), size_t(30));
  QCOMPARE(f.queued[2].Data[0], uint8_t(0x93));
  QCOMPARE(f.queued[2].Data[1], uint8_t('H'));
  QTest::mouseClick(panel.BtnDevLesen, Qt::LeftButton);
  QCOMPARE(f.queued.size(), size_t(33));
  // The fields give way when the controller begins to answer.
  QCOMPARE(panel.EDevAnlage->text(), QStringLiteral("Halle"));
  // Pressing the read button left "Halle" in place; only this start of the answer empties the
  // fields.
  f.openReading();
  QCOMPARE(panel.EDevAnlage->text(), QString());
  QCOMPARE(panel.EDevZeit->time(), QTime(0, 0));
  // Nothing a read or a program sends or receives fills the password field.
  f.reply({0xF8, 'V', '1', '.', '2', '0'});
  f.reply({0xF9, 0, 0, 0, 0, 0});
  QCOMPARE(panel.EDevVersion->text(), QStringLiteral("V1.20"));
  QCOMPARE(panel.EPasswort->text(), QString());
}

// The fields pass the wish for a dialog on as signals, and this must also work while no controller
// is set.
void TestPanelDevice::popupFieldsAskForTheirDialogs() {
  PanelDevice panel;
  QSignalSpy cal(&panel, &PanelDevice::EDevCalInitPopup);
  QSignalSpy serial(&panel, &PanelDevice::EDevSeriell1InitPopup);
  QSignalSpy printer(&panel, &PanelDevice::EDruckerInitPopup);
  QSignalSpy parameter(&panel, &PanelDevice::parameterDialogRequested);
  // The test triggers the first action of each field, so any further action has to be added behind
  // it.
  panel.EDevCal->actions().first()->trigger();
  panel.EDevSeriell1->actions().first()->trigger();
  panel.EDevDrucker->actions().first()->trigger();
  QTest::mouseClick(panel.BtnDevParameter, Qt::LeftButton);
  QCOMPARE(cal.count(), 1);
  QCOMPARE(serial.count(), 1);
  QCOMPARE(printer.count(), 1);
  QCOMPARE(parameter.count(), 1);
}

// Widgets need a full application object, which this macro creates, unlike the variant without a
// GUI.
QTEST_MAIN(TestPanelDevice)
#include "tst_panel_device.moc"
