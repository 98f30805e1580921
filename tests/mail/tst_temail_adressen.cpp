// The address book driven as a technician drives it: clicks and keys through the event loop,
// questions answered through the Notices double, checked against Mailadresse.inf.
#include "grid_input.h"
#include "mail/ui/temail_adressen.h"
#include "scripted_notices.h"
#include "scripted_seams.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace grid_input;

namespace {
// Drives the address book dialog with real mouse and key events and compares the file it writes
// byte by byte. Each test builds a Fixture, which writes this text into a temporary directory and
// opens the dialog on it; activating again reads the file afresh and so shows what was really
// saved. Each line is one entry of name, address, subject and mail text file, separated by ";" and
// ended by CR LF. The names are in ascending order, so row numbers in the table match the file
// until a test sorts.
const QByteArray Book = "Alpha;a@x.de;Betreff A;\r\nBeta;b@x.de;;\r\nGamma;g@x.de;;C:\\t.rtf\r\n";

// The members are destroyed in reverse order: the dialog goes first, while the notices and file
// chooser it was given still exist.
struct Fixture {
  QTemporaryDir dir;
  ScriptedNotices notices;
  ScriptedFileChooser files;
  std::unique_ptr<TEmailAdressen> book;

  // The file has to be written before the activation, which reads it.
  explicit Fixture(const QByteArray &content = Book) {
    writeBook(content);
    book = std::make_unique<TEmailAdressen>(bookFile(), notices, files);
    activate();
  }
  // Also serves to reopen the dialog within a test. Without arguments it is in single mode with an
  // empty target and the subject wanted.
  void activate(TEmailAdressen::Mode mode = TEmailAdressen::Mode::Single, const QString &target = {},
                bool subject = true) {
    book->FormActivate(mode, target, subject);
    book->resize(640, 320);
    book->show();
    // Mouse and key events need a window on the screen; if it does not appear, the test goes on
    // and leaves a hint in the log.
    if (!QTest::qWaitForWindowExposed(book.get()))
      qWarning("address book not exposed");
  }
  QString bookFile() const { return dir.filePath("Mailadresse.inf"); }
  void writeBook(const QByteArray &bytes) {
    QFile f(bookFile());
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
      f.write(bytes);
  }
  QByteArray readBook() {
    QFile f(bookFile());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // Finds a widget by object name and type. A wrong name ends the whole run, so callers use the
  // result without checking for null.
  template <typename T = QWidget> T *w(const char *name) {
    T *found = book->findChild<T *>(QString::fromLatin1(name));
    if (!found)
      qFatal("no widget %s", name);
    return found;
  }
  QTableView *grid() { return w<QTableView>("GridAdressen"); }
  bool panelOpen() { return w("PanelEdit")->isVisible(); }
  void click(const char *button) { QTest::mouseClick(w(button), Qt::LeftButton); }
  // The click gives the field the focus, and selecting everything lets the first key replace the
  // old text. Empty text sends no key and therefore leaves the field as it was.
  void type(const char *field, const QString &text) {
    auto *edit = w<QLineEdit>(field);
    QTest::mouseClick(edit, Qt::LeftButton);
    edit->selectAll();
    QTest::keyClicks(edit, text);
  }
};
} // namespace

class TestEmailAdressen : public QObject {
  Q_OBJECT
private slots:
  // Whatever changes the entries while the edit panel is open ends the edit first as
  // "&Abbrechen" does; the panel's entry never lands in another one, nothing is duplicated.
  void panelHeldAgainstChanges_data() {
    const QByteArray alpha = "Alpha;a@x.de;Betreff A;\r\n";
    const QByteArray beta = "Beta;b@x.de;;\r\n";
    const QByteArray gamma = "Gamma;g@x.de;;C:\\t.rtf\r\n";
    // The rows combine a way to open the panel, an action in between and a way to finish. The
    // function below gives the file expected for one such combination.
    addInterleavings<QByteArray>(
        "file", {"Ändern", "Neu", "Einfg"},
        {"", "Löschen", "Alpha löschen", "Alpha ausschneiden", "Einfügen", "Neu", "Sortieren", "Schließen"},
        {"&Ok", "&Abbrechen", "Escape", "Klick daneben"},
        [&](const QString &open, const QString &action, const QString &finish) {
          const bool changing = open == "Ändern";
          // Only without an action in between does "&Ok" save the first edit. The new entry goes
          // in front of Beta, the row that was current when the panel opened, and not to the end.
          if (action.isEmpty() && finish == "&Ok")
            return changing ? alpha + "Beta;b@x.de;Neu B;\r\n" + gamma
                            : alpha + "Delta;d@x.de;;\r\n" + beta + gamma;
          // Alpha is gone, but nothing typed into the panel is saved, whichever way the test
          // finishes.
          if (action == "Alpha löschen" || action == "Alpha ausschneiden")
            return beta + gamma;
          // "Löschen" on the row the panel belongs to: a new one goes with the edit, nothing else.
          if (action == "Löschen" && changing)
            return alpha + gamma;
          // Covers cancelled edits, sorting, closing and a second panel. "&Ok" on the second "Neu"
          // panel saves nothing either, because its name is still empty.
          return Book;
        });
  }

