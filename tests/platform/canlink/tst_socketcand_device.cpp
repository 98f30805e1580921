/*
 * Tests the socketcand message format and the client device that speaks it. Format and target
 * tests call the parsing and writing functions directly, while the connection tests start a
 * ScriptServer on a loopback port, open a device to it and drive it with poll and receive until a
 * condition holds. The server runs on its own thread and reports back through an atomic flag and a
 * text guarded by a mutex. A test that wants the verdict must wait for finished() before it reads
 * mismatch(), since an empty text before that only means that nothing has gone wrong yet.
 */
#include "loopback.h"
#include "socketcand_device.h"
#include "socketcand_lines.h"

#include <QTest>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <functional>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using canlink::SocketcandItem;
using canlink::SocketcandLines;

namespace {

// A small socketcand server on a thread of its own: it greets, checks each line the client
// writes against the script and answers as told. Lines are read whole (up to '>').
class ScriptServer {
public:
  // Each step: what the server says (may be empty), then the exact line it expects next (empty:
  // expect nothing, the script ends there).
  struct Step {
    std::string say;
    std::string expect;
  };
  // With closeAtEnd the connection is closed as soon as the script ends; without it the connection
  // stays open until the server is destroyed.
  explicit ScriptServer(std::vector<Step> script, bool closeAtEnd = true)
      : m_script(std::move(script)), m_closeAtEnd(closeAtEnd) {
    // The socket listens before the constructor returns, so a client can connect at once and wait
    // in the queue until the thread accepts it.
    m_listen = ListenOnLoopback(m_port);
    // Started in the body, when every member exists. In the initialiser list the thread could use
    // the flags and the mutex, which are declared after it, before they are constructed.
    m_thread = std::thread([this] { serve(); });
  }
  ~ScriptServer() {
    // The order matters: the thread may still poll the listening socket, so it is stopped and
    // joined before the socket is closed. Its waits are short, so the join does not take long.
    m_stop = true;
    m_thread.join();
    ::close(m_listen);
  }
  int port() const { return m_port; }
  // What went wrong on the server's side (a line other than expected); empty when all matched.
  std::string mismatch() const {
    std::lock_guard lock(m_mutex);
    return m_mismatch;
  }
  // Also true when the script broke off early, so it says that the server is done and not that all
  // lines matched.
  bool finished() const { return m_finished; }

private:
  // Takes one byte at a time, so nothing behind the '>' is read away from the next line. It gives
  // up when the peer closes, on a stop, or after ten seconds; the part read so far stays in line
  // and appears in the mismatch text.
  bool readLine(int fd, std::string &line) {
    line.clear();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!m_stop && std::chrono::steady_clock::now() < deadline) {
      // Waits 20 ms at most, so that a stop is noticed even when the client writes nothing.
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0)
        continue;
      char c = 0;
      if (::recv(fd, &c, 1, 0) != 1)
        return false;
      line += c;
      if (c == '>')
        return true;
    }
    return false;
  }
  void serve() {
    int fd = -1;
    // Leaves fd at -1 if the server is stopped before a client came; the script is then skipped.
    while (!m_stop && fd < 0) {
      pollfd p{m_listen, POLLIN, 0};
      if (::poll(&p, 1, 20) > 0)
        fd = ::accept(m_listen, nullptr, nullptr);
    }
    for (const Step &step : m_script) {
      if (fd < 0)
        break;
      // MSG_NOSIGNAL keeps a write to a client that has already gone from ending the whole test
      // with SIGPIPE.
      if (!step.say.empty())
        (void)::send(fd, step.say.data(), step.say.size(), MSG_NOSIGNAL);
      if (step.expect.empty())
        break;
      std::string line;
      if (!readLine(fd, line) || line != step.expect) {
        std::lock_guard lock(m_mutex);
        m_mismatch = "expected \"" + step.expect + "\", got \"" + line + "\"";
        break;
      }
    }
    // Set after the mismatch text is written, so whoever sees it true reads the final text.
    m_finished = true;
    // Keeps the connection up, so that the device does not go down while the test is still looking
    // at it.
    if (!m_closeAtEnd)
      while (!m_stop)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (fd >= 0)
      ::close(fd);
  }

  std::vector<Step> m_script;
  bool m_closeAtEnd;
  int m_listen = -1;
  int m_port = 0;
  std::thread m_thread;
  std::atomic<bool> m_stop{false};
  std::atomic<bool> m_finished{false};
  // Guards m_mismatch, which the server thread writes and the test reads; mutable because the
  // reader is a const method.
  mutable std::mutex m_mutex;
  std::string m_mismatch;
};

