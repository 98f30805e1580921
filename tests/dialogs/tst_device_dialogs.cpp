// The device panel's dialogs in the main window against the simulated installation: each
// button and popup field opens its dialog, and what the dialogs change is programmed into the
// controller and read back from it.
#include "app/session.h"
#include "app/ui/main_window.h"
#include "bus/adapter_families.h"
#include "bus/bus_pump.h"
#include "dialogs/ui/device_dialogs.h"
#include "dialogs/ui/tanzeige.h"
#include "dialogs/ui/tparameter.h"
#include "dialogs/ui/trtc.h"
#include "dialogs/ui/tserial.h"
#include "dialogs/ui/twurfvorwahl.h"
#include "protocol/device_controller.h"
#include "protocol/ui/panel_device.h"
#include "session_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {
// Runs `act` on the modal dialog once it is up, then presses its `button`.
void whenModal(std::function<void(QWidget *)> act, const char *button) {
  // A zero timer fires once control is back in an event loop, here the nested loop of the modal
  // dialog. So whenModal() has to be called before the click that opens the dialog; that click
  // blocks, and a call placed after it would never be reached while the dialog is up. `button` is
  // kept as a bare pointer, so pass a string literal.
  QTimer::singleShot(0, [act = std::move(act), button] {
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal) {
      qWarning("no modal dialog");
      return;
    }
    // A failed QCOMPARE inside `act` returns from `act` alone. The button below is still pressed,
    // so the dialog closes and the blocked click can return instead of hanging the test.
    act(modal);
    if (auto *b = modal->findChild<QPushButton *>(QString::fromLatin1(button)))
      b->click();
  });
}

// Searches the whole tree under `parent` by object name and gives null when no child has both the
// name and the type T.
template <typename T = QWidget> T *child(QWidget *parent, const char *name) {
  return parent->findChild<T *>(QString::fromLatin1(name));
}

// The trailing arrow of a popup field.
void dropDown(QLineEdit *field) {
  const QList<QAction *> actions = field->actions();
  // A failure here leaves dropDown() but not the calling slot, which goes on to its next line.
  QVERIFY(!actions.isEmpty());
  actions.last()->trigger();
}
} // namespace

// The slots run in the order they are declared and share one session and one window, so later
// slots build on earlier ones. The calibration and serial values set through the popups, and the
// parameters set through the modal dialogs, are what programmedValuesComeBackFromTheController()
// sends and reads back. The exit question relies on the throw preset typed in the slot before it.
// Moving or removing a slot, or changing a value in one, can therefore break another.
class TestDeviceDialogs : public QObject {
  Q_OBJECT

  std::unique_ptr<SessionFixture> m_fixture;
  // Borrowed from m_fixture. The window is declared after the fixture, so it is destroyed first,
  // while the session it was built on still exists.
  Session *m_session = nullptr;
  std::unique_ptr<TMain> m_window;

  // Alternates sending and receiving until a round brings nothing in and nothing is left in
  // sending. The limit of 300 rounds turns an endless exchange into a failure instead of a hang.
  void drain() {
    BusPump &pump = m_session->pump();
    for (int tick = 0; tick < 300; ++tick) {
      pump.SendQueuedMessage();
      // Both conditions are needed: a round can receive nothing while a message is still on its
      // way out.
      if (pump.ReceiveMessages() == 0 && !pump.SendingActive())
        return;
    }
    QFAIL("the bus did not become quiet");
  }
  PanelDevice *panel() { return m_window->panelDevice(); }
  DeviceData &data() { return m_session->deviceData(); }

private slots:
  void initTestCase() {
    // Cleared before the fixture is built, so that values set in the developer's shell do not
    // reach the session.
    qunsetenv("TAVRIN_SIM_INSTALLATION");
    qunsetenv("TAVRIN_CAN_DEVICE");
    m_fixture = std::make_unique<SessionFixture>();
    m_session = m_fixture->session.get();
    m_window = std::make_unique<TMain>(*m_session);
    m_window->show();
    QVERIFY(m_session->pump().CardReady());
    m_window->BtnRtcClick();
    // Later slots use deviceDialogs() without checking it for null.
    QVERIFY(m_window->deviceDialogs());
  }

  void dialogsAreMadeAtFirstUse() {
    // Holds only while no earlier slot has opened either dialog, so this slot has to stay ahead of
    // buttonsOpenTheModalDialogs().
    QVERIFY(!m_window->findChild<TParameter *>());
    QVERIFY(!m_window->findChild<TWurfvorwahl *>());
  }