  void panelHeldAgainstChanges() {
    QFETCH(QString, open);
    QFETCH(QString, action);
    QFETCH(QString, finish);
    QFETCH(QByteArray, file);
    Fixture x;
    QTableView *grid = x.grid();
    if (action == "Einfügen") {
      clickRow(grid, 2);
      // Copied before the panel opens, so that the later Ctrl+V has an entry to paste.
      QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier); // Gamma kept
    }

    clickRow(grid, 1); // Beta
    if (open == "Einfg")
      QTest::keyClick(grid, Qt::Key_Insert);
    else
      x.click(open == "Neu" ? "BtnNeu" : "BtnAendern");
    QVERIFY(x.panelOpen());
    if (open == "Ändern") {
      QCOMPARE(x.w<QLineEdit>("EName")->text(), QString("Beta"));
      x.type("EBetreff", "Neu B");
    } else {
      x.type("EName", "Delta");
      x.type("EMailadresse", "d@x.de");
    }

    // Set before the action, because a question is answered at the moment the dialog asks it.
    x.notices.answers = {Notices::Answer::Yes};
    if (action == "Löschen") {
      x.click("BtnLoeschen");
    } else if (action == "Alpha löschen") {
      clickRow(grid, 0);
      x.click("BtnLoeschen");
    } else if (action == "Alpha ausschneiden") {
      clickRow(grid, 0);
      QTest::keyClick(grid, Qt::Key_X, Qt::ControlModifier);
    } else if (action == "Einfügen" || action == "Neu") {
      clickRow(grid, 0);
      if (action == "Neu")
        x.click("BtnNeu");
      else
        QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
      QVERIFY(x.panelOpen()); // a second panel, not yet confirmed
      // The name shows that the panel was filled anew: empty for "Neu", the copied Gamma for a
      // paste, and in neither case what the first edit held.
      QCOMPARE(x.w<QLineEdit>("EName")->text(), QString(action == "Neu" ? "" : "Gamma"));
    } else if (action == "Sortieren") {
      // The table starts in ascending order by name, so one click on that title turns it to
      // descending.
      clickHeader(grid, AddressBookModel::ColName);
      QCOMPARE(x.w<QLabel>("LSortierung")->text(), QString("absteigend sortiert nach Name"));
    } else if (action == "Schließen") {
      x.click("BtnSchliessen");
    }
    // These actions end the edit themselves. "Neu" and "Einfügen" are excepted because they open
    // the next panel.
    if (!action.isEmpty() && action != "Neu" && action != "Einfügen")
      QVERIFY(!x.panelOpen());

