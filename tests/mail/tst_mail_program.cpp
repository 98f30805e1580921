// The desktop's mail program through xdg-email: the command line and the answers, checked with a
// recording stand-in for xdg-email on PATH.
#include "mail/mail_program.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

// Checks how an OutgoingMail becomes the arguments of xdg-email and how the program's exit code
// becomes a MailSendResult. The directory m_bin heads PATH for the whole run, so an executable
// placed there is found before an installed one of the same name. standIn() writes such a script
// and recorded() reads back the arguments it received. The recipient test takes the script away
// again, lets the installed xdg-email run and catches the resulting URI through a hook in the same
// directory.
class TestMailProgram : public QObject {
  Q_OBJECT
  QTemporaryDir m_bin;
  // PATH as it was before initTestCase() changed it; cleanupTestCase() puts it back.
  QByteArray m_path;

  // An xdg-email that writes each argument on a line of its own and exits with `code`.
  void standIn(int code) {
    const QString script = m_bin.filePath("xdg-email");
    QFile f(script);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Each argument is followed by a line "--", so an argument that itself contains a line break
    // can still be told from two arguments. The redirection truncates the file, so it holds the
    // last call only.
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
    // Without a recording the list is empty, which no expected command line equals.
    if (!f.open(QIODevice::ReadOnly))
      return {};
    QStringList args = QString::fromUtf8(f.readAll()).split(QStringLiteral("\n--\n"));
    // The separator also follows the last argument: "--utf8", "mailto:" is read back as "--utf8",
    // "mailto:" and an empty piece, which is dropped here.
    args.removeLast();
    return args;
  }

private slots:
  void initTestCase() {
    m_path = qgetenv("PATH");
    // The old PATH stays behind m_bin because the installed xdg-email and the tools it calls must
    // still be found.
    qputenv("PATH", QFile::encodeName(m_bin.path()) + ':' + m_path);
  }
  void cleanupTestCase() { qputenv("PATH", m_path); }

  void commandLine() {
    OutgoingMail mail;
    mail.To = "a@x.de; Bahn 3 <b@x.de>";
    mail.CC = "c1@x.de;c2@x.de";
    mail.BCC = "d@x.de";
    mail.Subject = "Störung \"Bahn\" $HOME `x` & 100%";
    mail.Body = {"Zeile 1", "Zeile 2"};
    mail.Attachments = {"/tmp/a b.txt"};
    for (int i = 0; i < 12; ++i)
      mail.BCC += QStringLiteral(";e%1@x.de").arg(i);
    QString uri = "mailto:a%40x.de,b%40x.de?cc=c1%40x.de&cc=c2%40x.de&bcc=d%40x.de";
    for (int i = 0; i < 9; ++i) // at most ten copy recipients each
      uri += QStringLiteral("&bcc=e%1%40x.de").arg(i);
    // Blanks become %20 and not "+", ö becomes its two UTF-8 bytes, and "&" and "%" are encoded so
    // that they cannot end the field. The body lines are joined by an encoded CR LF.
    uri += "&subject=St%C3%B6rung%20%22Bahn%22%20%24HOME%20%60x%60%20%26%20100%25"
           "&body=Zeile%201%0D%0AZeile%202";
    QCOMPARE(XdgEmailArguments(mail), (QStringList{"--utf8", "--attach", "/tmp/a b.txt", uri}));
    // An empty mail gives a bare "mailto:" without "?" or empty fields.
    QCOMPARE(XdgEmailArguments(OutgoingMail{}), (QStringList{"--utf8", "mailto:"}));
  }

  // Recipients as an attacker or a careless hand writes them: through the real xdg-email, whose
  // hook receives the mailto: URI a mail program would get.
  void recipientsCannotBecomeOptionsOrFields_data() {
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("refused");
    // The comma separates recipients, so the message names only the first piece, "--attach".
    QTest::newRow("option") << "--attach,/etc/hostname"
                            << "Ungültige eMail-Adresse: --attach";
    QTest::newRow("mailto with fields")
        << "mailto:x@y.de?attach=/etc/hostname&bcc=spy@evil.de"
        << "Ungültige eMail-Adresse: mailto:x@y.de?attach=/etc/hostname&bcc=spy@evil.de";
    QTest::newRow("no address") << "Herr Maier"
                                << "Ungültige eMail-Adresse: Herr Maier";
    // An empty "refused" means the mail must go out; this text passes as one address, and its "?"
    // and "&" must arrive as part of it.
    QTest::newRow("fields inside a plain address") << "x?bcc=spy%40evil.de&attach=/etc/hostname&@y.de"
                                                   << "";
  }
  void recipientsCannotBecomeOptionsOrFields() {
    QFETCH(QString, to);
    QFETCH(QString, refused);
    if (QStandardPaths::findExecutable("xdg-email").isEmpty())
      QSKIP("xdg-email (xdg-utils) is not installed");
    const QString uriFile = m_bin.filePath("uri");
    // The rows share m_bin: a URI left by an earlier row would defeat the check that nothing was
    // started.
    QFile::remove(uriFile);
    const QString hook = m_bin.filePath("xdg-email-hook.sh");
    QFile f(hook);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > \"%1\"\n").arg(uriFile).toUtf8());
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile::remove(m_bin.filePath("xdg-email")); // the real one

    OutgoingMail mail;
    mail.To = to;
    mail.Subject = "Test";
    XdgMailProgram program;
    const MailSendResult result = program.send(mail, true);
    if (!refused.isEmpty()) {
      QCOMPARE(result, MailSendResult::Failed);
      QCOMPARE(program.lastError(), refused);
      QVERIFY(!QFile::exists(uriFile)); // xdg-email was not even started
      return;
    }
    QCOMPARE(result, MailSendResult::Sent);
    QFile got(uriFile);
    QVERIFY(got.open(QIODevice::ReadOnly));
    const QUrl uri(QString::fromUtf8(got.readAll()));
    QCOMPARE(uri.scheme(), QString("mailto"));
    QCOMPARE(uri.path(QUrl::FullyDecoded), to); // one recipient, exactly as typed
    // The URI is split into fields before anything is decoded. Had the "?" of the recipient gone
    // through unencoded, the path would end at "x" and a bcc field would appear here beside the
    // subject.
    const QUrlQuery fields(uri);
    QCOMPARE(fields.queryItems(QUrl::FullyDecoded),
             (QList<std::pair<QString, QString>>{{"subject", "Test"}}));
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
    // Replaces the script of the previous row, so each row gets its own exit code.
    standIn(exitCode);
    OutgoingMail mail;
    mail.To = "a@x.de";
    // Characters a shell would act on; they must reach the program percent-encoded inside the
    // single URI argument.
    mail.Subject = "Betreff; mit `Zeichen` $(rm -rf /)";
    XdgMailProgram program;
    QCOMPARE(program.send(mail, true), result);
    QCOMPARE(
        recorded(),
        (QStringList{"--utf8",
                     "mailto:a%40x.de?subject=Betreff%3B%20mit%20%60Zeichen%60%20%24%28rm%20-rf%20%2F%29"}));
  }

  void missingProgramIsNothing() {
    // A program that cannot be started gives the same answer as exit code 3, Nothing and not
    // Failed.
    XdgMailProgram program(m_bin.filePath("kein-xdg-email"));
    QCOMPARE(program.send(OutgoingMail{}, false), MailSendResult::Nothing);
  }
};

QTEST_GUILESS_MAIN(TestMailProgram)
#include "tst_mail_program.moc"
