/*
 * Drives the whole program, with its main window and options dialog, against scripted clock,
 * notice and file chooser objects. Each test builds a Program from the text of a settings file,
 * then acts through the widgets or the time module and checks the status label, the recorded clock
 * shifts and the settings. Synchronisations finish through the event loop, so tests that need a
 * server wait with qWaitFor. Where a real peer is needed the test starts an XinetdTimeServer and
 * skips if that fails.
 */
#include "app/session.h"
#include "app/ui/clickable_label.h"
#include "app/ui/main_window.h"
#include "bus/adapter_families.h"
#include "options/ui/toptionen.h"
#include "scripted_clock_setter.h"
#include "scripted_notices.h"
#include "scripted_seams.h"
#include "time_server.h"
#include "timesync/zeit_modul.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

// The time module inside the running program: its clock label and its status texts.
class TestTimeMainWindow : public QObject {
  Q_OBJECT

  struct Program {
    // The order of these members matters. The session holds pointers to the scripted objects and
    // the window is built on the session, so destruction in reverse order takes the window first,
    // then the session, then what they use.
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
      // The settings file has to be written and closed before the Session is made, because the
      // session gets this directory as its program directory and the tests expect the values from
      // the file.
      QFile f(dir.filePath("Tavrin.inf"));
      f.open(QIODevice::WriteOnly);
      f.write(settings);
      f.close();
      session = std::make_unique<Session>(
          ProgramLocations::fromProgramDirectory(dir.path()),
          SessionSeams{
              .notices = &notices, .files = &files, .shell = &shell, .clock = &clock, .clockSetter = &setter},
          MakeAdapterFamilies());
      window = std::make_unique<TMain>(*session);
    }

    // The window's options dialog, shown on its page "Time".
    TOptionen *timePage() {
      // Returns null when the dialog does not appear on screen, so callers check the result before
      // they look for fields in it.
      TOptionen *dialog = window->optionsDialog();
      dialog->show();
      if (!QTest::qWaitForWindowExposed(dialog))
        return nullptr;
      auto *tree = dialog->findChild<QTreeWidget *>("TreeOptionen");
      const QList<QTreeWidgetItem *> found = tree->findItems("Time", Qt::MatchExactly | Qt::MatchRecursive);
      // visualItemRect() gives viewport coordinates, so the click goes to the viewport and not to
      // the tree itself.
      QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(found.first()).center());
      return dialog;
    }
    // Types like a user: the selected old text is deleted first, so "37" and "70000" cannot run
    // together. The closing Tab moves the focus on, which makes the line edit report that editing
    // has finished.
    static void retype(QLineEdit *field, const QString &text) {
      field->setFocus();
      field->selectAll();
      QTest::keyClick(field, Qt::Key_Delete);
      QTest::keyClicks(field, text);
      QTest::keyClick(field, Qt::Key_Tab);
    }
  };

