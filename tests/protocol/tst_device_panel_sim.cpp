// The device panel in the main window, clicked as a technician does, against the simulated
// installation through the real pump and the LAWICEL adapter library: what reaches the bus and
// the controllers when reading and programming go wrong or go to another lane.
#include "app/ui/main_window.h"
#include "bus/bus_pump.h"
#include "catalogue.h"
#include "protocol/device_controller.h"
#include "protocol/ui/panel_device.h"
#include "session_fixture.h"
#include "sim_installation.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimeEdit>
#include <QToolButton>
#include <QtTest>
#include <memory>

namespace {
// Every message the adapter took, in order.
struct SentFrames : BusListener {
  std::vector<BusMessage> frames;
  void messageSent(const BusMessage &message) override { frames.push_back(message); }
  std::vector<BusMessage> withCode(uint8_t code) const {
    std::vector<BusMessage> found;
    for (const BusMessage &m : frames)
      if (m.Data[0] == code)
        found.push_back(m);
    return found;
  }
};

QString timeOf(const BusMessage &m) {
  const QByteArray digits(reinterpret_cast<const char *>(m.Data.data()) + 1, 6);
  return QString::fromLatin1(digits.left(2) + ':' + digits.mid(2, 2) + ':' + digits.mid(4, 2));
}

struct Program : SessionFixture {
  std::unique_ptr<TMain> window;
  SentFrames sent;

  Program() {
    window = std::make_unique<TMain>(*session);
    window->show();
    session->pump().addListener(&sent);
    QTest::mouseClick(window->findChild<QToolButton *>("BtnRtc"), Qt::LeftButton);
    device()->controller()->panel().setLocale(QLocale(QLocale::German, QLocale::Germany));
  }
  ~Program() { session->pump().removeListener(&sent); }
  PanelDevice *device() { return window->panelDevice(); }
  void click(QPushButton *button) { QTest::mouseClick(button, Qt::LeftButton); }
  bool lane(const sim::SimController *scoreboard) { return choose(0, scoreboard->receiveId()); }
};
} // namespace

class TestDevicePanelSim : public QObject {
  Q_OBJECT
  std::unique_ptr<sim::SimInstallation> m_sim;

private slots:
  void initTestCase() {
    qunsetenv("TAVRIN_CAN_DEVICE");
    canlink::VirtualBus &bus = canlink::VirtualBus::instance();
    bus.markInstallationJoined();
    m_sim = std::make_unique<sim::SimInstallation>();
    m_sim->setDemoEvents(false);
    m_sim->attach(bus);
  }

  // A frame the adapter can never send is dropped with its own error; the read behind it goes
  // out and fills the panel.
  void refusedFrameDoesNotBlockTheRead() {
    Program p;
    QVERIFY(p.session->pump().CardReady());
    QVERIFY(p.lane(m_sim->scoreboard(2)));
    QStringList statuses;
    connect(&p.session->pump(), &BusPump::sendStatusChanged, [&](const QString &t) { statuses << t; });
    for (uint32_t id : {0x800u, 0x12FFFFFu})
      p.session->pump().QueueMessage(id, 1, {0xF0});
    p.click(p.device()->BtnDevLesen);
    p.drain();
    QVERIFY(!p.session->pump().SendingActive());
    QCOMPARE(statuses.mid(0, 2), QStringList({BusPump::RefusedText(0x800), BusPump::RefusedText(0x12FFFFF)}));
    QCOMPARE(p.device()->EDevAnlage->text(), QString::fromStdString(m_sim->scoreboard(2)->name()));
    QVERIFY(!p.device()->EDevVersion->text().isEmpty());
  }

  // While the adapter cannot send, the read waits in the queue and the panel keeps what it
  // shows; once the adapter is back, the read goes out and the values come in.
  void readThatCannotLeaveKeepsThePanel() {
    Program p;
    QVERIFY(p.lane(m_sim->scoreboard(2)));
    p.click(p.device()->BtnDevLesen);
    p.drain();
    const QString name = p.device()->EDevAnlage->text();
    QVERIFY(!name.isEmpty());
    const int brightness = p.device()->CDevHelligkeit->currentIndex();

    const CanBusSettings adapter = p.session->pump().canState();
    p.session->pump().CloseAdapters();
    p.click(p.device()->BtnDevLesen);
    p.drain();
    QCOMPARE(p.device()->EDevAnlage->text(), name);
    QCOMPARE(p.device()->CDevHelligkeit->currentIndex(), brightness);
    QVERIFY(!p.device()->EDevVersion->text().isEmpty());
    QVERIFY(p.device()->ProgressDev->isVisible());
    QCOMPARE(p.session->pump().queue().size(), 3);

    QVERIFY(p.session->pump().OpenAdapter(adapter));
    p.drain();
    QCOMPARE(p.device()->EDevAnlage->text(), name);
    QVERIFY(!p.device()->ProgressDev->isVisible());
    QCOMPARE(p.device()->LDevStatus->text(), QStringLiteral("Daten gelesen"));
  }

