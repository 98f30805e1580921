// The simulated LAWICEL adapter answers as a CANUSB does.

#include "lawicel_adapter.h"

#include <QtTest>

#include <cerrno>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

using sim::LawicelAdapter;

// Lets the enum travel in a QVariant, which addColumn and QFETCH need to pass it from the data
// table to the test.
Q_DECLARE_METATYPE(LawicelAdapter::AckStyle)

namespace {

// The program's end of the line.
class Line {
public:
  explicit Line(const std::string &path) {
    // Non-blocking, because the adapter is pumped from this same thread: a blocking read would
    // wait for bytes that nobody is left to send. O_NOCTTY keeps the terminal from becoming the
    // test's controlling one.
    m_fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    // Raw mode passes bytes through unchanged. With the usual terminal settings a CR could arrive
    // as a line feed, input could be echoed, and reads would wait for a whole line.
    termios tio{};
    ::tcgetattr(m_fd, &tio);
    ::cfmakeraw(&tio);
    ::tcsetattr(m_fd, TCSANOW, &tio);
  }
  ~Line() { ::close(m_fd); }
  bool valid() const { return m_fd >= 0; }
  void write(const QByteArray &bytes) {
    QCOMPARE(::write(m_fd, bytes.constData(), bytes.size()), bytes.size());
  }
  // Serves the adapter until `count` bytes came back or half a second passed.
  QByteArray read(LawicelAdapter &adapter, int count) {
    QByteArray got;
    QElapsedTimer timer;
    timer.start();
    // Each round lets the adapter work for a moment and then collects what it wrote, so an answer
    // may arrive in several pieces.
    while (got.size() < count && timer.elapsed() < 500) {
      adapter.pump(5);
      char buffer[256];
      const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
      if (n > 0)
        got.append(buffer, int(n));
    }
    adapter.pump(5); // nothing more may follow
    // Surplus bytes join the result instead of being dropped, so an unexpected extra answer makes
    // the caller's comparison fail.
    char buffer[256];
    const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
    if (n > 0)
      got.append(buffer, int(n));
    return got;
  }
  int fd() const { return m_fd; }

private:
  int m_fd = -1;
};

} // namespace

