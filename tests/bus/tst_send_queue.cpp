/*
 * Checks that the send queue hands entries back in the order they went in, with their contents
 * intact, while its ring indices wrap and its storage grows. The entries are numbered, so a lost,
 * repeated or swapped one shows up as a wrong id.
 */
#include "bus/send_queue.h"

#include <QtTest>

class TestSendQueue : public QObject {
  Q_OBJECT
private:
  // The low three bytes carry n, so 10000 (0x2710) starts with 0x10, 0x27, 0x00 and differs from
  // its neighbours.
  static std::array<uint8_t, 8> bytesOf(uint32_t n) {
    return {uint8_t(n), uint8_t(n >> 8), uint8_t(n >> 16), 1, 2, 3, 4, 5};
  }

private slots:
  void indicesFollowTheRing() {
    SendQueue q;
    for (uint32_t i = 0; i < 3; ++i)
      q.push(i, 1, bytesOf(i));
    QCOMPARE(q.writeIndex(), 3);
    QCOMPARE(q.take().Id, 0u);
    QCOMPARE(q.readIndex(), 1);
    q.take();
    q.take();
    QVERIFY(q.isEmpty());
    // The queue is empty here with both indices at 3; the reset takes them back to 0.
    q.resetIndices();
    QCOMPARE(q.readIndex(), 0);
    QCOMPARE(q.writeIndex(), 0);
  }

  // Wrapping past 255 and growing while wrapped must keep first-in first-out with no entry lost,
  // overwritten or repeated.
  void wrapsAndGrowsInOrder_data() {
    QTest::addColumn<int>("consumedFirst");
    QTest::addColumn<int>("pending");
    QTest::newRow("fits after wrap") << 200 << 250;
    // In a ring of 256 slots, 256 pushes from position 100 end at position 100 again, where the
    // indices alone cannot tell full from empty.
    QTest::newRow("exactly full") << 100 << 256;
    QTest::newRow("grows while wrapped") << 200 << 300;
    QTest::newRow("grows twice") << 17 << 1100;
  }
  void wrapsAndGrowsInOrder() {
    QFETCH(int, consumedFirst);
    QFETCH(int, pending);
    SendQueue q;
    for (int i = 0; i < consumedFirst; ++i)
      q.push(uint32_t(i), 8, bytesOf(uint32_t(i)));
    for (int i = 0; i < consumedFirst; ++i)
      QCOMPARE(q.take().Id, uint32_t(i));
    for (int i = 0; i < pending; ++i)
      q.push(uint32_t(10000 + i), uint8_t(i % 9), bytesOf(uint32_t(10000 + i)));
    QCOMPARE(q.size(), pending);
    QVERIFY(q.capacity() >= pending);
    for (int i = 0; i < pending; ++i) {
      const BusMessage m = q.take();
      QCOMPARE(m.Id, uint32_t(10000 + i));
      QCOMPARE(m.Length, uint8_t(i % 9));
      QCOMPARE(m.Data, bytesOf(uint32_t(10000 + i)));
    }
    QVERIFY(q.isEmpty());
  }

  void entryKeepsTimeStampAndType() {
    SendQueue q;
    q.push(5, 2, bytesOf(5));
    const BusMessage m = q.take();
    QCOMPARE(m.TimeStamp, 0u);
    QCOMPARE(m.Type, BusMessageType);
  }
};

QTEST_GUILESS_MAIN(TestSendQueue)
#include "tst_send_queue.moc"
