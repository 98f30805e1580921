// The composer: filling, attachments, address book, formatting, the send rules and both ways
// of sending (a real mail server on loopback, a scripted desktop mail program).
#include "app/session.h"
#include "mail/outgoing_mail.h"
#include "mail/ui/temail_adressen.h"
#include "mail/ui/temail_senden.h"
#include "mail_reader.h"
#include "session_fixture.h"
#include "smtp_peer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

namespace {
// Looks a widget up by object name and type at any depth below w. A wrong name or type ends the
// run through qFatal, so callers can use the result without a null check.
template <typename T> T *child(QWidget &w, const char *name) {
  T *found = w.findChild<T *>(QString::fromLatin1(name));
  if (!found)
    qFatal("no widget %s", name);
  return found;
}
// WriteOnly truncates, so writing to an existing path replaces the old content, as the
// foreign-file step of mailTextSavedAndOpened needs. The directory must exist beforehand. QFile
// flushes and closes when f leaves scope, so the bytes are on disk when the call returns.
void writeFile(const QString &path, const QByteArray &bytes) {
  QFile f(path);
  if (f.open(QIODevice::WriteOnly))
    f.write(bytes);
}
} // namespace

// Test slots build their own Composer and so start from a fresh session and window. Slots named
// Btn...Click are called directly where only their effect matters; the tests about keeping a
// failed mail use real clicks and keys.
class TestEmailSenden : public QObject {
  Q_OBJECT

  struct Composer {
    // Declared before the window, because the window's constructor takes the session from it, and
    // members are destroyed in reverse order: the window goes first, while its session still
    // exists.
    SessionFixture f;
    TEmailSenden window{*f.session};
    // Sender name and address are set before show(), since showing is what copies the settings
    // into the fields. The data directory is made here so that the tests can put files into it.
    Composer() {
      MailSettings &mail = f.session->settings().Mail;
      mail.EmailVon = "Techniker";
      mail.EmailAbsender = "t@x.de";
      QDir().mkpath(f.session->locations().DataDirectory);
      window.show();
    }
    QLineEdit *field(const char *name) { return child<QLineEdit>(window, name); }
    QTextEdit *editor() { return child<QTextEdit>(window, "RichViewEdit"); }
    // Takes the book's entry in shown row `row` through the drop-down of `button`.
    void takeFromBook(const char *button, int row) {
      // Queued before the click, because the tests read the fields directly after this call: the
      // lambda has to run inside the event loop that the click starts for the address book. Queued
      // after the click, it would come too late to choose a row.
      QTimer::singleShot(0, &window, [this, row] {
        TEmailAdressen *book = window.addressBook();
        book->selectViewRows({row});
        book->BtnUebernehmenClick();
      });
      child<QToolButton>(window, button)->click();
    }
  };

private slots:
  void showingFillsFromSettingsAndMail() {
    Composer c;
    // The constructor has already shown the window once. It is closed here so that the second
    // show() reads the setting and the mail changed in between.
    c.window.close();
    // With 1 the composer opens with CBMapi checked and CBDirekt unchecked, as asserted below.
    c.f.session->settings().Mail.EmailStandard = 1;
    OutgoingMail &mail = c.f.session->outgoingMail();
    mail.CC = "c@x.de";
    mail.Subject = "Betreff";
    mail.Attachments = {"/tmp/x/a.txt", "/tmp/y/b.pdf"};
    c.window.show();
    QCOMPARE(c.window.windowTitle(), QStringLiteral("eMail"));
    QCOMPARE(c.field("EEmailVon")->text(), QStringLiteral("Techniker"));
    QCOMPARE(c.field("EEmailAbsender")->text(), QStringLiteral("t@x.de"));
    QCOMPARE(c.field("EEmailCC")->text(), QStringLiteral("c@x.de"));
    QCOMPARE(c.field("EEmailBetreff")->text(), QStringLiteral("Betreff"));
    // The mail holds full paths, while the field shows bare file names joined by semicolons:
    // /tmp/x/a.txt and /tmp/y/b.pdf become "a.txt;b.pdf".
    QCOMPARE(c.field("EEmailAnhang")->text(), QStringLiteral("a.txt;b.pdf"));
    QVERIFY(!child<QCheckBox>(c.window, "CBDirekt")->isChecked());
    QVERIFY(child<QCheckBox>(c.window, "CBMapi")->isChecked());
    QCOMPARE(child<QFontComboBox>(c.window, "CFont")->currentText(), QStringLiteral("Arial"));
    QCOMPARE(child<QComboBox>(c.window, "CGroesse")->currentText(), QStringLiteral("10"));
    QCOMPARE(child<QComboBox>(c.window, "CGroesse")->count(), 15);
    QCOMPARE(c.window.mailSendResult(), MailSendResult::Nothing);
    // At most one sending path is checked.
    child<QCheckBox>(c.window, "CBDirekt")->click();
    QVERIFY(child<QCheckBox>(c.window, "CBDirekt")->isChecked());
    QVERIFY(!child<QCheckBox>(c.window, "CBMapi")->isChecked());
    // A second click on the checked box leaves both unchecked. Unlike radio buttons, the pair
    // allows this state, and mailProgramPath depends on it.
    child<QCheckBox>(c.window, "CBDirekt")->click();
    QVERIFY(!child<QCheckBox>(c.window, "CBDirekt")->isChecked());
    QVERIFY(!child<QCheckBox>(c.window, "CBMapi")->isChecked());
  }