  void popupFieldsDropTheirDialogsDown() {
    dropDown(panel()->EDevCal);
    TRtc *rtc = m_window->deviceDialogs()->calibrationDialog();
    QVERIFY(rtc->isVisible());
    // The popup is a window of its own with a position in screen coordinates, so the field's
    // corner is mapped to the screen before the two are compared.
    QVERIFY(rtc->geometry().top() >= panel()->EDevCal->mapToGlobal(QPoint(0, 0)).y());
    // Within -127 .. 127, so a single Ok takes it and closes the popup. The read-back slot expects
    // the same -12.
    child<QLineEdit>(rtc, "EEingabe")->setText(QStringLiteral("-12"));
    child<QPushButton>(rtc, "BtnOk")->click();
    QCOMPARE(panel()->EDevCal->text(), QStringLiteral("-12"));

    dropDown(panel()->EDevSeriell1);
    TSerial *serial = m_window->deviceDialogs()->serialDialog();
    QVERIFY(serial->isVisible());
    QCOMPARE(serial->mode(), SerialValues::Mode::SerialInterface);
    child<QComboBox>(serial, "CBaud")->setCurrentIndex(3); // 4800
    // Index 0 is 7 data bits and index 2 is 2 stop bits, while parity and mode 1 are stored as 1.
    // With 4800 baud this gives the SerialParams{4800, 7, 2, 1, 1} that the read-back slot
    // compares with.
    child<QComboBox>(serial, "CDatenbit")->setCurrentIndex(0);
    child<QComboBox>(serial, "CStopbit")->setCurrentIndex(2);
    child<QComboBox>(serial, "CParity")->setCurrentIndex(1);
    child<QComboBox>(serial, "CMode")->setCurrentIndex(1);
    child<QPushButton>(serial, "BtnOk")->click();
    QCOMPARE(panel()->CDevSeriell1->currentText(), QStringLiteral("4800 Baud"));
    QVERIFY(panel()->EDevSeriell1->text().startsWith(QStringLiteral("4800 Baud")));

    // One TSerial object serves both fields; dropping it down from the printer field switches its
    // mode, and `serial` stays valid.
    dropDown(panel()->EDevDrucker);
    QCOMPARE(serial->mode(), SerialValues::Mode::Printer);
    child<QComboBox>(serial, "CBaud")->setCurrentIndex(1);
    child<QComboBox>(serial, "CDatenbit")->setCurrentIndex(1);
    child<QComboBox>(serial, "CStopbit")->setCurrentIndex(1);
    child<QComboBox>(serial, "CParity")->setCurrentIndex(0);
    child<QComboBox>(serial, "CMode")->setCurrentIndex(2);
    child<QLineEdit>(serial, "EStartFeed")->setText(QStringLiteral("3"));
    child<QLineEdit>(serial, "EEndFeed")->setText(QStringLiteral("8"));
    child<QCheckBox>(serial, "CBFormFeed")->setChecked(true);
    child<QPushButton>(serial, "BtnOk")->click();
    QCOMPARE(panel()->CDevSeriell1->currentText(), QStringLiteral("4800 Baud")); // the printer leaves it

    // From the keyboard: F4 or Alt+Down on the field.
    QTest::keyClick(panel()->EDevCal, Qt::Key_Down, Qt::AltModifier);
    QVERIFY(rtc->isVisible());
    // Cancelled, so the -12 taken above remains for the read-back slot.
    child<QPushButton>(rtc, "BtnAbbrechen")->click();
    QTest::keyClick(panel()->EDevDrucker, Qt::Key_F4);
    QVERIFY(serial->isVisible());
    QCOMPARE(serial->mode(), SerialValues::Mode::Printer);
    child<QPushButton>(serial, "BtnAbbrechen")->click();
  }

  void buttonsOpenTheModalDialogs() {
    m_session->connection().CAnschlussChange(0);
    whenModal(
        [](QWidget *d) {
          QCOMPARE(d->objectName(), QStringLiteral("TParameter"));
          child<QComboBox>(d, "CEurozeit")->setCurrentIndex(9); // 12
          child<QComboBox>(d, "CSektion")->setCurrentIndex(1);
          child<QCheckBox>(d, "CBNoZero")->setChecked(true);
        },
        "BtnOk");
    // The click returns after the dialog has closed, so DeviceData can be checked on the next
    // line.
    panel()->BtnDevParameter->click();
    QCOMPARE(data().EuroZeit, 12);
    QVERIFY(data().SektionBohle);

    whenModal(
        [](QWidget *d) {
          QCOMPARE(d->objectName(), QStringLiteral("TAnzeige"));
          // Index 3 stands for 4 teams, and index 0 of CNaStellen for 9 digits.
          child<QComboBox>(d, "CMaAnzahl")->setCurrentIndex(3);
          child<QComboBox>(d, "CNaStellen")->setCurrentIndex(0);
        },
        "BtnOk");
    panel()->BtnDevAnzeige->click();
    QCOMPARE(data().MaAnzahl, 4);
    QCOMPARE(data().NaStellen, 9);

    whenModal([](QWidget *d) { QCOMPARE(d->objectName(), QStringLiteral("TWurfvorwahl")); },
              "BtnUebernehmen");
    panel()->BtnDevWurfvorwahl->click();
  }