private slots:
  void clockLabelRuns() {
    Program p("");
    QCoreApplication::processEvents();
    QVERIFY(p.session->timeModule().timerZeit().isActive());
    // The fixed clock stands at 10:30:00, so five seconds more must show as 10:30:05. Calling
    // TimerZeitGo() directly spares the test a wait for the real timer.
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
    // Nothing here starts the synchronisation by hand: ZeitUpdateStart=1 alone has to bring it
    // about. A recorded shift shows that the answer got as far as the clock setter.
    QVERIFY(QTest::qWaitFor([&] { return !p.setter.shifts.isEmpty(); }, 15000));
    QCOMPARE(p.window->LStatus->text(), TZeitModul::textFinished());
  }

  // "Zeit aktualisieren" records the update only when the clock was really set from a server.
  void zeitAktualisierenRecordsOnlyASync() {
    const QDateTime last(QDate(2026, 12, 1), QTime(9, 0, 0));
    Program p("[Time]\r\nTimeHost=\r\nZeitLastUpdate=" + last.toString("dd.MM.yyyy HH:mm:ss").toLatin1() +
              "\r\n");
    // Proves that the date was read from the file, since the later comparisons with last would
    // mean little if it had not been.
    QCOMPARE(p.session->settings().Time.ZeitLastUpdate, last);
    TOptionen *dialog = p.timePage();
    QVERIFY(dialog);
    // The spy is attached before the click because a synchronisation without a host may end at
    // once. It counts across the whole test, hence 1 here and 2 after the second click.
    QSignalSpy finished(&p.session->timeModule(), &TZeitModul::syncFinished);
    QTest::mouseClick(dialog->findChild<QPushButton *>("BtnZeitAktualisieren"), Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&] { return finished.size() == 1; }, 15000));
    QCOMPARE(p.window->LStatus->text(), TZeitModul::textNoHost());
    QVERIFY(p.setter.shifts.isEmpty());
    QCOMPARE(p.session->settings().Time.ZeitLastUpdate, last);

    XinetdTimeServer server;
    if (!server.start())
      QSKIP(qPrintable(server.problem));
    // The new host and port are typed but not confirmed with Ok, so the button has to work with
    // what the fields show.
    Program::retype(dialog->findChild<QLineEdit *>("ETimeHost"), "127.0.0.1");
    Program::retype(dialog->findChild<QLineEdit *>("ETimePort"), QString::number(server.port));
    // A moment different from last, so the final comparison can tell a fresh record from the old 1
    // December value.
    p.clock.at = QDateTime(QDate(2026, 12, 16), QTime(8, 5, 30));
    QTest::mouseClick(dialog->findChild<QPushButton *>("BtnZeitAktualisieren"), Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&] { return finished.size() == 2; }, 15000));
    QCOMPARE(p.setter.shifts.size(), 1);
    QCOMPARE(p.session->settings().Time.ZeitLastUpdate, p.clock.at);
  }

  // A port beyond 65535 is neither used nor saved: the dialog says so and stays open.
  void timePortOutOfRangeIsRefused() {
    Program p("[Time]\r\nTimeHost=127.0.0.1\r\nTimePort=37\r\n");
    TOptionen *dialog = p.timePage();
    QVERIFY(dialog);
    auto *port = dialog->findChild<QLineEdit *>("ETimePort");
    // 70000 does not fit a quint16: cut to 16 bits it would become 4464, a valid but wrong port.
    // The test therefore looks for the number as typed in the messages.
    Program::retype(port, "70000");
    QSignalSpy started(dialog, &TOptionen::syncClockRequested);
    QTest::mouseClick(dialog->findChild<QPushButton *>("BtnZeitAktualisieren"), Qt::LeftButton);
    QCOMPARE(started.size(), 0);
    QVERIFY(dialog->findChild<QLabel *>("LTimeStatus")->text().contains("70000"));
    QTest::mouseClick(dialog->findChild<QPushButton *>("BtnOk"), Qt::LeftButton);
    QVERIFY(dialog->isVisible());
    // Exactly one notice after both clicks: the update button answers in the dialog's label, and
    // Ok is what brings up the notice.
    QCOMPARE(p.notices.shown.size(), 1);
    QCOMPARE(p.notices.shown[0].line1, QString("Ungültiger Port für den Timeserver: 70000"));
    QCOMPARE(p.session->settings().Time.TimePort, 37);
    // The file is read as well as the settings in memory, since a refused value could still have
    // been written to disk.
    QFile file(p.dir.filePath("Tavrin.inf"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(!file.readAll().contains("70000"));

    // Both ends of the range: 0 is refused with a second notice, while 65535, the highest port, is
    // accepted and closes the dialog.
    Program::retype(port, "0");
    QTest::mouseClick(dialog->findChild<QPushButton *>("BtnOk"), Qt::LeftButton);
    QCOMPARE(p.notices.shown.size(), 2);
    Program::retype(port, "65535");
    QTest::mouseClick(dialog->findChild<QPushButton *>("BtnOk"), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(p.session->settings().Time.TimePort, 65535);
  }

  void missingTimeServerIsSaid() {
    // An update at start is asked for but no TimeHost is given, so the attempt ends with a status
    // text and no shift.
    Program p("[Time]\r\nZeitUpdateStart=1\r\n");
    QCoreApplication::processEvents();
    QCOMPARE(p.window->LStatus->text(), TZeitModul::textNoHost());
    QVERIFY(p.setter.shifts.isEmpty());
  }
};

// The tests create widgets, so they need the full QApplication that this macro sets up.
QTEST_MAIN(TestTimeMainWindow)
#include "tst_time_main_window.moc"
