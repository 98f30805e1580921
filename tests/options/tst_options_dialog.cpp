// The options dialog over a session whose adapter families are scripted.
#include "app/ini_file.h"
#include "app/language.h"
#include "app/secret_store.h"
#include "app/ui/main_window.h"
#include "bus/connection_model.h"
#include "bus/ui/can_timing_dialog.h"
#include "monitor/command_library.h"
#include "options/ui/toptionen.h"
#include "options/ui/twerte.h"
#include "options_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Member order matters. The adapters write into the call list inside families, and the dialog
// refers to the session, so destruction in reverse order takes the dialog first, then the session,
// and the call list last.
struct Fixture {
  ScriptedFamilies families;
  std::unique_ptr<SessionFixture> f;
  std::unique_ptr<TOptionen> dialog;

  explicit Fixture(const QByteArray &settings = SimSettingsFile()) {
    f = std::make_unique<SessionFixture>(settings, families.make());
    // The session is started before the dialog is made, so the tests begin with the adapter from
    // the settings file already opened.
    f->session->start();
    dialog = std::make_unique<TOptionen>(*f->session);
    // Neither folder is ever created, so device lists read through them cannot pick up interfaces
    // or ports of the machine running the tests.
    dialog->setDeviceFolders(DeviceFolders{f->dir.filePath("no-net"), f->dir.filePath("no-dev")});
  }
  Session &session() { return *f->session; }
  Settings &settings() { return f->session->settings(); }
  QString file() { return f->session->locations().settingsFile(); }
  // The file as a fresh start would read it.
  Settings reread() { return LoadSettings(file(), QDateTime::currentDateTime()); }
  // Also used to show the same dialog again after it was closed. Waiting for exposure matters
  // because mouse clicks need a window that is really there. A failed QVERIFY ends only this
  // helper, not the calling test.
  void open() {
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
  }
  template <typename T> T *w(const char *name) { return named<T>(dialog.get(), name); }
  void ok() { QTest::mouseClick(w<QPushButton>("BtnOk"), Qt::LeftButton); }
  // Selects a page by clicking its tree entry. The search is recursive because pages sit below
  // parent nodes, and the click goes to the viewport because visualItemRect gives its rectangle in
  // viewport coordinates.
  void page(const QString &text) {
    auto *tree = w<QTreeWidget>("TreeOptionen");
    const QList<QTreeWidgetItem *> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    QVERIFY(!found.isEmpty());
    const QRect at = tree->visualItemRect(found.first());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at.center());
  }
};

} // namespace

// The usual course of a test is to open the dialog, go to a page, change controls and press Ok,
// then compare both the session's settings and a fresh read of the file. The first shows what the
// running program uses, the second what survives a restart.
class TestOptionsDialog : public QObject {
  Q_OBJECT
private slots:
  // Qt Test runs this before every test function, so a device set in the calling shell cannot
  // reach the fixtures.
  void init() { qunsetenv("TAVRIN_CAN_DEVICE"); }

  void treeShowsPages() {
    Fixture x;
    x.open();
    QCOMPARE(x.dialog->windowTitle(), QString("Programmoptionen"));
    QCOMPARE(x.dialog->size(), QSize(714, 398));
    QCOMPARE(x.dialog->currentPage(), int(TOptionen::Programm));
    x.page("Adressen");
    QCOMPARE(x.dialog->currentPage(), int(TOptionen::Adressen));
    x.page("CAN Bus"); // a parent node has no page
    QCOMPARE(x.dialog->currentPage(), int(TOptionen::Adressen));
    // Closed while "Adressen" is current, so that the next showing has a page to reset from.
    x.dialog->reject();
    x.open(); // every showing starts on "Programm"
    QCOMPARE(x.dialog->currentPage(), int(TOptionen::Programm));
    QVERIFY(x.w<QPushButton>("BtnOk")->isDefault());
    QCOMPARE(x.w<QLabel>("LabelEEmailHost")->buddy(), x.w<QLineEdit>("EEmailHost"));
  }

