// Sending against a real mail server (aiosmtpd) on loopback: plain, STARTTLS, TLS from the first
// byte on port 465, AUTH LOGIN, refused recipients, untrusted certificates, unreachable servers.
#include "mail/smtp_client.h"
#include "mail_reader.h"
#include "smtp_peer.h"

#include <QTest>

// Runs SendSmtp() against a local server process and compares two views of one delivery: the
// outcome and events the client reports, and the envelope and messages the peer recorded. The
// certificates are made once in initTestCase(), and m_ca is the authority that an account must
// name for the server's certificate to be accepted. Each test starts its own peer, which must be
// running before the client connects.
class TestSmtp : public QObject {
  Q_OBJECT
  QTemporaryDir m_certs;
  QString m_ca;

  // Sets host and port only; encryption and login keep the defaults of SmtpAccount, which the
  // plain delivery below shows to be unencrypted.
  static SmtpAccount plain(const QString &host, int port) {
    SmtpAccount account;
    account.host = host;
    account.port = port;
    return account;
  }
  static QByteArray sample() {
    return "From: a@example.org\r\nTo: b@example.org\r\nSubject: Probe\r\n\r\nHallo\r\n";
  }

private slots:
  void initTestCase() {
    // Must come first: the TLS tests hand these files to the server on its command line.
    QVERIFY(MakeTestCertificates(m_certs.path()));
    m_ca = m_certs.filePath(QStringLiteral("ca.pem"));
  }

  void plainDeliversToEveryRecipient() {
    SmtpPeer peer;
    const int port = FreePort();
    QVERIFY(peer.start({"--port", QString::number(port), "--mode", "plain"}));
    QList<SmtpEvent> events;
    const SmtpOutcome outcome =
        SendSmtp(plain(QStringLiteral("127.0.0.1"), port), QStringLiteral("a@example.org"),
                 {QStringLiteral("b@example.org"), QStringLiteral("c@example.org")}, sample(),
                 [&](SmtpEvent e) { events.append(e); });
    QVERIFY2(outcome.sent, qPrintable(outcome.error));
    // The whole list is compared, so a repeated, additional or misplaced event fails as well.
    QCOMPARE(events, (QList<SmtpEvent>{SmtpEvent::Connecting, SmtpEvent::Connected, SmtpEvent::SendingStarts,
                                       SmtpEvent::SendingEnds}));
    // Two recipients share one transmission: one message whose envelope lists both.
    QCOMPARE(peer.messageCount(), 1);
    QCOMPARE(peer.envelope().value("to").toArray().size(), 2);
    QCOMPARE(peer.envelope().value("from").toString(), QStringLiteral("a@example.org"));
    QVERIFY(peer.message().contains("Hallo"));
    QCOMPARE(peer.envelope().value("tls").toBool(), false);
  }

