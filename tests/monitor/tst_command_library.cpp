/*
 * Exercises CommandLibrary as a table model: finding a row by its first code, keeping row order,
 * and mapping column numbers to the cells of a CommandEntry. Rows are built by a small helper and
 * changed through append, insert, replace, remove and clear, with lookups in between to show that
 * no stale row number is returned.
 */
#include "monitor/command_library.h"

#include <QAbstractItemModelTester>
#include <QtTest>

namespace {
CommandEntry entry(const QString &name, const QString &text, const QString &code1,
                   const QString &code2 = QString()) {
  CommandEntry e;
  e.Name = name;
  e.Bezeichnung = text;
  e.Codes[0] = code1;
  e.Codes[1] = code2;
  // Joined after both codes are set, so Code agrees with the cells. Seven spaces separate the
  // eight cells even where they are empty: "01" and "02" give "01 02" followed by six spaces.
  e.Code = CommandEntry::joinCodes(e.Codes);
  return e;
}
} // namespace

class TestCommandLibrary : public QObject {
  Q_OBJECT
private slots:
  // Lookup by first code: first row in added order, exact and case-sensitive.
  void lookupByFirstCode() {
    CommandLibrary library;
    // Watches the model's signals and indexes during the changes below and fails the test on an
    // inconsistency.
    QAbstractItemModelTester tester(&library, QAbstractItemModelTester::FailureReportingMode::QtTest);
    library.append(entry("klein", "kleingeschrieben", "a0"));
    library.append(entry("kurz", "eine Ziffer", "0"));
    library.append(entry("Start", "Spiel starten", "A0", "01"));
    library.append(entry("Start2", "zweiter", "A0"));
    library.append(entry("Null", "", "00"));
    // Row 0 holds "a0" and differs in case; rows 2 and 3 both hold "A0", and the earlier one wins.
    QCOMPARE(library.findByCode(0xA0), 2);
    QCOMPARE(library.findByCodeText("A0"), 2);
    QCOMPARE(library.findByCodeText("a0"), 0);
    // The byte is looked up as two digits, "00", so the "0" in row 1 does not match.
    QCOMPARE(library.findByCode(0x00), 4);
    // "01" occurs just as the second code of row 2, which the lookup ignores.
    QCOMPARE(library.findByCode(0x01), -1);

    // Every change of the rows is seen by the next lookup.
    library.insert(0, entry("neu", "vorne", "A0"));
    QCOMPARE(library.findByCode(0xA0), 0);
    library.remove(0);
    QCOMPARE(library.findByCode(0xA0), 2);
    library.replace(2, entry("Start", "anders", "B1"));
    QCOMPARE(library.findByCode(0xA0), 3);
    QCOMPARE(library.findByCode(0xB1), 2);
    library.clear();
    QCOMPARE(library.findByCode(0xB1), -1);
  }

  void rowsKeepAddedOrderAndEmptyCells() {
    CommandLibrary library;
    library.append(entry("A", "erst", "01", "02"));
    library.insert(0, entry("B", QString(), "03"));
    // A position beyond the end appends the row instead of failing.
    library.insert(99, entry("C", "zuletzt", "04"));
    QCOMPARE(library.names(), QStringList({"B", "A", "C"}));
    QCOMPARE(library.entry(1).Code, QString("01 02      "));
    // A cell without value has no value in the model, unlike an empty text.
    QVERIFY(!library.data(library.index(0, CommandLibrary::ColBezeichnung)).isValid());
    QVERIFY(!library.data(library.index(1, CommandLibrary::ColCode1 + 2)).isValid());
    QCOMPARE(library.data(library.index(1, CommandLibrary::ColCode1 + 1)).toString(), QString("02"));
    QCOMPARE(library.headerData(CommandLibrary::ColCode, Qt::Horizontal).toString(), QString("Code"));
    QCOMPARE(library.columnCount(), 11);
  }

  void cellsInColumnOrder() {
    CommandEntry e;
    // Columns 0 to 2 are name, description and code text, 3 to 10 the eight codes. Setting the
    // codes does not rebuild Code, which still holds "2" afterwards.
    for (int c = 0; c < CommandLibrary::ColumnCount; ++c)
      e.setCell(c, QString::number(c));
    QCOMPARE(e.Name, QString("0"));
    QCOMPARE(e.Code, QString("2"));
    QCOMPARE(e.Codes[7], QString("10"));
    QCOMPARE(e.cell(CommandLibrary::ColCode1 + 3), QString("6"));
    // Column 11 is one past the last and yields a null text.
    QVERIFY(e.cell(11).isNull());
  }
};

QTEST_GUILESS_MAIN(TestCommandLibrary)
#include "tst_command_library.moc"