  void lane3EditedAndOk() {
    Fixture x;
    x.open();
    x.page("Adressen");
    choose(x.w<QComboBox>("CBahn"), "Bahn 3");
    // Identifiers are eight apart per lane: lane 1 has 0x0006, lane 2 0x000E and lane 3 0x0016.
    QCOMPARE(x.w<QLineEdit>("ETQOut")->text(), QString("0016"));
    retype(x.w<QLineEdit>("ETQOut"), "1AB");
    QCOMPARE(x.w<QLineEdit>("ETQOut")->text(), QString("01AB")); // short entries are shown padded
    x.ok();
    QCOMPARE(x.settings().Adressen.MessageTQOut[2], uint16_t(0x1AB));
    QCOMPARE(x.reread().Adressen.MessageTQOut[2], uint16_t(0x1AB));
    // The lane before it keeps its identifier, so the edit reached array index 2 and nothing next
    // to it.
    QCOMPARE(x.reread().Adressen.MessageTQOut[1], uint16_t(0x00E));
  }

  void laneFieldsSurviveLaneChanges() {
    Fixture x;
    x.open();
    x.page("Adressen");
    auto *lane = x.w<QComboBox>("CBahn");
    retype(x.w<QLineEdit>("EWQIn"), "0123");
    // Changing the lane has to store the fields of the lane being left before it loads the new
    // one. Otherwise the 0123 typed for lane 1 would be lost or end up in lane 5.
    lane->setCurrentIndex(4); // by keyboard as well as by mouse
    QCOMPARE(x.w<QLineEdit>("EWQIn")->text(), QString("0028"));
    retype(x.w<QLineEdit>("ETQIn"), ""); // emptied: the lane's identifier comes back
    QCOMPARE(x.w<QLineEdit>("ETQIn")->text(), QString("0022"));
    lane->setCurrentIndex(0);
    QCOMPARE(x.w<QLineEdit>("EWQIn")->text(), QString("0123"));
    x.ok();
    QCOMPARE(x.reread().Adressen.MessageWQIn[0], uint16_t(0x123));
    // The emptied field was filled again before the lane changed, so lane 5 is saved with its old
    // identifier and not with 0.
    QCOMPARE(x.reread().Adressen.MessageTQIn[4], uint16_t(0x022));
  }

  void standardForPc4() {
    Fixture x;
    x.open();
    x.page("Adressen");
    // Starts away from lane 1, so that the jump back to "Bahn 1" after the standard button is
    // visible.
    choose(x.w<QComboBox>("CBahn"), "Bahn 7");
    choose(x.w<QComboBox>("CPcEinheit"), "PC 4");
    QTest::mouseClick(x.w<QPushButton>("BtnStandardBahn"), Qt::LeftButton);
    QCOMPARE(x.w<QComboBox>("CBahn")->currentText(), QString("Bahn 1"));
    QCOMPARE(x.w<QLineEdit>("ETQOut")->text(), QString("0206"));
    QCOMPARE(x.w<QLineEdit>("ETQIn")->text(), QString("0002"));
    // A value other than the standard one, so the button has something to put back.
    retype(x.w<QLineEdit>("EMaschIn"), "7");
    QTest::mouseClick(x.w<QPushButton>("BtnStandardMaschine"), Qt::LeftButton);
    QCOMPARE(x.w<QLineEdit>("EMaschIn")->text(), QString("0005"));
    QCOMPARE(x.w<QLineEdit>("EMaschOut")->text(), QString("0001"));
    x.ok();
    const Settings back = x.reread();
    QCOMPARE(back.Adressen.MessageTQOut[0], uint16_t(0x206));
    QCOMPARE(back.Adressen.MessageTQOut[15], uint16_t(0x206 + 8 * 15));
    // The list entry "PC 4" is stored counting from zero, as 3.
    QCOMPARE(back.Adressen.PCEinheit, 3);
    // The connection follows: lane 1 of the scoreboard is now addressed on 0x206.
    QCOMPARE(x.session().connection().sendId(), 0x206);
  }

  // The three boxes act like radio buttons: checking one clears the other two, and a click on the
  // checked one cannot leave all of them off. The serial group is visible only while "CBSeriell"
  // is checked.
  void usbStoredAs3() {
    Fixture x;
    x.open();
    auto *can = x.w<QCheckBox>("CBCanBus");
    auto *usb = x.w<QCheckBox>("CBUsb");
    auto *serial = x.w<QCheckBox>("CBSeriell");
    auto *group = x.w<QGroupBox>("GroupSchnittstelle");
    QVERIFY(can->isChecked());
    QVERIFY(!group->isVisible());
    QTest::mouseClick(serial, Qt::LeftButton);
    QVERIFY(group->isVisible());
    QVERIFY(!can->isChecked());
    QTest::mouseClick(usb, Qt::LeftButton);
    QVERIFY(usb->isChecked() && !can->isChecked() && !serial->isChecked());
    QVERIFY(!group->isVisible());
    QTest::mouseClick(usb, Qt::LeftButton); // a checked box stays checked
    QVERIFY(usb->isChecked());
    x.ok();
    QCOMPARE(x.reread().Schnittstelle, 3);
  }

