/*
 * Tests the time module without a window, driving its public calls and reading back its signals. A
 * synchronisation asks a server for the time, turns the answer into a shift in milliseconds and
 * hands that to the clock setter, which here records it and answers as scripted. Real answers come
 * from xinetd, bad ones from a small server in this process. The other tests cover the update
 * timer, the clock text and setting the clock by hand.
 */
#include "timesync/zeit_modul.h"

#include "app/back_end_module.h"
#include "scripted_clock_setter.h"
#include "scripted_seams.h"
#include "time_server.h"

#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

namespace {
constexpr qint64 Minute = 60000;

// One module with everything it works on. Settings, clock and setter stand before the module
// because its constructor receives them, and tests change them afterwards to steer it.
struct Module {
  Settings settings;
  FixedClock clock;
  ScriptedClockSetter setter;
  TZeitModul module{settings, clock, &setter};
  QStringList statuses;
  QList<bool> finished;

  // Connected here, before a test can call anything, so signals sent during start() or SyncClock()
  // itself are recorded too.
  Module() {
    QObject::connect(&module, &TZeitModul::statusChanged, [this](const QString &t) { statuses.append(t); });
    QObject::connect(&module, &TZeitModul::syncFinished, [this](bool set) { finished.append(set); });
  }
  // Runs the event loop until at least count synchronisations have ended since construction. The
  // count is a running total, so a second wait in the same test must ask for 2.
  bool waitForSyncs(int count) {
    return QTest::qWaitFor([&] { return finished.size() >= count; }, 15000);
  }
};

// A peer that answers every connection with `answer` and then closes, or stays silent.
struct FakeServer {
  // Listens on a free loopback port from construction on; a test reads the port with serverPort().
  QTcpServer server;
  QByteArray answer;
  bool close = true;
  explicit FakeServer(QByteArray bytes, bool closeAfter = true)
      : answer(std::move(bytes)), close(closeAfter) {
    server.listen(QHostAddress::LocalHost);
    QObject::connect(&server, &QTcpServer::newConnection, [this] {
      QTcpSocket *peer = server.nextPendingConnection();
      peer->write(answer);
      peer->flush();
      // With close false the connection stays open after the write. Together with empty bytes this
      // is a peer that accepts and says nothing.
      if (close)
        peer->disconnectFromHost();
    });
  }
};
} // namespace

class TestZeitModul : public QObject {
  Q_OBJECT
private slots:
  void startSchedule_data() {
    QTest::addColumn<bool>("periodic");
    QTest::addColumn<bool>("atStart");
    QTest::addColumn<int>("hours");
    // Milliseconds between the last update and now; a negative value puts the last update in the
    // future.
    QTest::addColumn<qint64>("lastAgo");
    QTest::addColumn<int>("syncs");
    QTest::addColumn<qint64>("interval"); // -1: no periodic update
    // 30 hours have passed with a period of 24, so one synchronisation runs at once and the next
    // is due after 24 hours, not after the rest of a missed period.
    QTest::newRow("overdue: now, then a full period")
        << true << false << 24 << 30 * 60 * Minute << 1 << 24 * 60 * Minute;
    QTest::newRow("10 h ago: first after 14 h")
        << true << false << 24 << 10 * 60 * Minute << 0 << 14 * 60 * Minute;
    // The overdue update and the one at start are not merged: each gives its own result.
    QTest::newRow("overdue and at start: two")
        << true << true << 24 << 30 * 60 * Minute << 2 << 24 * 60 * Minute;
    QTest::newRow("under an hour left: the exact rest")
        << true << false << 24 << (23 * 60 + 30) * Minute << 0 << 30 * Minute;
    // 3600 - 10 = 3590 hours are 12924000000 ms, more than the 2147483647 an int can hold.
    QTest::newRow("3600 h, beyond a timer's range")
        << true << false << 3600 << 10 * 60 * Minute << 0 << 3590 * 60 * Minute;
    // The last update lies 5 hours ahead. Plain subtraction would give a wait of 24 + 5 = 29
    // hours; the module waits one period instead.
    QTest::newRow("last update in the future")
        << true << false << 24 << -5 * 60 * Minute << 0 << 24 * 60 * Minute;
    QTest::newRow("only at start") << false << true << 24 << 30 * 60 * Minute << 1 << qint64(-1);
    // A period of 0 hours switches the periodic update off even though its flag is set, and the
    // overdue date then starts nothing.
    QTest::newRow("period 0: none") << true << false << 0 << 30 * 60 * Minute << 0 << qint64(-1);
  }
  void startSchedule() {
    QFETCH(bool, periodic);
    QFETCH(bool, atStart);
    QFETCH(int, hours);
    QFETCH(qint64, lastAgo);
    QFETCH(int, syncs);
    QFETCH(qint64, interval);
    Module m;
    m.settings.Time.ZeitUpdate = periodic;
    m.settings.Time.ZeitUpdateStart = atStart;
    m.settings.Time.ZeitUpdateInterv = hours;
    // Counted back from the fixed clock, so the rows do not depend on the time of the test run.
    m.settings.Time.ZeitLastUpdate = m.clock.at.addMSecs(-lastAgo);
    m.module.start(); // no time server set: every synchronisation ends at once
    QCOMPARE(m.finished.size(), syncs);
    // A list of as many copies of the text as there were synchronisations, and an empty list for
    // 0. Any extra status would fail here.
    QCOMPARE(m.statuses, QStringList(syncs, TZeitModul::textNoHost()));
    QCOMPARE(m.module.updateActive(), interval >= 0);
    QCOMPARE(m.module.timerUpdate().isActive(), interval >= 0);
    if (interval >= 0) {
      // updateInterval() reports the whole wait, while the timer itself is set to no more than
      // MaxTimerStep. For 3590 hours the two differ; for short waits they are equal.
      QCOMPARE(m.module.updateInterval(), interval);
      QCOMPARE(m.module.timerUpdate().interval(), int(std::min<qint64>(interval, TZeitModul::MaxTimerStep)));
    }
  }

