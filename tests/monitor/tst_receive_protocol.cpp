/*
 * Checks the three ways received frames are kept: saved from the log to a file in one go, held in
 * the log under a row limit, and recorded to a file as they arrive. Saved files are compared with
 * lines built here from saveLine, so the row text itself is taken as given and the encoding, line
 * ends and block handling are what is tested. The recorder needs start, then record calls, then
 * stop before its file is read; it can then be started again with another format.
 */
#include "app/windows_1252.h"
#include "monitor/receive_log.h"
#include "monitor/receive_protocol_file.h"
#include "monitor/receive_recorder.h"
#include "test_files.h"

#include <QAbstractItemModelTester>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Fills eight data bytes whatever the length says, so bytes beyond the length would be seen if
// they leaked into an output.
BusMessage frame(uint32_t id, uint8_t length, uint8_t first, uint32_t stamp = 0) {
  BusMessage m;
  m.Id = id;
  m.Length = length;
  m.Data = {first, 0x05, 0x00, 0x1F, 0x20, 0x30, 0x40, 0x50};
  m.TimeStamp = stamp;
  return m;
}

// The file a save of the log must give: every row's line, Windows-1252, CR LF.
QByteArray savedLines(const ReceiveLog &log) {
  QByteArray lines;
  for (int row = 0; row < log.rowCount(); ++row)
    lines += EncodeWindows1252(log.saveLine(row)) + "\r\n";
  return lines;
}

} // namespace

