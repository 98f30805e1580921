/*
 * Tests the CAN device behind "slcan:" targets against a simulated LAWICEL adapter on a
 * pseudo-terminal. Most tests start an adapter, open a device on its path, and then compare what
 * went in at one end with what came out at the other: sent frames turn up in transmitted(),
 * delivered frames or raw text come back through receive(). The adapter has to be served before
 * the device is opened, because opening waits for its replies. Sending does not wait for the
 * adapter's answer, so results on the adapter's side are polled for, and an error reply shows up
 * only with a later receive().
 */
#include "lawicel_adapter.h"
#include "slcan_device.h"

#include <QtTest>

#include <memory>

using canlink::Frame;
using canlink::SendResult;
using canlink::SlcanDevice;
using sim::LawicelAdapter;

// Lets the enum travel through a QTest data column and QFETCH. The macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(LawicelAdapter::AckStyle)

namespace {

// Callers pass at most eight bytes, the longest payload of a classic CAN frame. An empty list
// gives a frame of length 0.
Frame frame(uint32_t id, std::initializer_list<uint8_t> bytes) {
  Frame f;
  f.id = id;
  f.len = static_cast<uint8_t>(bytes.size());
  std::copy(bytes.begin(), bytes.end(), f.data);
  return f;
}

// Polls like the receive timer does, for up to five seconds (QTRY_VERIFY would take a
// frame twice).
bool receiveWithin(canlink::Device &device, Frame &frame) {
  QElapsedTimer timer;
  timer.start();
  while (!device.receive(frame)) {
    // The deadline is looked at only after a failed receive(), so there is at least one attempt,
    // and a frame that is already there comes back without waiting.
    if (timer.elapsed() > 5000)
      return false;
    QThread::usleep(500);
  }
  return true;
}

// Takes the length from the frame, so zero bytes are kept and a comparison also covers the number
// of bytes.
QByteArray bytesOf(const Frame &f) { return QByteArray(reinterpret_cast<const char *>(f.data), f.len); }

// Ends the whole run if there is no pseudo-terminal, so callers get a running adapter and need not
// check for null.
std::unique_ptr<LawicelAdapter> startAdapter(LawicelAdapter::Options options = {}) {
  auto adapter = std::make_unique<LawicelAdapter>(options);
  std::string error;
  if (!adapter->create(error))
    qFatal("pseudo-terminal: %s", error.c_str());
  adapter->start();
  return adapter;
}

// The default register pair is the one that the first test expects to see as S6. On failure the
// result is null and error holds the message.
std::unique_ptr<canlink::Device> openOn(const LawicelAdapter &adapter, std::string &error,
                                        uint8_t btr0 = 0x00, uint8_t btr1 = 0x2B) {
  return canlink::open("slcan:" + adapter.path(), btr0, btr1, error);
}

} // namespace

class TestSlcanDevice : public QObject {
  Q_OBJECT
private slots:
  void opensClosesAndTalksBothWays() {
    auto adapter = startAdapter();
    std::string error;
    auto device = openOn(*adapter, error);
    QVERIFY2(device, error.c_str());
    // The empty strings are bare line ends, which finish any half-typed command left in the
    // adapter. The order counts: the channel is closed with C before the bit rate is set, and
    // opened with O last. The replies to V and N supply the V1013 and A123 of the device name.
    const QStringList expected{"", "", "", "V", "C", "S6", "N", "O"};
    QStringList commands;
    for (const auto &c : adapter->commands())
      commands << QString::fromStdString(c);
    QCOMPARE(commands, expected);
    QVERIFY(adapter->channelOpen());
    QCOMPARE(QString::fromStdString(device->name()),
             QString("LAWICEL A123 V1013 %1").arg(QString::fromStdString(adapter->path())));
    QVERIFY(device->status().empty());

    QCOMPARE(device->send(frame(0x3F2, {0xC6, 0x01})), SendResult::Ok);
    QCOMPARE(device->send(frame(0x3F2, {})), SendResult::Ok);
    // Both sends may return before the adapter has read the line, so the count is polled. The
    // second frame checks that an empty payload arrives as one.
    QTRY_COMPARE(adapter->transmitted().size(), std::size_t(2));
    QCOMPARE(adapter->transmitted()[0].id, 0x3F2u);
    QCOMPARE(bytesOf(adapter->transmitted()[0]), QByteArray("\xC6\x01"));
    QCOMPARE(int(adapter->transmitted()[1].len), 0);

    adapter->deliver(frame(0x012, {0xC9, 26}));
    Frame in;
    QVERIFY(receiveWithin(*device, in));
    QCOMPARE(in.id, 0x012u);
    QCOMPARE(bytesOf(in), QByteArray("\xC9\x1A"));

    // Destroying the device closes the channel, which makes C the last command the adapter sees.
    device.reset();
    QTRY_VERIFY(!adapter->channelOpen());
    QCOMPARE(adapter->commands().back(), std::string("C"));
  }