  void timerUpdateRunsWithTheFullPeriod() {
    Module m;
    m.settings.Time.ZeitUpdate = true;
    m.settings.Time.ZeitUpdateInterv = 24;
    // Ten hours ago, so start() arms the timer for the remaining 14 hours. After that first run
    // the interval must be the full 24.
    m.settings.Time.ZeitLastUpdate = m.clock.at.addSecs(-10 * 3600);
    m.module.start();
    // Called by hand in place of the timer. Without a host the synchronisation ends inside the
    // call, so its result can be compared at once.
    m.module.TimerUpdateGo();
    QCOMPARE(m.finished.size(), 1);
    QCOMPARE(m.module.updateInterval(), 24 * 60 * Minute);

    m.module.rearmUpdate(true, 700); // the options dialog's Ok
    // 700 hours are 2520000000 ms, already beyond an int, so this also shows that the interval is
    // kept in 64 bits.
    QCOMPARE(m.module.updateInterval(), 700 * 60 * Minute);
    m.module.rearmUpdate(false, 700);
    QVERIFY(!m.module.timerUpdate().isActive());
  }

  void clockLabelTicksEverySecond() {
    Module m;
    QStringList texts;
    connect(&m.module, &TZeitModul::clockTextChanged, [&](const QString &t) { texts.append(t); });
    m.module.start();
    QVERIFY(m.module.timerZeit().isActive());
    QCOMPARE(m.module.timerZeit().interval(), 1000);
    // The text comes from the injected clock, so it changes because the clock was moved and not
    // because time passed.
    m.clock.at = m.clock.at.addSecs(1);
    m.module.TimerZeitGo();
    QCOMPARE(texts, QStringList{"15.12.26   10:30:01"});
    QVERIFY(m.statuses.isEmpty());
  }

  void synchronisesFromXinetd() {
    XinetdTimeServer server;
    if (!server.start())
      QSKIP(qPrintable(server.problem));
    Module m;
    m.module.SyncClock(QStringLiteral("127.0.0.1"), server.port);
    QVERIFY(m.waitForSyncs(1));
    QCOMPARE(m.statuses, (QStringList{TZeitModul::textConnecting(), TZeitModul::textConnected(),
                                      TZeitModul::textFinished()}));
    // The value true tells listeners that the clock was really set, not just that the attempt is
    // over.
    QCOMPARE(m.finished, QList<bool>{true});
    QCOMPARE(m.setter.shifts.size(), 1);
    // The fixed clock moved by the shift lands on the server's (this machine's) time.
    const QDateTime setTo = m.clock.at.addMSecs(m.setter.shifts.first());
    // The protocol carries whole seconds and some time passes before this comparison, so a
    // difference of up to two seconds is accepted.
    QVERIFY2(qAbs(setTo.secsTo(QDateTime::currentDateTime())) <= 2, qPrintable(setTo.toString(Qt::ISODate)));
  }