  void serialValuesAndPortDevices() {
    Fixture x;
    x.open();
    // The serial group is hidden until this box is checked, so the click has to come before its
    // lists are used.
    QTest::mouseClick(x.w<QCheckBox>("CBSeriell"), Qt::LeftButton);
    choose(x.w<QComboBox>("CPort"), "COM3");
    choose(x.w<QComboBox>("CBaud"), "57600");
    choose(x.w<QComboBox>("CParity"), "ungerade");
    choose(x.w<QComboBox>("CMode"), "CTS prüfen");
    // The device box is editable, so the path is typed into its line edit and need not be one of
    // the listed entries.
    retype(x.w<QComboBox>("CPortGeraet3")->lineEdit(), "/dev/ttyUSB1");
    x.ok();
    const Settings back = x.reread();
    QCOMPARE(back.Schnittstelle, 1);
    // The port is stored by its own number, COM3 as 3, not as a position in the list.
    QCOMPARE(back.Serial.Port, uint8_t(3));
    QCOMPARE(back.Serial.Baud, uint16_t(57600));
    QCOMPARE(back.Serial.Parity, uint8_t(3));
    QCOMPARE(back.Serial.Mode, uint8_t(2));
    QCOMPARE(SerialPortDevice(back, 3), QString("/dev/ttyUSB1"));
    // The second showing must fill the controls from the stored values, which checks the way back
    // from number to list entry.
    x.open();
    QCOMPARE(x.w<QComboBox>("CPort")->currentText(), QString("COM3"));
    QCOMPARE(x.w<QComboBox>("CBaud")->currentText(), QString("57600"));
    QCOMPARE(x.w<QComboBox>("CPortGeraet3")->currentText(), QString("/dev/ttyUSB1"));
  }

  // The language is chosen on page "Programm", stored as one key, and the dialog says that
  // it takes effect at the next start; "automatisch" removes nothing else from the file.
  void languageChoiceStoredAndRestartNoted() {
    // Both variables are fixed here so that the language the dialog compares with does not come
    // from the shell that runs the test.
    qputenv(LanguageVariable, "");
    qputenv("LC_ALL", "C");
    Fixture x;
    x.open();
    auto *label = x.w<QLabel>("LabelSpracheNeustart");
    QCOMPARE(x.w<QLabel>("LabelCSprache")->buddy(), x.w<QComboBox>("CSprache"));
    QCOMPARE(x.w<QComboBox>("CSprache")->currentText(), QString("automatisch"));
    QVERIFY(!label->isVisible()); // C locale: German, as running
    choose(x.w<QComboBox>("CSprache"), "English");
    QVERIFY(label->isVisible());
    // German is already running, so choosing it by name needs no restart and the note goes away
    // again.
    choose(x.w<QComboBox>("CSprache"), "Deutsch");
    QVERIFY(!label->isVisible());
    choose(x.w<QComboBox>("CSprache"), "English");
    x.ok();
    QCOMPARE(x.reread().Sprache, LanguageChoice::English);
    // Read as a plain ini file to check the stored text itself, which LoadSettings would already
    // have turned into a choice.
    IniFile ini;
    QVERIFY(ini.load(x.file()));
    QCOMPARE(ini.value("Programm", "Sprache"), QString("en"));
    QCOMPARE(ReadLanguageChoice(x.file()), LanguageChoice::English);
    x.open();
    QCOMPARE(x.w<QComboBox>("CSprache")->currentText(), QString("English"));
    choose(x.w<QComboBox>("CSprache"), "automatisch");
    x.ok();
    QVERIFY(ini.load(x.file()));
    // After "automatisch" the key no longer holds a language, so the earlier "en" must not stay
    // behind.
    QCOMPARE(ini.value("Programm", "Sprache"), QString());
    qunsetenv("LC_ALL");
  }

