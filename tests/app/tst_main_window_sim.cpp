// The main window against the simulated installation, through the real pump, the LAWICEL
// adapter library and the virtual bus: what a technician does on the device panel.
#include "app/session.h"
#include "app/ui/main_window.h"
#include "bus/adapter_families.h"
#include "bus/bus_pump.h"
#include "bus/connection_model.h"
#include "protocol/ui/panel_device.h"
#include "scripted_notices.h"
#include "scripted_seams.h"
#include "session_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

// Clicks through the device panel of the main window and checks what its widgets show once replies
// have come in. One session and one window are built in initTestCase() and shared, so the
// connection, lane and panel contents left by one case are the starting point of the next, in the
// order of declaration. A click on the read or program button is followed by drain(), which steps
// the pump until nothing is left to send or receive. A check placed between click and drain()
// therefore sees the panel before the answer.
class TestMainWindowSim : public QObject {
  Q_OBJECT

  QTemporaryDir m_dir;
  // The session is given the addresses of these four objects. Members are destroyed in reverse
  // order, so they stand before it and outlive it.
  ScriptedNotices m_notices;
  ScriptedFileChooser m_files;
  RecordingShell m_shell;
  SystemClock m_clock;
  std::unique_ptr<Session> m_session;
  std::unique_ptr<TMain> m_window;

  // Runs the send and receive ticks until the queue is drained and the bus is quiet.
  void drain() {
    BusPump &pump = m_window->session().pump();
    // The limit of 200 rounds turns a bus that never falls quiet into a failure instead of an
    // endless loop.
    for (int tick = 0; tick < 200; ++tick) {
      pump.SendQueuedMessage();
      if (pump.ReceiveMessages() == 0 && !pump.SendingActive())
        return;
    }
    // QFAIL leaves only drain(): the calling case is marked as failed but runs on to its own
    // checks.
    QFAIL("the bus did not become quiet");
  }
  PanelDevice *device() { return m_window->panelDevice(); }

private slots:
  void initTestCase() {
    qunsetenv("TAVRIN_SIM_INSTALLATION");
    qunsetenv("TAVRIN_CAN_DEVICE");
    // The settings must be written and closed before the Session is built on the same directory.
    QFile f(m_dir.filePath("Tavrin.inf"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(SimSettingsFile());
    f.close();
    m_session = std::make_unique<Session>(ProgramLocations::fromProgramDirectory(m_dir.path()),
                                          SessionSeams{&m_notices, &m_files, &m_shell, &m_clock},
                                          MakeAdapterFamilies());
    m_window = std::make_unique<TMain>(*m_session);
    m_window->show();
    QVERIFY(m_window->session().pump().CardReady());
    QVERIFY2(m_window->session().pump().family(AdapterFamily::Lawicel), "LAWICEL family present");
  }

  void readAndProgramScoreboardOfLane3() {
    ConnectionModel *connection = &m_window->session().connection();
    connection->CAnschlussChange(controllerKindEntry(ControllerKind::TQ4700));
    // The lane index counts from zero: 2 is lane 3, as the panel label confirms below.
    connection->CBahnChange(2);
    QCOMPARE(connection->sendId(), 0x016);
    QCOMPARE(connection->replyId(), 0x012);
    m_window->findChild<QToolButton *>("BtnRtc")->click();
    QVERIFY(device()->LDevAnschluss->text().endsWith("Bahn 3"));

    device()->BtnDevLesen->click();
    drain();
    QVERIFY(!device()->EDevAnlage->text().isEmpty());
    QVERIFY(!device()->EDevVersion->text().isEmpty());
    QVERIFY(device()->CDevHelligkeit->currentIndex() >= 0);
    QVERIFY(device()->ImageNoTime->isHidden());

    device()->EDevAnlage->clear();
    QTest::keyClicks(device()->EDevAnlage, "Kegelbahn Nord");
    // Three entries on, with wrap-round: index 6 of 8 gives (6 + 3) % 8 = 1. Only a list of 1 or 3
    // entries would give the old index again.
    const int brightness = (device()->CDevHelligkeit->currentIndex() + 3) % device()->CDevHelligkeit->count();
    device()->CDevHelligkeit->setCurrentIndex(brightness);
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice by the user, so it
    // is emitted by hand.
    emit device()->CDevHelligkeit->activated(brightness);
    device()->BtnDevProg->click();
    drain();

    // With the field emptied, the first comparison proves that the click itself puts the name
    // back, before drain() runs.
    device()->EDevAnlage->clear();
    device()->BtnDevLesen->click();
    // The panel keeps its values until the controller answers.
    QCOMPARE(device()->EDevAnlage->text(), QString("Kegelbahn Nord"));
    drain();
    QCOMPARE(device()->EDevAnlage->text(), QString("Kegelbahn Nord"));
    QCOMPARE(device()->CDevHelligkeit->currentIndex(), brightness);
  }

  void competitionUnitShowsStartLane() {
    ConnectionModel *connection = &m_window->session().connection();
    connection->CAnschlussChange(controllerKindEntry(ControllerKind::WQ4700));
    // isHidden() reports the widget's own state, whether or not its parents are on screen.
    QVERIFY(device()->CDevVolume->isHidden());
    QVERIFY(!device()->EDevStartbahn->isHidden());
    device()->BtnDevLesen->click();
    drain();
    QVERIFY(!device()->EDevVersion->text().isEmpty());
  }

  void repliesIgnoredWhileAnotherPanelIsInFront() {
    m_window->session().connection().CAnschlussChange(controllerKindEntry(ControllerKind::TQ4700));
    m_window->findChild<QToolButton *>("BtnRtc")->click();
    const QString shown = device()->EDevAnlage->text();
    device()->BtnDevLesen->click();
    // The panel is switched after the request but before drain(), so the replies are pumped with
    // the other panel in front.
    m_window->findChild<QToolButton *>("BtnCan")->click();
    drain();
    // The replies went unheard: the panel keeps what it showed.
    QCOMPARE(device()->EDevAnlage->text(), shown);
  }

  void cleanupTestCase() {
    // The window was built on a reference to the session, so it has to go first.
    m_window.reset();
    m_session.reset();
  }
};

QTEST_MAIN(TestMainWindowSim)
#include "tst_main_window_sim.moc"