  void attachmentsAddedAndDeleted() {
    Composer c;
    // The scripted file dialog hands out one path per call, so the two clicks below attach a.txt
    // first and b.pdf second. Only a.txt is written here; attaching b.pdf works regardless.
    c.f.files.paths = {c.f.dir.filePath("Daten/a.txt"), c.f.dir.filePath("Daten/b.pdf")};
    writeFile(c.f.dir.filePath("Daten/a.txt"), "A");
    c.window.BtnAnhangSuchenClick();
    c.window.BtnAnhangSuchenClick();
    QCOMPARE(c.field("EEmailAnhang")->text(), QStringLiteral("a.txt;b.pdf"));
    QTreeWidget *tree = c.window.treeAuswahl();
    QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("Anhang"));
    QCOMPARE(tree->topLevelItem(0)->childCount(), 2);
    QVERIFY(tree->topLevelItem(0)->isExpanded());
    // After adding, the root item "Anhang" is current, not the new attachment. Opening or deleting
    // therefore needs a child item selected first.
    QCOMPARE(tree->currentItem(), tree->topLevelItem(0));
    // Double-click opens an existing file.
    tree->setCurrentItem(tree->topLevelItem(0)->child(0));
    c.window.TreeAuswahlDblClick();
    QCOMPARE(c.f.shell.opened, QStringList{c.f.dir.filePath("Daten/a.txt")});
    // Answers are used up in order: the first deletion gets No and must change nothing, the second
    // gets Yes.
    c.f.notices.answers = {Notices::Answer::No, Notices::Answer::Yes};
    c.window.MLoeschenClick();
    QCOMPARE(c.f.notices.shown.last().line1, "Eintrag ´" + c.f.dir.filePath("Daten/a.txt") + "´ löschen ?");
    QCOMPARE(c.field("EEmailAnhang")->text(), QStringLiteral("a.txt;b.pdf"));
    // The child is selected again so that the second deletion does not depend on where the refused
    // one left the current item.
    tree->setCurrentItem(tree->topLevelItem(0)->child(0));
    c.window.MLoeschenClick();
    QCOMPARE(c.field("EEmailAnhang")->text(), QStringLiteral("b.pdf"));
    // Deleting has to reach the mail itself as well as the field and the tree, otherwise the
    // removed file would still be sent.
    QCOMPARE(c.f.session->outgoingMail().Attachments, QStringList{c.f.dir.filePath("Daten/b.pdf")});
    QCOMPARE(tree->topLevelItem(0)->childCount(), 1);
  }

  void sendRules() {
    Composer c;
    // One required field is empty at a time, so the notice shows which rule refused the mail:
    // first the sender's address is missing, then the recipient's.
    c.field("EEmailAbsender")->clear();
    c.field("EEmailAdresse")->setText("b@x.de");
    c.window.BtnSendenClick();
    QCOMPARE(c.f.notices.lastText(), QStringLiteral("Bitte tragen Sie Ihre email-Adresse ein !\n"));
    c.field("EEmailAbsender")->setText("t@x.de");
    c.field("EEmailAdresse")->clear();
    c.window.BtnSendenClick();
    QCOMPARE(c.f.notices.lastText(), QStringLiteral("Bitte tragen Sie eine email-Adresse ein !\n"));
    QVERIFY(c.window.isVisible());
    // A refused mail reaches no sending path, and the button stays enabled so that the user can
    // fill the gap and try again.
    QVERIFY(c.f.mailProgram.calls.isEmpty());
    QVERIFY(child<QPushButton>(c.window, "BtnSenden")->isEnabled());
  }

  // Neither box checked: the desktop's mail program gets the mail as plain text.
  void mailProgramPath() {
    Composer c;
    c.f.session->settings().Mail.EmailStandard = 2;
    // The window is already shown, so the setting changed above no longer moves the boxes;
    // CBDirekt is unchecked by hand. setChecked(false) gives the same result whatever its state
    // was, where click() would toggle it.
    child<QCheckBox>(c.window, "CBDirekt")->setChecked(false);
    c.field("EEmailAdresse")->setText("b@x.de");
    c.field("EEmailCC")->setText("c1@x.de;c2@x.de");
    c.field("EEmailBetreff")->setText("Probe");
    c.editor()->setHtml("<p><b>Zeile</b> eins</p><p>zwei</p>");
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    // The image bytes go into the document under the name "p.png" first; insertImage then refers
    // to them by that name.
    c.editor()->document()->addResource(QTextDocument::ImageResource, QUrl("p.png"), picture);
    c.editor()->textCursor().insertImage("p.png");
    c.window.BtnSendenClick();
    QCOMPARE(c.f.mailProgram.calls.size(), 1);
    const OutgoingMail &mail = c.f.mailProgram.calls[0].mail;
    // Sending from the composer asks the mail program for its own compose window. The path from
    // the main window, tested next, does not.
    QVERIFY(c.f.mailProgram.calls[0].showComposeWindow);
    // One list entry per paragraph, with the bold markup gone. The inserted picture counts as one
    // placeholder character in the document, and that must not show up in the text either.
    QCOMPARE(mail.Body, (QStringList{"Zeile eins", "zwei"}));
    QCOMPARE(mail.CC, QStringLiteral("c1@x.de;c2@x.de"));
    QCOMPARE(mail.SenderName, QStringLiteral("Techniker"));
    QCOMPARE(mail.Subject, QStringLiteral("Probe"));
    QVERIFY(!c.window.isVisible());
    QCOMPARE(c.f.notices.lastText(), QStringLiteral("Alles korrekt übertragen !\n"));
  }

  void mainWindowPathSkipsTheComposer() {
    Composer c;
    c.window.close();
    c.f.session->settings().Mail.EmailStandard = 1;
    c.f.session->outgoingMail().Subject = "alt";
    // Starts a new mail: the subject "alt" left over in the session has to be gone when the mail
    // program gets it. With EmailStandard 1 the mail is handed over without the composer
    // appearing.
    c.window.openFromMainWindow();
    QCOMPARE(c.f.mailProgram.calls.size(), 1);
    QVERIFY(!c.f.mailProgram.calls[0].showComposeWindow);
    QCOMPARE(c.f.mailProgram.calls[0].mail.Subject, QString());
    QVERIFY(!c.window.isVisible());
  }

  void addressBookEntriesAndMailTexts() {
    Composer c;
    const QString rtf = c.f.dir.filePath("Daten/text.rtf");
    // Bold is limited to the inner braces, so it covers "Tag" and nothing before it. The closing
    // \par must not add an empty line to the editor, which is compared with exactly "Guten Tag".
    writeFile(rtf, "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Guten {\\b Tag}\\par}");
    // One entry per line, with semicolons between name, address, subject and the path of the mail
    // text. The second path does not exist, which is the case tested for Bert.
    writeFile(c.f.dir.filePath("Mailadresse.inf"),
              ("Anna;anna@x.de;Angebot;" + rtf.toUtf8() + "\r\nBert;bert@x.de;Rechnung;/nicht/da.rvf\r\n"));
    c.takeFromBook("BtnAdresseListe", 0);
    QCOMPARE(c.field("EEmailAdresse")->text(), QStringLiteral("anna@x.de"));
    QCOMPARE(c.field("EEmailBetreff")->text(), QStringLiteral("Angebot"));
    QCOMPARE(c.editor()->toPlainText(), QStringLiteral("Guten Tag"));
    QTextCursor bold(c.editor()->document()->findBlockByNumber(0));
    // charFormat() describes the character before the cursor. "Guten " takes positions 0 to 5, so
    // with the cursor at 8 it is the "a" of "Tag" that gets checked.
    bold.setPosition(8);
    QVERIFY(bold.charFormat().fontWeight() >= QFont::Bold);
    // A Mailtext that names a missing file leaves the editor empty.
    c.takeFromBook("BtnAdresseListe", 1);
    // The recipient field is replaced by the new choice, whereas the copy fields below append to
    // what they hold.
    QCOMPARE(c.field("EEmailAdresse")->text(), QStringLiteral("bert@x.de"));
    QCOMPARE(c.editor()->toPlainText(), QString());
    // The copy fields collect addresses.
    c.takeFromBook("BtnCCListe", 0);
    // The second choice is added behind a semicolon, the same separator that sending later splits
    // on.
    c.takeFromBook("BtnCCListe", 1);
    QCOMPARE(c.field("EEmailCC")->text(), QStringLiteral("anna@x.de;bert@x.de"));
    QCOMPARE(c.field("EEmailBetreff")->text(), QStringLiteral("Rechnung"));
  }

  void fontControlsAndLinks() {
    Composer c;
    QTest::keyClicks(c.editor(), "Hallo");
    // The size and font apply to the selection, and the cursor's format read back below belongs to
    // it.
    c.editor()->selectAll();
    auto *size = child<QComboBox>(c.window, "CGroesse");
    size->setCurrentText("13"); // not in the list, applied all the same
    c.window.CGroesseApply();
    QCOMPARE(c.editor()->textCursor().charFormat().fontPointSize(), 13.0);
    size->setCurrentText("ab");
    c.window.CGroesseApply(); // beeps, changes nothing
    QCOMPARE(c.editor()->textCursor().charFormat().fontPointSize(), 13.0);
    auto *font = child<QFontComboBox>(c.window, "CFont");
    // The families are recorded before the change instead of being compared with a fixed name. An
    // unknown font name has to leave exactly this list.
    const QStringList before = c.editor()->textCursor().charFormat().fontFamilies().toStringList();
    font->setCurrentText("Keine Solche Schrift");
    c.window.CFontApply();
    QCOMPARE(c.editor()->textCursor().charFormat().fontFamilies().toStringList(), before);

    // A web address typed and ended by a blank becomes a link; the text after it is plain.
    c.editor()->moveCursor(QTextCursor::End);
    // Moving to the end has dropped the selection; otherwise the first key would replace "Hallo".
    // The text goes in key by key, so the blank after the address arrives as a keystroke of its
    // own and can trigger the link.
    QTest::keyClicks(c.editor(), " siehe www.morvel.de weiter");
    const QString html = c.editor()->toHtml();
    QVERIFY2(html.contains("href=\"http://www.morvel.de\""), qPrintable(html));
    QTextCursor after(c.editor()->document());
    // At the end of the document the cursor reports the format of the last letter of "weiter",
    // which must not have inherited the link.
    after.movePosition(QTextCursor::End);
    QVERIFY(!after.charFormat().isAnchor());
  }

  void mailTextSavedAndOpened() {
    Composer c;
    c.editor()->setHtml("<p><i>kursiv</i> und Bild</p>");
    // The picture goes in at the cursor, so without this move it would stand before the text and
    // the startsWith check below would fail.
    c.editor()->moveCursor(QTextCursor::End);
    QImage picture(6, 6, QImage::Format_RGB32);
    picture.fill(Qt::green);
    const QString png = c.f.dir.filePath("Daten/bild.png");
    QVERIFY(picture.save(png));
    c.f.files.paths = {png};
    c.window.BtnBildClick();
    const QString saved = c.f.dir.filePath("Daten/brief.rvf");
    c.f.files.paths = {saved};
    c.window.BtnSpeichernClick();
    // Emptied so that whatever is found afterwards can only come from the saved file.
    c.editor()->clear();
    QVERIFY(c.window.loadMailText(saved));
    QVERIFY(c.editor()->toPlainText().startsWith("kursiv und Bild"));
    const QString html = c.editor()->toHtml();
    QVERIFY(html.contains("font-style:italic"));
    // The document refers to the picture by a name of its own, bild1.png, and not by the chosen
    // file bild.png.
    QVERIFY(html.contains("<img src=\"bild1.png\""));
    // The tag alone would also be there for a lost picture. This checks that the image data came
    // back from the file too.
    QVERIFY(!c.editor()->document()->resource(QTextDocument::ImageResource, QUrl("bild1.png")).isNull());
    // A foreign file: a notice, the editor empty.
    writeFile(saved, "-8 1 80 binary");
    QVERIFY(!c.window.loadMailText(saved));
    QCOMPARE(c.editor()->toPlainText(), QString());
  }

  // Directly through a real server: the HTML with two inline pictures and an attachment arrives,
  // both status lines follow the run, no picture stays in \Temp.
  void directSendingThroughARealServer() {
    SmtpPeer peer;
    const int port = FreePort();
    // The server must be listening before anything is sent. It gets the same port as the settings
    // below.
    QVERIFY(peer.start({"--port", QString::number(port)}));
    Composer c;
    MailSettings &settings = c.f.session->settings().Mail;
    settings.EmailHost = "127.0.0.1";
    settings.EmailPort = port;
    QStringList mainStatus;
    connect(&c.window, &TEmailSenden::mainStatus, this, [&](const QString &t) { mainStatus << t; });
    writeFile(c.f.dir.filePath("Daten/a.txt"), "Anhang");
    c.f.files.paths = {c.f.dir.filePath("Daten/a.txt")};
    c.window.BtnAnhangSuchenClick();
    c.field("EEmailAdresse")->setText("b@x.de");
    c.field("EEmailCC")->setText("c1@x.de;c2@x.de");
    c.field("EEmailBCC")->setText("geheim@x.de");
    c.field("EEmailBetreff")->setText("Grüße von Bahn 3");
    // Typed before the pictures, so that the mail has text as well as inline images.
    QTest::keyClicks(c.editor(), "Text ");
    for (Qt::GlobalColor colour : {Qt::red, Qt::blue}) {
      QImage picture(8, 8, QImage::Format_RGB32);
      picture.fill(colour);
      // The colour's enum value serves as file name, which gives the two pictures different paths:
      // 7.png for red and 9.png for blue.
      const QString png = c.f.dir.filePath(QStringLiteral("Daten/%1.png").arg(int(colour)));
      QVERIFY(picture.save(png));
      c.f.files.paths = {png};
      c.window.BtnBildClick();
    }
    c.window.BtnSendenClick();
    // The click returns while the mail is still under way. The disabled button keeps a second
    // click from sending it twice.
    QVERIFY(!child<QPushButton>(c.window, "BtnSenden")->isEnabled());
    c.window.reject(); // refused while the server has the mail
    QVERIFY(c.window.isVisible());
    // The waiting macro keeps the event loop running, which the end of the transfer needs to reach
    // the window. A successful send closes the composer, so the hidden window marks the end.
    QTRY_VERIFY_WITH_TIMEOUT(!c.window.isVisible(), 30000);
    QCOMPARE(c.window.mailSendResult(), MailSendResult::Sent);
    QCOMPARE(c.f.notices.lastText(), QStringLiteral("Alles korrekt übertragen !\n"));
    QCOMPARE(mainStatus, (QStringList{"Bitte warten, Nachricht wird versendet !", "eMail wurde gesendet !"}));
    // The pictures exist as files in the temporary directory during sending and have to be removed
    // afterwards.
    QCOMPARE(QDir(c.f.session->locations().TempDirectory).entryList(QDir::Files), QStringList());

    QCOMPARE(peer.messageCount(), 1);
    // One To, two Cc and one Bcc address make four envelope recipients. The Bcc address counts
    // here, yet the header read below must not reveal it.
    QCOMPARE(peer.envelope().value("to").toArray().size(), 4);
    const QJsonObject read = ReadMail(peer.message());
    QCOMPARE(read.value("subject").toString(), QStringLiteral("Grüße von Bahn 3"));
    QCOMPARE(read.value("from").toString(), QStringLiteral("Techniker <t@x.de>"));
    QCOMPARE(read.value("cc").toString(), QStringLiteral("c1@x.de, c2@x.de"));
    QCOMPARE(read.value("bcc").toString(), QString());
    const QList<QJsonObject> parts = LeafParts(read);
    // Four leaves in a fixed order: the HTML, the two pictures and the attachment.
    QCOMPARE(parts.size(), 4);
    const QString html = parts[0].value("text").toString();
    QVERIFY(html.contains("<title>eMail</title>"));
    QVERIFY(html.contains("Text"));
    for (int i : {1, 2}) {
      // The pictures were chosen as PNG files but travel as JPEG, numbered from 1 in the order
      // they were inserted.
      QCOMPARE(parts[i].value("filename").toString(), QStringLiteral("Pic%1.jpg").arg(i));
      QCOMPARE(parts[i].value("type").toString(), QStringLiteral("image/jpeg"));
      // The Content-ID header stands in angle brackets while the HTML refers to it without them.
      // mid(1) drops the "<" and chopped(1) the ">", so "<a@b>" is searched as "cid:a@b".
      QVERIFY(html.contains("cid:" + parts[i].value("cid").toString().mid(1).chopped(1)));
    }
    QCOMPARE(parts[3].value("filename").toString(), QStringLiteral("a.txt"));
  }

  void unreachableServerReportsTheFailure() {
    Composer c;
    MailSettings &settings = c.f.session->settings().Mail;
    settings.EmailHost = "127.0.0.1";
    // The port is free and no server is started on it, so the connection fails.
    settings.EmailPort = FreePort();
    c.field("EEmailAdresse")->setText("b@x.de");
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // The mail carries a picture so that a failed send has a temporary file to clean up, which the
    // directory check below covers.
    c.editor()->document()->addResource(QTextDocument::ImageResource, QUrl("p.png"), picture);
    c.editor()->textCursor().insertImage("p.png");
    c.window.BtnSendenClick();
    // The button is disabled during the attempt; its return marks the end of the run, here with
    // the window still open.
    QTRY_VERIFY_WITH_TIMEOUT(child<QPushButton>(c.window, "BtnSenden")->isEnabled(), 30000);
    QVERIFY(c.window.isVisible());
    QCOMPARE(c.window.mailSendResult(), MailSendResult::Failed);
    QCOMPARE(c.f.notices.shown.last().line1, QStringLiteral("Fehler bei der Übertragung !"));
    QCOMPARE(QDir(c.f.session->locations().TempDirectory).entryList(QDir::Files), QStringList());
    // An address that would add a header line is refused before anything is sent.
    c.field("EEmailAdresse")->setText("b@x.de\nBcc: e@x.de");
    c.window.BtnSendenClick();
    QTRY_VERIFY_WITH_TIMEOUT(child<QPushButton>(c.window, "BtnSenden")->isEnabled(), 30000);
    // The first line of the notice is the general failure; the reason stands in the second.
    QVERIFY(c.f.notices.shown.last().line2.startsWith("Ungültige eMail-Adresse"));
    // Closed after a failure: no second notice.
    const qsizetype notices = c.f.notices.shown.size();
    // The count is taken before the click, so a notice raised by closing would show as a
    // difference.
    QTest::mouseClick(child<QPushButton>(c.window, "BtnAbbrechen"), Qt::LeftButton);
    QVERIFY(!c.window.isVisible());
    QCOMPARE(c.f.notices.shown.size(), notices);
  }

  // A mail that did not go out is not lost: the composer stays open with everything typed, and
  // "Senden" sends it once the server can be reached.
  void failedSendKeepsTheMail() {
    SmtpPeer peer;
    // The port is chosen now but the server starts on it only after the failed attempt, so the
    // settings need no change in between.
    const int port = FreePort();
    Composer c;
    MailSettings &settings = c.f.session->settings().Mail;
    settings.EmailHost = "127.0.0.1";
    settings.EmailPort = port; // nobody listens yet
    writeFile(c.f.dir.filePath("Daten/a.txt"), "Anhang");
    c.f.files.paths = {c.f.dir.filePath("Daten/a.txt")};
    QTest::mouseClick(child<QToolButton>(c.window, "BtnAnhangSuchen"), Qt::LeftButton);
    QTest::keyClicks(c.field("EEmailAdresse"), "b@x.de");
    QTest::keyClicks(c.field("EEmailCC"), "c@x.de");
    QTest::keyClicks(c.field("EEmailBetreff"), "Bahn 3 misst falsch");
    QTest::keyClicks(c.editor(), "Die Lichtschranke meldet doppelt.");
    auto *senden = child<QPushButton>(c.window, "BtnSenden");
    QTest::mouseClick(senden, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(senden->isEnabled(), 30000);
    QVERIFY(c.window.isVisible());
    QCOMPARE(c.f.notices.shown.last().line1, QStringLiteral("Fehler bei der Übertragung !"));
    QCOMPARE(child<QStatusBar>(c.window, "StatusBar")->currentMessage(),
             QStringLiteral("eMail konnte nicht gesendet werden !"));
    QCOMPARE(c.field("EEmailAdresse")->text(), QStringLiteral("b@x.de"));
    QCOMPARE(c.field("EEmailCC")->text(), QStringLiteral("c@x.de"));
    QCOMPARE(c.field("EEmailBetreff")->text(), QStringLiteral("Bahn 3 misst falsch"));
    QCOMPARE(c.field("EEmailAnhang")->text(), QStringLiteral("a.txt"));
    QCOMPARE(c.editor()->toPlainText(), QStringLiteral("Die Lichtschranke meldet doppelt."));
    QVERIFY(child<QPushButton>(c.window, "BtnAbbrechen")->isEnabled());

    // From here on the same address answers. Nothing is typed again, so what arrives is what the
    // composer kept.
    QVERIFY(peer.start({"--port", QString::number(port)}));
    QTest::mouseClick(senden, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!c.window.isVisible(), 30000);
    QCOMPARE(c.f.notices.lastText(), QStringLiteral("Alles korrekt übertragen !\n"));
    // One message: the failed attempt left nothing queued that would go out as a second copy.
    QCOMPARE(peer.messageCount(), 1);
    const QJsonObject read = ReadMail(peer.message());
    QCOMPARE(read.value("subject").toString(), QStringLiteral("Bahn 3 misst falsch"));
    QCOMPARE(read.value("cc").toString(), QStringLiteral("c@x.de"));
    const QList<QJsonObject> parts = LeafParts(read);
    QCOMPARE(parts.size(), 2);
    QVERIFY(parts[0].value("text").toString().contains("Die Lichtschranke meldet doppelt."));
    QCOMPARE(parts[1].value("filename").toString(), QStringLiteral("a.txt"));
  }

  // The same through the desktop's mail program: a failure, or no mail program taking the mail,
  // leaves the composer open with the mail.
  void mailProgramFailureKeepsTheMail() {
    Composer c;
    child<QCheckBox>(c.window, "CBDirekt")->setChecked(false);
    QTest::keyClicks(c.field("EEmailAdresse"), "b@x.de");
    QTest::keyClicks(c.field("EEmailBetreff"), "Probe");
    QTest::keyClicks(c.editor(), "Text");
    // One answer per click on "Senden": failed, then no program taking the mail, then sent.
    c.f.mailProgram.answers = {MailSendResult::Failed, MailSendResult::Nothing, MailSendResult::Sent};
    auto *senden = child<QPushButton>(c.window, "BtnSenden");
    QTest::mouseClick(senden, Qt::LeftButton);
    QVERIFY(c.window.isVisible());
    QCOMPARE(c.f.notices.lastText(), QStringLiteral("Fehler bei der Übertragung !\n"));
    QTest::mouseClick(senden, Qt::LeftButton);
    QVERIFY(c.window.isVisible());
    // Still the one notice from the failure. When no program takes the mail, the composer says so
    // in its status bar and opens no dialog.
    QCOMPARE(c.f.notices.shown.size(), 1);
    QCOMPARE(child<QStatusBar>(c.window, "StatusBar")->currentMessage(),
             QStringLiteral("Kein Mailprogramm hat die eMail übernommen."));
    QCOMPARE(c.field("EEmailBetreff")->text(), QStringLiteral("Probe"));
    QCOMPARE(c.editor()->toPlainText(), QStringLiteral("Text"));
    QTest::mouseClick(senden, Qt::LeftButton);
    QVERIFY(!c.window.isVisible());
    // The three clicks each reached the mail program, and the last call still carries the subject
    // typed before the first.
    QCOMPARE(c.f.mailProgram.calls.size(), 3);
    QCOMPARE(c.f.mailProgram.calls.last().mail.Subject, QStringLiteral("Probe"));
    QCOMPARE(c.f.notices.lastText(), QStringLiteral("Alles korrekt übertragen !\n"));
  }
};

QTEST_MAIN(TestEmailSenden)
#include "tst_temail_senden.moc"