  void bitRateCommand_data() {
    QTest::addColumn<int>("btr0");
    QTest::addColumn<int>("btr1");
    QTest::addColumn<bool>("acceptsBtr");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("error");
    QTest::newRow("100 kBaud of our list") << 0x03 << 0x2F << true << "S3"
                                           << "";
    // A pair without an S number is sent as s and both registers in two hex digits each: 0x0A and
    // 0x1C become s0A1C.
    QTest::newRow("own pair") << 0x0A << 0x1C << true << "s0A1C"
                              << "";
    QTest::newRow("own pair on a clone without s") << 0x0A << 0x1C << false << ""
                                                   << "LAWICEL-Adapter an %1 lehnt die Bitrate ab (s0A1C)";
  }
  void bitRateCommand() {
    QFETCH(int, btr0);
    QFETCH(int, btr1);
    QFETCH(bool, acceptsBtr);
    QFETCH(QString, command);
    QFETCH(QString, error);
    LawicelAdapter::Options options;
    options.acceptsBtr = acceptsBtr;
    auto adapter = startAdapter(options);
    std::string reason;
    auto device = openOn(*adapter, reason, uint8_t(btr0), uint8_t(btr1));
    // An empty error column means that opening has to succeed. Otherwise there must be no device,
    // a message naming the refused command, and a channel that was never left open.
    if (error.isEmpty()) {
      QVERIFY2(device, reason.c_str());
      QCOMPARE(QString::fromStdString(adapter->bitRate()), command);
    } else {
      QVERIFY(!device);
      QCOMPARE(QString::fromStdString(reason), error.arg(QString::fromStdString(adapter->path())));
      QVERIFY(!adapter->channelOpen());
    }
  }

  // Whatever the adapter acknowledges with, and with or without its time stamps, frames go
  // out at once and come in complete and in order.
  void everyAckStyle_data() {
    QTest::addColumn<LawicelAdapter::AckStyle>("ack");
    QTest::addColumn<bool>("timestamps");
    QTest::newRow("z") << LawicelAdapter::AckStyle::Z << false;
    QTest::newRow("z, time stamps") << LawicelAdapter::AckStyle::Z << true;
    QTest::newRow("CR") << LawicelAdapter::AckStyle::Cr << false;
    QTest::newRow("CR, time stamps") << LawicelAdapter::AckStyle::Cr << true;
    QTest::newRow("none") << LawicelAdapter::AckStyle::None << false;
    QTest::newRow("none, time stamps") << LawicelAdapter::AckStyle::None << true;
  }
  void everyAckStyle() {
    QFETCH(LawicelAdapter::AckStyle, ack);
    QFETCH(bool, timestamps);
    LawicelAdapter::Options options;
    options.ack = ack;
    options.timestamps = timestamps;
    auto adapter = startAdapter(options);
    // Echoes each frame with the id raised by one, so 0x100 to 0x113 come back as 0x101 to 0x114.
    // The lambda holds a plain pointer because the adapter itself keeps the callback.
    adapter->setPeer([a = adapter.get()](const Frame &f) {
      Frame answer = f;
      answer.id = f.id + 1;
      a->deliver(answer);
    });
    std::string error;
    auto device = openOn(*adapter, error);
    QVERIFY2(device, error.c_str());
    // All twenty go out before the first receive(), so acknowledgements and answers pile up mixed
    // on the line. The counter also passes through 13, the code of the carriage return that ends a
    // line.
    for (uint8_t i = 0; i < 20; ++i)
      QCOMPARE(device->send(frame(0x100 + i, {i, 0xA5, 0x5A, i, i, i, i, 0xFF})), SendResult::Ok);
    Frame in;
    for (uint8_t i = 0; i < 20; ++i) {
      QVERIFY(receiveWithin(*device, in));
      QCOMPARE(in.id, 0x101u + i);
      // The explicit size keeps the zero bytes of the round with i = 0. The temporary array lives
      // until the end of the statement, long enough for QByteArray to copy it.
      QCOMPARE(bytesOf(in), QByteArray(reinterpret_cast<const char *>(
                                           std::array<uint8_t, 8>{i, 0xA5, 0x5A, i, i, i, i, 0xFF}.data()),
                                       8));
    }
    // An acknowledgement misread as a frame would turn up here, and one taken for garbage or an
    // error would show in the two counters below.
    QVERIFY(!device->receive(in));
    auto *slcan = static_cast<SlcanDevice *>(device.get());
    QCOMPARE(slcan->skippedLines(), std::size_t(0));
    QCOMPARE(slcan->adapterErrors(), std::size_t(0));
    QVERIFY(device->status().empty());
  }