std::string target(int port) { return "127.0.0.1:" + std::to_string(port) + "/can0"; }

// Calls receive() until `until` holds or the time is up; the device is driven like the pump does.
bool drive(canlink::SocketcandDevice &device, const std::function<bool()> &until, int ms = 3000,
           std::vector<canlink::Frame> *frames = nullptr) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < deadline) {
    // Tested before waiting, so a condition that already holds returns at once.
    if (until())
      return true;
    // Ten milliseconds at most, because the condition may depend on something that never wakes
    // this handle, such as the server having finished.
    pollfd p{device.waitHandle(), POLLIN, 0};
    ::poll(&p, 1, 10);
    canlink::Frame frame;
    // Empties the device in each round, so several frames can arrive between two tests of the
    // condition. Without a list they are read and dropped.
    while (device.receive(frame))
      if (frames)
        frames->push_back(frame);
  }
  // Tested once more after the deadline, so that what the last round brought in still counts.
  return until();
}

} // namespace

class TstSocketcandDevice : public QObject {
  Q_OBJECT
private slots:
  void parsesMessages_data();
  void parsesMessages();
  void streamSplitsMessagesAndDropsOverlongOnes();
  void writesLinesAsSocketcandDoes();
  void targets_data();
  void targets();
  void handshakeFramesAndExactLines();
  void serverRefusesTheChannel();
  void refusedConnectionFailsTheOpen();
  void droppedConnectionPutsTheDeviceDown();
  void silentServerTimesOutWithoutBlocking();
};

void TstSocketcandDevice::parsesMessages_data() {
  QTest::addColumn<QByteArray>("line");
  // The kind is passed as int, which spares declaring the enum as a metatype.
  QTest::addColumn<int>("kind");
  QTest::addColumn<uint>("id");
  QTest::addColumn<bool>("extended");
  QTest::addColumn<QByteArray>("data");
  QTest::addColumn<QByteArray>("text");
  using I = SocketcandItem;
  QTest::newRow("hi") << QByteArray("< hi >") << int(I::Hi) << 0u << false << QByteArray() << QByteArray();
  QTest::newRow("ok, spaces") << QByteArray("<  ok   >") << int(I::Ok) << 0u << false << QByteArray()
                              << QByteArray();
  // Three digits make a standard identifier. The time stamp must be well formed, but the test
  // compares no value for it.
  QTest::newRow("frame") << QByteArray("< frame 012 1700000000.123456 C60102 >") << int(I::Frame) << 0x12u
                         << false << QByteArray("\xC6\x01\x02") << QByteArray();
  QTest::newRow("frame without data") << QByteArray("< frame 7FF 1.000000  >") << int(I::Frame) << 0x7FFu
                                      << false << QByteArray() << QByteArray();
  // Eight digits mean extended even though 12 would fit 11 bits.
  QTest::newRow("frame extended, 8 digits") << QByteArray("< frame 00000012 0.5 AA >") << int(I::Frame)
                                            << 0x12u << true << QByteArray("\xAA") << QByteArray();
  // Four digits are accepted as well; here the value above 7FF makes the frame extended.
  QTest::newRow("frame id above 11 bits") << QByteArray("< frame 1234 3.000001 >") << int(I::Frame) << 0x1234u
                                          << true << QByteArray() << QByteArray();
  // Leading zeros may be missing in a send line: 16 is the identifier 016, and the single digit 1
  // is the byte 01.
  QTest::newRow("send as python-can writes it") << QByteArray("< send 16 2 c6 1 >") << int(I::Send) << 0x16u
                                                << false << QByteArray("\xC6\x01") << QByteArray();
  QTest::newRow("send zero length") << QByteArray("< send 016 0 >") << int(I::Send) << 0x16u << false
                                    << QByteArray() << QByteArray();
  QTest::newRow("open") << QByteArray("< open can0 >") << int(I::Open) << 0u << false << QByteArray()
                        << QByteArray("can0");
  // The text keeps its inner spaces but loses those next to the brackets.
  QTest::newRow("error text") << QByteArray("< error could not open bus >") << int(I::Error) << 0u << false
                              << QByteArray() << QByteArray("could not open bus");
  QTest::newRow("other mode") << QByteArray("< bcmmode >") << int(I::Other) << 0u << false << QByteArray()
                              << QByteArray("bcmmode");
  // The frame rows break the identifier range, the pairing of data digits, the time stamp and its
  // limit of six decimals. The send rows have nine bytes, one byte fewer than announced, a byte
  // above FF and an identifier above 1FFFFFFF. The rest lack a usable channel, a command or the
  // brackets.
  for (const char *bad :
       {"< frame 800000000 1.0 >", "< frame 12 1.0 ABC >", "< frame 12 x.0 >", "< frame 12 1.1234567 >",
        "< send 12 9 1 2 3 4 5 6 7 8 9 >", "< send 12 2 1 >", "< send 12 1 100 >", "< send 20000000 0 >",
        "< open a/b >", "< open >", "<>", "< fr#me >", "hi"})
    QTest::newRow(bad) << QByteArray(bad) << int(I::Invalid) << 0u << false << QByteArray() << QByteArray();
}