class TestReceiveProtocol : public QObject {
  Q_OBJECT
private slots:
  void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }

  // The file holds exactly the rows' lines as the grid shows the cells, CR LF, Windows-1252.
  void savedFileMatchesTheRows() {
    ReceiveLog log;
    // The rows mix frames with and without a lane, lengths from 0 to 8, a stamp in place of a
    // clock time, and umlauts that take one byte each in Windows-1252.
    log.append(frame(0x300, 2, 0xA4), 0, "Grüße", false, QTime(9, 5, 7));
    log.append(frame(0x012, 8, 0x01), 3, "", false, QTime(9, 5, 7));
    log.append(frame(0x012, 0, 0xFF, 3723004005u), 3, "Start", true, QTime());
    log.append(frame(0x7FF, 3, 0x00), 0, "Grüße", false, QTime(23, 59, 59));
    const QByteArray expected = savedLines(log);
    QTemporaryDir dir;
    const QString path = dir.filePath("empfang.dat");
    QString error;
    QVERIFY(SaveReceiveProtocol(path, log, &error));
    QCOMPARE(readFile(path), expected);
    // Length 2 without lane: two data texts, six empty fields, the description as the 13th field.
    QCOMPARE(readFile(path).split('\n').first(),
             QByteArray("09:05:07;2;$0300  $A4 05      ;$0300;$A4;05;;;;;;;Gr\xFC\xDF"
                        "e\r"));

    // The folder is missing: the save fails with a message, and the log keeps its four rows.
    QVERIFY(!SaveReceiveProtocol(dir.filePath("fehlt/empfang.dat"), log, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(log.rowCount(), 4);
  }

  // A big log goes out in several blocks; lines crossing a block's end, and a line longer than a
  // whole block, come out whole and in order.
  void bigLogSavedWhole() {
    ReceiveLog log;
    log.beginBatch();
    const QStringList texts = {"", "Wurf gemeldet", "Grüße", "Bahn frei"};
    for (int i = 0; i < 90000; ++i) {
      // Lengths run from 0 to 8 and lanes from 0 to 16, where 0 leaves the lane field out. The
      // clock moves on 50 ms per hundred rows, so long stretches of rows share the same second.
      log.append(frame(uint32_t(i % 3 ? 0x12 : 0x1ABCDEF), uint8_t(i % 9), uint8_t(i)), i % 17,
                 texts[i % texts.size()], i % 5 == 0, QTime::fromMSecsSinceStartOfDay(i / 100 * 50));
      // 5 << 20 is 5242880 characters, one byte each after encoding, so this single line is over 5
      // MB long.
      if (i == 45000)
        log.append(frame(0x300, 1, 1), 0, QString(5 << 20, QChar(u'ä')), false, QTime(1, 2, 3));
    }
    log.endBatch();
    // Taken after endBatch, because rowCount does not include the rows of an open batch.
    const QByteArray expected = savedLines(log);
    QTemporaryDir dir;
    const QString path = dir.filePath("empfang.dat");
    QString error;
    QVERIFY(SaveReceiveProtocol(path, log, &error));
    QVERIFY(readFile(path) == expected);
  }

  // The newest rows are kept; the dropped ones are counted until the log is emptied.
  void rowLimitDropsOldest() {
    ReceiveLog log;
    QAbstractItemModelTester tester(&log, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy dropped(&log, &ReceiveLog::droppedRowsChanged);
    // Eight rows in a batch exceed the limit by three, and the single row after it pushes out a
    // fourth. The rows numbered 4 to 8 remain.
    log.setRowLimit(5);
    log.beginBatch();
    for (int i = 0; i < 8; ++i)
      log.append(frame(0x12, 1, uint8_t(i)), 0, "", false, QTime(1, 0));
    log.endBatch();
    log.append(frame(0x12, 1, 8), 0, "", false, QTime(1, 0));
    QCOMPARE(log.rowCount(), 5);
    QCOMPARE(log.droppedRows(), 4);
    QCOMPARE(log.cellText(0, ReceiveLog::ColCode1), QString("$04"));
    QCOMPARE(log.cellText(4, ReceiveLog::ColCode1), QString("$08"));
    // The signal carries the running total, not the number dropped by the last step, which was 1.
    QCOMPARE(dropped.last().first().toLongLong(), 4);
    log.clear();
    QCOMPARE(log.droppedRows(), 0);
  }

  // The candump log as python-can reads it, and the ".dat" lines as the other choice.
  void recorderWritesCandumpAndDat() {
    QTemporaryDir dir;
    ReceiveRecorder recorder;
    const QString logPath = dir.filePath("mitschnitt.log");
    QCOMPARE(ReceiveRecorder::formatForPath(logPath), ReceiveRecorder::Format::Candump);
    // The ending is compared without regard to case.
    QCOMPARE(ReceiveRecorder::formatForPath("x.DAT"), ReceiveRecorder::Format::Dat);
    QString error;
    QVERIFY(recorder.start(logPath, ReceiveRecorder::Format::Candump, &error));
    // This moment, passed to record, supplies the time in the candump lines; the frame's own clock
    // time is not used there. Its milliseconds are filled up to six decimals, so 123 becomes
    // .123000.
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(1765791000123LL, Qt::UTC);
    recorder.record(ReceiveLog::makeFrame(frame(0x012, 3, 0xA4), 3, false, QTime()), "", at);
    // Length 0 writes nothing behind the "#", although the frame carries eight bytes.
    recorder.record(ReceiveLog::makeFrame(frame(0x7FF, 0, 0xA4), 0, false, QTime()), "", at.addMSecs(2));
    // A flush in the middle must not end the recording: the next frame follows in the same file.
    recorder.flush();
    recorder.record(ReceiveLog::makeFrame(frame(0x408, 8, 0x01), 0, false, QTime()), "", at.addSecs(1));
    recorder.stop();
    QCOMPARE(readFile(logPath), QByteArray("(1765791000.123000) can0 012#A40500\n"
                                           "(1765791000.125000) can0 7FF#\n"
                                           "(1765791001.123000) can0 408#0105001F20304050\n"));
    QProcess python;
    python.start("/usr/bin/python3",
                 {"-c",
                  "import can,sys\n"
                  "for m in can.CanutilsLogReader(sys.argv[1]):\n"
                  "  print('%.6f %X %d %s' % (m.timestamp, m.arbitration_id, m.dlc, m.data.hex()))",
                  logPath});
    // Needs python-can under /usr/bin/python3. There is no skip, so the test fails where it is not
    // installed.
    QVERIFY(python.waitForFinished(60000));
    QCOMPARE(python.exitCode(), 0);
    QCOMPARE(python.readAllStandardOutput(), QByteArray("1765791000.123000 12 3 a40500\n"
                                                        "1765791000.125000 7FF 0 \n"
                                                        "1765791001.123000 408 8 0105001f20304050\n"));

    const QString datPath = dir.filePath("mitschnitt.dat");
    QVERIFY(recorder.start(datPath, ReceiveRecorder::Format::Dat, &error));
    // In this format the time comes from the row itself, 09:05:07, and the line equals what the
    // log would save; the moment in the last argument does not show.
    recorder.record(ReceiveLog::makeFrame(frame(0x300, 2, 0xA4), 0, false, QTime(9, 5, 7)), "Start", at);
    recorder.stop();
    QCOMPARE(readFile(datPath), QByteArray("09:05:07;2;$0300  $A4 05      ;$0300;$A4;05;;;;;;;Start\r\n"));
    // A start that fails must leave the recorder idle, not half started.
    QVERIFY(!recorder.start(dir.filePath("fehlt/x.log"), ReceiveRecorder::Format::Candump, &error));
    QVERIFY(!recorder.isRecording());
  }
};

QTEST_GUILESS_MAIN(TestReceiveProtocol)
#include "tst_receive_protocol.moc"