  void errorReplyIsShownUntilTheAdapterWorksAgain() {
    auto adapter = startAdapter();
    std::string error;
    auto device = openOn(*adapter, error);
    QVERIFY2(device, error.c_str());
    // Makes the adapter answer the next transmit command with an error instead of sending the
    // frame.
    adapter->refuseTransmits(1);
    QCOMPARE(device->send(frame(0x10, {1})), SendResult::Ok); // the BEL comes later
    Frame in;
    // the report is read with the next receive, as the receive timer would
    QTRY_COMPARE((device->receive(in), QString::fromStdString(device->status())),
                 QString("LAWICEL-Adapter meldet einen Fehler"));
    QCOMPARE(static_cast<SlcanDevice *>(device.get())->adapterErrors(), std::size_t(1));
    QCOMPARE(device->send(frame(0x10, {2})), SendResult::Ok);
    QTRY_VERIFY((device->receive(in), device->status().empty())); // the z of the next frame
    // The refused frame never went out, so the only transmitted one is the second, with data byte
    // 2.
    QCOMPARE(adapter->transmitted().size(), std::size_t(1));
    QCOMPARE(int(adapter->transmitted()[0].data[0]), 2);
  }

  void garbageAndPartialLinesAreSkipped() {
    auto adapter = startAdapter();
    std::string error;
    auto device = openOn(*adapter, error);
    QVERIFY2(device, error.c_str());
    // Four bad lines come first: noise, a length digit of 9, an r line, and a t line that ends
    // within the id. Then t1232ABCD reads as id 0x123, length 2, data AB CD. The final t45 has no
    // line end and stays pending.
    adapter->sendRaw(std::string("\x01\x02 noise\r") + "t1239" + std::string(40, 'F') + "\r" + "r1230\r" +
                     "t12" + "\r" + "t1232ABCD\r" + "t45");
    Frame in;
    QVERIFY(receiveWithin(*device, in));
    QCOMPARE(in.id, 0x123u);
    QCOMPARE(bytesOf(in), QByteArray("\xAB\xCD"));
    QVERIFY(!device->receive(in));
    // the cut-off "t45" runs into the adapter's next line: that one is lost, not misread
    adapter->sendRaw("t4561EE\rt4571DD\r");
    QVERIFY(receiveWithin(*device, in));
    QCOMPARE(in.id, 0x457u);
    QCOMPARE(int(in.data[0]), 0xDD);
    QVERIFY(!device->receive(in));
    // The four bad lines of the first write and the joined t45t4561EE make five. Skipped lines are
    // only counted and leave the status empty.
    QCOMPARE(static_cast<SlcanDevice *>(device.get())->skippedLines(), std::size_t(5));
    QVERIFY(device->status().empty());
  }

