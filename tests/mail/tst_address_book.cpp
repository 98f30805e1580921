// Mailadresse.inf: reading, writing back, encodings and the book's model.
#include "mail/address_book.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestAddressBook : public QObject {
  Q_OBJECT
private slots:
  void linesReadAndWrittenBack_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<AddressEntry>("entry");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("four fields") << QByteArray("Bahn 1;b1@x.de;Störung;C:\\Texte\\b1.rvf")
                                 << AddressEntry{"Bahn 1", "b1@x.de", "Störung", "C:\\Texte\\b1.rvf"}
                                 << QByteArray();
    QTest::newRow("two fields") << QByteArray("Hans;h@x.de") << AddressEntry{"Hans", "h@x.de", "", ""}
                                << QByteArray("Hans;h@x.de;;\r\n");
    QTest::newRow("name only") << QByteArray("Hans") << AddressEntry{"Hans", "", "", ""}
                               << QByteArray("Hans;;;\r\n");
    // More separators than fields: the last field keeps the rest, so nothing is lost.
    QTest::newRow("extra separators") << QByteArray("A;a@x.de;S;t.rtf;mehr;noch")
                                      << AddressEntry{"A", "a@x.de", "S", "t.rtf;mehr;noch"} << QByteArray();
  }
  void linesReadAndWrittenBack() {
    QFETCH(QByteArray, line);
    QFETCH(AddressEntry, entry);
    QFETCH(QByteArray, written);
    const QByteArray file = QString::fromUtf8(line).toLatin1() + "\r\n";
    const QList<AddressEntry> entries = ParseAddressBook(file);
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries.first(), entry);
    QCOMPARE(SerializeAddressBook(entries), written.isEmpty() ? file : QString::fromUtf8(written).toLatin1());
  }

  void encodingsAndBlankLines() {
    // Windows-1252 as the Windows program wrote it, LF-only lines and blank lines.
    QList<AddressEntry> e = ParseAddressBook("M\xfcller;m@x.de;Gr\xfc\xdf"
                                             "e;\n\r\n;\nZ;z@x.de;;\r\n");
    QCOMPARE(e.size(), 3);
    QCOMPARE(e[0].Name, QStringLiteral("Müller"));
    QCOMPARE(e[0].Betreff, QStringLiteral("Grüße"));
    QCOMPARE(e[1].Name, QString()); // a line of separators is an (empty) entry, kept
    // UTF-8 with and without BOM.
    QCOMPARE(ParseAddressBook("\xEF\xBB\xBFM\xC3\xBCller;m@x.de").first().Name, QStringLiteral("Müller"));
    QCOMPARE(ParseAddressBook("M\xC3\xBCller;m@x.de").first().Name, QStringLiteral("Müller"));
    // Written in the code page while it can hold the text, else as UTF-8 with BOM.
    QCOMPARE(SerializeAddressBook({{"Müller", "m@x.de", "", ""}}), QByteArray("M\xfcller;m@x.de;;\r\n"));
    const QByteArray greek = SerializeAddressBook({{"Ωmega", "o@x.de", "", ""}});
    QVERIFY(greek.startsWith("\xEF\xBB\xBF"));
    QCOMPARE(ParseAddressBook(greek).first().Name, QStringLiteral("Ωmega"));
    // A name that starts with U+FEFF forces UTF-8 and must not lose that character to the mark.
    const QList<AddressEntry> marked{{QStringLiteral("\uFEFFName"), "n@x.de", "", ""}};
    QCOMPARE(ParseAddressBook(SerializeAddressBook(marked)), marked);
    // Names whose code-page bytes would read as UTF-8 or as its mark come back as they were.
    for (const QString &name : {QStringLiteral("Ã¼ber"), QStringLiteral("ï»¿Name")}) {
      const QList<AddressEntry> odd{{name, "n@x.de", "", ""}};
      QCOMPARE(ParseAddressBook(SerializeAddressBook(odd)), odd);
    }
  }

  void countText() {
    QCOMPARE(AddressCountText(0), QStringLiteral("0 Eintrag"));
    QCOMPARE(AddressCountText(1), QStringLiteral("1 Eintrag"));
    QCOMPARE(AddressCountText(2), QStringLiteral("2 Einträge"));
  }

  void modelKeepsFileOrderAndSavesAtomically() {
    QTemporaryDir dir;
    const QString path = dir.filePath("Mailadresse.inf");
    AddressBookModel model;
    QVERIFY(model.load(path)); // missing file: empty book
    QCOMPARE(model.rowCount(), 0);
    model.insertEntry(-1, {"B", "b@x.de", "", ""});
    model.insertEntry(0, {"A", "a@x.de", "", ""}); // before the first selected
    QVERIFY(model.save());
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("A;a@x.de;;\r\nB;b@x.de;;\r\n"));
    QVERIFY(model.hasName("A"));
    QVERIFY(!model.hasName("A", 0));
    QVERIFY(!model.hasName("a"));
  }

  void unreadableFileIsNeverOverwritten() {
    QTemporaryDir dir;
    const QString path = dir.filePath("Mailadresse.inf");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("A;a@x.de;;\r\n");
    f.close();
    f.setPermissions(QFileDevice::WriteOwner);
    if (QFile(path).open(QIODevice::ReadOnly))
      QSKIP("running with rights that read any file");
    AddressBookModel model;
    QVERIFY(!model.load(path));
    QVERIFY(!model.save());
  }
};

QTEST_GUILESS_MAIN(TestAddressBook)
#include "tst_address_book.moc"
