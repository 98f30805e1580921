/*
 * Checks how the text of an Update.inf becomes an UpdateControl and how two version texts compare.
 * Parsing does not stop with an error: it collects readable messages in problems, and a valid file
 * leaves that list empty. The limits are tested on both sides, just beyond and exactly at the
 * permitted value. The version tests pin down arithmetic that looks odd but decides whether the
 * user is asked before installing.
 */
#include "updater/update_control.h"
#include "updater/version_text.h"

#include <QTemporaryDir>
#include <QtTest>

class TestUpdateControl : public QObject {
  Q_OBJECT
private slots:
  // Section headings are skipped, keys match in any case, and blanks may replace the equals sign,
  // as in the ProgrammName line. Delete3 has no value and is kept with an empty one. Deleted
  // starts like an entry but has no number, so it is neither an entry nor a problem.
  void keysInAnyCaseAndSection() {
    const UpdateControl c = UpdateControl::parse(QStringLiteral("[Allgemein]\r\n"
                                                                "UPDATE=Tavrin Update\r\n"
                                                                "programm = tavrin\r\n"
                                                                "[Irgendwas]\r\n"
                                                                "ProgrammName  Tavrin\r\n"
                                                                "Version=1.0.0\r\n"
                                                                "vErSiOn = 1.2.5   \r\n"
                                                                "Copy1=neu\\a.dll,bin\\a.dll\r\n"
                                                                "copy2=b.dll\r\n"
                                                                "Delete2=alt.dll\r\n"
                                                                "Delete3\r\n"
                                                                "Deleted=kein Eintrag\r\n"));
    QVERIFY(c.found);
    QVERIFY(c.problems.isEmpty());
    QCOMPARE(c.Update, QString("Tavrin Update"));
    QCOMPARE(c.Programm, QString("tavrin"));
    QCOMPARE(c.ProgrammName, QString("Tavrin"));
    QCOMPARE(c.Version, QString("1.2.5")); // the later line
    QCOMPARE(c.copies.value(1).source, QString("neu\\a.dll"));
    QCOMPARE(c.copies.value(1).destination, QString("bin\\a.dll"));
    QCOMPARE(c.copies.value(2).source, QString("b.dll"));
    QVERIFY(c.copies.value(2).destination.isEmpty());
    // Entries are kept under their own numbers, so gaps in the numbering stay visible: Delete1 is
    // simply absent.
    QCOMPARE(c.deletes.keys(), (QList<int>{2, 3}));
    QCOMPARE(c.deletes.value(2), QString("alt.dll"));
    QVERIFY(c.deletes.value(3).isEmpty());
  }

  void limits_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("problem");
    QTest::newRow("256 lines") << QString("Version=1\n").repeated(256)
                               << "Update.inf hat mehr als 255 Zeilen";
    // "Delete1=" has 8 characters, and 248 more make 256, one above the limit.
    QTest::newRow("a line of 256") << "Delete1=" + QString(248, u'a')
                                   << "Zeile 1 von Update.inf ist länger als 255 Zeichen";
    QTest::newRow("Delete51") << "Delete51=a.dll"
                              << "Eintrag Delete51: erlaubt sind die Nummern 1 bis 50";
    QTest::newRow("Copy0") << "Copy0=a.dll"
                           << "Eintrag Copy0: erlaubt sind die Nummern 1 bis 50";
    // Four characters for "1.2." and 17 digits make 21.
    QTest::newRow("version of 21") << "Version=1.2.34567890123456789"
                                   << "Versionstext länger als 20 Zeichen";
  }
  void limits() {
    QFETCH(QString, text);
    QFETCH(QString, problem);
    QCOMPARE(UpdateControl::parse(text).problems, QStringList{problem});
  }
  void atTheLimitsNoProblem() {
    // Here 254 short lines and a last one make 255 lines. The last has 9 characters for
    // "Delete50=" and 246 more, so it is 255 long, and 50 is the highest permitted number.
    QString text = QString("Version=1\n").repeated(254) + "Delete50=" + QString(246, u'a');
    QCOMPARE(UpdateControl::parse(text).problems, QStringList{});
  }

  void readsTheFileInAnyCaseAndCodePage() {
    QTemporaryDir dir;
    QVERIFY(!UpdateControl::read(dir.path()).found);
    QFile f(dir.filePath("UPDATE.INF"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The byte FC is ü in the Windows code page and would be invalid as UTF-8, so the file must
    // not be decoded as UTF-8 only.
    f.write("Update=Programmteile f\xFCr Tavrin\r\n");
    f.close();
    const UpdateControl c = UpdateControl::read(dir.path());
    QVERIFY(c.found);
    QCOMPARE(c.Update, QString("Programmteile für Tavrin"));
  }

  // atLeast holds only if each part on its own reaches the offered one; a higher part in front
  // does not outweigh a lower one behind. For 2.0.0 against 1.5.0 the second part 0 is below 5, so
  // the result is false.
  void versions_data() {
    QTest::addColumn<QString>("installed");
    QTest::addColumn<QString>("offered");
    QTest::addColumn<bool>("atLeast");
    QTest::newRow("same") << "1.2.5"
                          << "1.2.5" << true;
    QTest::newRow("1.3.0 over 1.2.5: part 3 lower") << "1.3.0"
                                                    << "1.2.5" << false;
    QTest::newRow("2.0.0 over 1.5.0: part 2 lower") << "2.0.0"
                                                    << "1.5.0" << false;
    QTest::newRow("older") << "1.2.4"
                           << "1.2.5" << false;
    QTest::newRow("nothing installed") << ""
                                       << "1.0.0" << false;
    QTest::newRow("both empty") << ""
                                << "" << true;
    QTest::newRow("missing parts count 0") << "3"
                                           << "3.0.0" << true;
  }
  void versions() {
    QFETCH(QString, installed);
    QFETCH(QString, offered);
    QFETCH(bool, atLeast);
    QCOMPARE(VersionText::parse(installed).atLeast(VersionText::parse(offered)), atLeast);
  }
  void versionParts() {
    const VersionText v = VersionText::parse("12.70000.3.4");
    QCOMPARE(v.part1, quint16(12));
    // 70000 does not fit into 16 bits and leaves 4464.
    QCOMPARE(v.part2, quint16(70000 % 65536));
    // The second dot counts as a digit of value 46 - 48 = -2, so "3.4" gives 300 - 20 + 4 = 284.
    QCOMPARE(v.part3, quint16(3 * 100 + (u'.' - 48) * 10 + 4)); // after the second "." everything
    QCOMPARE(VersionText::parse("1.2.a").part3, quint16(u'a' - 48));
    // Long parts wrap around in 16 bits at every place, never overflow on the way.
    QCOMPARE(VersionText::parse("99999999").part1, quint16(99999999 % 65536));
    // Each character contributes 0xFFFF - 48 = 0xFFCF, and six of them at their decimal places
    // give the factor 111111. The remainder in 16 bits is 60585.
    QCOMPARE(VersionText::parse(QString(6, QChar(0xFFFF))).part1, quint16(0xFFCFull * 111111 % 65536));
  }
};

QTEST_GUILESS_MAIN(TestUpdateControl)
#include "tst_update_control.moc"