void TstSocketcandDevice::parsesMessages() {
  QFETCH(QByteArray, line);
  QFETCH(int, kind);
  SocketcandItem item;
  SocketcandLines::parse(line.constData(), size_t(line.size()), item);
  QCOMPARE(int(item.kind), kind);
  if (kind == SocketcandItem::Frame || kind == SocketcandItem::Send) {
    QFETCH(uint, id);
    QFETCH(bool, extended);
    QFETCH(QByteArray, data);
    QCOMPARE(item.frame.id, id);
    QCOMPARE(item.extended, extended);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(item.frame.data), item.frame.len), data);
  }
  // Compared for every kind, so a frame or an invalid line must leave the text empty.
  QFETCH(QByteArray, text);
  QCOMPARE(QByteArray::fromStdString(item.text), text);
}

void TstSocketcandDevice::streamSplitsMessagesAndDropsOverlongOnes() {
  // Between the ok and the last frame lie 504 characters outside any message and an error message
  // with a text of 300. Two Invalid items are expected for that stretch, and the frame behind it
  // must still be read.
  const std::string stream = "< hi >\n< frame 012 1.0 C6 >< ok >junk" + std::string(500, 'x') + "< error " +
                             std::string(300, 'e') + " >< frame 012 2.0 C8 >";
  // Byte by byte: a message cut anywhere between reads reads the same.
  SocketcandLines lines;
  std::vector<SocketcandItem::Kind> kinds;
  for (char c : stream)
    lines.feed(&c, 1, [&](const SocketcandItem &item) { kinds.push_back(item.kind); });
  using I = SocketcandItem;
  QCOMPARE(kinds, (std::vector<I::Kind>{I::Hi, I::Frame, I::Ok, I::Invalid, I::Invalid, I::Frame}));
  // Nothing may be held back after the closing '>' of the last message.
  QCOMPARE(lines.partial(), size_t(0));
}

void TstSocketcandDevice::writesLinesAsSocketcandDoes() {
  canlink::Frame frame;
  frame.id = 0x16;
  frame.len = 2;
  frame.data[0] = 0xC6;
  frame.data[1] = 0x0A;
  // A send line separates its bytes with spaces, while a frame line below writes them without
  // gaps.
  QCOMPARE(canlink::socketcand::sendLine(frame), std::string("< send 016 2 C6 0A >"));
  // The microseconds are padded to six digits: 42 becomes .000042, since .42 would read as 420000.
  QCOMPARE(canlink::socketcand::frameLine(frame, 1700000000, 42),
           std::string("< frame 016 1700000000.000042 C60A >"));
  frame.id = 0x1ABCDEF;
  frame.len = 0;
  // An identifier above 7FF is written with eight digits, which is what marks it as extended for
  // the reader.
  QCOMPARE(canlink::socketcand::sendLine(frame), std::string("< send 01ABCDEF 0 >"));
  // Without data two spaces remain before the '>'. The parser takes this form, as the row without
  // data shows.
  QCOMPARE(canlink::socketcand::frameLine(frame, 1, 0), std::string("< frame 01ABCDEF 1.000000  >"));
  // Brackets and line breaks in the text become spaces, each replaced one for one; a '>' left in
  // place would end the message early.
  QCOMPARE(canlink::socketcand::errorLine("bad <x>\n"), std::string("< error bad  x   >"));
}

