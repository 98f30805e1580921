#include "monitor/command_file.h"
#include "monitor/command_library.h"
#include "monitor/ui/tbefehle.h"
#include "scripted_notices.h"
#include "scripted_seams.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

namespace {
struct Fixture {
  QTemporaryDir dir;
  CommandLibrary library;
  ScriptedNotices notices;
  ScriptedFileChooser files;
  QComboBox host;
  TBefehle window{library, notices, files, dir.filePath("Befehle.dat")};

  Fixture() {
    library.setEntries(ParseCommandText("Start;Spiel starten;A0 01;A0;01\r\nAus;;B1;B1\r\nMitte;;C2;C2\r\n"));
    window.dropDown(nullptr, &host, true);
  }
  template <typename T = QWidget> T *w(const char *name) {
    return window.findChild<T *>(QString::fromLatin1(name));
  }
  QTableView *grid() { return w<QTableView>("GridView"); }
  // Focuses the row shown at `displayRow`.
  void focus(int displayRow) { grid()->setCurrentIndex(grid()->model()->index(displayRow, 0)); }
  void select(int displayRow) {
    grid()->selectionModel()->select(grid()->model()->index(displayRow, 0),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }
  QByteArray saved() {
    QFile f(dir.filePath("Befehle.dat"));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }
};
} // namespace

class TestTBefehle : public QObject {
  Q_OBJECT
private slots:
  void dropDownSortsByNameOnlyInTheView() {
    Fixture x;
    QCOMPARE(x.window.statusCount(), QString("3 Einträge"));
    QCOMPARE(x.window.statusSort(), QString("aufsteigend sortiert nach Name"));
    QCOMPARE(x.grid()->model()->index(0, 0).data().toString(), QString("Aus"));
    QCOMPARE(x.library.names(), QStringList({"Start", "Aus", "Mitte"}));
    QHeaderView *header = x.grid()->horizontalHeader();
    emit header->sectionPressed(0);
    QCOMPARE(x.window.statusSort(), QString("absteigend sortiert nach Name"));
    emit header->sectionPressed(0);
    QCOMPARE(x.window.statusSort(), QString("unsortiert"));
    QCOMPARE(x.grid()->model()->index(0, 0).data().toString(), QString("Start"));
    emit header->sectionPressed(2);
    QCOMPARE(x.window.statusSort(), QString("aufsteigend sortiert nach Code"));
    QVERIFY(x.w<QPushButton>("BtnUebernehmen")->isVisibleTo(&x.window));
    x.window.closeUp();
    QVERIFY(x.saved().startsWith("Start;Spiel starten;A0 01;A0;01;;;;;;\r\nAus;;B1;B1;;;;;;;\r\n"));
  }

  void editorStoresOnlyWithNameAndFirstCode() {
    Fixture x;
    x.focus(0); // "Aus", row 1 of the library
    x.window.BtnNeuClick();
    QVERIFY(x.window.editorOpen());
    QCOMPARE(x.library.count(), 4);
    QCOMPARE(x.window.focusedRow(), 1);
    x.w<QLineEdit>("EBefehlName")->setText("Neu");
    x.window.BtnPanelOkClick(); // no first code: the new row disappears
    QCOMPARE(x.library.count(), 3);

    x.focus(0);
    x.window.BtnNeuClick();
    x.w<QLineEdit>("EBefehlName")->setText("Neu");
    QTest::keyClicks(x.w<QLineEdit>("EBefehlCode1"), "f");
    x.w<QLineEdit>("EBefehlCode3")->setText("7");
    x.window.BtnPanelOkClick();
    QCOMPARE(x.library.count(), 4);
    const CommandEntry &e = x.library.entry(1);
    QCOMPARE(e.Name, QString("Neu"));
    QCOMPARE(e.Codes[0], QString("0F")); // completed; the other fields keep what was typed
    QCOMPARE(e.Codes[2], QString("7"));
    QCOMPARE(e.Code, QString("0F  7     "));

    // A change cancelled keeps the old values.
    x.window.BtnAendernClick();
    x.w<QLineEdit>("EBefehlName")->setText("anders");
    x.window.BtnPanelAbbrechenClick();
    QCOMPARE(x.library.entry(1).Name, QString("Neu"));
    // A semicolon cannot be typed: the file has no room for it.
    x.window.BtnAendernClick();
    QTest::keyClicks(x.w<QLineEdit>("EBefehlBezeichnung"), "a;b");
    QCOMPARE(x.w<QLineEdit>("EBefehlBezeichnung")->text(), QString("ab"));
    x.window.BtnPanelAbbrechenClick();
  }