  void refusedClockSaysSoAndRequestsQueue() {
    XinetdTimeServer server;
    if (!server.start())
      QSKIP(qPrintable(server.problem));
    Module m;
    m.settings.Time.TimeHost = QStringLiteral("localhost");
    m.settings.Time.TimePort = server.port;
    // With deferred set, the setter keeps each request in waiting until the test calls answer().
    // That holds the first synchronisation open while more are requested.
    m.setter.deferred = true; // the authorisation is still open
    m.setter.next = {ClockSetter::Outcome::Refused, QStringLiteral("keine Berechtigung")};
    m.module.SyncClock();
    m.module.SyncClock(); // during the first: runs once after it
    // The second and third call together lead to one further run: requests made during a
    // synchronisation are remembered as one, not counted.
    m.module.SyncClock();
    QVERIFY(QTest::qWaitFor([&] { return !m.setter.waiting.isEmpty(); }, 15000));
    // The server has answered by now, but the synchronisation counts as running until the setter
    // has given its result.
    QVERIFY(m.module.syncRunning());
    m.setter.answer(); // the refusal is reported, then the queued request starts
    // The last two texts show the order: the refusal is reported before the next run announces
    // that it is connecting.
    QCOMPARE(m.statuses.mid(m.statuses.size() - 2),
             (QStringList{"Rechnerzeit nicht geändert: keine Berechtigung", TZeitModul::textConnecting()}));
    QVERIFY(QTest::qWaitFor([&] { return !m.setter.waiting.isEmpty(); }, 15000));
    m.setter.answer();
    QCOMPARE(m.finished, (QList<bool>{false, false}));
    // Leaves time for an unwanted third run to show itself before the shifts are counted.
    QTest::qWait(200);
    QCOMPARE(m.setter.shifts.size(), 2);
    QVERIFY(!m.module.syncRunning());
  }

  // ZeitLastUpdate follows only a recorded sync that set the clock: a refused clock, a plain
  // SyncClock queued behind it, and a recorded one queued behind a plain one are told apart.
  void recordedSyncNotesOnlyASetClock() {
    XinetdTimeServer server;
    if (!server.start())
      QSKIP(qPrintable(server.problem));
    Module m;
    const QDateTime last = m.clock.at.addDays(-3);
    m.settings.Time.ZeitLastUpdate = last;
    // Not deferred yet, so the refusal comes straight back. The recorded request fails and the
    // date must stay three days old.
    m.setter.next = {ClockSetter::Outcome::Refused, QStringLiteral("keine Berechtigung")};
    m.module.SyncClockRecorded(QStringLiteral("127.0.0.1"), server.port);
    QVERIFY(m.waitForSyncs(1));
    QCOMPARE(m.settings.Time.ZeitLastUpdate, last);

    m.setter.next = {ClockSetter::Outcome::Set, {}};
    m.setter.deferred = true;
    m.module.SyncClock(QStringLiteral("127.0.0.1"), server.port);
    m.module.SyncClockRecorded(QStringLiteral("127.0.0.1"), server.port); // queued behind the plain one
    QVERIFY(QTest::qWaitFor([&] { return !m.setter.waiting.isEmpty(); }, 15000));
    m.setter.answer();
    // The plain synchronisation did set the clock, yet the date is unchanged: the wish to record
    // belongs to the queued request and must not rub off on the running one.
    QCOMPARE(m.finished.size(), 2);
    QCOMPARE(m.settings.Time.ZeitLastUpdate, last);
    // The clock moves on after the queued request was made. The date expected below is this later
    // time, so it is taken when the synchronisation is carried out and not when it was asked for.
    m.clock.at = m.clock.at.addSecs(30);
    QVERIFY(QTest::qWaitFor([&] { return !m.setter.waiting.isEmpty(); }, 15000));
    m.setter.answer();
    QCOMPARE(m.finished, (QList<bool>{false, true, true}));
    QCOMPARE(m.settings.Time.ZeitLastUpdate, m.clock.at);
  }

