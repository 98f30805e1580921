// The composer's own mail text format and the mail form's layout file.
#include "mail/mail_form.h"
#include "mail/mail_text_file.h"
#include "other_language.h"

#include <QTest>

// Each format is checked in two directions: what the writer produces must read back equal, and
// bytes that are not a complete file of that format must give an empty optional instead of a
// half-filled value.
class TestMailFiles : public QObject {
  Q_OBJECT
private slots:
  void mailTextRoundTrip() {
    MailTextFile text;
    text.html = "<html><body><p>Grüße <img src=\"bild1.png\" /></p></body></html>";
    // The length is given because the bytes contain a zero: without it QByteArray would stop after
    // 8 of the 10 bytes, and the test would no longer show that binary pictures survive.
    text.images.insert("bild1.png", QByteArray("\x89PNG\r\n\x1a\n\0\1", 10));
    const std::optional<MailTextFile> read = ReadMailTextFile(WriteMailTextFile(text));
    QVERIFY(read);
    QCOMPARE(read->html, text.html);
    QCOMPARE(read->images, text.images);
  }

  void foreignOrDamagedMailText_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("rich view binary") << QByteArray("-8 1 80\r\n0 0 0 0 0 0\r\n");
    // Well-formed JSON with an html text, so the format name alone must cause the refusal.
    QTest::newRow("other json") << QByteArray("{\"format\":\"x\",\"html\":\"a\"}");
    QTest::newRow("cut") << QByteArray("{\"format\":\"tavrin-mailtext\",\"html\":\"a");
    // Here the format name is right and the JSON complete; only the type of html is wrong.
    QTest::newRow("html not text") << QByteArray("{\"format\":\"tavrin-mailtext\",\"html\":5}");
  }
  void foreignOrDamagedMailText() {
    QFETCH(QByteArray, bytes);
    QVERIFY(!ReadMailTextFile(bytes));
  }

  void formRoundTripAndDamage() {
    MailForm form = DefaultMailForm();
    form.landscape = true;
    form.margins[0] = 12.5;
    const std::optional<MailForm> read = ReadMailForm(WriteMailForm(form));
    QVERIFY(read);
    QCOMPARE(read->layout, form.layout);
    QVERIFY(read->landscape);
    QCOMPARE(read->margins[0], 12.5);
    QVERIFY(!ReadMailForm("kein Formular"));
    // The right format name is not enough, a form without a layout is refused.
    QVERIFY(!ReadMailForm("{\"format\":\"tavrin-formular\"}"));
    // Margins out of range are held to the page.
    const std::optional<MailForm> wide =
        ReadMailForm("{\"format\":\"tavrin-formular\",\"layout\":\"x\",\"margins\":[-5,1000,3,\"a\"]}");
    QVERIFY(wide);
    // Each margin is treated by itself: -5 is raised to 0, 1000 is lowered to 100, and "a", which
    // is no number, becomes 20. None of them makes the reader refuse the form.
    QCOMPARE(wide->margins[0], 0.0);
    QCOMPARE(wide->margins[1], 100.0);
    QCOMPARE(wide->margins[3], 20.0);
  }

  void variablesInOrder() {
    QStringList names;
    for (const MailFormVariable &v : MailFormVariables())
      names << v.name;
    // The comparison covers names and order, so adding or moving a variable means changing this
    // list as well.
    QCOMPARE(names, (QStringList{"Absender.Von", "Absender.eMail", "Adresse.eMail", "Adresse.CC",
                                 "Adresse.BCC", "Betreff", "Anhang", "Text"}));
    // The default layout must also have a place for each variable, written as {{Betreff}} for
    // example.
    for (const QString &name : names)
      QVERIFY2(DefaultMailForm().layout.contains("{{" + name + "}}"), qPrintable(name));
  }

  void filling() {
    // Four cases in one layout: Betreff holds markup and a line break, Adresse.CC is a known
    // variable without a value, Unbekannt is no variable and stays as written, and Text is
    // inserted unescaped.
    const QString layout = "<p>{{Betreff}}|{{Adresse.CC}}|{{Unbekannt}}|{{Anhang}}</p><div>{{Text}}</div>";
    const QString filled = FillMailForm(
        layout,
        {{"Betreff", "<b>A & B</b>\nZeile"}, {"Anhang", "a.txt;b.pdf"}, {"Text", "<p><i>kursiv</i></p>"}});
    // Plain values are text, the mail text is rich; an empty CC is an empty text.
    QCOMPARE(filled,
             QStringLiteral("<p>&lt;b&gt;A &amp; B&lt;/b&gt;<br />Zeile||{{Unbekannt}}|a.txt;b.pdf</p>"
                            "<div><p><i>kursiv</i></p></div>"));
    QCOMPARE(FillMailForm("{{Adresse.eMail}}", MailFormSamples()), QStringLiteral("eMail Adrtesse"));
  }

  // Email.crd is the same whatever language the program speaks; only the designer's samples
  // follow the language.
  void formFileInAnotherLanguage() {
    // Taken before `english` exists, since the language is switched for as long as that object
    // lives. Swapping the two lines would compare the form with itself.
    const QByteArray german = WriteMailForm(DefaultMailForm());
    const OtherLanguage english;
    QCOMPARE(WriteMailForm(DefaultMailForm()), german);
    QCOMPARE(FillMailForm("{{Adresse.eMail}}", MailFormSamples()), OtherLanguage::marked("eMail Adrtesse"));
  }
};

// Runs with a QCoreApplication, so code tested here must do without widgets or a GUI application.
QTEST_GUILESS_MAIN(TestMailFiles)
#include "tst_mail_files.moc"