  // "Programmieren" with data not read from the chosen controller asks first and names where
  // the data came from; "Nein" sends nothing, "Ja" copies the configuration.
  void programmingOtherDataAsksFirst() {
    Program p;
    sim::SimController *lane3 = m_sim->scoreboard(3);
    sim::SimController *lane5 = m_sim->scoreboard(5);
    const int lane5Ends = lane5->programmingEnds();

    // Right after start: nothing was read in this run.
    QVERIFY(p.lane(lane5));
    p.click(p.device()->BtnDevProg);
    QCOMPARE(p.notices.shown.size(), 1);
    QCOMPARE(p.notices.shown[0].kind, QString("yesno"));
    QVERIFY2(p.notices.shown[0].line1.contains("aus keiner Steuerung gelesen"),
             qPrintable(p.notices.shown[0].line1));
    QVERIFY2(p.notices.shown[0].line2.endsWith("für Bahn 5 programmieren?"),
             qPrintable(p.notices.shown[0].line2));
    p.drain();
    QVERIFY(p.sent.frames.empty());
    QCOMPARE(lane5->programmingEnds(), lane5Ends);

    // Read lane 3, switch to lane 5: the question names lane 3.
    QVERIFY(p.lane(lane3));
    p.click(p.device()->BtnDevLesen);
    p.drain();
    QCOMPARE(p.device()->EDevAnlage->text(), QString::fromStdString(lane3->name()));
    p.device()->EDevAnlage->selectAll();
    QTest::keyClicks(p.device()->EDevAnlage, "Kopie von Bahn 3");
    QVERIFY(lane5->name() != "Kopie von Bahn 3");
    QVERIFY(p.lane(lane5));
    p.notices.answers = {Notices::Answer::No};
    p.click(p.device()->BtnDevProg);
    QCOMPARE(p.notices.shown.size(), 2);
    QVERIFY2(p.notices.shown[1].line1.contains("für Bahn 3 gelesen"), qPrintable(p.notices.shown[1].line1));
    p.drain();
    QCOMPARE(lane5->programmingEnds(), lane5Ends);

    p.notices.answers = {Notices::Answer::Yes};
    p.click(p.device()->BtnDevProg);
    p.drain();
    QCOMPARE(lane5->programmingEnds(), lane5Ends + 1);
    QCOMPARE(lane5->name(), std::string("Kopie von Bahn 3"));

    // Read from lane 5 itself: programming it asks nothing.
    p.click(p.device()->BtnDevLesen);
    p.drain();
    p.click(p.device()->BtnDevProg);
    p.drain();
    QCOMPARE(p.notices.shown.size(), 3);
    QCOMPARE(lane5->programmingEnds(), lane5Ends + 2);
  }

  // The controller's clock is programmed as it runs: the time read plus the time since, until
  // the technician types a time of his own.
  void clockCarriedForward() {
    Program p;
    QVERIFY(p.lane(m_sim->scoreboard(2)));
    p.click(p.device()->BtnDevLesen);
    p.drain();
    const QTime read = p.device()->EDevZeit->time();
    QVERIFY(read.isValid());

    p.clock.at = p.clock.at.addSecs(7 * 60 + 5);
    p.click(p.device()->BtnDevProg);
    p.drain();
    QCOMPARE(p.sent.withCode(CmdUhrzeit).size(), size_t(1));
    QCOMPARE(timeOf(p.sent.withCode(CmdUhrzeit)[0]), read.addSecs(7 * 60 + 5).toString("HH:mm:ss"));
    QCOMPARE(p.device()->EDevZeit->time(), read.addSecs(7 * 60 + 5));

    // Programming again later still counts from the read, not from the last programming.
    p.clock.at = p.clock.at.addSecs(60);
    p.click(p.device()->BtnDevProg);
    p.drain();
    QCOMPARE(timeOf(p.sent.withCode(CmdUhrzeit)[1]), read.addSecs(8 * 60 + 5).toString("HH:mm:ss"));

    // A time typed into the field is sent as typed, however long it waits.
    QTimeEdit *zeit = p.device()->EDevZeit;
    const QString hour = QStringLiteral("%1").arg((zeit->time().hour() + 12) % 24, 2, 10, QChar('0'));
    zeit->setFocus();
    zeit->setSelectedSection(QDateTimeEdit::HourSection);
    QTest::keyClicks(zeit, hour);
    QTest::keyClick(zeit, Qt::Key_Tab);
    const QString typed = zeit->time().toString("HH:mm:ss");
    QVERIFY2(typed.startsWith(hour + ":"), qPrintable(typed));
    p.clock.at = p.clock.at.addSecs(600);
    p.click(p.device()->BtnDevProg);
    p.drain();
    QCOMPARE(timeOf(p.sent.withCode(CmdUhrzeit)[2]), typed);
  }

  // Read and programming show that they run, and programming says when all has been sent.
  void busyWhileReadingAndProgramming() {
    Program p;
    QVERIFY(p.lane(m_sim->scoreboard(2)));
    QVERIFY(!p.device()->ProgressDev->isVisible());
    p.click(p.device()->BtnDevLesen);
    QVERIFY(p.device()->ProgressDev->isVisible());
    QCOMPARE(p.device()->LDevStatus->text(), DeviceController::readingText());
    p.drain();
    QVERIFY(!p.device()->ProgressDev->isVisible());
    QCOMPARE(p.device()->LDevStatus->text(), QStringLiteral("Daten gelesen"));

    p.click(p.device()->BtnDevProg);
    QVERIFY(p.device()->ProgressDev->isVisible());
    QVERIFY(p.device()->LDevStatus->text().startsWith("Programmierung wird gesendet ("));
    p.drain();
    // The read's three requests, then the scoreboard's sequence with the date read.
    QCOMPARE(p.sent.frames.size(), size_t(3 + 31));
    QVERIFY(!p.device()->ProgressDev->isVisible());
    QCOMPARE(p.device()->LDevStatus->text(), QStringLiteral("Programmierung gesendet (31 Nachrichten)"));
  }

  void cleanupTestCase() { m_sim.reset(); }
};

QTEST_MAIN(TestDevicePanelSim)
#include "tst_device_panel_sim.moc"