  void interrupt12Remembered() {
    Fixture x;
    x.open();
    x.page("Allgemein");
    auto *irq = x.w<QComboBox>("CCanBusIrq");
    QVERIFY(!irq->isEnabled()); // LAWICEL has no interrupt
    // The card has to come first: it enables the interrupt and memory lists, and choose fails on a
    // list that is disabled.
    choose(x.w<QComboBox>("CCanBusKarte"), "USB Dongle (Ixxat V3)");
    choose(irq, "12");
    choose(x.w<QComboBox>("CCanBusMem"), "$D800");
    x.ok();
    QCOMPARE(x.reread().CanBus.Irq, uint8_t(12));
    QCOMPARE(x.reread().CanBus.Mem, uint16_t(0xD800));
    QCOMPARE(x.reread().CanBus.Karte, 3);
    // Opened again on the same dialog object, so the pointer in irq is still good. The lists must
    // be enabled by the stored card without a new choice.
    x.open();
    QCOMPARE(irq->currentText(), QString("12"));
    QVERIFY(irq->isEnabled());
    QCOMPARE(x.w<QComboBox>("CCanBusMem")->currentText(), QString("$D800"));
  }

  void cardTypeRuleEnablesControls() {
    Fixture x;
    x.open();
    x.page("Allgemein");
    auto *card = x.w<QComboBox>("CCanBusKarte");
    // One digit per control in the order of the names. For the card the session starts with,
    // 100111 means unit, clock, timing and search are on, memory and interrupt off.
    const auto state = [&] {
      QString s;
      for (const char *name :
           {"CCanBusEinheit", "CCanBusMem", "CCanBusIrq", "CCanBusTakt", "BtnTiming", "BtnSuchen"})
        s += x.w<QWidget>(name)->isEnabled() ? '1' : '0';
      return s;
    };
    QCOMPARE(state(), QString("100111"));
    choose(card, "PCI Karte (Peak)");
    QCOMPARE(state(), QString("110111"));
    choose(card, "PCIExpress Karte (Peak)");
    QCOMPARE(state(), QString("111111"));
    QVERIFY(!x.w<QLabel>("LCanBusState")->text().isEmpty());
    // Without a card even the search button is off, and the state text of the card chosen before
    // must be cleared.
    choose(card, "keine Karte");
    QCOMPARE(state(), QString("000000"));
    QVERIFY(x.w<QLabel>("LCanBusState")->text().isEmpty());
  }

  void suchenWithoutCardKeepsLibrary() {
    Fixture x;
    // The starting point: the session has opened the LAWICEL adapter, so what follows can show the
    // card being given up.
    QVERIFY(x.session().pump().CardReady());
    QVERIFY(x.families.lawicel().loaded);
    x.open();
    x.page("Allgemein");
    choose(x.w<QComboBox>("CCanBusKarte"), "keine Karte");
    x.dialog->BtnSuchenClick(); // the button is off for "keine Karte"; the handler still holds
    // Searching with no card chosen makes the pump not ready, yet the adapter library stays loaded
    // and gets no close call.
    QVERIFY(!x.session().pump().CardReady());
    QVERIFY(x.families.lawicel().loaded);
    QVERIFY(!x.families.calls.contains("lawicel close"));
  }

  // Searching opens the adapter with the values on the page although nothing is saved yet.
  // Cancelling therefore has to bring back more than the controls: the stored adapter must be
  // opened again and the live state reset.
  void suchenOpensWithEnteredValuesAndCancelRestores() {
    Fixture x;
    // A distinct text, so the label checked below can only have got it from the scripted adapter.
    x.families.peak().openStatus = "PEAK Ok";
    x.open();
    x.page("Allgemein");
    choose(x.w<QComboBox>("CCanBusKarte"), "USB Dongle (Peak)");
    choose(x.w<QComboBox>("CCanBusTakt"), "125 kBaud");
    // Typed into the editable box without choosing, since the empty device folders offer no such
    // interface.
    x.w<QComboBox>("CCanBusGeraet")->setEditText("socketcan:can1");
    QTest::mouseClick(x.w<QPushButton>("BtnSuchen"), Qt::LeftButton);
    // A reference, not a copy: the checks after cancelling read the same object and see the
    // restored values.
    const TCanState &live = x.session().pump().canState();
    QCOMPARE(live.Karte, 6);
    QCOMPARE(live.Takt, uint8_t(3)); // the index captured when the dialog opened
    QCOMPARE(live.Takt0, uint8_t(0x03));
    QCOMPARE(live.Takt1, uint8_t(0x2B));
    QCOMPARE(live.Geraet, QString("socketcan:can1"));
    QCOMPARE(x.w<QLabel>("LCanBusState")->text(), QString("PEAK Ok"));
    QVERIFY(x.session().pump().CardReady());
    QVERIFY(x.families.calls.contains("peak open"));
    // Emptied so that the "lawicel open" found below must come from cancelling and not from the
    // start of the session.
    x.families.calls.clear();

    QSignalSpy status(x.dialog.get(), &TOptionen::statusText);
    QTest::mouseClick(x.w<QPushButton>("BtnAbbrechen"), Qt::LeftButton);
    // The stored adapter is back, so the pump sends through the family that is open.
    QCOMPARE(live.Karte, 7);
    QCOMPARE(live.Takt1, uint8_t(0x2B));
    QCOMPARE(live.Takt0, uint8_t(0x00));
    QVERIFY(x.families.calls.contains("lawicel open"));
    QVERIFY(x.session().pump().CardReady());
    // Cancelling reports just one status text, an empty one, so the search result does not stay in
    // the status line.
    QCOMPARE(status.size(), 1);
    QCOMPARE(status.first().first().toString(), QString());
    QCOMPARE(x.reread().CanBus.Karte, 7); // nothing written
  }

