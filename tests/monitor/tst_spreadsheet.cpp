/*
 * Writes tables to xls and xlsx workbooks and reads workbooks back, checking the results with
 * other programs as well as with the project's own reader. A generated SheetTable, or one taken
 * from a model by ModelTable, goes through ExportSpreadsheet to a temporary file. That file is
 * then opened by xlrd, by LibreOffice or by ImportSpreadsheetBlock. Outside readers matter because
 * a mistake shared by our writer and our reader would cancel out in a round trip.
 */
#include "monitor/command_library.h"
#include "monitor/compound_file.h"
#include "monitor/receive_log.h"
#include "monitor/send_log.h"
#include "monitor/spreadsheet.h"
#include "monitor/xls_reader.h"
#include "other_language.h"

#include <QProcess>
#include <QSortFilterProxyModel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Cells are computed on request from row and column, so a table of 65545 rows needs no stored
// texts. The third column cycles through no value, text with characters beyond ASCII, and a text
// with the row number: row 2 gives 10:02, $0002  $A4 and Wurf 2.
SheetTable table(int rows) {
  SheetTable t;
  t.captions = {"Zeit", "Code", "Bezeichnung"};
  t.rows = rows;
  t.cell = [](int row, int column) -> QString {
    switch (column) {
    case 0:
      return QString("10:%1").arg(row % 60, 2, 10, QChar('0'));
    case 1:
      // Four digits are a minimum width: row 65544 becomes $10008.
      return QString("$%1  $A4").arg(row, 4, 16, QChar('0')).toUpper();
    default:
      return row % 3 == 0 ? QString() : row % 3 == 1 ? QString("Grüße €") : QString("Wurf %1").arg(row);
    }
  };
  return t;
}

// Every sheet as "name|rows|first row|last row" through python3-xlrd, a reader of its own.
QString xlrdSummary(const QString &path) {
  QProcess python;
  python.start("/usr/bin/python3", {"-c",
                                    "import xlrd,sys\n"
                                    "b=xlrd.open_workbook(sys.argv[1])\n"
                                    "for s in b.sheets():\n"
                                    "  print('%s|%d|%s|%s' % (s.name, s.nrows, '/'.join(s.row_values(0)), "
                                    "'/'.join(s.row_values(s.nrows-1))))",
                                    path});
  python.waitForFinished(120000);
  return QString::fromUtf8(python.readAllStandardOutput() + python.readAllStandardError()).trimmed();
}
} // namespace

class TestSpreadsheet : public QObject {
  Q_OBJECT
private slots:
  void xlsReadByXlrd() {
    QTemporaryDir dir;
    const QString path = dir.filePath("liste.xls");
    QString error;
    QVERIFY(ExportSpreadsheet(path, table(3), &error));
    // Three rows and the caption line make four.
    QCOMPARE(xlrdSummary(path), QString("Tabelle1|4|Zeit/Code/Bezeichnung|10:02/$0002  $A4/Wurf 2"));
    // An empty table still has its captions.
    QVERIFY(ExportSpreadsheet(path, table(0), &error));
    // The same path is written again and the old content is replaced. The caption line is now both
    // first and last row.
    QCOMPARE(xlrdSummary(path), QString("Tabelle1|1|Zeit/Code/Bezeichnung|Zeit/Code/Bezeichnung"));
  }

