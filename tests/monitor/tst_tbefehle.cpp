// The command library's drop-down driven as a technician drives it: clicks and keys through the
// event loop, questions answered through the Notices double, checked against Befehle.dat.
#include "grid_input.h"
#include "monitor/command_file.h"
#include "monitor/command_library.h"
#include "monitor/ui/tbefehle.h"
#include "scripted_notices.h"
#include "scripted_seams.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using namespace grid_input;

namespace {
const QByteArray Library = "Aaa;Erster;A1;A1\r\nBbb;;B2;B2\r\nCcc;;C3;C3\r\n";

struct Fixture {
  QTemporaryDir dir;
  CommandLibrary library;
  ScriptedNotices notices;
  ScriptedFileChooser files;
  QComboBox host;
  TBefehle window{library, notices, files, dir.filePath("Befehle.dat")};

  explicit Fixture(bool showUebernehmen = false) {
    library.setEntries(ParseCommandText(Library));
    window.dropDown(nullptr, &host, showUebernehmen);
    window.resize(520, TBefehle::DropDownHeight);
    if (!QTest::qWaitForWindowExposed(&window))
      qWarning("drop-down not exposed");
  }
  template <typename T = QWidget> T *w(const char *name) {
    return window.findChild<T *>(QString::fromLatin1(name));
  }
  QTableView *grid() { return w<QTableView>("GridView"); }
  bool editorOpen() { return w("Panel")->isVisible(); }
  void click(const char *button) { QTest::mouseClick(w(button), Qt::LeftButton); }
  void type(const char *field, const QString &text) {
    auto *edit = w<QLineEdit>(field);
    QTest::mouseClick(edit, Qt::LeftButton);
    edit->selectAll();
    QTest::keyClicks(edit, text);
  }
  // What the library looks like once the drop-down closed and saved it.
  QList<CommandEntry> saved() {
    if (window.isVisible())
      click("BtnSchliessen");
    QFile f(dir.filePath("Befehle.dat"));
    if (!f.open(QIODevice::ReadOnly))
      return {};
    const std::vector<CommandEntry> entries = ParseCommandText(f.readAll());
    return QList<CommandEntry>(entries.begin(), entries.end());
  }
  QStringList savedNames() {
    QStringList names;
    for (const CommandEntry &e : saved())
      names << e.Name;
    return names;
  }
};
} // namespace

class TestTBefehle : public QObject {
  Q_OBJECT
private slots:
  // Whatever changes the rows while the editor is open ends the edit first as "&Abbrechen" does;
  // the editor's entry never lands in another row, and no empty entry is saved.
  void editorHeldAgainstChanges_data() {
    const QStringList all{"Aaa", "Bbb", "Ccc"};
    addInterleavings<QStringList>(
        "names", {"Ändern", "Doppelklick", "Neu", "Einfg"},
        {"", "Löschen", "Ausschneiden", "Importieren", "Neu", "Sortieren", "Schließen"},
        {"Ok", "Abbrechen", "Escape", "Klick daneben"},
        [&](const QString &open, const QString &action, const QString &finish) {
          const bool changing = open == "Ändern" || open == "Doppelklick";
          if (action.isEmpty() && finish == "Ok") // Ok stores; any other way keeps the rows
            return changing ? QStringList{"Xxx", "Bbb", "Ccc"} : QStringList{"Neu", "Aaa", "Bbb", "Ccc"};
          if (action == "Importieren")
            return QStringList{"Imp"};
          // A new entry is the selected row: deleting takes it away with the edit, nothing else.
          if (action == "Ausschneiden" || (action == "Löschen" && changing))
            return QStringList{"Bbb", "Ccc"};
          return all;
        });
  }

