/*
 * Checks the receive log from a single frame to the whole table: the time stamp text, the cells of
 * a row, the column captions, the line written for saving, and the signals sent to views. Frames
 * enter through append, either directly or between beginBatch and endBatch, and are read back
 * through cellText, cell and saveLine. Two tests attach a model tester, because batches and
 * scattered deletions are where row signals and row contents could drift apart.
 */
#include "monitor/log_texts.h"
#include "monitor/receive_log.h"
#include "test_adapter.h"

#include <QAbstractItemModelTester>
#include <QtTest>

namespace {
const std::array<uint8_t, 8> Bytes = {0xA4, 0x05, 0x00, 0x1F, 0x20, 0x30, 0x40, 0x50};
} // namespace

class TestReceiveLog : public QObject {
  Q_OBJECT
private slots:
  // Qt Test runs this before the other tests. A fixed default locale keeps texts that depend on it
  // from following the machine's settings.
  void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }

  void timeStampText_data() {
    QTest::addColumn<uint>("microseconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0u << "00:00:00:000:000";
    // 3723004005 microseconds are 3723 seconds, or 1 h 2 min 3 s, with 4 milliseconds and 5
    // microseconds left over.
    QTest::newRow("every field") << 3723004005u << "01:02:03:004:005";
    // The highest 32-bit value, so a stamp text does not get beyond 1 h 11 min.
    QTest::newRow("largest stamp") << 4294967295u << "01:11:34:967:295";
    QTest::newRow("just below a second") << 999999u << "00:00:00:999:999";
    QTest::newRow("single digits padded") << 7007u << "00:00:00:007:007";
  }
  void timeStampText() {
    QFETCH(uint, microseconds);
    QFETCH(QString, text);
    QCOMPARE(TimeStampText(microseconds), text);
  }

  // The cells of one row; the code text keeps one space per emptied data label.
  void cells_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("data");
    // A frame of length 0 still shows its first byte, so its texts equal those of length 1 and
    // just the Byte cell tells them apart. Seven emptied bytes leave seven spaces at the end.
    QTest::newRow("length 0") << 0 << "$0012  $A4       " << QStringList({"$A4", "", "", "", "", "", "", ""});
    QTest::newRow("length 1") << 1 << "$0012  $A4       " << QStringList({"$A4", "", "", "", "", "", "", ""});
    QTest::newRow("length 3") << 3 << "$0012  $A4 05 00     "
                              << QStringList({"$A4", "05", "00", "", "", "", "", ""});
    QTest::newRow("length 8") << 8 << "$0012  $A4 05 00 1F 20 30 40 50"
                              << QStringList({"$A4", "05", "00", "1F", "20", "30", "40", "50"});
  }
  void cells() {
    QFETCH(int, length);
    QFETCH(QString, code);
    QFETCH(QStringList, data);
    ReceiveLog log;
    // With the flag false the time cell comes from the QTime, cut to whole seconds: the 450
    // milliseconds vanish. With true, as in saveLine, it comes from the frame's own stamp.
    log.append(makeFrame(0x012, uint8_t(length), Bytes), 3, "Antwort", false, QTime(9, 5, 7, 450));
    QCOMPARE(log.cellText(0, ReceiveLog::ColZeit), QString("09:05:07"));
    // Length and lane are kept as numbers, so they are compared as variants and not as text.
    QCOMPARE(log.cell(0, ReceiveLog::ColByte), QVariant(length));
    QCOMPARE(log.cellText(0, ReceiveLog::ColCode), code);
    QCOMPARE(log.cellText(0, ReceiveLog::ColAdresse), QString("$0012"));
    for (int k = 0; k < 8; ++k)
      QCOMPARE(log.cellText(0, ReceiveLog::ColCode1 + k), data[k]);
    QCOMPARE(log.cell(0, ReceiveLog::ColBahn), QVariant(3));
    QCOMPARE(log.cellText(0, ReceiveLog::ColBez), QString("Antwort"));
  }

  void headersAndShownColumns() {
    ReceiveLog log;
    QStringList captions;
    QStringList shown;
    for (int c = 0; c < log.columnCount(); ++c) {
      captions << log.headerData(c, Qt::Horizontal).toString();
      if (ReceiveLog::column(c).shown)
        shown << captions.last();
    }
    // Fourteen columns: the nine empty captions belong to the address and the eight data bytes.
    QCOMPARE(captions, QStringList({"Zeit", "Byte", "Code", "", "", "", "", "", "", "", "", "", "Bahn",
                                    "Bezeichnung"}));
    QCOMPARE(shown, QStringList({"Zeit", "Code", "Bezeichnung"}));
  }

  // The ".dat" line: thirteen fields when no lane matched, fourteen when one did.
  void saveLine() {
    ReceiveLog log;
    log.append(makeFrame(0x300, 2, Bytes, 3723004005u), 0, "Start", true, QTime());
    log.append(makeFrame(0x012, 1, Bytes), 3, "", false, QTime(10, 0, 0));
    QCOMPARE(log.saveLine(0), QString("01:02:03:004:005;2;$0300  $A4 05      ;$0300;$A4;05;;;;;;;Start"));
    QCOMPARE(log.saveLine(0).split(';').size(), 13);
    // Lane 0 means no match, and its field is then left out, not written empty. The description
    // therefore moves from 14th to 13th place, and a reader has to count the fields to know which
    // it has.
    QCOMPARE(log.saveLine(1), QString("10:00:00;1;$0012  $A4       ;$0012;$A4;;;;;;;;3;"));
    QCOMPARE(log.saveLine(1).split(';').size(), 14);
  }

  void batchReachesViewsAsOneInsertion() {
    ReceiveLog log;
    QAbstractItemModelTester tester(&log, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy inserted(&log, &QAbstractItemModel::rowsInserted);
    log.beginBatch();
    for (int i = 0; i < 5; ++i)
      log.append(makeFrame(uint32_t(i), 1, Bytes), 0, "", false, QTime(1, 0));
    // Rows of an open batch are not yet part of the model; they appear together at endBatch.
    QCOMPARE(log.rowCount(), 0);
    log.endBatch();
    QCOMPARE(log.rowCount(), 5);
    QCOMPARE(inserted.count(), 1);
    // The arguments of rowsInserted are parent, first and last row, so five rows give 0 and 4.
    QCOMPARE(inserted.at(0).at(1).toInt(), 0);
    QCOMPARE(inserted.at(0).at(2).toInt(), 4);
    // An empty batch must stay silent, since there is no valid first and last row to announce.
    log.beginBatch();
    log.endBatch();
    QCOMPARE(inserted.count(), 1);
  }

  // Deleting selected rows keeps the others in order, whether few ranges or many scattered ones.
  void removeSelectedRows_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<QList<int>>("selected");
    // The selection arrives unsorted; it amounts to the ranges 2 to 3 and 7.
    QTest::newRow("three of ten") << 10 << QList<int>({7, 2, 3});
    QTest::newRow("all of them") << 10 << QList<int>({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    QList<int> everyThird;
    for (int i = 0; i < 300; i += 3)
      everyThird << i;
    QTest::newRow("scattered") << 300 << everyThird;
    QList<int> runsAndEnds = {299, 298, 1};
    // Gives 41 runs of three rows, from 5 to 7 up to 285 to 287. With row 1 and the pair 298 and
    // 299 that makes 43 separate ranges.
    for (int i = 5; i < 290; i += 7)
      runsAndEnds << i << i + 1 << i + 2;
    QTest::newRow("scattered runs, first kept, last deleted") << 300 << runsAndEnds;
    // Just row 4 is removed, and once, so nine rows remain.
    QTest::newRow("outside and duplicates ignored") << 10 << QList<int>({-1, 4, 4, 10, 99});
  }
  void removeSelectedRows() {
    QFETCH(int, rows);
    QFETCH(QList<int>, selected);
    ReceiveLog log;
    QAbstractItemModelTester tester(&log, QAbstractItemModelTester::FailureReportingMode::QtTest);
    for (int i = 0; i < rows; ++i)
      log.append(makeFrame(uint32_t(i), 1, Bytes), 0, QString("Text %1").arg(i % 4), false, QTime(1, 0));
    log.removeRowList(selected);
    QStringList expected;
    // The expected rows are worked out from the selection alone. Address and description are
    // compared together, so a text that slipped to a neighbouring row is noticed.
    for (int i = 0; i < rows; ++i)
      if (!selected.contains(i))
        expected << IdentifierText(uint32_t(i)) + QString("|Text %1").arg(i % 4);
    QStringList left;
    for (int r = 0; r < log.rowCount(); ++r)
      left << log.cellText(r, ReceiveLog::ColAdresse) + "|" + log.cellText(r, ReceiveLog::ColBez);
    QCOMPARE(left, expected);
  }

  void clearEmptiesTheLog() {
    ReceiveLog log;
    log.append(makeFrame(1, 1, Bytes), 0, "x", false, QTime(1, 0));
    log.clear();
    QCOMPARE(log.rowCount(), 0);
    // The first row after clearing must carry its own text, not one left from before.
    log.append(makeFrame(2, 1, Bytes), 0, "y", false, QTime(1, 0));
    QCOMPARE(log.cellText(0, ReceiveLog::ColBez), QString("y"));
  }
};

QTEST_GUILESS_MAIN(TestReceiveLog)
#include "tst_receive_log.moc"