    // "&Ok" on Gamma pasted again finds a duplicate name: the panel stays.
    finishEdit(finish, x.panelOpen(), x.w("BtnOk"), x.w("BtnEditAbbrechen"), grid, x.book.get());
    QCOMPARE(x.readBook(), file);
    // The next activation reads the file: the table shows exactly what it holds.
    x.activate();
    // Each entry ends with CR LF, so the number of line ends is the number of rows.
    QCOMPARE(x.book->model().rowCount(), int(file.count("\r\n")));
  }

  void activationSortsByNameAndCounts() {
    Fixture x("Zeta;z@x.de;;\r\nAlpha;c@x.de;;\r\nMitte;a@x.de;;\r\n");
    QCOMPARE(x.book->windowTitle(), QStringLiteral("eMail Adressen"));
    QCOMPARE(shownColumn(x.grid()), (QStringList{"Alpha", "Mitte", "Zeta"}));
    QCOMPARE(x.w<QLabel>("LAnzahl")->text(), QStringLiteral("3 Einträge"));
    QCOMPARE(x.w<QLabel>("LSortierung")->text(), QStringLiteral("aufsteigend sortiert nach Name"));
    // Title clicks cycle ascending → descending → unsorted; a save keeps the file's order.
    clickHeader(x.grid(), AddressBookModel::ColMailadresse);
    // The first click sorts by address in ascending order, the second turns it round: z, c, a,
    // which puts Zeta, Alpha and Mitte in the rows.
    clickHeader(x.grid(), AddressBookModel::ColMailadresse);
    QCOMPARE(x.w<QLabel>("LSortierung")->text(), QStringLiteral("absteigend sortiert nach Mailadresse"));
    QCOMPARE(shownColumn(x.grid()), (QStringList{"Zeta", "Alpha", "Mitte"}));
    clickRow(x.grid(), 0);
    x.click("BtnAendern");
    x.type("EBetreff", "Neu Z");
    x.click("BtnOk");
    QCOMPARE(x.readBook(), QByteArray("Zeta;z@x.de;Neu Z;\r\nAlpha;c@x.de;;\r\nMitte;a@x.de;;\r\n"));
    // The third click on the same title ends the sorting.
    clickHeader(x.grid(), AddressBookModel::ColMailadresse);
    QCOMPARE(x.w<QLabel>("LSortierung")->text(), QStringLiteral("unsortiert"));
  }

  void takingInSingleAndListMode() {
    Fixture x;
    x.activate(TEmailAdressen::Mode::Single, QStringLiteral("alt@x.de"), true);
    clickRow(x.grid(), 2); // Gamma
    x.click("BtnUebernehmen");
    QVERIFY(x.book->taken());
    QCOMPARE(x.book->taken()->targetText, QStringLiteral("g@x.de"));
    // The subject was asked for and Gamma has none: the result is an empty text, which is not the
    // same as no value.
    QCOMPARE(x.book->taken()->subjectText, std::optional<QString>(QString()));
    QCOMPARE(x.book->taken()->mailtext, QStringLiteral("C:\\t.rtf"));
    QCOMPARE(x.book->taken()->name, QStringLiteral("Gamma"));

    // Two entries into an empty CC field, by double click: one ";" between them, no subject.
    QString cc;
    for (int row : {0, 1}) {
      x.activate(TEmailAdressen::Mode::List, cc, false);
      doubleClickRow(x.grid(), row);
      QVERIFY(!x.book->isVisible());
      QVERIFY(!x.book->taken()->subjectText);
      cc = x.book->taken()->targetText;
    }
    QCOMPARE(cc, QStringLiteral("a@x.de;b@x.de"));
    x.activate(TEmailAdressen::Mode::List, cc, false);
    x.click("BtnSchliessen");
    // Closing without a choice leaves no result, although the round before had one.
    QVERIFY(!x.book->taken());
  }