  void cutAndPasteNeedsOk() {
    Fixture x;
    x.library.setEntries(ParseCommandText("Einzig;;A0;A0\r\n"));
    x.focus(0);
    x.window.PopupAusschneidenClick();
    QCOMPARE(x.library.count(), 0);
    x.window.PopupEinfuegenClick();
    QCOMPARE(x.w<QLineEdit>("EBefehlName")->text(), QString("Einzig"));
    x.window.BtnPanelAbbrechenClick();
    QCOMPARE(x.library.count(), 0);
    x.window.PopupEinfuegenClick();
    x.window.BtnPanelOkClick();
    QCOMPARE(x.library.names(), QStringList({"Einzig"}));
    QCOMPARE(x.window.statusCount(), QString("1 Eintrag"));

    // Copying keeps the row; the copy pasted and confirmed is a second entry.
    x.focus(0);
    x.window.PopupKopierenClick();
    QCOMPARE(x.library.count(), 1);
    x.window.PopupEinfuegenClick();
    QCOMPARE(x.w<QLineEdit>("EBefehlCode1")->text(), QString("A0"));
    x.window.BtnPanelOkClick();
    QCOMPARE(x.library.names(), QStringList({"Einzig", "Einzig"}));
  }

  void deleteWorksThroughSelection() {
    Fixture x; // shown: Aus, Mitte, Start
    x.select(0);
    x.select(1);
    x.select(2);
    x.notices.answers = {Notices::Answer::Yes, Notices::Answer::No, Notices::Answer::Cancel};
    x.window.BtnLoeschenClick();
    QCOMPARE(x.notices.shown[0].line1, QString("Name Aus wirklich löschen ?"));
    QCOMPARE(x.notices.shown[1].line1, QString("Name Mitte wirklich löschen ?"));
    QCOMPARE(x.notices.shown.size(), 3);
    QCOMPARE(x.library.names(), QStringList({"Start", "Mitte"}));

    x.grid()->clearSelection();
    x.select(0);
    x.notices.answers = {Notices::Answer::Yes};
    x.window.PopupAllesLoeschenClick();
    QCOMPARE(x.notices.shown.last().line1, QString("wirklich alle Datensätze löschen ?"));
    QCOMPARE(x.library.count(), 0);
    QCOMPARE(x.window.statusCount(), QString("0 Eintrag"));
  }

  void takeOverFillsHostAndSaves() {
    Fixture x;
    QSignalSpy closed(&x.window, &TBefehle::closedUp);
    QSignalSpy taken(&x.window, &TBefehle::entryTakenOver);
    x.focus(1); // "Mitte"
    x.window.GridViewDblClick();
    QCOMPARE(x.host.count(), 3);
    QCOMPARE(x.host.currentIndex(), 2);
    QCOMPARE(x.host.currentText(), QString("Mitte"));
    QCOMPARE(closed.size(), 1);
    QCOMPARE(closed[0][0].toBool(), true);
    QCOMPARE(taken[0][0].toString(), QString("Mitte"));
    QVERIFY(!x.window.isVisible());
    QVERIFY(x.saved().contains("Mitte;;C2;C2"));
    // Without the button a double click changes the entry.
    x.window.dropDown(nullptr, &x.host, false);
    x.focus(0);
    x.window.GridViewDblClick();
    QVERIFY(x.window.editorOpen());
    x.window.BtnSchliessenClick();
    QCOMPARE(closed.last()[0].toBool(), false);
  }

  // The typed name's extension decides the format, not the chosen filter.
  void exportAndImport() {
    Fixture x;
    const QString text = x.dir.filePath("liste");
    const QString sheet = x.dir.filePath("liste.XLS");
    x.files.paths = {text, sheet};
    x.window.BtnExportierenClick();
    x.window.BtnExportierenClick();
    QVERIFY(x.files.typedNames == QList<TypedName>({TypedName::AsTyped, TypedName::AsTyped}));
    QFile plain(text);
    QVERIFY(plain.open(QIODevice::ReadOnly));
    QVERIFY(plain.readAll().startsWith("Start;Spiel starten;A0 01;A0;01;;;;;;\r\n"));
    QVERIFY(QFileInfo(sheet).size() > 4096);

    x.files.paths = {sheet};
    x.window.BtnImportierenClick();
    QCOMPARE(x.files.captions.last(), QString("Datei importieren"));
    // The sheet holds the shown columns in display order, with their captions as the first row.
    QCOMPARE(x.library.names(), QStringList({"Name", "Aus", "Mitte", "Start"}));
    QCOMPARE(x.library.entry(3).Code, QString("A0 01"));

    x.files.paths = {TAVRIN_TEST_DATA "/monitor/befehle_c5_openpyxl.xlsx"};
    x.window.BtnImportierenClick();
    QCOMPARE(x.library.count(), 5);
    x.files.paths = {x.dir.filePath("fehlt.xls")};
    x.window.BtnImportierenClick();
    QCOMPARE(x.library.count(), 5);
    QCOMPARE(x.notices.shown.last().line1, QString("Import nicht möglich"));
    x.files.paths = {text};
    x.window.BtnImportierenClick();
    QCOMPARE(x.library.count(), 3);
  }
};

QTEST_MAIN(TestTBefehle)
#include "tst_tbefehle.moc"
