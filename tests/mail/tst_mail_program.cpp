// The desktop's mail program through xdg-email: the command line and the answers, checked with a
// recording stand-in for xdg-email on PATH.
#include "mail/mail_program.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestMailProgram : public QObject {
  Q_OBJECT
  QTemporaryDir m_bin;
  QByteArray m_path;

  // An xdg-email that writes each argument on a line of its own and exits with `code`.
  void standIn(int code) {
    const QString script = m_bin.filePath("xdg-email");
    QFile f(script);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(
        QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n--\\n' \"$a\"; done > \"%1\"\nexit %2\n")
            .arg(m_bin.filePath("args"))
            .arg(code)
            .toUtf8());
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  QStringList recorded() {
    QFile f(m_bin.filePath("args"));
    if (!f.open(QIODevice::ReadOnly))
      return {};
    QStringList args = QString::fromUtf8(f.readAll()).split(QStringLiteral("\n--\n"));
    args.removeLast();
    return args;
  }

private slots:
  void initTestCase() {
    m_path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(m_bin.path()) + ':' + m_path);
  }
  void cleanupTestCase() { qputenv("PATH", m_path); }

  void commandLine() {
    OutgoingMail mail;
    mail.To = "a@x.de; b@x.de";
    mail.CC = "c1@x.de;c2@x.de";
    mail.BCC = "d@x.de";
    mail.Subject = "Störung \"Bahn\" $HOME `x`";
    mail.Body = {"Zeile 1", "Zeile 2"};
    mail.Attachments = {"/tmp/a b.txt"};
    for (int i = 0; i < 12; ++i)
      mail.BCC += QStringLiteral(";e%1@x.de").arg(i);
    const QStringList args = XdgEmailArguments(mail);
    QStringList expected{"--utf8", "--subject", mail.Subject, "--body", "Zeile 1\nZeile 2", "--cc", "c1@x.de",
                         "--cc",   "c2@x.de",   "--bcc",      "d@x.de"};
    for (int i = 0; i < 9; ++i) // at most ten copy recipients each
      expected << "--bcc" << QStringLiteral("e%1@x.de").arg(i);
    expected << "--attach"
             << "/tmp/a b.txt"
             << "a@x.de"
             << "b@x.de";
    QCOMPARE(args, expected);
    // Nothing empty is passed.
    QCOMPARE(XdgEmailArguments(OutgoingMail{}), QStringList{"--utf8"});
  }

  void answers_data() {
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<MailSendResult>("result");
    QTest::newRow("handed over") << 0 << MailSendResult::Sent;
    QTest::newRow("no mail program") << 3 << MailSendResult::Nothing;
    QTest::newRow("file missing") << 2 << MailSendResult::Failed;
    QTest::newRow("action failed") << 4 << MailSendResult::Failed;
  }
  void answers() {
    QFETCH(int, exitCode);
    QFETCH(MailSendResult, result);
    standIn(exitCode);
    OutgoingMail mail;
    mail.To = "a@x.de";
    mail.Subject = "Betreff; mit `Zeichen` $(rm -rf /)";
    XdgMailProgram program;
    QCOMPARE(program.send(mail, true), result);
    QCOMPARE(recorded(), (QStringList{"--utf8", "--subject", mail.Subject, "a@x.de"}));
  }

  void missingProgramIsNothing() {
    XdgMailProgram program(m_bin.filePath("kein-xdg-email"));
    QCOMPARE(program.send(OutgoingMail{}, false), MailSendResult::Nothing);
  }
};

QTEST_GUILESS_MAIN(TestMailProgram)
#include "tst_mail_program.moc"