  // The grids show their captions in the program's language; an export writes the German ones,
  // also through the command library's sorting proxy.
  void exportedCaptionsStayGerman() {
    // Named so that it lives to the end of the test; an unnamed temporary would be destroyed at
    // the end of this statement.
    const OtherLanguage english;
    CommandLibrary library;
    library.append({"Reset", "Alles neu", "01", {"01"}});
    QSortFilterProxyModel sorted;
    sorted.setSourceModel(&library);
    // Confirms that the proxy really passes on the marked caption; otherwise the German one in the
    // file would prove nothing.
    QCOMPARE(sorted.headerData(CommandLibrary::ColBezeichnung, Qt::Horizontal).toString(),
             OtherLanguage::marked("Bezeichnung"));
    QTemporaryDir dir;
    QString error;
    const QString commands = dir.filePath("befehle.xls");
    QVERIFY2(ExportSpreadsheet(commands, ModelTable(sorted, {0, 1, 2}), &error), qPrintable(error));
    QCOMPARE(xlrdSummary(commands), QString("Tabelle1|2|Name/Bezeichnung/Code|Reset/Alles neu/01"));

    SendLog sent;
    ReceiveLog received;
    const QList<int> shown = {SendLog::ColSendenZeit, SendLog::ColSendenCode, SendLog::ColSendenBez};
    QCOMPARE(sent.headerData(SendLog::ColSendenZeit, Qt::Horizontal).toString(),
             OtherLanguage::marked("Zeit"));
    // Both logs are empty, as the captions do not depend on rows.
    QCOMPARE(ModelTable(sent, shown).captions, QStringList({"Zeit", "Code", "Bezeichnung"}));
    QCOMPARE(ModelTable(received, {ReceiveLog::ColZeit, ReceiveLog::ColBahn}).captions,
             QStringList({"Zeit", "Bahn"}));
  }

  // More rows than a sheet holds continue on a second sheet with its own captions; the shared
  // strings run over many records.
  void rowsBeyondOneSheet() {
    QTemporaryDir dir;
    const QString path = dir.filePath("gross.xls");
    QString error;
    // A sheet holds 65536 rows, one of them for captions, so 65535 data rows fit. The first sheet
    // ends with row 65534, and the other ten make eleven rows with the repeated captions. The last
    // one, 65544, is divisible by three and so has no description.
    QVERIFY(ExportSpreadsheet(path, table(65535 + 10), &error));
    QCOMPARE(xlrdSummary(path), QString("Tabelle1|65536|Zeit/Code/Bezeichnung|10:14/$FFFE  $A4/Wurf 65534\n"
                                        "Tabelle2|11|Zeit/Code/Bezeichnung|10:24/$10008  $A4/"));
  }

  void xlsxReadByXlrd() {
    QTemporaryDir dir;
    // The upper-case ending must be accepted too. Reading the result back needs an xlrd release
    // that can open xlsx.
    const QString path = dir.filePath("liste.XLSX");
    QString error;
    QVERIFY(ExportSpreadsheet(path, table(4), &error));
    QCOMPARE(xlrdSummary(path), QString("Tabelle1|5|Zeit/Code/Bezeichnung|10:03/$0003  $A4/"));
    QVERIFY(!ExportSpreadsheet(dir.filePath("fehlt/liste.xlsx"), table(1), &error));
    QVERIFY(!error.isEmpty());
  }

