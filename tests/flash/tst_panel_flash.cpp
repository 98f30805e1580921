// The flash panel as a technician meets it: widgets found by their names, driven by keyboard
// and mouse, over the scripted flash library; and the window kept alive during an STM32 mass
// erase through our library against the slow simulated boot loader.
#include "flash/c167_back_end.h"
#include "flash/flash_library.h"
#include "flash/ui/panel_flash.h"
#include "flash_fixture.h"
#include "stm32_boot_loader_sim.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace {

// The panel over a fixture's session, on screen, with its connection published the way the
// connection panel does it (the session and the panel each hear it).
struct PanelRig {
  FlashFixture f;
  PanelFlash panel;

  explicit PanelRig(std::unique_ptr<FlashLibrary> library = nullptr) : f(std::move(library)) {
    panel.setSession(f.session.get());
    publish(Connection::PortSerial, 0, QStringLiteral("seriell COM1"));
    panel.show();
  }

  void publish(int kind, int serialPort, const QString &caption) {
    Connection c;
    c.portKind = kind;
    c.serialPort = kind == Connection::PortSerial ? serialPort : -1;
    c.caption = caption;
    f.session->setConnection(c);
    panel.setConnection(c);
  }

  template <typename T> T *find(const char *name) {
    T *w = panel.findChild<T *>(QString::fromLatin1(name));
    if (!w)
      qFatal("no widget %s", name);
    return w;
  }
  QComboBox *processor() { return find<QComboBox>("CFlashProzessor"); }
  QMenu *popup() { return find<QMenu>("PopupFlash"); }
  QAction *action(const char *name) { return popup()->findChild<QAction *>(QString::fromLatin1(name)); }

  // Picks a processor with the keyboard: Home for the first entry, then Down.
  void choose(int entry) {
    QComboBox *list = processor();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < entry; ++i)
      QTest::keyClick(list, Qt::Key_Down);
  }
  void click(const char *name) { QTest::mouseClick(find<QAbstractButton>(name), Qt::LeftButton); }

  // Which controls are enabled: processor, connect, file, file button, erase, needed, program, disconnect,
  // web.
  QString enabled() {
    const bool on[] = {processor()->isEnabled(),
                       find<QPushButton>("BtnFlashVerbinden")->isEnabled(),
                       find<QLineEdit>("EFlashProgramm")->isEnabled(),
                       find<QToolButton>("EFlashProgrammButton")->isEnabled(),
                       find<QToolButton>("BtnFlashLoeschen")->isEnabled(),
                       action("MBenoetigte")->isEnabled(),
                       find<QPushButton>("BtnFlashProg")->isEnabled(),
                       find<QPushButton>("BtnFlashTrennen")->isEnabled(),
                       find<QToolButton>("EFlashWebButton")->isEnabled()};
    QString out;
    for (bool b : on)
      out += b ? QLatin1Char('x') : QLatin1Char('.');
    return out;
  }
  bool waitingShown() {
    return find<QLabel>("LWarten")->isVisible() && find<QProgressBar>("FlashProgressBar")->isVisible();
  }
  QStringList memo() {
    const QString text = find<QPlainTextEdit>("MemoFlash")->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
  }
};

constexpr char Idle[] = "x.......x";
constexpr char Chosen[] = "xx......x";
constexpr char AllOff[] = "........x";

// Counts paint events of a widget.
class PaintCounter : public QObject {
public:
  int paints = 0;
  bool eventFilter(QObject *, QEvent *event) override {
    if (event->type() == QEvent::Paint)
      ++paints;
    return false;
  }
};

} // namespace

class TestPanelFlash : public QObject {
  Q_OBJECT
private slots:
  void startsIdleAndFollowsThePortKind_data() {
    QTest::addColumn<int>("portKind");
    QTest::newRow("Can") << int(Connection::PortCan);
    QTest::newRow("USB") << int(Connection::PortUsb);
  }
  void startsIdleAndFollowsThePortKind() {
    QFETCH(int, portKind);
    PanelRig rig;
    QCOMPARE(rig.find<QLabel>("LFlashAnschluss")->text(), QStringLiteral("seriell COM1"));
    QCOMPARE(rig.processor()->currentIndex(), -1);
    QCOMPARE(rig.enabled(), QString::fromLatin1(Idle));
    QVERIFY(!rig.find<QLabel>("LWarten")->isVisible());
    QVERIFY(!rig.find<QProgressBar>("FlashProgressBar")->isVisible());
    QVERIFY(rig.action("MAlle")->isEnabled());

    rig.choose(FlashSession::ProcSTM32);
    QCOMPARE(rig.processor()->currentText(), QStringLiteral("STM32 Serie"));
    QCOMPARE(rig.f.session->processor(), int(FlashSession::ProcSTM32));
    QCOMPARE(rig.enabled(), QString::fromLatin1(Chosen));

    // A connected session on another interface: everything but the download is off.
    rig.choose(FlashSession::ProcST10F269);
    rig.click("BtnFlashVerbinden");
    QCOMPARE(rig.f.session->flags(), FlashSession::Connected);
    QCOMPARE(rig.enabled(), QStringLiteral("..xxx..xx"));
    rig.publish(portKind, -1, QStringLiteral("other"));
    QCOMPARE(rig.find<QLabel>("LFlashAnschluss")->text(), QStringLiteral("other"));
    QCOMPARE(rig.enabled(), QString::fromLatin1(AllOff));
    rig.publish(Connection::PortSerial, 1, QStringLiteral("seriell COM2"));
    QCOMPARE(rig.enabled(), QStringLiteral("..xxx..xx"));

    // Disconnected, the processor can be changed again.
    rig.click("BtnFlashTrennen");
    QCOMPARE(rig.enabled(), QString::fromLatin1(Chosen));
    QVERIFY(rig.memo().isEmpty());
  }