  void okReopensAdapter() {
    Fixture x;
    // The scripted adapter refuses to open, which leads Ok into its failure path. The choice is
    // saved all the same.
    x.families.peak().openResult = false;
    x.open();
    x.page("Allgemein");
    choose(x.w<QComboBox>("CCanBusKarte"), "PCI Karte (Peak)");
    QSignalSpy status(x.dialog.get(), &TOptionen::statusText);
    x.ok();
    QVERIFY(!x.session().pump().CardReady());
    QCOMPARE(x.reread().CanBus.Karte, 5);
    // The failure stays readable in the status line after the dialog closed.
    QCOMPARE(status.last().first().toString(), QString("CAN Karte nicht gefunden !"));

    // The second round leaves the failed card for none: the Peak family has to be closed and the
    // failure text replaced by an empty one.
    x.open();
    x.page("Allgemein");
    choose(x.w<QComboBox>("CCanBusKarte"), "keine Karte");
    x.ok();
    QVERIFY(x.families.calls.contains("peak close"));
    QCOMPARE(status.last().first().toString(), QString());
  }

  void timingDialogChangesWorkingPair() {
    Fixture x;
    // Takes the place of the modal timing dialog, which would otherwise wait for input. It changes
    // the pair it is handed, and returning true stands for Ok.
    x.dialog->showTimingDialog = [](TCanTiming &timing) {
      timing.setFields({1, 0, 11, 2, 0}); // divider 2 -> BTR0 0x01
      return true;
    };
    x.open();
    x.page("Allgemein");
    QTest::mouseClick(x.w<QPushButton>("BtnTiming"), Qt::LeftButton);
    x.ok();
    QCOMPARE(x.reread().CanBus.Takt0, uint8_t(0x01));
    // The fields 11 and 2 give 2 * 16 + 11 = 0x2B, the same as the stored value, so the change
    // shows in Takt0 alone: 0x00 becomes 0x01.
    QCOMPARE(x.reread().CanBus.Takt1, uint8_t(0x2B));
  }

  void acceptanceFields() {
    Fixture x;
    x.open();
    x.page("Acceptance");
    auto *code = x.w<QLineEdit>("EAccCodeTQ");
    auto *mask = x.w<QLineEdit>("EAccMaskMasch");
    QCOMPARE(code->text(), QString("00000002"));
    retype(code, "123");
    QCOMPARE(code->text(), QString("00000002")); // not 8 digits: the stored value comes back
    retype(mask, "0000ff00");
    QCOMPARE(mask->text(), QString("0000FF00"));
    // A value that differs from the standard, so the button's effect on the code can be seen. The
    // one button sets both code and mask.
    retype(x.w<QLineEdit>("EAccCodeWQ"), "0000000A");
    QTest::mouseClick(x.w<QPushButton>("BtnAccStandardWQ"), Qt::LeftButton);
    QCOMPARE(x.w<QLineEdit>("EAccCodeWQ")->text(), QString("00000000"));
    QCOMPARE(x.w<QLineEdit>("EAccMaskWQ")->text(), QString("0000FF87"));
    x.ok();
    QCOMPARE(x.reread().Acceptance.AccMaskMasch, 0xFF00);
    // The refused "123" never got as far as the settings: the stored 2 is saved again.
    QCOMPARE(x.reread().Acceptance.AccCodeTQ, 2);
  }

