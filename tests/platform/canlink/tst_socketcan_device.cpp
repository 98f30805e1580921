/*
 * Runs SocketCanDevice on scripted system calls, so that failures in opening, sending and
 * receiving can be produced without a CAN interface. A test fills a FakeKernel with results,
 * openFake gives the device a FakeSystem that refers to it, and the test goes on changing results
 * and reading the recorded calls while the device lives. Failures are negative errno values
 * throughout. The FakeKernel has to outlive the device, because the FakeSystem holds only a
 * reference. The last two tests ask the real system instead, and the round trip skips itself where
 * no virtual CAN interface exists.
 */
#include "socketcan_device.h"

#include <QtTest>

#include <cerrno>
#include <cstring>
#include <deque>
#include <linux/can.h>
#include <net/if.h>
#include <sys/socket.h>
#include <unistd.h>

using canlink::Frame;
using canlink::SendResult;
using canlink::SocketCanDevice;
using canlink::SocketCanSystem;

// Lets SendResult serve as a column type in the table of send errors.
Q_DECLARE_METATYPE(SendResult)

namespace {

// Scripted system calls: what the kernel would answer, and what was asked of it.
struct FakeKernel {
  // A descriptor, or a negative errno when the socket cannot be made. The fake calls ignore the
  // number, so no real descriptor 7 is ever touched.
  int socketResult = 7;
  int indexResult = 3;
  // Up by default; a test sets 0 to have the interface present but not active.
  int flags = IFF_UP;
  int bindResult = 0;
  // In bit/s; 0 means that the interface reports no rate, as a virtual one does.
  int bitRate = 0;
  std::deque<long> writeResults; // empty: every write succeeds
  // Result of the read and the frame that goes with it. They are kept apart so that a row can pair
  // a frame with a short count or an error.
  std::deque<std::pair<long, can_frame>> reads;
  // Holds only the frames whose write gave a positive result; refused ones leave no trace here.
  std::vector<can_frame> written;
  // Compared with closed to find a socket that was opened and never released.
  int opened = 0;
  int closed = 0;
  // Index given to the latest bind, -1 as long as there was none.
  int boundIndex = -1;
};

// Answers from the FakeKernel at the moment of the call, so a result changed after opening takes
// effect with the next call. Descriptor and interface name are ignored.
class FakeSystem : public SocketCanSystem {
public:
  explicit FakeSystem(FakeKernel &k) : m_k(k) {}
  int openSocket() override {
    // A failed attempt is not counted, since it leaves nothing to close and the opened and closed
    // counts must stay comparable.
    if (m_k.socketResult >= 0)
      ++m_k.opened;
    return m_k.socketResult;
  }
  int interfaceIndex(int, const std::string &) override { return m_k.indexResult; }
  int interfaceFlags(int, const std::string &) override { return m_k.flags; }
  int interfaceBitRate(const std::string &) override { return m_k.bitRate; }
  int bindSocket(int, int index) override {
    // Recorded before the result is returned, so a refused bind shows its index too.
    m_k.boundIndex = index;
    return m_k.bindResult;
  }
  long readFrame(int, void *frame, std::size_t size) override {
    // What a non-blocking socket answers when nothing is waiting. Tests rely on it to end a series
    // of receives.
    if (m_k.reads.empty())
      return -EAGAIN;
    auto [result, f] = m_k.reads.front();
    m_k.reads.pop_front();
    // The frame is copied whatever the result says, even with an error or a short count, so the
    // device must go by the result and not by the buffer. The smaller size keeps the copy inside
    // the buffer passed in.
    std::memcpy(frame, &f, std::min(size, sizeof f));
    return result;
  }
  long writeFrame(int, const void *frame, std::size_t size) override {
    // The full size means success. A scripted result replaces it once, so a queue holding one
    // -ENODEV fails the first write and lets the second through.
    long result = static_cast<long>(size);
    if (!m_k.writeResults.empty()) {
      result = m_k.writeResults.front();
      m_k.writeResults.pop_front();
    }
    if (result > 0)
      m_k.written.push_back(*static_cast<const can_frame *>(frame));
    return result;
  }
  void closeSocket(int) override { ++m_k.closed; }

private:
  FakeKernel &m_k;
};

// The device takes ownership of the FakeSystem, but the FakeKernel stays with the test. The
// default registers 00 and 2B are the 500 kBit/s pair that the rate test names.
std::unique_ptr<SocketCanDevice> openFake(FakeKernel &k, std::string &error, const std::string &name = "can0",
                                          uint8_t btr0 = 0x00, uint8_t btr1 = 0x2B) {
  return SocketCanDevice::open(name, btr0, btr1, std::make_unique<FakeSystem>(k), error);
}

// The id may carry the CAN_EFF, CAN_RTR and CAN_ERR flag bits, as in a frame from the kernel. No
// more than eight bytes fit, and those not given are zero.
can_frame rawFrame(canid_t id, std::initializer_list<uint8_t> bytes) {
  can_frame f{};
  f.can_id = id;
  f.can_dlc = static_cast<uint8_t>(bytes.size());
  std::copy(bytes.begin(), bytes.end(), f.data);
  return f;
}

} // namespace