  void badServersLeaveTheClock_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QString>("status");
    // A valid answer, eecb9528, without its last byte.
    QTest::newRow("three bytes") << QByteArray::fromHex("eecb95") << true << TZeitModul::textNoAnswer();
    // The first four bytes, "HTTP", must not be taken as a time; an answer of the wrong length is
    // refused as a whole.
    QTest::newRow("more than four bytes")
        << QByteArray("HTTP/1.0 400\r\n") << true << TZeitModul::textNoAnswer();
    QTest::newRow("silent") << QByteArray() << false << TZeitModul::textNoAnswer();
    QTest::newRow("a clock of 1980") << QByteArray::fromHex("96783280") << true << TZeitModul::textNoAnswer();
    // 0 would read as February 2036 of the next era; 2104 is no answer for decades to come.
    QTest::newRow("zero") << QByteArray::fromHex("00000000") << true << TZeitModul::textNoAnswer();
    QTest::newRow("2104") << QByteArray::fromHex("7fb5a380") << true << TZeitModul::textNoAnswer();
    QTest::newRow("closed port") << QByteArray() << true << TZeitModul::textUnreachable();
  }
  void badServersLeaveTheClock() {
    QFETCH(QByteArray, answer);
    QFETCH(bool, closes);
    QFETCH(QString, status);
    FakeServer server(answer, closes);
    // Read before close(), because a server that no longer listens reports port 0. The number
    // stays usable as a port on which nobody answers.
    quint16 port = server.server.serverPort();
    if (status == TZeitModul::textUnreachable())
      server.server.close();
    Module m;
    // The silent peer neither sends nor closes, so the client's own timeout has to end that row.
    // These values keep it well within the 15 seconds of waitForSyncs().
    m.module.client().setTimeouts(2000, 300);
    m.module.SyncClock(QStringLiteral("127.0.0.1"), port);
    QVERIFY(m.waitForSyncs(1));
    // Just the first and last text are compared; the steps between them are left open here.
    QCOMPARE(m.statuses.first(), TZeitModul::textConnecting());
    QCOMPARE(m.statuses.last(), status);
    QVERIFY(m.setter.shifts.isEmpty());
    QCOMPARE(m.finished, QList<bool>{false});
  }

  void missingNetworkModuleIsReported() {
    QTemporaryDir noModules;
    // An empty folder as the place of the modules makes loading the network library fail.
    BackEndModules::setLocation({noModules.path(), true});
    Module m;
    m.module.SyncClock(QStringLiteral("127.0.0.1"), 37);
    // The location is shared by the whole process, so it is put back before the first check: a
    // failing QVERIFY leaves the function and would carry the empty folder into later tests. The
    // module must therefore look for its library within SyncClock() itself.
    BackEndModules::setLocation({});
    QVERIFY(m.waitForSyncs(1));
    QVERIFY2(
        m.statuses.last().startsWith(TZeitModul::textUnreachable() + QStringLiteral(": die Bibliothek ")) &&
            m.statuses.last().endsWith(QStringLiteral("libtavrin_network.so fehlt")),
        qPrintable(m.statuses.last()));
    QVERIFY(m.setter.shifts.isEmpty());
    QCOMPARE(m.finished, QList<bool>{false});
  }

  void setsDateAndTimeByHand() {
    Module m;                            // 15.12.2026 10:30:00
    m.module.SetPcTime(QTime(8, 5, 59)); // hours and minutes; the seconds stay
    m.module.SetPcDate(QDate(2026, 12, 16));
    // From 10:30 back to 8:05 is 2 h 25 min, or -8700000 ms; the 59 seconds of the argument are
    // dropped. The scripted setter does not move the fixed clock, so the date change is measured
    // from 10:30 again and comes to exactly one day.
    QCOMPARE(m.setter.shifts, (QList<qint64>{-(2 * 60 + 25) * Minute, 24 * 60 * Minute}));
    QVERIFY(m.statuses.isEmpty());

    m.setter.next = {ClockSetter::Outcome::Refused, QStringLiteral("keine Berechtigung")};
    m.module.SetPcTime(QTime(11, 0));
    QCOMPARE(m.statuses, QStringList{"Rechnerzeit nicht geändert: keine Berechtigung"});

    Settings settings;
    // A null setter is allowed: the request ends with a status text.
    TZeitModul withoutSetter(settings, m.clock, nullptr);
    QSignalSpy status(&withoutSetter, &TZeitModul::statusChanged);
    withoutSetter.SetPcDate(QDate(2027, 1, 1));
    QCOMPARE(status.size(), 1);
  }
};

QTEST_GUILESS_MAIN(TestZeitModul)
#include "tst_zeit_modul.moc"