  // An emptied digits-only field keeps its value and everything else is saved.
  void emptyDigitFieldsKeepValues() {
    Fixture x;
    x.open();
    x.page("Time");
    retype(x.w<QLineEdit>("ETimeHost"), "zeit.example");
    retype(x.w<QLineEdit>("ETimePort"), "");
    retype(x.w<QLineEdit>("EZeitUpdate"), "");
    // Switches the periodic update on, so that its flag can be checked next to the interval that
    // was emptied and kept.
    QTest::mouseClick(x.w<QCheckBox>("CBZeitUpdate"), Qt::LeftButton);
    x.page("eMail");
    retype(x.w<QLineEdit>("EEmailPort"), "");
    retype(x.w<QLineEdit>("EEmailHost"), "smtp.example");
    retype(x.w<QLineEdit>("EEmailKennung"), "geheim");
    QCOMPARE(x.w<QLineEdit>("EEmailKennung")->echoMode(), QLineEdit::Password);
    // The field says where the password goes (the fixture's session has a keyring).
    QVERIFY(x.session().secretStoreAvailable());
    QCOMPARE(x.w<QLineEdit>("EEmailKennung")->toolTip(), MailPasswordStorageNote(true));
    // Made before Ok, because a spy counts only signals sent after it exists.
    QSignalSpy rearm(x.dialog.get(), &TOptionen::periodicUpdateChanged);
    x.ok();
    QCOMPARE(rearm.size(), 1);
    const Settings back = x.reread();
    QCOMPARE(back.Time.TimeHost, QString("zeit.example"));
    // The three emptied fields come back as 37, 3600 and 25. An empty text must not be saved as 0.
    QCOMPARE(back.Time.TimePort, 37);
    QCOMPARE(back.Time.ZeitUpdateInterv, 3600);
    QVERIFY(back.Time.ZeitUpdate);
    QCOMPARE(back.Mail.EmailPort, 25);
    QCOMPARE(back.Mail.EmailHost, QString("smtp.example"));
    // The password stays with the running program (and the desktop's secret store), never in
    // Tavrin.inf.
    QCOMPARE(x.settings().Mail.EmailKennung, QString("geheim"));
    QVERIFY(back.Mail.EmailKennung.isEmpty());
    // The raw key is checked as well, because an empty password in the loaded settings alone would
    // not prove that the file does not hold it.
    IniFile ini;
    QVERIFY(ini.load(x.file()));
    QVERIFY(!ini.value("email", "EmailKennung").contains("geheim"));
  }

  void mailBoxesAndStandardLinks() {
    Fixture x;
    x.open();
    x.page("eMail");
    auto *own = x.w<QCheckBox>("CBMorvelVersand");
    auto *standard = x.w<QCheckBox>("CBStandardmailer");
    QVERIFY(own->isChecked());
    QTest::mouseClick(standard, Qt::LeftButton);
    QVERIFY(standard->isChecked() && !own->isChecked());
    // Moved off the standard port first, so that the button has something to restore.
    retype(x.w<QLineEdit>("EEmailPort"), "465");
    QTest::mouseClick(x.w<QPushButton>("BtnEmailPortStandard"), Qt::LeftButton);
    QCOMPARE(x.w<QLineEdit>("EEmailPort")->text(), QString("25"));
    x.page("Time");
    retype(x.w<QLineEdit>("ETimePort"), "3737");
    QTest::mouseClick(x.w<QPushButton>("BtnTimePortStandard"), Qt::LeftButton);
    QCOMPARE(x.w<QLineEdit>("ETimePort")->text(), QString("37"));
    x.ok();
    QCOMPARE(x.reread().Mail.EmailStandard, 1);
  }