class TestSocketCanDevice : public QObject {
  Q_OBJECT
private slots:
  // Each row spoils one thing: the socket, the index lookup, the bind or the name. In the three
  // rows with a bad name all system calls would succeed, so the refusal has to come from the name
  // check.
  void openFailsWithReason_data() {
    QTest::addColumn<QString>("interface");
    QTest::addColumn<int>("socketResult");
    QTest::addColumn<int>("indexResult");
    QTest::addColumn<int>("bindResult");
    QTest::addColumn<QString>("reason");
    QTest::newRow("kernel without CAN") << "can0" << -EAFNOSUPPORT << 3 << 0
                                        << "SocketCAN wird von diesem System nicht unterstützt (Kernelmodul "
                                           "can-raw fehlt)";
    QTest::newRow("no such interface")
        << "can9" << 7 << -ENODEV << 0 << "CAN-Schnittstelle can9 nicht gefunden";
    // A row without a reason makes the test compare only the beginning of the message, up to the
    // colon.
    QTest::newRow("bind refused") << "can0" << 7 << 3 << -EADDRNOTAVAIL << QString();
    QTest::newRow("empty name") << "" << 7 << 3 << 0 << "Ungültiger Name der CAN-Schnittstelle: \"\"";
    // The name has 19 characters, while Linux interface names hold at most 15.
    QTest::newRow("name too long") << "can0123456789abcdef" << 7 << 3 << 0
                                   << "Ungültiger Name der CAN-Schnittstelle: \"can0123456789abcdef\"";
    QTest::newRow("path as name") << "../can0" << 7 << 3 << 0
                                  << "Ungültiger Name der CAN-Schnittstelle: \"../can0\"";
  }
  void openFailsWithReason() {
    QFETCH(QString, interface);
    QFETCH(int, socketResult);
    QFETCH(int, indexResult);
    QFETCH(int, bindResult);
    QFETCH(QString, reason);
    FakeKernel k;
    k.socketResult = socketResult;
    k.indexResult = indexResult;
    k.bindResult = bindResult;
    std::string error;
    QVERIFY(!openFake(k, error, interface.toStdString()));
    if (reason.isEmpty())
      QVERIFY(QString::fromStdString(error).startsWith("CAN-Schnittstelle can0 lässt sich nicht öffnen: "));
    else
      QCOMPARE(QString::fromStdString(error), reason);
    // Both counts are 0 when no socket could be made, and both must be 1 when a later step failed.
    QCOMPARE(k.closed, k.opened); // no socket left behind
  }

