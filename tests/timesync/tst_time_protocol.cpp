/*
 * Checks how the four bytes of a time answer become a number, a UTC moment and a verdict on
 * whether a real clock sent it. The number counts seconds from 1900 in 32 bits and wraps in
 * February 2036, so the rows sit on both sides of that wrap.
 */
#include "timesync/time_protocol.h"

#include <QtTest>

class TestTimeProtocol : public QObject {
  Q_OBJECT
private slots:
  void moment_data() {
    QTest::addColumn<quint32>("seconds");
    QTest::addColumn<QDateTime>("utc");
    QTest::addColumn<bool>("plausible");
    auto utc = [](int y, int mo, int d, int h, int mi, int s) {
      return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
    };
    // 2208988800 is the number of seconds from 1900 to 1970. The moment is converted correctly and
    // still judged implausible: the two results are independent.
    QTest::newRow("unix epoch") << quint32(2208988800u) << utc(1970, 1, 1, 0, 0, 0) << false;
    QTest::newRow("today") << quint32(0xEECB9528u) << utc(2026, 12, 15, 10, 30, 0) << true;
    QTest::newRow("last second of era 0") << quint32(0xFFFFFFFFu) << utc(2036, 2, 7, 6, 28, 15) << true;
    // A server answering 0 has no clock at all.
    QTest::newRow("zero, era 1") << quint32(0) << utc(2036, 2, 7, 6, 28, 16) << false;
    // One second after the wrap: 1 stands for 4294967296 + 1 seconds since 1900.
    QTest::newRow("second 1 of era 1") << quint32(1) << utc(2036, 2, 7, 6, 28, 17) << true;
    QTest::newRow("2050") << quint32(0x1A24F480u) << utc(2050, 1, 1, 0, 0, 0) << true;
    // More than a few decades past this build: no real clock.
    QTest::newRow("2104") << quint32(0x7FB5A380u) << utc(2104, 1, 1, 0, 0, 0) << false;
    QTest::newRow("dead clock battery, 1980") << quint32(2524521600u) << utc(1980, 1, 1, 0, 0, 0) << false;
  }
  void moment() {
    QFETCH(quint32, seconds);
    QFETCH(QDateTime, utc);
    QFETCH(bool, plausible);
    QCOMPARE(TimeProtocolMoment(seconds), utc);
    QCOMPARE(IsPlausibleTimeAnswer(seconds), plausible);
  }

  void wireBytesAreBigEndian() {
    QCOMPARE(TimeProtocolSeconds(QByteArray::fromHex("eecb9528")), 0xEECB9528u);
    // A short answer yields 0, which the table above lists as implausible, so it cannot pass for a
    // time.
    QCOMPARE(TimeProtocolSeconds(QByteArray::fromHex("eecb95")), 0u); // cut short
  }
};

QTEST_GUILESS_MAIN(TestTimeProtocol)
#include "tst_time_protocol.moc"
