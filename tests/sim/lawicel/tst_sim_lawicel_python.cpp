// The simulated LAWICEL adapter against a slcan implementation that is not ours:
// python-can's slcan interface (Debian package python3-can).

#include "lawicel_adapter.h"

#include <QtTest>

using sim::LawicelAdapter;

Q_DECLARE_METATYPE(LawicelAdapter::AckStyle)

namespace {

// Runs the Python script to its end and returns its output lines. This blocks the calling thread,
// so the adapter must be served elsewhere, by its start() or by a process of its own.
QStringList runPeer(const QString &channel, int expect, const QStringList &frames, int &exitCode) {
  QProcess python;
  python.setProcessChannelMode(QProcess::SeparateChannels);
  python.start(TAVRIN_PYTHON, QStringList{SLCAN_PEER_SCRIPT, channel, QString::number(expect)} + frames);
  if (!python.waitForFinished(30000)) {
    python.kill();
    python.waitForFinished();
  }
  // A killed or crashed script gives -1, so it can't pass for a clean exit with code 0.
  exitCode = python.exitStatus() == QProcess::NormalExit ? python.exitCode() : -1;
  const QByteArray errors = python.readAllStandardError();
  if (!errors.isEmpty())
    qWarning("python: %s", errors.constData());
  QStringList lines = QString::fromUtf8(python.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
  // Frames may come back in varying order; sorting makes the comparison independent of it.
  // Expected lists must therefore be written in sorted order.
  lines.sort();
  return lines;
}

} // namespace

class TestSimLawicelPython : public QObject {
  Q_OBJECT
private slots:
  // When this fails, Qt Test runs none of the test functions, so a missing package shows up once,
  // with its reason.
  void initTestCase() {
    QProcess probe;
    probe.start(TAVRIN_PYTHON, {"-c", "import can, serial"});
    QVERIFY2(probe.waitForFinished(30000) && probe.exitCode() == 0,
             "python3-can and python3-serial are needed (scripts/deps test installs them)");
  }

  void framesBothWays_data() {
    QTest::addColumn<LawicelAdapter::AckStyle>("ack");
    QTest::addColumn<bool>("timestamps");
    QTest::newRow("z") << LawicelAdapter::AckStyle::Z << false;
    QTest::newRow("z, time stamps") << LawicelAdapter::AckStyle::Z << true;
    QTest::newRow("CR") << LawicelAdapter::AckStyle::Cr << false;
    QTest::newRow("none, time stamps") << LawicelAdapter::AckStyle::None << true;
  }
  void framesBothWays() {
    QFETCH(LawicelAdapter::AckStyle, ack);
    QFETCH(bool, timestamps);
    LawicelAdapter::Options options;
    options.ack = ack;
    options.timestamps = timestamps;
    LawicelAdapter adapter(options);
    std::string error;
    QVERIFY2(adapter.create(error), error.c_str());
    // the bus answers every frame on the next identifier
    adapter.setPeer([&adapter](const canlink::Frame &frame) {
      // Length and data are kept and only the identifier moves: 3F2 with C6 01 comes back as 3F3
      // with C6 01.
      canlink::Frame answer = frame;
      answer.id = frame.id + 1;
      adapter.deliver(answer);
    });
    // From here the adapter serves the line by itself, as nothing calls pump() while runPeer()
    // waits. The peer is set before that, so that no frame goes unanswered.
    adapter.start();

    int exitCode = 0;
    const QStringList received = runPeer(QString::fromStdString(adapter.path()), 3,
                                         {"3F2#C601", "010#", "12345678#AABBCCDDEEFF0011"}, exitCode);
    // S marks a standard and E an extended identifier. The frame without data leaves a space at
    // the end of its line.
    QCOMPARE(received, QStringList({"RX 011 S ", "RX 12345679 E AABBCCDDEEFF0011", "RX 3F3 S C601"}));
    QCOMPARE(exitCode, 0);

    QCOMPARE(QString::fromStdString(adapter.bitRate()), QString("S6"));
    // Unlike the received lines these are not sorted: they stand in the order in which the script
    // was given them.
    const auto sent = adapter.transmitted();
    QCOMPARE(sent.size(), std::size_t(3));
    QCOMPARE(sent[0].id, 0x3F2u);
    QCOMPARE(int(sent[0].len), 2);
    QCOMPARE(int(sent[0].data[0]), 0xC6);
    QCOMPARE(int(sent[1].len), 0);
    QCOMPARE(sent[2].id, 0x12345678u);
    QCOMPARE(int(sent[2].data[7]), 0x11);
    // The script may have exited before the adapter has handled the close command, so the state is
    // polled.
    QTRY_VERIFY(!adapter.channelOpen()); // python-can closes the channel on shutdown
    adapter.stop();
  }

  // The program around the adapter: prints its terminal, echoes, and plays a frame of its
  // own once the channel is open.
  void programEchoesAndSends() {
    QProcess program;
    program.start(SIM_LAWICEL_PROGRAM, {"--echo", "--ack", "cr", "--send", "123#0102"});
    QVERIFY(program.waitForStarted());
    QElapsedTimer waited; // a sanitizer build on a busy machine starts slowly
    waited.start();
    // Waits in steps of a second, so that a program that ends early is noticed without sitting out
    // the 30 seconds.
    while (!program.canReadLine() && program.state() == QProcess::Running && waited.elapsed() < 30000)
      program.waitForReadyRead(1000);
    QVERIFY2(program.canReadLine(), program.readAllStandardError().constData());
    const QString path = QString::fromUtf8(program.readLine()).trimmed();
    QVERIFY2(path.startsWith("/dev/pts/"), qPrintable(path));
    int exitCode = 0;
    // Two frames are expected: the program's own 123 and the echo, which unlike the peer above
    // keeps the identifier 3F2.
    const QStringList received = runPeer(path, 2, {"3F2#C6"}, exitCode);
    QCOMPARE(received, QStringList({"RX 123 S 0102", "RX 3F2 S C6"}));
    QCOMPARE(exitCode, 0);
    // Sends SIGTERM, on which the program has to end in good order, with exit code 0.
    program.terminate();
    QVERIFY(program.waitForFinished(5000));
    QCOMPARE(program.exitCode(), 0);
  }
};

QTEST_GUILESS_MAIN(TestSimLawicelPython)
#include "tst_sim_lawicel_python.moc"
