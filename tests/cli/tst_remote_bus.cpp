/*
 * Runs the built tavrin-cli as a `serve` process over the simulated device and judges clients by
 * their exit codes, output and running time. Before each test a fresh program directory is
 * written; startServe then picks a port, launches serve and returns once the channel has been
 * announced, and only after that may a client connect. Clients are a python-can script, further
 * tavrin-cli processes and a bare socket. For the broken connections a proxy thread sits between
 * client and serve, so the client is given the proxy's port instead of m_port.
 */
#include "loopback.h"
#include "session_fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <arpa/inet.h>
#include <atomic>
#include <functional>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

// A remote installation: `tavrin-cli serve` over the simulated installation, reached by
// python-can's socketcand client (Debian's python3-can) and by our own client through
// tavrin-cli, directly and through a connection that breaks in the middle of the work.
class TstRemoteBus : public QObject {
  Q_OBJECT
private slots:
  void init();
  void cleanup();
  void pythonCanReadsAControllerWithTwoClients();
  void ourClientReadsAndProgramsThroughServe();
  void droppedConnectionInTheMiddleOfARead();
  void droppedConnectionInTheMiddleOfProgramming();
  void serveRefusesBadClientsAndWarnsOffLoopback();

private:
  // Outcome of one tavrin-cli run. exitCode stays -1 for a run that crashed or was killed after
  // the time limit, so it can't be taken for an exit code of the program.
  struct Result {
    int exitCode = -1;
    QString out;
    QString err;
    qint64 ms = 0;
  };
  Result cli(const QStringList &arguments, const QString &device);
  void startServe(const QStringList &extra = {});
  QString device(int port) const { return QStringLiteral("socketcand:127.0.0.1:%1/can0").arg(port); }

  // Program directory shared by serve and the clients of one test, and the place for the lane
  // files the tests write. It is deleted when init() replaces it.
  std::unique_ptr<QTemporaryDir> m_dir;
  // Null until startServe(), and null again after cleanup().
  std::unique_ptr<QProcess> m_serve;
  int m_port = 0;
};