void TstSocketcandDevice::targets_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("host");
  QTest::addColumn<int>("port");
  QTest::addColumn<QString>("channel");
  QTest::newRow("default port") << "localhost/can0"
                                << "localhost" << 29536 << "can0";
  QTest::newRow("port") << "10.8.0.5:4000/vcan1"
                        << "10.8.0.5" << 4000 << "vcan1";
  // The brackets keep the colons of the address apart from the one before the port, and they are
  // not part of the host.
  QTest::newRow("v6") << "[::1]:29537/can0"
                      << "::1" << 29537 << "can0";
  // Each row spoils one part: a missing channel, host or port, a port outside 1 to 65535, a space,
  // an open bracket, or a channel of 20 characters where an interface name has at most 15.
  for (const char *bad : {"localhost", "localhost/", ":29536/can0", "host:0/can0", "host:99999/can0",
                          "host:/can0", "ho st/can0", "host/can 0", "[::1/can0", "host/verylongchannelname0"})
    QTest::newRow(bad) << bad << QString() << 0 << QString();
}

void TstSocketcandDevice::targets() {
  QFETCH(QString, text);
  QFETCH(QString, host);
  QFETCH(int, port);
  QFETCH(QString, channel);
  canlink::SocketcandDevice::Target target;
  std::string error;
  const bool ok = canlink::SocketcandDevice::parseTarget(text.toStdString(), target, error);
  // A row without a host is one that must be refused; the text of the error is free, but there has
  // to be one.
  QCOMPARE(ok, !host.isEmpty());
  if (!ok) {
    QVERIFY(!error.empty());
    return;
  }
  QCOMPARE(QString::fromStdString(target.host), host);
  QCOMPARE(target.port, port);
  QCOMPARE(QString::fromStdString(target.channel), channel);
}

void TstSocketcandDevice::handshakeFramesAndExactLines() {
  // The greeting, the open and the raw mode each wait for the server's answer. The third step then
  // sends four messages in one write, so the device has to split them. The last step says nothing
  // and only checks the second send.
  ScriptServer server({{"< hi >", "< open can0 >"},
                       {"< ok >", "< rawmode >"},
                       {"< ok >< frame 012 1700000000.000001 C60102 >\n< frame 1234ABCD 1.5  >"
                        "< error bus warning >",
                        "< send 016 3 C6 00 FF >"},
                       {"", "< send 12345678 0 >"}},
                      false);
  std::string error;
  auto device = canlink::SocketcandDevice::open(target(server.port()), error);
  QVERIFY2(device, error.c_str());
  QVERIFY(drive(*device, [&] { return device->ready(); }));
  std::vector<canlink::Frame> frames;
  QVERIFY(drive(
      *device, [&] { return frames.size() == 2; }, 3000, &frames));
  QCOMPARE(frames[0].id, 0x12u);
  QCOMPARE(int(frames[0].len), 3);
  QCOMPARE(int(frames[0].data[0]), 0xC6);
  QCOMPARE(frames[1].id, 0x1234ABCDu);
  QCOMPARE(int(frames[1].len), 0);
  // An error message after the handshake shows in the status only; the device stays up, as the
  // last check confirms.
  QCOMPARE(device->status(), std::string("socketcand meldet: bus warning"));

  canlink::Frame out;
  out.id = 0x16;
  out.len = 3;
  out.data[0] = 0xC6;
  out.data[1] = 0x00;
  out.data[2] = 0xFF;
  // The zero byte in the middle must be sent like the others, and the identifier 16 padded to 016.
  QCOMPARE(device->send(out), canlink::SendResult::Ok);
  out.id = 0x12345678;
  out.len = 0;
  QCOMPARE(device->send(out), canlink::SendResult::Ok);
  // Waits until the server has read both lines; before that an empty mismatch would prove nothing.
  QVERIFY(drive(*device, [&] { return server.finished(); }));
  QCOMPARE(server.mismatch(), std::string());
  QVERIFY(!device->down());
}

