/*
 * Exercises the in-process CAN bus and the "sim" device that canlink::open puts on it. Frames
 * given to transmit wait in the one shared VirtualBus until a step hands them to the attached
 * nodes other than the sender; Responder records them and can answer. The device tests don't call
 * step, because receive on a device moves the bus on. As the tests share the bus, each has to
 * leave it without nodes or pending frames of its own.
 */
#include "canlink.h"

#include <QtTest>

#include <vector>

using canlink::Frame;
using canlink::VirtualBus;

namespace {

// The bytes must fit into f.data, as the copy does not check; an empty list gives a frame of
// length 0.
Frame frame(uint32_t id, std::initializer_list<uint8_t> bytes) {
  Frame f;
  f.id = id;
  f.len = static_cast<uint8_t>(bytes.size());
  std::copy(bytes.begin(), bytes.end(), f.data);
  return f;
}

// A controller stand-in: records what it hears and answers a request on id+1.
class Responder : public canlink::Node {
public:
  // Attached for exactly its own lifetime, so that leaving a test's scope also takes the node off
  // the shared bus.
  Responder() { VirtualBus::instance().attach(this); }
  ~Responder() override { VirtualBus::instance().detach(this); }
  void deliver(const Frame &f) override {
    heard.push_back(f);
    // Transmits from inside a delivery, so the bus must accept new frames while it steps. A
    // request 0x100 with first byte 5 is answered by 0x101 with 6; length and other bytes are
    // copied.
    if (answer) {
      Frame reply = f;
      reply.id = f.id + 1;
      reply.data[0] = static_cast<uint8_t>(f.data[0] + 1);
      VirtualBus::instance().transmit(this, reply);
    }
  }
  std::vector<Frame> heard;
  bool answer = false;
};

} // namespace

class TestVirtualBus : public QObject {
  Q_OBJECT
private slots:
  void initTestCase() {
    // Keep whatever simulated installation the build holds off this bus.
    qputenv("TAVRIN_SIM_INSTALLATION", "none");
  }

  void stepDeliversToOthersInOrderNotToSender() {
    Responder a, b, c;
    auto &bus = VirtualBus::instance();
    bus.transmit(&a, frame(0x10, {1}));
    bus.transmit(&b, frame(0x20, {2}));
    QCOMPARE(bus.pending(), std::size_t(2));
    QVERIFY(b.heard.empty());
    bus.step();
    QCOMPARE(bus.pending(), std::size_t(0));
    QCOMPARE(a.heard.size(), std::size_t(1));
    QCOMPARE(a.heard[0].id, 0x20u);
    QCOMPARE(b.heard.size(), std::size_t(1));
    QCOMPARE(b.heard[0].id, 0x10u);
    // c sent nothing, so it hears both frames, in the order of transmission.
    QCOMPARE(c.heard.size(), std::size_t(2));
    QCOMPARE(c.heard[0].id, 0x10u);
    QCOMPARE(c.heard[1].id, 0x20u);
  }

  void answersGivenDuringAStepWaitForTheNext() {
    Responder asker, responder;
    responder.answer = true;
    auto &bus = VirtualBus::instance();
    bus.transmit(&asker, frame(0x100, {5}));
    bus.step();
    QVERIFY(asker.heard.empty());
    // The one pending frame is the answer, queued while the request was being delivered.
    QCOMPARE(bus.pending(), std::size_t(1));
    bus.step();
    QCOMPARE(asker.heard.size(), std::size_t(1));
    QCOMPARE(asker.heard[0].id, 0x101u);
    QCOMPARE(asker.heard[0].data[0], uint8_t(6));
  }

  void detachedNodeIsSkippedAndItsFramesStillTravel() {
    auto &bus = VirtualBus::instance();
    Responder listener;
    {
      Responder gone;
      // The sender is destroyed before the step, so delivery must not depend on it still existing.
      bus.transmit(&gone, frame(0x7, {7}));
    }
    bus.step();
    QCOMPARE(listener.heard.size(), std::size_t(1));
  }

