/*
 * Gives a test a running time peer for the life of one object. start() writes a configuration into
 * a temporary folder, launches the child process and returns once the port accepts connections;
 * the destructor stops the child. A caller reads port after start() returned true, and otherwise
 * takes problem as the reason to skip.
 */
#pragma once

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

// xinetd's internal RFC 868 time service on a free loopback port, as a real peer.
class XinetdTimeServer {
public:
  quint16 port = 0;
  QString problem; // why it did not start

  bool start() {
    const QString xinetd =
        QStandardPaths::findExecutable(QStringLiteral("xinetd"), {"/usr/sbin", "/usr/bin"});
    if (xinetd.isEmpty()) {
      problem = QStringLiteral("xinetd is not installed (scripts/deps test installs it)");
      return false;
    }
    {
      // Listening without a port number lets the system pick a free one. The block closes the
      // probe before xinetd has to bind the same port.
      QTcpServer probe;
      probe.listen(QHostAddress::LocalHost);
      port = probe.serverPort();
    }
    QFile config(m_dir.filePath(QStringLiteral("xinetd.conf")));
    config.open(QIODevice::WriteOnly);
    config.write(QStringLiteral("service time\n{\n  type = INTERNAL UNLISTED\n  id = time-stream\n"
                                "  socket_type = stream\n  protocol = tcp\n  port = %1\n"
                                "  bind = 127.0.0.1\n  wait = no\n}\n")
                     .arg(port)
                     .toLatin1());
    config.close();
    // Without a fork the daemon stays the direct child of m_process, so terminate() in the
    // destructor reaches it.
    m_process.start(xinetd, {"-dontfork", "-f", config.fileName(), "-pidfile", m_dir.filePath("pid"),
                             "-filelog", m_dir.filePath("log")});
    if (!m_process.waitForStarted(5000)) {
      problem = QStringLiteral("xinetd did not start");
      return false;
    }
    // A started process need not be listening yet, so the connection is tried up to 100 times with
    // 50 ms between tries.
    for (int attempt = 0; attempt < 100; ++attempt) {
      QTcpSocket socket;
      socket.connectToHost(QHostAddress::LocalHost, port);
      if (socket.waitForConnected(100))
        return true;
      QThread::msleep(50);
    }
    problem = QStringLiteral("xinetd does not listen on port %1").arg(port);
    return false;
  }

  ~XinetdTimeServer() {
    if (m_process.state() != QProcess::NotRunning) {
      m_process.terminate();
      if (!m_process.waitForFinished(3000))
        m_process.kill();
      m_process.waitForFinished(1000);
    }
  }

private:
  // Declared before m_process, so the folder is removed after the process object is gone.
  QTemporaryDir m_dir;
  QProcess m_process;
};
