// The message as mail readers see it (Python's email package): headers that cannot be split,
// the HTML text with inline pictures, attachments in order, Bcc kept out of the headers.
#include "app/settings.h"
#include "mail/mail_sending.h"
#include "mail/mime_message.h"
#include "mail_reader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// QVERIFY in a helper leaves only the helper, and the calling test goes on after the recorded
// failure. The file is closed on return, so its bytes are ready for other readers.
void writeFile(const QString &path, const QByteArray &bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}
} // namespace

// Most cases build a message and let ReadMail() parse it in Python, so the checks compare what a
// separate mail reader understands, not how the bytes were encoded. The remaining cases cover the
// steps before that: parsing and splitting addresses, and refusing mail that cannot be sent.
class TestMailMessage : public QObject {
  Q_OBJECT
private slots:
  // An empty address column means that the text must be refused; the expected name is then not
  // looked at.
  void addresses_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("address");
    QTest::newRow("plain") << "a.b@x-y.de"
                           << ""
                           << "a.b@x-y.de";
    QTest::newRow("named") << "Hans Meier <h@x.de>"
                           << "Hans Meier"
                           << "h@x.de";
    // The quotes protect the comma and are not part of the name that comes back.
    QTest::newRow("quoted name") << "\"Meier, Hans\" <h@x.de>"
                                 << "Meier, Hans"
                                 << "h@x.de";
    // Refused as a whole: keeping the part before the break would hide that the field held more
    // than an address.
    QTest::newRow("line break") << "h@x.de\r\nBcc: e@v.il"
                                << ""
                                << "";
    QTest::newRow("bracket in address") << "h@x.de>"
                                        << ""
                                        << "";
    QTest::newRow("no domain") << "hans"
                               << ""
                               << "";
    QTest::newRow("blank inside") << "h m@x.de"
                                  << ""
                                  << "";
    QTest::newRow("double dot") << "h..m@x.de"
                                << ""
                                << "";
  }
  void addresses() {
    QFETCH(QString, text);
    QFETCH(QString, name);
    QFETCH(QString, address);
    const std::optional<MailAddress> a = ParseMailAddress(text);
    QCOMPARE(a.has_value(), !address.isEmpty());
    if (a) {
      QCOMPARE(a->name, name);
      QCOMPARE(a->address, address);
    }
  }

  void headersCannotBeInjected() {
    MimeMail mail;
    // The line break sits in the display name here and in the subject below, because both end up
    // in header lines.
    mail.from = {"Böse\r\nBcc: opfer@x.de", "a@x.de"};
    mail.to = {{"", "b@x.de"}};
    mail.subject = "Hallo\r\nBcc: opfer@x.de\r\n\r\nText";
    const QByteArray message = BuildMimeMessage(mail);
    const QJsonObject read = ReadMail(message);
    QCOMPARE(read.value("bcc").toString(), QString());
    // Each CR and each LF becomes one blank: two after "Hallo", four before "Text". This check
    // also shows that the message was parsed at all, since the empty object ReadMail() returns on
    // failure would satisfy the bcc and defects checks.
    QCOMPARE(read.value("subject").toString(), QStringLiteral("Hallo  Bcc: opfer@x.de    Text"));
    QCOMPARE(read.value("defects").toInt(), 0);
    // Looks at the raw bytes too, independent of how the Python parser treats odd headers.
    QVERIFY(!message.contains("\nBcc:"));
  }

  void unicodeSubjectAndNames() {
    MimeMail mail;
    mail.from = {"Jürgen Größ", "j@x.de"};
    mail.to = {{"Ünal", "u@x.de"}};
    mail.cc = {{"", "c1@x.de"}, {"", "c2@x.de"}};
    // The 60 umlauts take 120 bytes in UTF-8, more than one encoded word of at most 75 characters
    // can hold. The subject must therefore be split and come back joined without a lost blank or a
    // broken character; the emoji adds a surrogate pair.
    mail.subject = QStringLiteral("Störung Bahn 3 – Kegel € 😀 ") + QString(60, u'ä');
    mail.html = QStringLiteral("<p>Grüße</p>");
    const QJsonObject read = ReadMail(BuildMimeMessage(mail));
    QCOMPARE(read.value("subject").toString(), mail.subject);
    QCOMPARE(read.value("from").toString(), QStringLiteral("Jürgen Größ <j@x.de>"));
    QCOMPARE(read.value("to").toString(), QStringLiteral("Ünal <u@x.de>"));
    QCOMPARE(read.value("cc").toString(), QStringLiteral("c1@x.de, c2@x.de"));
    // The test sets no reply address: it is derived from the sender, without the name.
    QCOMPARE(read.value("replyTo").toString(), QStringLiteral("j@x.de"));
    const QList<QJsonObject> parts = LeafParts(read);
    // Without pictures and attachments the HTML text is the only leaf.
    QCOMPARE(parts.size(), 1);
    QCOMPARE(parts[0].value("type").toString(), QStringLiteral("text/html"));
    QCOMPARE(parts[0].value("text").toString(), mail.html);
  }

  // Two pictures of the HTML export and two attachments: the pictures travel inline, named in
  // the HTML by Content-ID; the attachments follow in order; no picture is left behind.
  void preparedRunFromTheComposersMail() {
    QTemporaryDir dir;
    const QString temp = dir.filePath("Temp");
    QDir().mkpath(temp);
    // Only the first bytes matter: FF D8 is looked for again below, as the hex text "ffd8".
    const QByteArray jpeg("\xFF\xD8\xFF\xE0 picture");
    writeFile(QDir(temp).filePath("Pic1.jpg"), jpeg);
    writeFile(QDir(temp).filePath("Pic2.jpg"), jpeg);
    // Pic3.jpg is missing, so the numbered run ends at Pic2.jpg. Pic4.jpg must be neither counted
    // nor removed.
    writeFile(QDir(temp).filePath("Pic4.jpg"), jpeg); // after a gap: not ours
    writeFile(dir.filePath("a.txt"), "Inhalt A");
    writeFile(dir.filePath("b.pdf"), "%PDF-1.4 B");

    OutgoingMail mail;
    mail.To = "b@x.de";
    mail.CC = "c1@x.de;c2@x.de";
    mail.BCC = "geheim@x.de";
    mail.Subject = "Bilder";
    mail.SenderName = "Techniker";
    mail.SenderAddress = "t@x.de";
    mail.Attachments = {dir.filePath("a.txt"), dir.filePath("b.pdf")};
    // The body names the pictures by bare file name; preparing the run must turn these into cid:
    // references.
    mail.Body = {"<html><body>", "<p><img src=\"Pic1.jpg\" /> und <img src=\"Pic2.jpg\" /></p>",
                 "</body></html>"};
    MailSettings settings;
    settings.EmailHost = "mail.example.org";
    settings.EmailPort = 587;
    settings.EmailSSLVerschl = true;
    const SmtpRun run = PrepareSmtpRun(mail, settings, temp, QDateTime::currentDateTime());
    QCOMPARE(run.error, QString());
    QCOMPARE(run.sender, QStringLiteral("t@x.de"));
    // The envelope lists To, CC and BCC in that order. The BCC address may appear here, as the
    // server needs it for delivery, but not in the message.
    QCOMPARE(run.recipients, (QStringList{"b@x.de", "c1@x.de", "c2@x.de", "geheim@x.de"}));
    QCOMPARE(run.account.port, 587);
    QVERIFY(run.account.tls);

    const QJsonObject read = ReadMail(run.message);
    QCOMPARE(read.value("bcc").toString(), QString());
    QVERIFY(!run.message.contains("geheim"));
    const QList<QJsonObject> parts = LeafParts(read);
    // One HTML text, two pictures and two attachments; LeafParts() leaves out the multipart
    // containers around them.
    QCOMPARE(parts.size(), 5);
    const QString html = parts[0].value("text").toString();
    QCOMPARE(parts[0].value("type").toString(), QStringLiteral("text/html"));
    // The HTML text is part 0, so i is both the index of the part and the number in the picture's
    // file name.
    for (int i : {1, 2}) {
      const QJsonObject pic = parts[i];
      QCOMPARE(pic.value("type").toString(), QStringLiteral("image/jpeg"));
      QCOMPARE(pic.value("disposition").toString(), QStringLiteral("inline"));
      QCOMPARE(pic.value("filename").toString(), QStringLiteral("Pic%1.jpg").arg(i));
      QCOMPARE(pic.value("head").toString().left(4), QStringLiteral("ffd8"));
      // The Content-ID header has angle brackets, the cid: reference in the HTML has none: "<x>"
      // becomes "x>" by mid(1) and "x" by chopped(1).
      const QString cid = pic.value("cid").toString().mid(1).chopped(1);
      QVERIFY2(html.contains("src=\"cid:" + cid + "\""), qPrintable(html));
    }
    QCOMPARE(parts[3].value("filename").toString(), QStringLiteral("a.txt"));
    QCOMPARE(parts[3].value("disposition").toString(), QStringLiteral("attachment"));
    QCOMPARE(parts[3].value("text").toString(), QStringLiteral("Inhalt A"));
    QCOMPARE(parts[4].value("filename").toString(), QStringLiteral("b.pdf"));
    QCOMPARE(parts[4].value("type").toString(), QStringLiteral("application/pdf"));

    // Preparing the run leaves the pictures on disk. Removing them is a separate call, which the
    // caller makes when the files are no longer needed.
    QCOMPARE(NumberedPictures(temp).size(), 2);
    RemoveNumberedPictures(temp);
    QCOMPARE(NumberedPictures(temp).size(), 0);
    QVERIFY(QFile::exists(QDir(temp).filePath("Pic4.jpg")));
  }

  // Each row spoils one field and keeps the others usable, so the expected error can come only
  // from that field.
  void preparedRunRefusesWhatCannotBeSent_data() {
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QString>("attachment");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("error");
    // The address before the line break is valid by itself, yet the whole run is refused, not sent
    // to the valid part.
    QTest::newRow("injected recipient") << "b@x.de\r\nDATA"
                                        << "t@x.de"
                                        << ""
                                        << "h"
                                        << "Ungültige eMail-Adresse";
    QTest::newRow("bad sender") << "b@x.de"
                                << "t@x.de>"
                                << ""
                                << "h"
                                << "Ungültige eMail-Adresse";
    QTest::newRow("missing attachment") << "b@x.de"
                                        << "t@x.de"
                                        << "/nicht/da.txt"
                                        << "h"
                                        << "Anhang";
    // A host of blanks counts as no server.
    QTest::newRow("no server") << "b@x.de"
                               << "t@x.de"
                               << ""
                               << " "
                               << "Kein Mailserver";
  }
  void preparedRunRefusesWhatCannotBeSent() {
    QFETCH(QString, to);
    QFETCH(QString, sender);
    QFETCH(QString, attachment);
    QFETCH(QString, host);
    QFETCH(QString, error);
    OutgoingMail mail;
    mail.To = to;
    mail.SenderAddress = sender;
    // An empty column means no attachment; a list holding one empty path would be a different
    // case.
    if (!attachment.isEmpty())
      mail.Attachments = {attachment};
    MailSettings settings;
    settings.EmailHost = host;
    QTemporaryDir dir;
    const SmtpRun run = PrepareSmtpRun(mail, settings, dir.path(), QDateTime::currentDateTime());
    // Only a part of the text is compared, so the message may say more, for example which
    // attachment is meant.
    QVERIFY2(run.error.contains(error), qPrintable(run.error));
    // A refused run carries no message, so nothing half-built can be passed on for sending.
    QVERIFY(run.message.isEmpty());
  }

  void addressFieldsSplit() {
    // Semicolon and comma both separate, blanks around an address are dropped, and the empty
    // pieces after the last address give no entries.
    QCOMPARE(SplitAddresses(" a@x.de; b@x.de ,c@x.de;;"), (QStringList{"a@x.de", "b@x.de", "c@x.de"}));
    QCOMPARE(SplitAddresses(""), QStringList());
  }
};

QTEST_GUILESS_MAIN(TestMailMessage)
#include "tst_mail_message.moc"