  void programmedValuesComeBackFromTheController() {
    // Scoreboard of lane 1: program what the dialogs set, forget it, read it back.
    m_session->connection().CAnschlussChange(0);
    m_session->connection().CBahnChange(0);
    drain();
    // A copy by value: data() returns a reference, and the fields behind it are overwritten below.
    const DeviceData programmed = data();
    m_fixture->notices.answers = {Notices::Answer::Yes}; // nothing was read from this lane: asked first
    panel()->BtnDevProg->click();
    drain();
    // Each field gets a value other than the programmed one, such as 5 for 12 in EuroZeit and 1
    // for 4 in MaAnzahl. A read that brought nothing back would then fail the comparisons.
    data().EuroZeit = 5;
    data().SektionBohle = false;
    data().SektionAsphalt = true;
    data().NoZero = false;
    data().MaAnzahl = 1;
    data().NaStellen = 11;
    data().Seriell1 = {};
    data().DruckerParams = {};
    panel()->BtnDevLesen->click();
    drain();
    QCOMPARE(data().EuroZeit, programmed.EuroZeit);
    QCOMPARE(data().parameterFlags1(), programmed.parameterFlags1());
    QCOMPARE(data().parameterFlags2(), programmed.parameterFlags2());
    QCOMPARE(data().teamDisplayByte(), programmed.teamDisplayByte());
    QCOMPARE(data().nameDisplayByte(), programmed.nameDisplayByte());
    QCOMPARE(data().Seriell1, (SerialParams{4800, 7, 2, 1, 1}));
    QCOMPARE(data().DruckerParams.StartFeed, 3);
    QCOMPARE(data().DruckerParams.EndFeed, 8);
    QVERIFY(data().DruckerParams.FormFeed);
    QCOMPARE(panel()->EDevCal->text(), QStringLiteral("-12"));
  }

  void throwPresetsReachTheCompetitionController() {
    m_session->connection().CAnschlussChange(3);
    m_session->connection().CBahnChange(0);
    whenModal(
        [](QWidget *d) {
          // The order matters: BtnNeu begins the entry, the fields are filled, BtnOk takes them,
          // and BtnUebernehmen, pressed by whenModal(), closes the dialog. After that
          // ThrowPresets[0] holds the preset.
          QTest::mouseClick(child(d, "BtnNeu"), Qt::LeftButton);
          child<QLineEdit>(d, "EBezeichnung")->setText(QStringLiteral("42"));
          child<QLineEdit>(d, "EVolle")->setText(QStringLiteral("30"));
          child<QLineEdit>(d, "EAbr")->setText(QStringLiteral("30"));
          child<QLineEdit>(d, "EWurfzeit")->setText(QStringLiteral("12"));
          // Index 3 is 4 sets, the fifth number of the expected preset {42, 30, 30, 12, 4, 0}.
          child<QComboBox>(d, "CSaetze")->setCurrentIndex(3);
          QTest::mouseClick(child(d, "BtnOk"), Qt::LeftButton);
        },
        "BtnUebernehmen");
    panel()->BtnDevWurfvorwahl->click();
    QCOMPARE(data().ThrowPresets[0], (ThrowPreset{42, 30, 30, 12, 4, 0}));
    m_fixture->notices.answers = {Notices::Answer::Yes}; // nothing was read from this unit: asked first
    panel()->BtnDevProg->click();
    drain();
    // Emptied so that the last comparison can pass only with what the controller sends back.
    data().ThrowPresets[0] = {};
    panel()->BtnDevLesen->click();
    drain();
    QCOMPARE(data().ThrowPresets[0], (ThrowPreset{42, 30, 30, 12, 4, 0}));
  }

  // The preset typed above went to the controller but never into Wurfvorwahl.dat: the exit
  // question says it would be lost.
  void exitQuestionNamesUnsavedThrowPresets() {
    m_fixture->notices.exitAnswers = {false};
    // close() returns false when the window refuses to close, which is what the answer `false`
    // given above must lead to.
    QVERIFY(!m_window->close());
    QCOMPARE(m_fixture->notices.shown.last().kind, QStringLiteral("exit"));
    QVERIFY(m_fixture->notices.shown.last().line2.contains(QStringLiteral("Wurfvorwahl.dat")));
    QVERIFY(m_window->isVisible());
  }
};

// QTEST_MAIN creates the application object the widgets need. The .moc include has to follow
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestDeviceDialogs)
#include "tst_device_dialogs.moc"
