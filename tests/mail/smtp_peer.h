/*
 * Runs a real SMTP server as a child process on loopback and supplies the certificates and port
 * numbers such a server can be started with. A test makes what it needs first and passes it as
 * options to start(), which returns true once the server has printed READY. From then on the two
 * sides meet in the directory `out`: the server is told to use it, and messageCount(), message()
 * and envelope() read the numbered .eml and .json files found there.
 */
#pragma once

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

// A test certificate authority and a server certificate for localhost / 127.0.0.0/8, made with
// the openssl tool in `dir`.
inline bool MakeTestCertificates(const QString &dir) {
  // A step counts as done only if openssl ends by itself within 60 seconds with exit code 0.
  auto run = [&](const QStringList &args) {
    QProcess p;
    p.setWorkingDirectory(dir);
    p.start(QStringLiteral("openssl"), args);
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
  };
  QFile ext(QDir(dir).filePath(QStringLiteral("server.ext")));
  if (!ext.open(QIODevice::WriteOnly))
    return false;
  ext.write(
      "subjectAltName=DNS:localhost,IP:127.0.0.1,IP:127.0.0.15,IP:127.0.0.16,IP:127.0.0.17\n"
      "basicConstraints=CA:FALSE\nkeyUsage=digitalSignature,keyEncipherment\nextendedKeyUsage=serverAuth\n");
  // Closed before openssl runs, because the text may still sit in QFile's buffer and another
  // process reads the file.
  ext.close();
  // The order matters: the last call signs server.csr from the second call with ca.key and ca.pem
  // from the first. The && chain stops at the first failure.
  return run({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "ca.key", "-out", "ca.pem", "-days",
              "2", "-subj", "/CN=Tavrin Test CA"}) &&
         run({"req", "-newkey", "rsa:2048", "-nodes", "-keyout", "server.key", "-out", "server.csr", "-subj",
              "/CN=localhost"}) &&
         run({"x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial",
              "-out", "server.pem", "-days", "2", "-extfile", "server.ext"});
}

// A free TCP port on `host`.
inline int FreePort(const QString &host = QStringLiteral("127.0.0.1")) {
  // Port 0 lets the system choose. The probe stops listening when it goes out of scope, so the
  // server can bind that number; a result of 0 means listening failed.
  QTcpServer probe;
  if (!probe.listen(QHostAddress(host), 0))
    return 0;
  return probe.serverPort();
}

// tests/mail/smtp_server.py (aiosmtpd) as a real mail server on loopback.
class SmtpPeer {
public:
  QTemporaryDir out;

  bool start(const QStringList &options) {
    m_server.setProgram(QStringLiteral("/usr/bin/python3"));
    m_server.setArguments(QStringList{QStringLiteral(TAVRIN_MAIL_TEST_DIR "/smtp_server.py"),
                                      QStringLiteral("--out"), out.path()} +
                          options);
    m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_server.start();
    if (!m_server.waitForStarted(10000))
      return false;
    QByteArray said;
    // Output is collected because READY may arrive in pieces, such as "REA" and then "DY". The 20
    // seconds apply to each wait, not to the whole start.
    while (!said.contains("READY")) {
      if (!m_server.waitForReadyRead(20000))
        return false;
      said += m_server.readAllStandardOutput();
    }
    return true;
  }

  ~SmtpPeer() {
    if (m_server.state() != QProcess::NotRunning) {
      // The closed input comes first and leaves the server 10 seconds to end by itself before it
      // is killed. The last wait collects the process, so that QProcess is not destroyed while it
      // still runs.
      m_server.closeWriteChannel();
      if (!m_server.waitForFinished(10000))
        m_server.kill();
      m_server.waitForFinished(5000);
    }
  }

  int messageCount() const {
    return int(QDir(out.path()).entryList({QStringLiteral("*.eml")}, QDir::Files).size());
  }
  // Numbers start at 1. A file that is not there gives an empty result, here as in envelope().
  QByteArray message(int n = 1) const {
    QFile f(QDir(out.path()).filePath(QStringLiteral("%1.eml").arg(n)));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QJsonObject envelope(int n = 1) const {
    QFile f(QDir(out.path()).filePath(QStringLiteral("%1.json").arg(n)));
    return f.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(f.readAll()).object() : QJsonObject();
  }

private:
  // Declared after `out` and so destroyed before it: the directory is removed only when the
  // process object is gone.
  QProcess m_server;
};