namespace {

// Asks for port 0, so the system picks one and ListenOnLoopback reports it through the reference.
// The listener is closed at once because serve has to bind the port itself.
int freePort() {
  int port = 0;
  ::close(ListenOnLoopback(port));
  return port;
}

QString python() {
  return QFileInfo::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                               : QStringLiteral("python3");
}

// Between a client and serve: passes everything on until `cut` says so, then closes both
// sides at once, as a connection lost on the way does.
class BreakingProxy {
public:
  // cut(clientToServer, serverToClient): the text passed so far in each direction.
  BreakingProxy(int serverPort, std::function<bool(const std::string &, const std::string &)> cut)
      : m_serverPort(serverPort), m_cut(std::move(cut)) {
    // Listening begins before the thread does, so port() is valid as soon as the constructor
    // returns, and an early client waits in the backlog until run() accepts it.
    m_listen = ListenOnLoopback(m_port, 2);
    // Started in the body, not in the initialiser list: run() reads m_stop and m_didCut, which are
    // declared after m_thread and would not be initialised yet.
    m_thread = std::thread([this] { run(); });
  }
  // run() polls m_listen, so the thread must have ended before that descriptor is closed. The 20
  // ms poll timeouts bound how long it takes to notice m_stop.
  ~BreakingProxy() {
    m_stop = true;
    m_thread.join();
    ::close(m_listen);
  }
  int port() const { return m_port; }
  // Stays false when a side hung up before the condition was met. Tests check it so that a client
  // failing for another reason doesn't pass as a lost connection.
  bool cut() const { return m_didCut; }

private:
  // Serves a single client: after the cut nothing accepts again, so a reconnecting client would
  // not get through either.
  void run() {
    int client = -1;
    while (!m_stop && client < 0) {
      pollfd p{m_listen, POLLIN, 0};
      if (::poll(&p, 1, 20) > 0)
        client = ::accept(m_listen, nullptr, nullptr);
    }
    if (client < 0)
      return;
    const int server = ConnectToLoopback(m_serverPort);
    std::string up, down;
    while (!m_stop && !m_didCut) {
      // A peer that closes also sets revents; recv then returns 0 or fails, which ends the loop.
      pollfd p[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
      if (::poll(p, 2, 20) <= 0)
        continue;
      char c = 0;
      // One byte at a time, so the cut falls exactly where it is asked for.
      if (p[0].revents) {
        if (::recv(client, &c, 1, 0) != 1)
          break;
        // The byte is recorded before the condition is asked and sent only after it, so the byte
        // that triggers the cut never reaches the other side. With a condition on "< send 00E "
        // the cut comes at the space after 00E, and serve is left with a frame start without data.
        up += c;
        if (m_cut(up, down)) {
          m_didCut = true;
          break;
        }
        (void)::send(server, &c, 1, MSG_NOSIGNAL);
      }
      if (p[1].revents) {
        if (::recv(server, &c, 1, 0) != 1)
          break;
        down += c;
        if (m_cut(up, down)) {
          m_didCut = true;
          break;
        }
        (void)::send(client, &c, 1, MSG_NOSIGNAL);
      }
    }
    ::close(client);
    ::close(server);
  }

  int m_serverPort;
  std::function<bool(const std::string &, const std::string &)> m_cut;
  int m_listen = -1;
  int m_port = 0;
  std::thread m_thread;
  std::atomic<bool> m_stop{false};
  std::atomic<bool> m_didCut{false};
};

// Resumes one character after the last hit, so overlapping hits count too: "aa" is found twice in
// "aaa". No hit gives 0.
int count(const std::string &text, const std::string &what) {
  int n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
    ++n;
  return n;
}

} // namespace

void TstRemoteBus::init() {
  m_dir = std::make_unique<QTemporaryDir>();
  QFile file(m_dir->filePath(QStringLiteral("Tavrin.inf")));
  QVERIFY(file.open(QIODevice::WriteOnly));
  // The destructor of `file` closes and flushes it at the end of init(), before a process can read
  // it.
  file.write(SimSettingsFile());
}

// Qt Test calls this after a failed test too, which matters because a failing QVERIFY returns
// early and would leave serve running.
void TstRemoteBus::cleanup() {
  if (m_serve) {
    m_serve->terminate();
    if (!m_serve->waitForFinished(10000))
      m_serve->kill();
    m_serve.reset();
  }
}

void TstRemoteBus::startServe(const QStringList &extra) {
  m_port = freePort();
  m_serve = std::make_unique<QProcess>();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove(QStringLiteral("TAVRIN_CAN_DEVICE"));
  m_serve->setProcessEnvironment(env);
  m_serve->setProcessChannelMode(QProcess::SeparateChannels);
  // waitForReadyRead() watches the current read channel. With standard output, the default, the
  // loop below would not wake up for the announcement on standard error.
  m_serve->setReadChannel(QProcess::StandardError);
  m_serve->start(QStringLiteral(TAVRIN_CLI),
                 QStringList{QStringLiteral("serve"), QStringLiteral("--device"), QStringLiteral("sim"),
                             QStringLiteral("--listen"), QStringLiteral("127.0.0.1:%1").arg(m_port),
                             QStringLiteral("--program-dir"), m_dir->path()} +
                     extra);
  QElapsedTimer waited;
  waited.start();
  QByteArray said;
  // The text is collected because the announcement may arrive in two pieces. A serve that exits
  // early ends the loop at once instead of using up the 30 seconds; state() is already Starting
  // after start(), so the first check passes.
  while (!said.contains("Kanal can0") && waited.elapsed() < 30000 &&
         m_serve->state() != QProcess::NotRunning) {
    m_serve->waitForReadyRead(200);
    said += m_serve->readAllStandardError();
  }
  QVERIFY2(said.contains("Kanal can0"), said.constData());
}

TstRemoteBus::Result TstRemoteBus::cli(const QStringList &arguments, const QString &device) {
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // Removed so that settings in the shell that runs the tests don't reach the child; device and
  // directory come from the arguments.
  env.remove(QStringLiteral("TAVRIN_CAN_DEVICE"));
  env.remove(QStringLiteral("TAVRIN_PROGRAM_DIR"));
  process.setProcessEnvironment(env);
  QElapsedTimer took;
  took.start();
  process.start(QStringLiteral(TAVRIN_CLI),
                arguments + QStringList{QStringLiteral("--program-dir"), m_dir->path(),
                                        QStringLiteral("--device"), device});
  // A killed process ends as CrashExit and so yields -1 below. The second wait lets that status
  // and the remaining output arrive before they are read.
  if (!process.waitForFinished(60000)) {
    process.kill();
    process.waitForFinished();
  }
  Result result;
  result.ms = took.elapsed();
  result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  result.out = QString::fromUtf8(process.readAllStandardOutput());
  result.err = QString::fromUtf8(process.readAllStandardError());
  return result;
}

// Both clients are connected before a sends, and what b receives waits in its socket while a is
// being collected. Collecting lasts at most 3 seconds, but ends at the first 0.2 second gap once
// something has come and half a second has passed.
void TstRemoteBus::pythonCanReadsAControllerWithTwoClients() {
  startServe();
  // Client a asks lane 3 (0x016) for its configuration; both see the replies on 0x012, and b
  // also sees a's request, since a client's frames go to the other clients too.
  const QString script = QStringLiteral(R"(
import can, sys, time
port = int(sys.argv[1])
a = can.Bus(interface='socketcand', host='127.0.0.1', port=port, channel='can0')
b = can.Bus(interface='socketcand', host='127.0.0.1', port=port, channel='can0')
a.send(can.Message(arbitration_id=0x16, data=[0xC6], is_extended_id=False))
def collect(bus):
    got, end = [], time.time() + 3
    while time.time() < end:
        m = bus.recv(0.2)
        if m is not None:
            got.append(m)
        elif got and time.time() > end - 2.5:
            break
    return got
ra, rb = collect(a), collect(b)
replies = lambda got: [m for m in got if m.arbitration_id == 0x12]
print(len(replies(ra)), len(replies(rb)), sum(1 for m in rb if m.arbitration_id == 0x16 and m.data[0] == 0xC6),
      ' '.join('%02X' % x for x in replies(ra)[0].data))
a.shutdown(); b.shutdown()
)");
  QProcess py;
  // With -c, sys.argv[0] is "-c" itself, so the port arrives as argv[1].
  py.start(python(), {QStringLiteral("-c"), script, QString::number(m_port)});
  QVERIFY(py.waitForFinished(60000));
  const QString out = QString::fromUtf8(py.readAllStandardOutput()).trimmed();
  QVERIFY2(py.exitCode() == 0, qPrintable(out + QString::fromUtf8(py.readAllStandardError())));
  // The script prints a's answer count, b's answer count, the requests b saw, then the bytes of
  // a's first answer. A fourth field therefore means that answer had data.
  const QStringList fields = out.split(u' ');
  QVERIFY2(fields.size() >= 4, qPrintable(out));
  QVERIFY2(fields.at(0).toInt() >= 3, qPrintable(out)); // the controller's answers to 0xC6
  QCOMPARE(fields.at(1), fields.at(0));                 // b saw every one of them too
  QCOMPARE(fields.at(2), QStringLiteral("1"));          // and a's request
}

void TstRemoteBus::ourClientReadsAndProgramsThroughServe() {
  startServe();
  const Result direct =
      cli({QStringLiteral("read"), QStringLiteral("--lane"), QStringLiteral("3")}, QStringLiteral("sim"));
  QCOMPARE(direct.exitCode, 0);
  Result r = cli({QStringLiteral("read"), QStringLiteral("--lane"), QStringLiteral("3")}, device(m_port));
  QVERIFY2(r.exitCode == 0, qPrintable(r.err));
  // The same controller read over the network gives the same file (but for its time of reading).
  auto withoutClock = [](QString text) {
    // The character class stops at the line end, so "Uhrzeit=12:30:00" vanishes but its line break
    // stays and the remaining lines still match up.
    static const QRegularExpression clock(QStringLiteral("(Uhrzeit|Datum)=[^\n]*|gelesen [^\n]*"));
    return text.replace(clock, QString());
  };
  QCOMPARE(withoutClock(r.out), withoutClock(direct.out));

  QString text = r.out;
  // A changed value makes the check after programming meaningful: the controller's old contents
  // would no longer match the file.
  text.replace(QStringLiteral("Helligkeit=8"), QStringLiteral("Helligkeit=11"));
  QFile file(m_dir->filePath(QStringLiteral("lane.ini")));
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(text.toUtf8());
  // Closed by hand because the child reads the file while `file` is still in scope.
  file.close();
  r = cli({QStringLiteral("program"), QStringLiteral("--lanes"), QStringLiteral("3"), file.fileName(),
           QStringLiteral("--verify")},
          device(m_port));
  QVERIFY2(r.exitCode == 0, qPrintable(r.out + r.err));
  QVERIFY2(r.out.startsWith(QStringLiteral("Bahn 3: ok")), qPrintable(r.out));
  QVERIFY2(r.out.contains(QStringLiteral("zurückgelesen, stimmt")), qPrintable(r.out));
}

void TstRemoteBus::droppedConnectionInTheMiddleOfARead() {
  startServe();
  // The line breaks after the controller's tenth answer.
  BreakingProxy proxy(m_port, [](const std::string &, const std::string &down) {
    // count() comes first because back() must not be called on an empty string, and `down` is
    // empty until serve has spoken.
    return count(down, "< frame 012 ") >= 10 && down.back() == '\n';
  });
  const Result r =
      cli({QStringLiteral("read"), QStringLiteral("--lane"), QStringLiteral("3")}, device(proxy.port()));
  QVERIFY(proxy.cut());
  QCOMPARE(r.exitCode, 1);
  QVERIFY2(r.out.isEmpty(), qPrintable(r.out)); // no half configuration
  // The message names the proxy's port, since that is the address the client was given.
  QVERIFY2(
      r.err.contains(QStringLiteral("Bahn 3: nicht gelesen, Verbindung zu socketcand 127.0.0.1:%1 getrennt")
                         .arg(proxy.port())),
      qPrintable(r.err));
  // Far below the 60 seconds cli() allows, so a client that merely waits out a long timeout fails
  // here.
  QVERIFY2(r.ms < 20000, qPrintable(QString::number(r.ms)));
}

// The lane file is read straight from serve, so only the programming run meets the break. Its
// failure is reported per lane on standard output, unlike that of a read, which goes to standard
// error.
void TstRemoteBus::droppedConnectionInTheMiddleOfProgramming() {
  startServe();
  const Result read =
      cli({QStringLiteral("read"), QStringLiteral("--lane"), QStringLiteral("2")}, device(m_port));
  QCOMPARE(read.exitCode, 0);
  QFile file(m_dir->filePath(QStringLiteral("lane.ini")));
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(read.out.toUtf8());
  file.close();
  // Three read requests, then the line breaks after the tenth programming message.
  BreakingProxy proxy(
      m_port, [](const std::string &up, const std::string &) { return count(up, "< send 00E ") >= 13; });
  const Result r =
      cli({QStringLiteral("program"), QStringLiteral("--lanes"), QStringLiteral("2"), file.fileName()},
          device(proxy.port()));
  QVERIFY(proxy.cut());
  QCOMPARE(r.exitCode, 1);
  QVERIFY2(!r.out.contains(QStringLiteral(": ok")), qPrintable(r.out));
  QVERIFY2(r.out.startsWith(QStringLiteral("Bahn 2: abgelehnt")), qPrintable(r.out));
  QVERIFY2(r.out.contains(QStringLiteral("getrennt")), qPrintable(r.out));
  QVERIFY2(r.out.contains(QStringLiteral("0 von 1 fertig")), qPrintable(r.out));
  QVERIFY2(r.ms < 20000, qPrintable(QString::number(r.ms)));
}

void TstRemoteBus::serveRefusesBadClientsAndWarnsOffLoopback() {
  // Listening on every address says so before anything else.
  const int port = freePort();
  // Started by hand because startServe() fixes the loopback address. Being local, the process is
  // killed by its destructor if a check returns early.
  QProcess open;
  open.setReadChannel(QProcess::StandardError);
  open.start(QStringLiteral(TAVRIN_CLI),
             {QStringLiteral("serve"), QStringLiteral("--device"), QStringLiteral("sim"),
              QStringLiteral("--listen"), QStringLiteral("0.0.0.0:%1").arg(port),
              QStringLiteral("--program-dir"), m_dir->path()});
  QByteArray said;
  QElapsedTimer waited;
  waited.start();
  while (!said.contains("Kanal can0") && waited.elapsed() < 30000 && open.state() != QProcess::NotRunning) {
    open.waitForReadyRead(200);
    said += open.readAllStandardError();
  }
  open.terminate();
  QVERIFY(open.waitForFinished(10000));
  QVERIFY2(said.startsWith("tavrin-cli serve: Achtung: socketcand kennt keine Anmeldung"), said.constData());
  QCOMPARE(open.exitCode(), 0);

  // A client that speaks nonsense gets errors, then the door.
  startServe();
  const int fd = ConnectToLoopback(m_port);
  QVERIFY(fd >= 0);
  // Up to "rawmode" this is an unknown bus, an accepted one, an unserved mode and 800 characters
  // of junk. After it come a send without a valid length and data, one proper send, and more junk.
  const std::string talk = "< open can7 >< open can0 >< bcmmode >" + std::string(400, 'x') + "<" +
                           std::string(400, 'y') + "> < rawmode >< send 016 9 >< send 016 1 C6 >" +
                           std::string(8, '#') + "< a >< b >< c >< d >< e >< f >";
  QCOMPARE(::send(fd, talk.data(), talk.size(), MSG_NOSIGNAL), ssize_t(talk.size()));
  std::string heard;
  char buffer[4096];
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 10000) <= 0)
      break;
    // Zero is an orderly close; an error counts the same, because closing a socket with unread
    // input can reach this side as a reset.
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0)
      break; // closed by serve
    heard.append(buffer, size_t(n));
  }
  ::close(fd);
  // rfind with position 0 tests the beginning only. The exact comparison stops at the first bad
  // message, since the proper send after it can bring controller frames in between; later errors
  // are just counted. The prefix holds five errors, so three more must follow.
  QVERIFY2(heard.rfind("< hi >< error unknown bus can7 >< ok >< error only rawmode is served >"
                       "< error expected rawmode >< error expected rawmode >< ok >< error bad message >",
                       0) == 0,
           heard.c_str());
  QVERIFY2(count(heard, "< error ") == 8, heard.c_str()); // the eighth bad message closes
}

QTEST_GUILESS_MAIN(TstRemoteBus)
#include "tst_remote_bus.moc"