  void opensBoundToTheInterfaceAndSaysWhenItIsDown() {
    FakeKernel k;
    // An interface that is down does not stop the open; the device is returned and its status
    // tells the user what to do.
    k.flags = 0;
    std::string error;
    auto device = openFake(k, error);
    QVERIFY(device);
    QCOMPARE(k.boundIndex, 3);
    QCOMPARE(QString::fromStdString(device->status()),
             QString("CAN-Schnittstelle can0 ist nicht aktiv (ip link set can0 up)"));
    // Destroying the device must close its socket exactly once.
    device.reset();
    QCOMPARE(k.closed, 1);
  }

  // The socket cannot set the rate; it says which one the interface runs at, and where
  // that is not the program's.
  void interfaceRateIsShown_data() {
    // Rates are given in bit/s and shown in kBit/s, so 250000 appears as 250.
    QTest::addColumn<int>("interfaceRate");
    QTest::addColumn<int>("btr0");
    QTest::addColumn<int>("btr1");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("status");
    QTest::newRow("unknown (vcan)") << 0 << 0x00 << 0x2B << "SocketCAN can0 (Bitrate per ip link)"
                                    << "";
    QTest::newRow("same, 500k") << 500000 << 0x00 << 0x2B << "SocketCAN can0 500 kBit/s (ip link)"
                                << "";
    QTest::newRow("same, 1M (23)") << 1000000 << 0x00 << 0x23 << "SocketCAN can0 1000 kBit/s (ip link)"
                                   << "";
    QTest::newRow("same, 50k") << 50000 << 0x07 << 0x2F << "SocketCAN can0 50 kBit/s (ip link)"
                               << "";
    // The registers stand for 500 kBit/s and the interface runs at 250, so the status names both
    // rates and the command that would make them match. The name still shows the real rate.
    QTest::newRow("other")
        << 250000 << 0x00 << 0x2B << "SocketCAN can0 250 kBit/s (ip link)"
        << "can0 läuft mit 250 kBit/s, eingestellt sind 500 kBit/s (ip link set can0 type can "
           "bitrate 500000)";
    // The registers 00 and 00 match no known rate. There is nothing to compare with, so the status
    // stays empty.
    QTest::newRow("program without a pair") << 125000 << 0x00 << 0x00 << "SocketCAN can0 125 kBit/s (ip link)"
                                            << "";
  }
  void interfaceRateIsShown() {
    QFETCH(int, interfaceRate);
    QFETCH(int, btr0);
    QFETCH(int, btr1);
    QFETCH(QString, name);
    QFETCH(QString, status);
    FakeKernel k;
    k.bitRate = interfaceRate;
    std::string error;
    auto device = openFake(k, error, "can0", uint8_t(btr0), uint8_t(btr1));
    // A different rate is reported but never prevents opening.
    QVERIFY(device);
    QCOMPARE(QString::fromStdString(device->name()), name);
    QCOMPARE(QString::fromStdString(device->status()), status);
  }

  void sendWritesStandardAndExtendedFrames() {
    FakeKernel k;
    std::string error;
    auto device = openFake(k, error);
    Frame f;
    f.id = 0x3F2;
    f.len = 12; // capped
    for (uint8_t i = 0; i < 8; ++i)
      f.data[i] = i;
    QCOMPARE(device->send(f), SendResult::Ok);
    // No flag is set for the extended form: 12345 is above 7FF, so the device has to add
    // CAN_EFF_FLAG itself, as checked below.
    f.id = 0x12345;
    f.len = 1;
    QCOMPARE(device->send(f), SendResult::Ok);
    QCOMPARE(k.written.size(), std::size_t(2));
    QCOMPARE(k.written[0].can_id, canid_t(0x3F2));
    QCOMPARE(int(k.written[0].can_dlc), 8);
    // The eighth byte shows that capping the length 12 to 8 still sends all the data.
    QCOMPARE(int(k.written[0].data[7]), 7);
    QCOMPARE(k.written[1].can_id, canid_t(0x12345 | CAN_EFF_FLAG));
    QVERIFY(device->status().empty());
  }