class TestLawicelAdapter : public QObject {
  Q_OBJECT
private slots:
  // Each row is sent in one go to a fresh adapter. Every accepted command is answered by a CR,
  // with its text before it if it has one, and a refused one by BEL (\a), so "\r\r\a" means that
  // the third command failed.
  void answersCommands_data() {
    QTest::addColumn<LawicelAdapter::AckStyle>("ack");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("output");
    const auto Z = LawicelAdapter::AckStyle::Z;
    QTest::newRow("version") << Z << QByteArray("V\r") << QByteArray("V1013\r");
    QTest::newRow("serial") << Z << QByteArray("N\r") << QByteArray("NA123\r");
    QTest::newRow("open without rate") << Z << QByteArray("O\r") << QByteArray("\a");
    QTest::newRow("rate, open, close") << Z << QByteArray("S6\rO\rC\r") << QByteArray("\r\r\r");
    QTest::newRow("rate while open") << Z << QByteArray("S6\rO\rS5\r") << QByteArray("\r\r\a");
    QTest::newRow("open twice") << Z << QByteArray("S6\rO\rO\r") << QByteArray("\r\r\a");
    QTest::newRow("close while closed") << Z << QByteArray("C\r") << QByteArray("\a");
    QTest::newRow("unknown rate code") << Z << QByteArray("S9\r") << QByteArray("\a");
    QTest::newRow("timing bytes") << Z << QByteArray("s031C\r") << QByteArray("\r");
    QTest::newRow("frame while closed") << Z << QByteArray("t1230\r") << QByteArray("\a");
    // A standard frame is t, three hex digits of identifier, one of length, then the data:
    // t1232AABB is identifier 123 with the two bytes AA BB. The extended form has T and eight
    // identifier digits, and is acknowledged with a capital Z.
    QTest::newRow("frame, z") << Z << QByteArray("S6\rO\rt1232AABB\r") << QByteArray("\r\rz\r");
    QTest::newRow("extended frame, Z") << Z << QByteArray("S6\rO\rT123456781AA\r") << QByteArray("\r\rZ\r");
    QTest::newRow("frame, CR") << LawicelAdapter::AckStyle::Cr << QByteArray("S6\rO\rt1230\r")
                               << QByteArray("\r\r\r");
    // The two CRs belong to S6 and O; the frame itself gets no answer.
    QTest::newRow("frame, no ack") << LawicelAdapter::AckStyle::None << QByteArray("S6\rO\rt1230\r")
                                   << QByteArray("\r\r");
    QTest::newRow("bad frame") << Z << QByteArray("S6\rO\rt12\r") << QByteArray("\r\r\a");
    // The length digit announces two bytes but only AA follows.
    QTest::newRow("length beyond data") << Z << QByteArray("S6\rO\rt1232AA\r") << QByteArray("\r\r\a");
    QTest::newRow("listen only refuses frames") << Z << QByteArray("S6\rL\rt1230\r") << QByteArray("\r\r\a");
    QTest::newRow("status flags") << Z << QByteArray("S6\rO\rF\r") << QByteArray("\r\rF00\r");
    QTest::newRow("time stamps switch") << Z << QByteArray("Z1\r") << QByteArray("\r");
    QTest::newRow("acceptance") << Z << QByteArray("M00000000\rmFFFFFFFF\r") << QByteArray("\r\r");
    QTest::newRow("unknown command") << Z << QByteArray("q\r") << QByteArray("\a");
    // Forty characters without a CR must bring one BEL for the whole line, not one for each piece.
    QTest::newRow("overlong line") << Z << QByteArray(40, 't') + "\r" << QByteArray("\a");
    QTest::newRow("line feeds ignored") << Z << QByteArray("V\r\n") << QByteArray("V1013\r");
  }
  void answersCommands() {
    QFETCH(LawicelAdapter::AckStyle, ack);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, output);
    LawicelAdapter::Options options;
    options.ack = ack;
    LawicelAdapter adapter(options);
    std::string error;
    QVERIFY2(adapter.create(error), error.c_str());
    // The terminal exists only after create(), so its path is asked for here. Being declared
    // later, the line is also closed before the adapter goes.
    Line line(adapter.path());
    QVERIFY(line.valid());
    line.write(input);
    QCOMPARE(line.read(adapter, output.size()), output);
  }

  void framesFromTheBusOnlyWhileOpen_data() {
    QTest::addColumn<bool>("timestamps");
    QTest::newRow("plain") << false;
    QTest::newRow("time stamps") << true;
  }
  void framesFromTheBusOnlyWhileOpen() {
    QFETCH(bool, timestamps);
    LawicelAdapter::Options options;
    options.timestamps = timestamps;
    LawicelAdapter adapter(options);
    std::string error;
    QVERIFY2(adapter.create(error), error.c_str());
    Line line(adapter.path());
    canlink::Frame frame;
    frame.id = 0x012;
    frame.len = 2;
    frame.data[0] = 0xC9;
    frame.data[1] = 0x1A;
    adapter.deliver(frame); // closed: dropped
    line.write("S6\rO\r");
    // Shows that the earlier frame left no trace, and also serves S6 and O, so the channel is open
    // before the next deliver().
    QCOMPARE(line.read(adapter, 2), QByteArray("\r\r"));
    adapter.deliver(frame);
    // Too large for 11 bits, so it must go out in the extended form, padded to eight digits:
    // T01234567 and length 0. The data bytes still set in the frame must not appear.
    frame.id = 0x1234567;
    frame.len = 0;
    adapter.deliver(frame);
    const QByteArray got = line.read(adapter, timestamps ? 34 : 26);
    // With time stamps four hex digits follow the data of each frame; their value varies, so only
    // their form is checked.
    const QRegularExpression expected(timestamps ? "^t0122C91A[0-9A-F]{4}\rT012345670[0-9A-F]{4}\r$"
                                                 : "^t0122C91A\rT012345670\r$");
    QVERIFY2(expected.match(QString::fromLatin1(got)).hasMatch(), got.constData());
  }

  void unplugHangsUpTheLine() {
    LawicelAdapter adapter;
    std::string error;
    QVERIFY2(adapter.create(error), error.c_str());
    // Held open across the unplugging, as by a program that is using the adapter at that moment.
    Line line(adapter.path());
    adapter.start();
    adapter.unplug();
    QVERIFY(!adapter.pump(0));
    char c;
    const ssize_t n = ::read(line.fd(), &c, 1);
    // A live but silent line would give EAGAIN on this non-blocking descriptor, which does not
    // count as hung up.
    QVERIFY2(n == 0 || (n < 0 && errno == EIO), "the line must read as hung up");
    QVERIFY(::write(line.fd(), "V\r", 2) < 0);
  }
};

QTEST_GUILESS_MAIN(TestLawicelAdapter)
#include "tst_lawicel_adapter.moc"