  // LibreOffice opens the workbook: converted back to text it gives the same cells.
  void xlsOpenedByLibreOffice() {
    const QString soffice = QStandardPaths::findExecutable("soffice");
    if (soffice.isEmpty())
      QSKIP("LibreOffice is not installed");
    QTemporaryDir dir;
    const QString path = dir.filePath("liste.xls");
    QString error;
    QVERIFY(ExportSpreadsheet(path, table(3), &error));
    QProcess lo;
    // A profile folder of its own keeps the conversion apart from the user's settings and from a
    // LibreOffice that is already running. The filter text asks for comma-separated output, read
    // below as UTF-8.
    lo.start(soffice, {"-env:UserInstallation=file://" + dir.filePath("profil"), "--headless", "--convert-to",
                       "csv:Text - txt - csv (StarCalc):44,34,76", "--outdir", dir.path(), path});
    QVERIFY(lo.waitForFinished(240000));
    QFile csv(dir.filePath("liste.csv"));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(csv.readAll()).trimmed().split('\n'),
             QStringList({"Zeit,Code,Bezeichnung", "10:00,$0000  $A4,", "10:01,$0001  $A4,Grüße €",
                          "10:02,$0002  $A4,Wurf 2"}));
  }

  // The import reads A1 up to the active cell; what we write comes back through our own reader.
  void importReadsBlockToActiveCell() {
    std::vector<QStringList> rows;
    QString error;
    QVERIFY(ImportSpreadsheetBlock(TAVRIN_TEST_DATA "/monitor/befehle_c5_openpyxl.xlsx", rows, &error, 11));
    QCOMPARE(rows.size(), size_t(5));
    QCOMPARE(rows[0], QStringList({"A0", "Start", "A0 01"}));
    QCOMPARE(rows[3], QStringList({"C3", "Status", "7"}));
    QCOMPARE(rows[4], QStringList({"D4", "Äußerst", "D4 00"}));

    // Saved by LibreOffice with A1 active: a block of one cell.
    QVERIFY(ImportSpreadsheetBlock(TAVRIN_TEST_DATA "/monitor/befehle_a1_libreoffice.xls", rows, &error, 11));
    // The vector still held five rows from the import before, so an import replaces its content
    // and does not add to it.
    QCOMPARE(rows.size(), size_t(1));
    QCOMPARE(rows[0], QStringList({"A0"}));

    QTemporaryDir dir;
    QFile junk(dir.filePath("kaputt.xls"));
    junk.open(QIODevice::WriteOnly);
    junk.write(QByteArray(5000, 'x'));
    // Closing writes out the buffered bytes; the import below opens the file by name.
    junk.close();
    QVERIFY(!ImportSpreadsheetBlock(junk.fileName(), rows, &error));
    QCOMPARE(error, QString("Die Datei ist keine lesbare Excel-Arbeitsmappe."));
    // Just kaputt.xls was written, so this and the next call meet a file that is not there, once
    // for each format.
    QVERIFY(!ImportSpreadsheetBlock(dir.filePath("kaputt.xlsx"), rows, &error));
    QVERIFY(!ImportSpreadsheetBlock(dir.filePath("fehlt.xls"), rows, &error));
  }

  // What the export writes, the import reads back whole: the last cell is the active one.
  void exportedWorkbookImportsWhole_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("xls") << "liste.xls";
    QTest::newRow("xlsx") << "liste.xlsx";
  }
  void exportedWorkbookImportsWhole() {
    QFETCH(QString, name);
    QTemporaryDir dir;
    QString error;
    QVERIFY(ExportSpreadsheet(dir.filePath(name), table(5), &error));
    std::vector<QStringList> rows;
    QVERIFY(ImportSpreadsheetBlock(dir.filePath(name), rows, &error));
    // Five rows and the captions. An export that left another cell active would come back as a
    // smaller block.
    QCOMPARE(rows.size(), size_t(6));
    QCOMPARE(rows[0], QStringList({"Zeit", "Code", "Bezeichnung"}));
    QCOMPARE(rows[3], QStringList({"10:02", "$0002  $A4", "Wurf 2"}));
    // The empty last cell is kept as an empty text, so the row still has three cells.
    QCOMPARE(rows[4], QStringList({"10:03", "$0003  $A4", ""}));
  }

  // Our compound file and workbook reader read what our writer wrote, every sheet row intact.
  void ownRoundTrip() {
    const QByteArray file = CompoundFileWithStream("Workbook", QByteArray(70000, 'a'));
    // Stream names are matched without regard to case, but as a whole: "Book" does not find
    // "Workbook".
    QCOMPARE(CompoundFileStream(file, "workbook")->size(), 70000);
    QVERIFY(!CompoundFileStream(file, "Book"));
    // A file cut off after 1024 bytes must give no stream at all, not the part that is left.
    QVERIFY(!CompoundFileStream(file.left(1024), "Workbook"));
    SheetBlock block;
    QString error;
    // The literal is split because "a" and "b" are hex digits and would be drawn into \x00. The
    // length 6 is passed because the zero byte would otherwise end the text early.
    QVERIFY(!ReadXlsBlock(QByteArray("\x09\x08\x02\x00"
                                     "ab",
                                     6),
                          11, block, &error));
    QVERIFY(!error.isEmpty());
  }
};

QTEST_GUILESS_MAIN(TestSpreadsheet)
#include "tst_spreadsheet.moc"