  void simDeviceGetsAnswerAtNextReceiveAndNoEcho() {
    Responder controller;
    controller.answer = true;
    std::string error;
    auto device = canlink::open("sim", 0x00, 0x2B, error);
    QVERIFY2(device, error.c_str());
    QVERIFY(error.empty());
    QVERIFY(device->status().empty());
    // Opening the device counts as joining even though the environment variable set in
    // initTestCase keeps the installation itself away.
    QVERIFY(VirtualBus::instance().installationJoined());
    QVERIFY(!VirtualBus::instance().installationPresent());
    QCOMPARE(QString::fromStdString(device->name()), QString("Simulierter CAN-Bus ohne Anlage (sim)"));

    Frame out = frame(0x3F2, {0xC6, 1, 2});
    out.len = 12; // a length beyond 8 is capped, never read past the data
    QCOMPARE(device->send(out), canlink::SendResult::Ok);
    Frame in;
    QVERIFY(device->receive(in));
    QCOMPARE(in.id, 0x3F3u);
    // The responder copies the length it heard, so the 12 set above has become 8 on the way.
    QCOMPARE(in.len, uint8_t(8));
    QCOMPARE(in.data[0], uint8_t(0xC7));
    QCOMPARE(in.data[2], uint8_t(2));
    QVERIFY(!device->receive(in)); // the program's own frame never comes back
    QCOMPARE(controller.heard.size(), std::size_t(1));
    QCOMPARE(controller.heard[0].data[0], uint8_t(0xC6));
  }

  void twoSimDevicesHearEachOtherWithTimeStamps() {
    std::string error;
    auto a = canlink::open("sim", 0, 0, error);
    auto b = canlink::open(" sim ", 0, 0, error);
    QVERIFY(a && b);
    Frame in;
    QVERIFY(!b->receive(in));
    // Guarantees the lower bound of 2000 checked below.
    QThread::msleep(2);
    for (uint8_t i = 0; i < 3; ++i)
      QCOMPARE(a->send(frame(0x200 + i, {i})), canlink::SendResult::Ok);
    uint32_t last = 0;
    for (uint8_t i = 0; i < 3; ++i) {
      QVERIFY(b->receive(in));
      QCOMPARE(in.id, 0x200u + i);
      QVERIFY(in.timestampUs >= 2000); // microseconds since b was opened
      QVERIFY(in.timestampUs >= last);
      last = in.timestampUs;
    }
    QVERIFY(!b->receive(in));
    QVERIFY(!a->receive(in));
  }

  void fullReceiveQueueLosesNewestAndSaysSo() {
    std::string error;
    auto reader = canlink::open("sim", 0, 0, error);
    Responder talker;
    auto &bus = VirtualBus::instance();
    const std::size_t total = 4096 + 5;
    // The mask keeps identifiers within 11 bits: 2047 is followed by 0 again.
    for (std::size_t i = 0; i < total; ++i)
      bus.transmit(&talker, frame(static_cast<uint32_t>(i & 0x7FF), {}));
    Frame in;
    QVERIFY(reader->receive(in));
    // Had the five oldest frames been dropped instead, the first identifier would be 5.
    QCOMPARE(in.id, 0u);
    QCOMPARE(QString::fromStdString(reader->status()),
             QString("Empfangspuffer übergelaufen: 5 Nachrichten verloren"));
    // Counts the frame already read above.
    std::size_t got = 1;
    while (reader->receive(in))
      ++got;
    QCOMPARE(got, std::size_t(4096));
  }

  void unknownDeviceIsRefusedWithReason_data() {
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("reason");
    QTest::newRow("empty") << ""
                           << "Kein CAN-Gerät eingestellt";
    QTest::newRow("unknown") << "pcan:usb1"
                             << "Unbekanntes CAN-Gerät \"pcan:usb1\" (sim, socketcan:<Schnittstelle>, "
                                "slcan:<Gerät> oder socketcand:<Rechner>/<Kanal>)";
  }
  void unknownDeviceIsRefusedWithReason() {
    QFETCH(QString, device);
    QFETCH(QString, reason);
    std::string error;
    QVERIFY(!canlink::open(device.toStdString(), 0, 0x2B, error));
    QCOMPARE(QString::fromStdString(error), reason);
  }
};

QTEST_GUILESS_MAIN(TestVirtualBus)
#include "tst_virtual_bus.moc"