  void tlsKinds_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("auth");
    // Port 465 is TLS from the first byte; any other port upgrades with STARTTLS.
    QTest::newRow("starttls") << "starttls"
                              << "127.0.0.1" << false;
    QTest::newRow("starttls-login") << "starttls"
                                    << "127.0.0.1" << true;
    QTest::newRow("implicit-465-login") << "tls"
                                        << "127.0.0.15" << true;
  }
  void tlsKinds() {
    QFETCH(QString, mode);
    QFETCH(QString, host);
    QFETCH(bool, auth);
    SmtpPeer peer;
    // Port 465 cannot be replaced by a free one, because the port number itself makes the client
    // start with TLS. Systems that reserve ports below 1024 need the matching right to bind it.
    const int port = mode == QLatin1String("tls") ? 465 : FreePort();
    QStringList options{"--host", host,
                        "--port", QString::number(port),
                        "--mode", mode,
                        "--cert", m_certs.filePath("server.pem"),
                        "--key",  m_certs.filePath("server.key")};
    if (auth)
      options << "--auth"
              << "techniker:geh eim";
    QVERIFY(peer.start(options));
    // The fields in order are host, port, TLS, login, user, password and authority file. User and
    // password are filled in every row; the fourth field decides whether they are used.
    SmtpAccount account{host, port, true, auth, QStringLiteral("techniker"), QStringLiteral("geh eim"), m_ca};
    const SmtpOutcome outcome =
        SendSmtp(account, QStringLiteral("a@example.org"), {QStringLiteral("b@example.org")}, sample());
    QVERIFY2(outcome.sent, qPrintable(outcome.error));
    // Asked of the server, so encryption is confirmed by the receiving side and not just by the
    // client.
    QCOMPARE(peer.envelope().value("tls").toBool(), true);
    // The login is recorded as mechanism, user and password; the blank in the password has to
    // survive the transfer.
    if (auth)
      QCOMPARE(peer.envelope().value("login").toArray(),
               (QJsonArray{QStringLiteral("LOGIN"), QStringLiteral("techniker"), QStringLiteral("geh eim")}));
  }

  // An empty password means no login in that row. "expected" is only a part of the error text,
  // enough to tell the reasons apart.
  void failures_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("trusted");
    QTest::addColumn<bool>("tls");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("expected");
    // A server without STARTTLS must not get the mail in the clear.
    QTest::newRow("no-starttls-offered") << "plain" << true << true << ""
                                         << "STARTTLS";
    QTest::newRow("untrusted-certificate") << "starttls" << false << true << ""
                                           << "Zertifikat";
    QTest::newRow("wrong-password") << "starttls" << true << true << "falsch"
                                    << "Anmeldung";
  }
  void failures() {
    QFETCH(QString, mode);
    QFETCH(bool, trusted);
    QFETCH(bool, tls);
    QFETCH(QString, password);
    QFETCH(QString, expected);
    SmtpPeer peer;
    const int port = FreePort();
    QStringList options{"--port", QString::number(port),          "--mode", mode,
                        "--cert", m_certs.filePath("server.pem"), "--key",  m_certs.filePath("server.key")};
    // The server wants "richtig" while the account carries "falsch", so the login is offered and
    // then rejected.
    if (!password.isEmpty())
      options << "--auth"
              << "techniker:richtig";
    QVERIFY(peer.start(options));
    // Without trust the authority file stays empty, so the certificate comes from an authority the
    // client does not know.
    SmtpAccount account{
        QStringLiteral("127.0.0.1"), port, tls, !password.isEmpty(), QStringLiteral("techniker"), password,
        trusted ? m_ca : QString()};
    const SmtpOutcome outcome =
        SendSmtp(account, QStringLiteral("a@example.org"), {QStringLiteral("b@example.org")}, sample());
    QVERIFY(!outcome.sent);
    QVERIFY2(outcome.error.contains(expected), qPrintable(outcome.error));
    // Whatever the reason, no message may have reached the server by the time sending is given up.
    QCOMPARE(peer.messageCount(), 0);
  }

  void refusedRecipientIsReported() {
    SmtpPeer peer;
    const int port = FreePort();
    // The peer itself runs normally and turns down only this address.
    QVERIFY(peer.start({"--port", QString::number(port), "--refuse", "weg@example.org"}));
    QList<SmtpEvent> events;
    const SmtpOutcome outcome =
        SendSmtp(plain(QStringLiteral("127.0.0.1"), port), QStringLiteral("a@example.org"),
                 {QStringLiteral("weg@example.org")}, sample(), [&](SmtpEvent e) { events.append(e); });
    QVERIFY(!outcome.sent);
    // This flag lets a caller tell a refused recipient from a failed connection; both leave "sent"
    // false.
    QVERIFY(outcome.recipientRefused);
    QVERIFY(events.contains(SmtpEvent::RecipientRefused));
    // With its only recipient refused, the transmission must not be reported as finished.
    QVERIFY(!events.contains(SmtpEvent::SendingEnds));
  }

  void unreachableOrInvalidServer() {
    // No peer is started on this port, so the connection has nobody to answer it.
    const int closedPort = FreePort();
    SmtpOutcome outcome =
        SendSmtp(plain(QStringLiteral("127.0.0.1"), closedPort), QStringLiteral("a@example.org"),
                 {QStringLiteral("b@example.org")}, sample());
    QVERIFY(!outcome.sent);
    // The wording is left open here, since it is only required that some reason is given.
    QVERIFY(!outcome.error.isEmpty());
    // A host text that would change the server address is refused before anything is sent.
    for (const QString &host : {QStringLiteral("evil@127.0.0.1"), QStringLiteral("127.0.0.1/x"),
                                QStringLiteral("a b"), QString()}) {
      // Port 25 is valid, so the host alone causes the refusal. In a URL, "evil@" would be read as
      // a user name and "/x" as a path; a blank and an empty host name no server.
      outcome = SendSmtp(plain(host, 25), QStringLiteral("a@example.org"), {QStringLiteral("b@example.org")},
                         sample());
      QVERIFY(!outcome.sent);
      QCOMPARE(outcome.error, QStringLiteral("Mailserver oder Port ist ungültig."));
    }
  }
};

// No widgets are involved, so the test runs without a display.
QTEST_GUILESS_MAIN(TestSmtp)
#include "tst_smtp.moc"