  void sendErrorsMapToResultAndStatus_data() {
    // The error values are wrapped in long() in the rows because QTest compares their type with
    // that of the column.
    QTest::addColumn<long>("error");
    QTest::addColumn<SendResult>("result");
    QTest::addColumn<QString>("status");
    // A full queue empties again, so both forms of it give Refused and not Down.
    QTest::newRow("no buffer space") << long(-ENOBUFS) << SendResult::Refused
                                     << "Sendepuffer von can0 voll (keine Bestätigung vom Bus?)";
    QTest::newRow("would block") << long(-EAGAIN) << SendResult::Refused
                                 << "Sendepuffer von can0 voll (keine Bestätigung vom Bus?)";
    QTest::newRow("interface down") << long(-ENETDOWN) << SendResult::Down
                                    << "CAN-Schnittstelle can0 ist nicht aktiv (ip link set can0 up)";
    QTest::newRow("interface removed")
        << long(-ENODEV) << SendResult::Down << "CAN-Schnittstelle can0 nicht gefunden";
    // a frame the interface cannot carry: never again, and the interface is fine
    QTest::newRow("frame refused for good") << long(-EINVAL) << SendResult::Invalid << "";
    // The expected text calls strerror itself, so it follows the wording of the machine the test
    // runs on.
    QTest::newRow("anything else") << long(-EIO) << SendResult::Down
                                   << QString("Fehler beim Senden auf can0: ") + std::strerror(EIO);
  }
  void sendErrorsMapToResultAndStatus() {
    QFETCH(long, error);
    QFETCH(SendResult, result);
    QFETCH(QString, status);
    FakeKernel k;
    std::string openError;
    auto device = openFake(k, openError);
    // Set after opening and used up by the first send, so the second send meets a kernel that
    // accepts everything.
    k.writeResults = {error};
    Frame f;
    f.id = 0x10;
    f.len = 1;
    QCOMPARE(device->send(f), result);
    QCOMPARE(QString::fromStdString(device->status()), status);
    // the pump retries: once the kernel takes the frame again, the fault is gone
    QCOMPARE(device->send(f), SendResult::Ok);
    QVERIFY(device->status().empty());
  }

  // An unplugged USB adapter takes its interface along; when it is back (same name, new
  // index) the device binds again on its own.
  void removedInterfaceIsBoundAgainWhenBack() {
    FakeKernel k;
    std::string error;
    auto device = openFake(k, error);
    k.writeResults = {-ENODEV};
    Frame f;
    f.id = 0x10;
    QCOMPARE(device->send(f), SendResult::Down);
    // The socket is closed as soon as the interface is reported gone, not first at the next
    // attempt.
    QCOMPARE(k.closed, 1);
    // Now the lookup fails too. Sending stays Down, receiving yields nothing, and the status keeps
    // its reason.
    k.indexResult = -ENODEV;
    QCOMPARE(device->send(f), SendResult::Down);
    Frame in;
    QVERIFY(!device->receive(in));
    QCOMPARE(QString::fromStdString(device->status()), QString("CAN-Schnittstelle can0 nicht gefunden"));
    // The new index differs from the earlier 3, so a device that reused the old one would fail the
    // check of boundIndex.
    k.indexResult = 5;
    QCOMPARE(device->send(f), SendResult::Ok);
    QCOMPARE(k.boundIndex, 5);
    QVERIFY(device->status().empty());
  }

  void receiveTakesDataFramesOnly() {
    FakeKernel k;
    std::string error;
    auto device = openFake(k, error);
    const long size = sizeof(can_frame);
    // The three entries to be skipped stand first, so a single receive has to pass over the remote
    // frame, the error frame and the short read before it returns 012.
    k.reads = {{size, rawFrame(0x123 | CAN_RTR_FLAG, {})},
               {size, rawFrame(CAN_ERR_FLAG | 0x40, {0, 0, 0, 0, 0, 0, 0, 0})},
               {8, rawFrame(0x222, {1})}, // short read: not a classic frame
               {size, rawFrame(0x012, {0xC9, 26, 3})},
               {size, rawFrame(0x1ABCDE | CAN_EFF_FLAG, {7})}};
    k.reads[3].second.can_dlc = 3;
    Frame in;
    QVERIFY(device->receive(in));
    QCOMPARE(in.id, 0x012u);
    QCOMPARE(int(in.len), 3);
    QCOMPARE(int(in.data[0]), 0xC9);
    QCOMPARE(int(in.data[1]), 26);
    QVERIFY(device->receive(in));
    // The identifier comes back without CAN_EFF_FLAG; the raw frame had it set.
    QCOMPARE(in.id, 0x1ABCDEu);
    QVERIFY(!device->receive(in));
  }