  void zeitAktualisieren() {
    Fixture x;
    x.open();
    x.page("Time");
    retype(x.w<QLineEdit>("ETimeHost"), "ptbtime1.example");
    retype(x.w<QLineEdit>("ETimePort"), "1037");
    auto *link = x.w<QPushButton>("BtnZeitAktualisieren");
    bool disabledWhileRunning = false;
    QString hostSeen;
    // Runs directly within the click, while the handler is still at work. That is the only moment
    // to see the button disabled, and it shows that the typed host and port are already in the
    // settings before the request, without Ok.
    connect(x.dialog.get(), &TOptionen::syncClockRequested, [&] {
      disabledWhileRunning = !link->isEnabled();
      hostSeen = x.settings().Time.TimeHost + ":" + QString::number(x.settings().Time.TimePort);
    });
    const QDateTime lastUpdate = x.settings().Time.ZeitLastUpdate;
    // Moves the scripted clock on after the dialog was opened. The label must follow it, while the
    // date and time presets further down keep the values from the opening.
    x.f->clock.at = QDateTime(QDate(2026, 12, 16), QTime(8, 5, 30));
    QTest::mouseClick(link, Qt::LeftButton);
    QVERIFY(disabledWhileRunning);
    QVERIFY(link->isEnabled());
    QCOMPARE(hostSeen, QString("ptbtime1.example:1037"));
    QCOMPARE(x.w<QLabel>("LZeit")->text(), QString("08:05"));
    // Only a sync that set the clock is recorded, by the time module (tst_time_main_window).
    QCOMPARE(x.settings().Time.ZeitLastUpdate, lastUpdate);

    QSignalSpy date(x.dialog.get(), &TOptionen::pcDateRequested);
    QSignalSpy time(x.dialog.get(), &TOptionen::pcTimeRequested);
    QTest::mouseClick(x.w<QPushButton>("BtnDatumEinstellen"), Qt::LeftButton);
    QTest::mouseClick(x.w<QPushButton>("BtnZeitEinstellen"), Qt::LeftButton);
    QCOMPARE(date.first().first().toDate(), QDate(2026, 12, 15)); // preset when the dialog opened
    QCOMPARE(time.first().first().toTime().hour(), 10);
  }

  void deviceVersionsKeptAndStored() {
    QByteArray ini = SimSettingsFile();
    // The stored version of WQ4702 is missing from that device's own list, while the one of WQ4700
    // is listed. This separates choosing a listed version from keeping an unlisted one.
    ini += "[Device]\r\nVersionWQ4700=V2.1\r\nVersionWQ4702=nicht gelistet\r\n"
           "[WQ4700]\r\nVersion1=V2.0\r\nVersion2=V2.1\r\n[WQ4702]\r\nVersion1=A\r\n";
    Fixture x(ini);
    x.open();
    x.page("Device");
    auto *wq4700 = x.w<QComboBox>("CVersionWQ4700");
    QCOMPARE(wq4700->count(), 2);
    QCOMPARE(wq4700->currentText(), QString("V2.1"));
    QCOMPARE(x.w<QComboBox>("CVersionWQ4702")->currentText(), QString("nicht gelistet"));
    choose(wq4700, "V2.0");
    x.ok();
    const Settings back = x.reread();
    QCOMPARE(back.Device.VersionWQ4700, QString("V2.0"));
    // An unlisted version is shown and saved unchanged as long as nobody picks another, so Ok does
    // not quietly replace it with the first list entry.
    QCOMPARE(back.Device.VersionWQ4702, QString("nicht gelistet"));
    QCOMPARE(x.session().connection().layoutVersion().text(), QString("V2.0"));
  }

  void befehlePage() {
    Fixture x;
    CommandLibrary &commands = x.session().commands();
    CommandEntry start;
    start.Name = "A0";
    start.Bezeichnung = "Start";
    start.Codes = {"A0", "01"};
    commands.append(start);
    CommandEntry stop;
    stop.Name = "B1";
    stop.Bezeichnung = "Stopp";
    // One code only, so choosing this entry must also clear the second data field that A0 filled.
    stop.Codes = {"B1"};
    commands.append(stop);
    x.dialog->setWindowModality(Qt::ApplicationModal); // as TMain shows it
    x.open();
    x.page("Befehle");
    auto *list = x.w<QComboBox>("CBefehl");
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->currentText(), QString("A0"));
    QCOMPARE(x.w<QLineEdit>("EBezeichnung")->text(), QString("Start"));
    QCOMPARE(x.w<QLineEdit>("EDaten2")->text(), QString("01"));
    choose(list, "B1");
    QCOMPARE(x.w<QLineEdit>("EBezeichnung")->text(), QString("Stopp"));
    QCOMPARE(x.w<QLineEdit>("EDaten2")->text(), QString());
    QVERIFY(x.w<QLineEdit>("EDaten1")->isReadOnly());

