// RTF from word processors into the composer: text, paragraphs and their formatting.
#include "mail/rtf_reader.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {
// The text of the HTML without tags, entities of our own writing undone.
QString textOf(const QString &html) {
  QString text = html;
  // Line breaks of the HTML source are no text, so they go before each "</p>" is turned into the
  // newline that marks a paragraph. That in turn must happen before the remaining tags are
  // removed.
  text.remove(u'\n');
  text.replace(QRegularExpression("</p>"), "\n");
  text.remove(QRegularExpression("<[^>]*>"));
  // "&amp;" is undone last. Undone first, "&amp;lt;" would become "&lt;" and then "<", although
  // the text was "&lt;".
  return text.replace("&lt;", "<")
      .replace("&gt;", ">")
      .replace("&quot;", "\"")
      .replace("&#9;", "\t")
      .replace("&amp;", "&");
}
} // namespace

// Feeds RtfToHtml() with a word processor document, with input that is no RTF and with damaged
// RTF. Text is compared through textOf(), formatting directly in the HTML.
class TestRtfReader : public QObject {
  Q_OBJECT
private slots:
  void writerDocument() {
    QFile f(TAVRIN_TEST_DATA "/mail/writer.rtf");
    QVERIFY(f.open(QIODevice::ReadOnly));
    const std::optional<QString> html = RtfToHtml(f.readAll());
    QVERIFY(html);
    const QString text = textOf(*html);
    // trimmed() takes off the newline that the last "</p>" leaves behind.
    QCOMPARE(text.trimmed(), QStringLiteral("Sehr geehrte Damen und Herren,\n"
                                            "Bahn 3 meldet eine Störung am Kegelbild – Preis 12 €.\n"
                                            "Grüß…\n"
                                            "Tab\tund Zeichen { } \\ www.morvel.de\n"
                                            "Ωmega"));
    // Formatting reaches the HTML: bold Arial 14 pt, italic red, underline, highlight, centred.
    QVERIFY(html->contains(QStringLiteral("font-family:'Arial';font-size:14pt;font-weight:bold\">Bahn 3")));
    // Each of these strings runs from the style into the first word, so the format is tied to the
    // right piece of text.
    QVERIFY(html->contains(QStringLiteral("font-style:italic;color:#c9211e\">Störung")));
    QVERIFY(html->contains(QStringLiteral("text-decoration:underline\">Kegelbild")));
    QVERIFY(html->contains(QStringLiteral("background-color:#ffff00\">Grüß…")));
    QVERIFY(html->contains(QStringLiteral("<p align=\"center\">")));
    QVERIFY(html->contains(QStringLiteral("font-family:'Liberation Serif';font-size:12pt\">Sehr")));
    // Nothing of the tables, styles, generator or picture data leaks into the text.
    QVERIFY(!text.contains("LibreOffice"));
    QVERIFY(!text.contains("89504e"));
    // The instruction of the link field is dropped, while its visible text stays, as the fourth
    // paragraph above shows.
    QVERIFY(!text.contains("HYPERLINK"));
  }

  void notRtf() {
    QVERIFY(!RtfToHtml("Hallo"));
    QVERIFY(!RtfToHtml(""));
    // A header cut short is not RTF either: the result is no value at all, as opposed to empty
    // HTML.
    QVERIFY(!RtfToHtml("{\\rt"));
  }

  // Broken or hostile input gives text, never a crash.
  void brokenInput_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");
    QTest::newRow("unclosed groups") << QByteArray("{\\rtf1 {{{\\b fett") << "fett";
    // The first "}" closes the outermost group and ends the document, so "b" is not read.
    QTest::newRow("extra closing") << QByteArray("{\\rtf1 a}}}} b") << "a";
    QTest::newRow("cut escape") << QByteArray("{\\rtf1 a\\'4") << "a";
    // The two characters after \' are consumed even when they are no hex digits.
    QTest::newRow("bad hex") << QByteArray("{\\rtf1 a\\'zz b}") << "a b";
    QTest::newRow("huge numbers") << QByteArray("{\\rtf1\\fs99999999999999 \\u99999999999 x\\cf-5 y}") << "y";
    // RTF writes code units above 32767 as negative numbers: 65536 - 4064 = 61472 = 0xF020. The
    // "?" is the replacement and is skipped.
    QTest::newRow("negative unicode") << QByteArray("{\\rtf1 \\u-4064?}") << QString(QChar(0xF020));
    QTest::newRow("deep nesting") << QByteArray("{\\rtf1 ") + QByteArray(5000, '{') + "tief" +
                                         QByteArray(5000, '}')
                                  << "";
  }
  void brokenInput() {
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    const std::optional<QString> html = RtfToHtml(rtf);
    QVERIFY(html);
    // An empty expectation, as for the deep nesting, only asks that the conversion returns a
    // value; its text is left open.
    if (!text.isEmpty())
      QCOMPARE(textOf(*html).trimmed(), text);
  }
};

QTEST_GUILESS_MAIN(TestRtfReader)
#include "tst_rtf_reader.moc"