  void unpluggedAdapterIsDownAndANewOpenWorks() {
    // The loss has to be noticed whichever call meets it first: receive() in the first round,
    // send() in the second.
    for (bool receiveFirst : {true, false}) {
      auto adapter = startAdapter();
      std::string error;
      auto device = openOn(*adapter, error);
      QVERIFY2(device, error.c_str());
      const QString path = QString::fromStdString(adapter->path());
      Frame in;
      if (receiveFirst) {
        // Both lines in one write, so the device has read the second one too (two writes
        // could leave it in the line when the adapter goes, and the test would race).
        adapter->sendRaw("t020101\rt021102\r");
        // The line t020101 reads as id 0x020, length 1, data 01. The frame with id 0x021 is
        // deliberately left unread until the adapter is gone.
        QVERIFY(receiveWithin(*device, in));
        QCOMPARE(in.id, 0x20u);
      }
      adapter->unplug();
      if (receiveFirst) {
        QVERIFY(device->receive(in)); // what was read before is still handed over
        QCOMPARE(in.id, 0x21u);
        QVERIFY(!device->receive(in));
      }
      QCOMPARE(device->send(frame(0x10, {1})), SendResult::Down);
      QCOMPARE(QString::fromStdString(device->status()), QString("LAWICEL-Adapter an %1 getrennt").arg(path));
      // A device that has gone down stays down; a second send() gives the same result.
      QCOMPARE(device->send(frame(0x10, {1})), SendResult::Down);
      device.reset();

      // The new adapter brings a pseudo-terminal of its own, and a fresh device is opened on it
      // instead of reviving the old one.
      auto replugged = startAdapter();
      auto again = openOn(*replugged, error);
      QVERIFY2(again, error.c_str());
      QCOMPARE(again->send(frame(0x11, {2})), SendResult::Ok);
      QTRY_COMPARE(replugged->transmitted().size(), std::size_t(1));
    }
  }

  void silentLineIsNoAdapter() {
    LawicelAdapter mute; // created, never served
    std::string error;
    QVERIFY(mute.create(error));
    // The terminal exists and can be opened, but nobody answers on it. Opening has to give up by
    // itself and report the missing reply.
    QVERIFY(!openOn(mute, error));
    QCOMPARE(QString::fromStdString(error),
             QString("Keine Antwort vom LAWICEL-Adapter an %1").arg(QString::fromStdString(mute.path())));
  }

  void secondUserOfTheLineIsRefused() {
    auto adapter = startAdapter();
    std::string error;
    auto first = openOn(*adapter, error);
    QVERIFY2(first, error.c_str());
    // The first device must still be alive here, since it is what keeps the line occupied.
    QVERIFY(!openOn(*adapter, error));
    QCOMPARE(QString::fromStdString(error),
             QString("Serielle Schnittstelle %1 wird bereits von einem anderen Programm benutzt")
                 .arg(QString::fromStdString(adapter->path())));
  }

  void badTargets_data() {
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("error");
    QTest::newRow("no line") << "slcan:"
                             << "Keine serielle Schnittstelle für den LAWICEL-Adapter angegeben";
    QTest::newRow("missing tty") << "slcan:/dev/ttyNOPE7"
                                 << "Serielle Schnittstelle /dev/ttyNOPE7 nicht gefunden";
    // A name without a directory is looked up under /dev, so this row expects the same message as
    // the full path.
    QTest::newRow("short name") << "slcan:ttyNOPE7"
                                << "Serielle Schnittstelle /dev/ttyNOPE7 nicht gefunden";
    QTest::newRow("not a terminal") << "slcan:/dev/null"
                                    << "/dev/null ist keine serielle Schnittstelle";
    // The text after @ is the baud rate of the serial line. These rows expect the baud message
    // even on a machine without ttyUSB0, so the suffix has to be checked before the line is looked
    // up.
    QTest::newRow("odd baud") << "slcan:/dev/ttyUSB0@12345"
                              << "Ungültige Baudrate \"12345\" für /dev/ttyUSB0";
    QTest::newRow("baud not a number") << "slcan:/dev/ttyUSB0@fast"
                                       << "Ungültige Baudrate \"fast\" für /dev/ttyUSB0";
  }
  void badTargets() {
    QFETCH(QString, device);
    QFETCH(QString, error);
    std::string reason;
    // The register pair is a valid one, so the target alone decides the failure.
    QVERIFY(!canlink::open(device.toStdString(), 0, 0x2B, reason));
    QCOMPARE(QString::fromStdString(reason), error);
  }

  void baudSuffixIsAccepted() {
    auto adapter = startAdapter();
    std::string error;
    // The suffix must be split off before the path is opened. It sets the speed of the serial
    // line, while the pair 0x00, 0x14 separately selects the CAN bit rate S8.
    auto device = canlink::open("slcan:" + adapter->path() + "@921600", 0x00, 0x14, error);
    QVERIFY2(device, error.c_str());
    QCOMPARE(QString::fromStdString(adapter->bitRate()), QString("S8"));
  }
};

// No widgets are used, so a QCoreApplication is enough and the tests run without a display.
QTEST_GUILESS_MAIN(TestSlcanDevice)
#include "tst_slcan_device.moc"
