#include "app/session.h"
#include "app/ui/clickable_label.h"
#include "app/ui/main_window.h"
#include "bus/adapter_families.h"
#include "scripted_clock_setter.h"
#include "scripted_notices.h"
#include "scripted_seams.h"
#include "time_server.h"
#include "timesync/zeit_modul.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

// The time module inside the running program: its clock label and its status texts.
class TestTimeMainWindow : public QObject {
  Q_OBJECT

  struct Program {
    QTemporaryDir dir;
    ScriptedNotices notices;
    ScriptedFileChooser files;
    RecordingShell shell;
    FixedClock clock;
    ScriptedClockSetter setter;
    std::unique_ptr<Session> session;
    std::unique_ptr<TMain> window;

    explicit Program(const QByteArray &settings) {
      qputenv("TAVRIN_SIM_INSTALLATION", "none");
      QFile f(dir.filePath("Tavrin.inf"));
      f.open(QIODevice::WriteOnly);
      f.write(settings);
      f.close();
      session = std::make_unique<Session>(ProgramLocations::fromProgramDirectory(dir.path()),
                                          SessionSeams{.notices = &notices, .files = &files, .shell = &shell, .clock = &clock, .clockSetter = &setter},
                                          MakeAdapterFamilies());
      window = std::make_unique<TMain>(*session);
    }
  };

private slots:
  void clockLabelRuns() {
    Program p("");
    QCoreApplication::processEvents();
    QVERIFY(p.session->timeModule().timerZeit().isActive());
    p.clock.at = p.clock.at.addSecs(5);
    p.session->timeModule().TimerZeitGo();
    QCOMPARE(p.window->LDatum->text(), QString("15.12.26   10:30:05"));
    QVERIFY(p.window->LStatus->text().isEmpty());
  }

  void setsTheClockAtStart() {
    XinetdTimeServer server;
    if (!server.start())
      QSKIP(qPrintable(server.problem));
    Program p(QStringLiteral("[Time]\r\nTimeHost=127.0.0.1\r\nTimePort=%1\r\nZeitUpdateStart=1\r\n")
                  .arg(server.port)
                  .toLatin1());
    QVERIFY(QTest::qWaitFor([&] { return !p.setter.shifts.isEmpty(); }, 15000));
    QCOMPARE(p.window->LStatus->text(), TZeitModul::TextFinished);
  }

  void missingTimeServerIsSaid() {
    Program p("[Time]\r\nZeitUpdateStart=1\r\n");
    QCoreApplication::processEvents();
    QCOMPARE(p.window->LStatus->text(), TZeitModul::TextNoHost);
    QVERIFY(p.setter.shifts.isEmpty());
  }
};

QTEST_MAIN(TestTimeMainWindow)
#include "tst_time_main_window.moc"