  void fileChoiceLoadsOnlyHexFiles_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("loads");
    QTest::newRow(".h86") << "/fw/lane.h86" << true;
    QTest::newRow(".H86") << "/fw/LANE.H86" << true;
    QTest::newRow(".hex") << "/fw/lane.hex" << false;
  }
  void fileChoiceLoadsOnlyHexFiles() {
    QFETCH(QString, chosen);
    QFETCH(bool, loads);
    PanelRig rig;
    rig.choose(FlashSession::ProcST10F269);
    rig.click("BtnFlashVerbinden");
    Script().calls.clear();
    rig.f.files.paths = {chosen};
    rig.click("EFlashProgrammButton");
    QVERIFY(rig.f.files.paths.isEmpty()); // the dialog was asked
    QCOMPARE(rig.find<QLineEdit>("EFlashProgramm")->text(), chosen);
    QCOMPARE(Script().count("LoadFile"), loads ? 1 : 0);
    QCOMPARE(rig.enabled(), loads ? QStringLiteral("..xxxxxxx") : QStringLiteral("..xxx..xx"));
    QCOMPARE(rig.memo().contains(QStringLiteral("Flash Program Size: 4096 Bytes")), loads);
    QVERIFY(rig.f.notices.shown.isEmpty());

    // A path typed by hand is what the cancelled dialog loads.
    QLineEdit *field = rig.find<QLineEdit>("EFlashProgramm");
    field->clear();
    QTest::keyClicks(field, QStringLiteral("/fw/typed.H86"));
    rig.click("EFlashProgrammButton");
    QCOMPARE(field->text(), QStringLiteral("/fw/typed.H86"));
    QCOMPARE(Script().count("LoadFile"), loads ? 2 : 1);
  }

  void c167RunShowsProgressAndTheFinalMessage() {
    PanelRig rig;
    rig.f.write(QStringLiteral("FlashInfo/0001x2222x0000.ini"),
                "[General]\r\nName=TESTCHIP\r\nManufacturerID=0001\r\nFlashID=2222\r\nFlashSize=128\r\n"
                "FlashLibID=3\r\nAdditionalID=7\r\n[Block 1]\r\nNumberOfSectors=4\r\nSectorSize=16384\r\n");
    QSignalSpy status(rig.f.session.get(), &FlashSession::statusChanged);
    C167BackEnd &c167 = rig.f.session->c167();
    QProgressBar *bar = rig.find<QProgressBar>("FlashProgressBar");

    Script().statuses = {0xC0, 0xC0, 0x00};
    Script().progresses = {25, 60};
    rig.choose(FlashSession::ProcC167CS);
    rig.click("BtnFlashVerbinden");
    QVERIFY(rig.waitingShown());
    QCOMPARE(rig.enabled(), QString::fromLatin1(AllOff));
    QList<int> shown;
    for (int i = 0; i < 2; ++i) {
      c167.TimerConnectTimer();
      shown << bar->value();
    }
    QCOMPARE(shown, (QList<int>{25, 60}));
    c167.TimerConnectTimer();
    QVERIFY(!rig.waitingShown());
    QCOMPARE(rig.memo().first(), QStringLiteral("Flash gefunden: TESTCHIP"));
    QCOMPARE(rig.enabled(), QStringLiteral("..xxx..xx"));

    rig.f.files.paths = {QStringLiteral("/fw/lane.h86")};
    rig.click("EFlashProgrammButton");
    c167.TimerFileLoadTimer();
    QCOMPARE(rig.enabled(), QStringLiteral("..xxxxxxx"));

    // "alle Sektoren" from the drop-down menu of "Flash löschen".
    Script().statuses = {};
    rig.action("MAlle")->trigger();
    for (int guard = 0; guard < 40 && c167.timerFlashClear().isActive(); ++guard)
      c167.TimerFlashClearTimer();
    QCOMPARE(rig.f.session->status(), QStringLiteral("Flash löschen ausgeführt !"));

    Script().statuses = {0xC0, 0x00};
    Script().progresses = {80};
    rig.click("BtnFlashProg");
    QCOMPARE(rig.memo().last(), QStringLiteral("Bitte warten !"));
    QVERIFY(rig.waitingShown());
    c167.TimerFlashProgTimer();
    QCOMPARE(bar->value(), 80);
    c167.TimerFlashProgTimer();
    QVERIFY(!rig.waitingShown());
    QCOMPARE(rig.memo().last(), QStringLiteral("Flash programmiert !"));
    QCOMPARE(status.last().at(0).toString(), QStringLiteral("Flash programmiert !"));
    QVERIFY(rig.f.notices.shown.isEmpty());

    rig.click("BtnFlashTrennen");
    QVERIFY(rig.memo().isEmpty());
    QVERIFY(rig.find<QLineEdit>("EFlashProgramm")->text().isEmpty());
    QCOMPARE(status.last().at(0).toString(), QStringLiteral("Verbindung getrennt"));
  }

  void windowStaysAliveDuringStm32MassErase() {
    sim::Stm32BootLoaderSim::Options options;
    options.massEraseMs = 2000; // seconds, as on a large chip
    sim::Stm32BootLoaderSim loader(options);
    std::string error;
    QVERIFY2(loader.create(error), error.c_str());
    loader.fillFlash(0x00);
    loader.start();
    PanelRig rig(std::make_unique<SystemFlashLibrary>());
    rig.f.settings.PortGeraet[0] = QString::fromStdString(loader.path());
    PaintCounter painted;
    rig.panel.installEventFilter(&painted);

    // A heartbeat on the window's thread that also asks for a repaint each time.
    int beats = 0;
    QTimer heartbeat;
    heartbeat.setInterval(20);
    QObject::connect(&heartbeat, &QTimer::timeout, &rig.panel, [&] {
      ++beats;
      rig.panel.update();
    });
    heartbeat.start();

    rig.choose(FlashSession::ProcSTM32);
    QElapsedTimer clock;
    clock.start();
    rig.f.yesToErase();
    rig.click("BtnFlashVerbinden");
    // The click came back while the chip is still erasing.
    QVERIFY(rig.f.session->workerRunning());
    QCOMPARE(loader.massErases(), 0);
    QCOMPARE(rig.enabled(), QString::fromLatin1(AllOff));

    beats = 0;
    painted.paints = 0;
    QVERIFY(rig.f.waitForWorker(60000));
    QVERIFY(clock.elapsed() >= options.massEraseMs);
    // The loop ran all along: the heartbeat kept going and the panel kept painting.
    QVERIFY2(beats >= 10, qPrintable(QString::number(beats)));
    QVERIFY2(painted.paints >= 5, qPrintable(QString::number(painted.paints)));

    // The same calls and result as ever: synchronise, Get, one mass erase, the panel idle again.
    QCOMPARE(loader.syncs(), 1);
    QCOMPARE(loader.commands(), (std::vector<uint8_t>{0x00, 0x43}));
    QCOMPARE(loader.massErases(), 1);
    const std::vector<uint8_t> flash = loader.flash();
    QVERIFY(std::all_of(flash.begin(), flash.end(), [](uint8_t b) { return b == 0xFF; }));
    QCOMPARE(rig.memo(), QStringList{"Sektoren gelöscht"});
    QVERIFY(rig.f.noticeLines().isEmpty() && rig.f.questions().size() == 1);
    QCOMPARE(rig.f.session->flags(), uint8_t(0));
    QCOMPARE(rig.enabled(), QString::fromLatin1(Chosen));
  }

  // Our ST10 library simulates the chip behind a real port: the panel says so as long as it is
  // loaded, and a file that failed to load leaves nothing to program.
  void simulatedChipIsShownAndAFailedLoadDisablesProgramming() {
    sim::Stm32BootLoaderSim line; // any pseudo-terminal serves as the line
    std::string error;
    QVERIFY2(line.create(error), error.c_str());
    PanelRig rig(std::make_unique<SystemFlashLibrary>());
    rig.f.settings.PortGeraet[0] = QString::fromStdString(line.path());
    QLabel *warning = rig.find<QLabel>("LFlashSimulation");
    QVERIFY(!warning->isVisible());
    rig.choose(FlashSession::ProcST10F269);
    rig.click("BtnFlashVerbinden");
    QVERIFY(warning->isVisible());
    QCOMPARE(warning->text(), QStringLiteral("Achtung: simulierter Chip – kein Byte erreicht die Platine !"));
    QVERIFY(rig.find<QPlainTextEdit>("MemoFlash")->toPlainText().startsWith(warning->text()));

    rig.f.files.paths = {rig.f.write(QStringLiteral("gut.h86"), ":0400000001020304F2\n:00000001FF\n")};
    rig.click("EFlashProgrammButton");
    QVERIFY(rig.find<QPushButton>("BtnFlashProg")->isEnabled());
    rig.f.files.paths = {rig.f.dir.filePath(QStringLiteral("weg.h86"))};
    rig.click("EFlashProgrammButton");
    QCOMPARE(rig.f.session->status(), QStringLiteral("Datei laden nicht möglich !"));
    QVERIFY(!rig.find<QPushButton>("BtnFlashProg")->isEnabled());
    rig.click("BtnFlashTrennen");
    QVERIFY(warning->isVisible()); // the library stays loaded
    rig.choose(FlashSession::ProcSTM32);
    QVERIFY(!warning->isVisible());
  }
};

QTEST_MAIN(TestPanelFlash)
#include "tst_panel_flash.moc"