    // The library's editor drops down over the modal dialog and takes clicks and keys.
    QTest::mouseClick(x.w<QToolButton>("EBefehl"), Qt::LeftButton);
    auto *library = x.dialog->findChild<QWidget *>("TBefehle");
    QVERIFY(library && library->isVisible());
    // Opened from this page there is no entry to take over, so the button for it stays hidden.
    QVERIFY(!library->findChild<QPushButton *>("BtnUebernehmen")->isVisible());
    QTest::mouseClick(library->findChild<QPushButton *>("BtnNeu"), Qt::LeftButton);
    QVERIFY(library->findChild<QWidget *>("Panel")->isVisible());
    QTest::keyClicks(library->findChild<QLineEdit *>("EBefehlName"), "C2");
    // Typed in lower case: the file and the list must both show it as C2.
    QTest::keyClicks(library->findChild<QLineEdit *>("EBefehlCode1"), "c2");
    QTest::mouseClick(library->findChild<QPushButton *>("BtnPanelOk"), Qt::LeftButton);
    QTest::mouseClick(library->findChild<QPushButton *>("BtnSchliessen"), Qt::LeftButton);
    QVERIFY(!library->isVisible());
    // The file is written when the library closes, before the dialog's own Ok, so cancelling the
    // dialog afterwards would not undo the new entry.
    QFile saved(x.f->dir.filePath("Befehle.dat"));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(saved.readAll().contains("C2;;C2       ;C2;"));
    // The page's list has to pick up the new entry while the dialog stays open.
    QCOMPARE(list->count(), 3);
    choose(list, "C2");
    QCOMPARE(x.w<QLineEdit>("EDaten1")->text(), QString("C2"));
    QSignalSpy refill(x.dialog.get(), &TOptionen::commandListChanged);
    x.ok();
    QCOMPARE(refill.size(), 1);
  }

  // "Optionen" in the main window: the dialog is made at the first click, shown modally, and the
  // status line is empty once it is closed.
  void openedFromMainWindow() {
    ScriptedFamilies families;
    SessionFixture f(SimSettingsFile(), families.make());
    TMain window(*f.session);
    // Some text to begin with, so that the empty status line at the end proves it was cleared.
    window.LStatus->setText("CAN Karte Ok !");
    QPointer<TOptionen> shown;
    bool modal = false;
    // Queued beforehand because BtnOptionenClick returns only after the modal dialog is closed.
    // The timer fires inside the dialog's event loop and presses cancel there; without it the test
    // would wait forever.
    QTimer::singleShot(0, [&] {
      shown = qobject_cast<TOptionen *>(QApplication::activeModalWidget());
      modal = shown && shown->isModal();
      if (shown)
        QTest::mouseClick(named<QPushButton>(shown, "BtnAbbrechen"), Qt::LeftButton);
    });
    window.BtnOptionenClick();
    QVERIFY(shown);
    QVERIFY(modal);
    // The QPointer would be null had the dialog been deleted on closing, so the window keeps it
    // for the next click.
    QCOMPARE(shown.data(), window.optionsDialog());
    QCOMPARE(window.LStatus->text(), QString());
  }

  // Pictures of every page for a look at the layout, taken only when asked for.
  void screenshots() {
    const QString dir = qEnvironmentVariable("TAVRIN_SCREENSHOT_DIR");
    if (dir.isEmpty())
      QSKIP("TAVRIN_SCREENSHOT_DIR not set");
    Fixture x;
    x.open();
    for (const char *page :
         {"Programm", "Device", "eMail", "Time", "Allgemein", "Acceptance", "Adressen", "Befehle"}) {
      // The page name serves both as the tree entry to click and as part of the picture's file
      // name.
      x.page(page);
      x.dialog->grab().save(dir + "/options_" + page + ".png");
    }
    x.dialog->EVersionWQ4700InitPopup();
    x.dialog->versionListDialog()->grab().save(dir + "/options_versions.png");
  }

  void unwritableFileIsReported() {
    Fixture x;
    x.open();
    // Something that is no file stands where the settings file belongs.
    QVERIFY(QFile::remove(x.file()));
    // A folder of the same name cannot be opened for writing by any user, while removed write
    // permission would not stop an administrator.
    QVERIFY(QDir().mkdir(x.file()));
    x.ok();
    // One failed save gives one notice, not one for each group of settings.
    QCOMPARE(x.f->notices.shown.size(), 1);
    QCOMPARE(x.f->notices.shown.last().line1,
             QString("Die Einstellungen konnten nicht gespeichert werden !"));
    QCOMPARE(x.settings().Adressen.MessageTQOut[0], uint16_t(6)); // the values stay in use
  }
};

// These tests show real widgets, so they need the main function that creates a QApplication.
QTEST_MAIN(TestOptionsDialog)
#include "tst_options_dialog.moc"