  void receiveOnDownInterfaceSaysSo() {
    FakeKernel k;
    std::string error;
    auto device = openFake(k, error);
    // Only fills the pair: the fake copies a frame even when the result is an error.
    can_frame none{};
    k.reads = {{-ENETDOWN, none}};
    Frame in;
    QVERIFY(!device->receive(in));
    QCOMPARE(QString::fromStdString(device->status()),
             QString("CAN-Schnittstelle can0 ist nicht aktiv (ip link set can0 up)"));
    // One good read is enough to clear the status, just as one good send is.
    k.reads = {{long(sizeof(can_frame)), rawFrame(0x5, {1})}};
    QVERIFY(device->receive(in));
    QVERIFY(device->status().empty());
  }

  // The real link query on interfaces every kernel has: no CAN timing there.
  void linkQueryOfTheRealSystem() {
    auto system = SocketCanSystem::system();
    // The two answers differ on purpose of the caller: 0 is an interface without a rate, a
    // negative errno one that does not exist.
    QCOMPARE(system->interfaceBitRate("lo"), 0);
    QCOMPARE(system->interfaceBitRate("nosuchcan7"), -ENODEV);
  }

  // Only where the kernel has CAN and a virtual interface exists, e.g.
  //   ip link add dev vcan0 type vcan && ip link set up vcan0
  // (TAVRIN_TEST_VCAN names another one).
  void realInterfaceRoundTrip() {
    // Opened only to learn whether the kernel knows CAN, and closed before anything else can leave
    // the function.
    const int probe = ::socket(PF_CAN, SOCK_RAW, CAN_RAW);
    if (probe < 0)
      QSKIP("no SocketCAN in this kernel");
    ::close(probe);
    const QByteArray name =
        qEnvironmentVariableIsSet("TAVRIN_TEST_VCAN") ? qgetenv("TAVRIN_TEST_VCAN") : QByteArray("vcan0");
    if (if_nametoindex(name.constData()) == 0)
      QSKIP("no virtual CAN interface " + name + " to test on");
    std::string error;
    // Two sockets on one interface: the kernel hands a frame sent by one to the other local
    // sockets bound there, so no second machine is needed.
    auto a = canlink::open("socketcan:" + name.toStdString(), 0, 0x2B, error);
    QVERIFY2(a, error.c_str());
    auto b = canlink::open("socketcan:" + name.toStdString(), 0, 0x2B, error);
    QVERIFY2(b, error.c_str());
    Frame out;
    out.id = 0x3F2;
    out.len = 2;
    out.data[0] = 0xC6;
    out.data[1] = 0x01;
    QCOMPARE(a->send(out), SendResult::Ok);
    Frame in;
    QElapsedTimer waited; // not QTRY_VERIFY: that would take the frame twice
    waited.start();
    // Receive does not wait, so it is tried every millisecond for up to five seconds. The loop
    // reports no timeout itself; the comparisons after it do.
    while (!b->receive(in) && waited.elapsed() < 5000)
      QThread::msleep(1);
    QCOMPARE(in.id, 0x3F2u);
    QCOMPARE(int(in.len), 2);
    QCOMPARE(int(in.data[0]), 0xC6);
    // A raw CAN socket does not get its own frames unless that option is switched on.
    QVERIFY(!a->receive(in)); // our own frames do not come back
  }
};

QTEST_GUILESS_MAIN(TestSocketCanDevice)
#include "tst_socketcan_device.moc"