  void editorHeldAgainstChanges() {
    QFETCH(QString, open);
    QFETCH(QString, action);
    QFETCH(QString, finish);
    QFETCH(QStringList, names);
    Fixture x;
    QTableView *grid = x.grid();

    // Opened on Aaa, the first row shown (sorted by name); something typed.
    if (open == "Doppelklick") {
      doubleClickRow(grid, 0);
    } else {
      clickRow(grid, 0);
      if (open == "Einfg")
        QTest::keyClick(grid, Qt::Key_Insert);
      else
        x.click(open == "Neu" ? "BtnNeu" : "BtnAendern");
    }
    QVERIFY(x.editorOpen());
    if (open == "Neu" || open == "Einfg") {
      x.type("EBefehlName", "Neu");
      x.type("EBefehlCode1", "9");
    } else {
      QCOMPARE(x.w<QLineEdit>("EBefehlName")->text(), QString("Aaa"));
      x.type("EBefehlName", "Xxx");
    }

    x.notices.answers = {Notices::Answer::Yes};
    if (action == "Löschen") {
      x.click("BtnLoeschen");
    } else if (action == "Ausschneiden") {
      clickRow(grid, 0);
      QTest::keyClick(grid, Qt::Key_X, Qt::ControlModifier);
    } else if (action == "Importieren") {
      const QString file = x.dir.filePath("neu.csv");
      QFile out(file);
      QVERIFY(out.open(QIODevice::WriteOnly));
      out.write("Imp;;D4;D4\r\n");
      out.close();
      x.files.paths = {file};
      x.click("BtnImportieren");
    } else if (action == "Neu") {
      x.click("BtnNeu");
      QVERIFY(x.editorOpen()); // the second editor is empty: its Ok stores nothing
      QCOMPARE(x.w<QLineEdit>("EBefehlName")->text(), QString());
    } else if (action == "Sortieren") {
      clickHeader(grid, CommandLibrary::ColName);
      QCOMPARE(x.w<QLabel>("LSortierung")->text(), QString("absteigend sortiert nach Name"));
    } else if (action == "Schließen") {
      x.click("BtnSchliessen");
    }
    if (!action.isEmpty() && action != "Neu")
      QVERIFY(!x.editorOpen());

    finishEdit(finish, x.editorOpen(), x.w("BtnPanelOk"), x.w("BtnPanelAbbrechen"), grid, &x.window);
    QCOMPARE(x.editorOpen(), false);
    const QList<CommandEntry> saved = x.saved();
    QStringList savedNames;
    for (const CommandEntry &e : saved) {
      QVERIFY2(!e.Name.isEmpty() && !e.Codes[0].isEmpty(), "an empty entry was saved");
      savedNames << e.Name;
    }
    QCOMPARE(savedNames, names);
    // An entry's values stay its own: Bbb never takes what was typed for another row.
    for (const CommandEntry &e : saved)
      if (e.Name == "Bbb")
        QCOMPARE(e.Codes[0], QString("B2"));
  }

  void editorRulesThroughTheKeyboard() {
    Fixture x;
    clickRow(x.grid(), 0);
    x.click("BtnNeu");
    x.type("EBefehlName", "Ohne Code");
    x.click("BtnPanelOk"); // no first code: the new row goes without a word
    QCOMPARE(x.library.count(), 3);
    QVERIFY(x.notices.shown.isEmpty());

    clickRow(x.grid(), 0);
    x.click("BtnNeu");
    x.type("EBefehlName", "Neu");
    x.type("EBefehlCode1", "f");
    x.type("EBefehlCode3", "7");
    QTest::keyClicks(x.w<QLineEdit>("EBefehlBezeichnung"), "a;b"); // no ";" in the file's fields
    QCOMPARE(x.w<QLineEdit>("EBefehlBezeichnung")->text(), QString("ab"));
    QTest::keyClick(x.w("EBefehlCode3"), Qt::Key_Return);
    QVERIFY(!x.editorOpen());
    const QList<CommandEntry> saved = x.saved();
    QCOMPARE(saved.size(), 4);
    QCOMPARE(saved[0].Name, QString("Neu"));
    QCOMPARE(saved[0].Codes[0], QString("0F")); // completed; the other fields keep what was typed
    QCOMPARE(saved[0].Codes[2], QString("7"));
    QCOMPARE(saved[0].Code, QString("0F  7     "));
  }