void TstSocketcandDevice::serverRefusesTheChannel() {
  // The server closes right after its refusal, and the reason it gave must not be replaced by the
  // lost connection.
  ScriptServer server({{"< hi >", "< open can0 >"}, {"< error no such bus >", ""}});
  std::string error;
  auto device = canlink::SocketcandDevice::open(target(server.port()), error);
  if (device) // a busy machine: the answer came after the grace time
    QVERIFY(drive(*device, [&] { return device->down(); }));
  // The reason is in error when open itself failed, and in the status when the device was returned
  // and went down later.
  const std::string why = device ? device->status() : error;
  QVERIFY2(why.find("Kanal can0 nicht geöffnet (no such bus)") != std::string::npos, why.c_str());
}

void TstSocketcandDevice::refusedConnectionFailsTheOpen() {
  // A port nobody listens on: bind one, note it, close it.
  int port = 0;
  {
    // The empty script is never played, as no client comes. Leaving the block joins the thread and
    // closes the port.
    ScriptServer gone({});
    port = gone.port();
  }
  std::string error;
  auto device = canlink::SocketcandDevice::open(target(port), error);
  if (device)
    QVERIFY(drive(*device, [&] { return device->down(); }));
  const std::string why = device ? device->status() : error;
  QCOMPARE(why, "Verbindung zu socketcand 127.0.0.1:" + std::to_string(port) + " abgelehnt");
}

void TstSocketcandDevice::droppedConnectionPutsTheDeviceDown() {
  ScriptServer server(
      {{"< hi >", "< open can0 >"}, {"< ok >", "< rawmode >"}, {"< ok >< frame 012 1.0 C6 >", ""}});
  std::string error;
  auto device = canlink::SocketcandDevice::open(target(server.port()), error);
  QVERIFY2(device, error.c_str());
  std::vector<canlink::Frame> frames;
  // The server closes after its last line: the frame before the close still arrives.
  QVERIFY(drive(
      *device, [&] { return device->down(); }, 3000, &frames));
  // The frame sent together with the last ok must be delivered once, although the connection was
  // already closing.
  QCOMPARE(frames.size(), size_t(1));
  QVERIFY2(device->status().find("getrennt") != std::string::npos, device->status().c_str());
  canlink::Frame out;
  // Down, and not the Refused of a device still waiting for its handshake.
  QCOMPARE(device->send(out), canlink::SendResult::Down);
}

void TstSocketcandDevice::silentServerTimesOutWithoutBlocking() {
  // The one step has nothing to say or expect, so the script ends at once and only the open
  // connection remains.
  ScriptServer server({{"", ""}}, false); // accepts, then says nothing
  std::string error;
  const auto before = std::chrono::steady_clock::now();
  auto device = canlink::SocketcandDevice::open(target(server.port()), error);
  const auto openMs =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - before)
          .count();
  QVERIFY2(device, error.c_str());
  // Opening may wait briefly for an answer, but must not sit out the whole answer timeout.
  QVERIFY2(openMs < 1000, qPrintable(QString::number(openMs)));
  canlink::Frame out;
  QCOMPARE(device->send(out), canlink::SendResult::Refused); // kept by the caller, tried again
  // The wait handle wakes the caller when the answer is overdue.
  pollfd p{device->waitHandle(), POLLIN, 0};
  // The server sends nothing, so only the device's own timeout can make the handle readable. Two
  // seconds are added for a slow machine.
  QVERIFY(::poll(&p, 1, canlink::SocketcandDevice::kAnswerTimeoutMs + 2000) == 1);
  canlink::Frame in;
  // This call has no frame to give, but after it the device must be down with the timeout as its
  // status.
  QVERIFY(!device->receive(in));
  QVERIFY(device->down());
  QCOMPARE(device->status(), "socketcand 127.0.0.1:" + std::to_string(server.port()) + " antwortet nicht");
}

QTEST_GUILESS_MAIN(TstSocketcandDevice)
#include "tst_socketcand_device.moc"