  void panelRefusesIncompleteEntries() {
    Fixture x;
    clickRow(x.grid(), 0);
    x.click("BtnNeu");
    QVERIFY(!x.w<QLineEdit>("EName")->isReadOnly());
    // Empty name, empty address, a name the book has: the panel stays, nothing is written.
    for (const auto &[n, a] : {std::pair{"", "n@x.de"}, std::pair{"Neu", ""}, std::pair{"Alpha", "n@x.de"}}) {
      // Cleared directly, since type() with an empty text would keep what the previous round
      // typed.
      x.w<QLineEdit>("EName")->clear();
      x.w<QLineEdit>("EMailadresse")->clear();
      x.type("EName", n);
      x.type("EMailadresse", a);
      x.click("BtnOk");
      QVERIFY(x.panelOpen());
      // After a refusal the whole name is selected, so that typing replaces it.
      QCOMPARE(x.w<QLineEdit>("EName")->selectedText(), x.w<QLineEdit>("EName")->text());
      QCOMPARE(x.readBook(), Book);
    }
    // The keys arrive one at a time; the field drops the ";" and takes the others.
    x.type("EName", "Ne;u"); // no ";" in a field
    QCOMPARE(x.w<QLineEdit>("EName")->text(), QStringLiteral("Neu"));
    // The name button empties a name the book has.
    x.type("EName", "Beta");
    QTest::mouseClick(x.w<QToolButton>("BtnNameSuchen"), Qt::LeftButton);
    QCOMPARE(x.w<QLineEdit>("EName")->text(), QString());
    x.click("BtnEditAbbrechen");
    QCOMPARE(x.book->model().rowCount(), 3);
  }

  void deletingAsksForEachEntry() {
    Fixture x;
    clickRow(x.grid(), 0);
    clickRow(x.grid(), 2, Qt::ShiftModifier);
    // One answer per selected entry, in table order: Alpha is deleted, Beta is kept and the
    // questions go on, and Cancel keeps Gamma.
    x.notices.answers = {Notices::Answer::Yes, Notices::Answer::No, Notices::Answer::Cancel};
    QTest::keyClick(x.grid(), Qt::Key_Delete);
    QCOMPARE(x.notices.shown.size(), 3);
    QCOMPARE(x.notices.shown[0].line1, QStringLiteral("Name Alpha wirklich löschen ?"));
    QCOMPARE(x.readBook(), QByteArray("Beta;b@x.de;;\r\nGamma;g@x.de;;C:\\t.rtf\r\n"));
  }

  void deletingAllSelectedSurvivesReopening() {
    Fixture x;
    clickRow(x.grid(), 0);
    // Ctrl adds the row to the selection without the one between, so Beta must survive.
    clickRow(x.grid(), 2, Qt::ControlModifier);
    x.notices.answers = {Notices::Answer::Yes};
    const auto actions = x.grid()->actions();
    // The menu entry is found by its exact text, in which "&" marks the shortcut letter. Changing
    // the caption means changing it here.
    const auto all = std::find_if(actions.begin(), actions.end(),
                                  [](QAction *a) { return a->text() == QStringLiteral("Alle&s löschen"); });
    QVERIFY(all != actions.end() && (*all)->isEnabled());
    (*all)->trigger(); // chosen in the menu
    QCOMPARE(x.notices.shown.last().line1, QStringLiteral("ausgewählte Datensätze wirklich löschen ?"));
    // Reading the file again shows that the deletion was saved and not just made in the table.
    x.activate();
    QCOMPARE(shownColumn(x.grid()), QStringList{"Beta"});
    QCOMPARE(x.w<QLabel>("LAnzahl")->text(), QStringLiteral("1 Eintrag"));
  }

  void missingFileIsAnEmptyBook() {
    Fixture x;
    QFile::remove(x.bookFile());
    // The constructor has already activated the dialog with a full book, so this activation must
    // also empty the table.
    x.activate();
    QCOMPARE(x.book->model().rowCount(), 0);
    // The singular is used for zero as well as for one; the plural appears in the test with three
    // entries.
    QCOMPARE(x.w<QLabel>("LAnzahl")->text(), QStringLiteral("0 Eintrag"));
    QVERIFY(x.notices.shown.isEmpty());
  }
};

QTEST_MAIN(TestEmailAdressen)
#include "tst_temail_adressen.moc"