  void cutAndPasteNeedOk() {
    Fixture x;
    clickRow(x.grid(), 1); // Bbb
    QTest::keyClick(x.grid(), Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(shownColumn(x.grid()), (QStringList{"Aaa", "Ccc"}));
    QTest::keyClick(x.grid(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(x.w<QLineEdit>("EBefehlName")->text(), QString("Bbb"));
    QTest::keyClick(x.w("EBefehlName"), Qt::Key_Escape);
    QCOMPARE(x.library.count(), 2);
    clickRow(x.grid(), 0);
    QTest::keyClick(x.grid(), Qt::Key_V, Qt::ControlModifier);
    x.click("BtnPanelOk");
    QCOMPARE(x.savedNames(), (QStringList{"Bbb", "Aaa", "Ccc"}));
  }

  void deleteAsksFromTheFirstSelected() {
    Fixture x;
    clickRow(x.grid(), 0);
    clickRow(x.grid(), 2, Qt::ShiftModifier);
    x.notices.answers = {Notices::Answer::Yes, Notices::Answer::No, Notices::Answer::Cancel};
    x.click("BtnLoeschen");
    QCOMPARE(x.notices.shown.size(), 3);
    QCOMPARE(x.notices.shown[0].line1, QString("Name Aaa wirklich löschen ?"));
    QCOMPARE(x.notices.shown[1].line1, QString("Name Bbb wirklich löschen ?"));
    QCOMPARE(x.w<QLabel>("LAnzahl")->text(), QString("2 Einträge"));
    QCOMPARE(x.savedNames(), (QStringList{"Bbb", "Ccc"}));
  }

  void hints() {
    Fixture x;
    auto *cut = x.w<QAction>("PopupAusschneiden");
    QCOMPARE(cut->toolTip(), QString("Ausschneiden"));
    QCOMPARE(cut->statusTip(), QString("Markiertes Objekt in die Zwischenablage verschieben"));
    QCOMPARE(x.w<QAction>("PopupKopieren")->statusTip(),
             QString("Markiertes Objekt in die Zwischenablage kopieren"));
  }

  // "&Übernehmen" (or a double click with it shown) hands the entry to the host and saves.
  void takeOverFillsHostAndSaves() {
    Fixture x(true);
    QSignalSpy closed(&x.window, &TBefehle::closedUp);
    QSignalSpy taken(&x.window, &TBefehle::entryTakenOver);
    doubleClickRow(x.grid(), 1); // "Bbb"
    QCOMPARE(x.host.count(), 3);
    QCOMPARE(x.host.currentText(), QString("Bbb"));
    QCOMPARE(closed.size(), 1);
    QCOMPARE(closed[0][0].toBool(), true);
    QCOMPARE(taken.size(), 1);
    QVERIFY(!x.window.isVisible());
    QCOMPARE(x.savedNames(), (QStringList{"Aaa", "Bbb", "Ccc"}));
  }

  // The typed name's extension decides the format, not the chosen filter.
  void exportAndImport() {
    Fixture x;
    const QString text = x.dir.filePath("liste");
    const QString sheet = x.dir.filePath("liste.XLS");
    x.files.paths = {text, sheet};
    x.click("BtnExportieren");
    x.click("BtnExportieren");
    QVERIFY(x.files.typedNames == QList<TypedName>({TypedName::AsTyped, TypedName::AsTyped}));
    QFile plain(text);
    QVERIFY(plain.open(QIODevice::ReadOnly));
    QVERIFY(plain.readAll().startsWith("Aaa;Erster;A1;A1;;;;;;;\r\n"));
    QVERIFY(QFileInfo(sheet).size() > 4096);

    x.files.paths = {sheet};
    x.click("BtnImportieren");
    QCOMPARE(x.files.captions.last(), QString("Datei importieren"));
    // The sheet holds the shown columns in display order, with their captions as the first row.
    QCOMPARE(x.library.names(), QStringList({"Name", "Aaa", "Bbb", "Ccc"}));

    x.files.paths = {TAVRIN_TEST_DATA "/monitor/befehle_c5_openpyxl.xlsx"};
    x.click("BtnImportieren");
    QCOMPARE(x.library.count(), 5);
    x.files.paths = {x.dir.filePath("fehlt.xls")};
    x.click("BtnImportieren");
    QCOMPARE(x.library.count(), 5);
    QCOMPARE(x.notices.shown.last().line1, QString("Import nicht möglich"));
    x.files.paths = {text};
    x.click("BtnImportieren");
    QCOMPARE(x.savedNames(), (QStringList{"Aaa", "Bbb", "Ccc"}));
  }
};

QTEST_MAIN(TestTBefehle)
#include "tst_tbefehle.moc"
