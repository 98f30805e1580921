// TWurfvorwahl: the table, the entry editor dropping down from its cell, the context menu's
// enabling, the row indicator, the status bar and "Übernehmen".
#include "app/language.h"
#include "dialogs/preset_table_stream.h"
#include "dialogs/ui/preset_row_indicator.h"
#include "dialogs/ui/twurfvorwahl.h"
#include "grid_input.h"
#include "other_language.h"
#include "scripted_notices.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTranslator>
#include <QtTest>

using namespace grid_input;

namespace {
// The order of the members matters: the dialog is given the slots, the notices and the folder, so
// it is declared last, built last and destroyed first.
struct Fixture {
  QTemporaryDir dir;
  ThrowPresets presets{};
  ScriptedNotices notices;
  TWurfvorwahl dialog{presets, notices, dir.path()};

  Fixture() {
    // The values are number, "Volle", "Abräumen", throwing time, sets and the points flag. The
    // other slots stay at number 0, which means unused, so the table opens with two rows.
    presets[0] = ThrowPreset{12, 5, 3, 10, 1, 1};
    presets[1] = ThrowPreset{7, 2, 2, 2, 2, 0};
    // prepare() fills the table from the slots, so the slots have to be set before it.
    dialog.prepare();
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog))
      qWarning("dialog not exposed");
  }
  // Controls are looked up by object name, so renaming one in the dialog has to be followed here.
  // A wrong name or a wrong type gives a null pointer.
  template <typename T = QWidget> T *find(const char *name) {
    return dialog.findChild<T *>(QString::fromLatin1(name));
  }
  QTableView *grid() { return find<QTableView>("GridView"); }
  QString countText() { return find<QLabel>("StatusAnzahl")->text(); }
  bool editorOpen() { return find("Panel")->isVisible(); }
  void click(const char *button) { QTest::mouseClick(find(button), Qt::LeftButton); }
  // Sends real key presses, which pass through the field's own input checks, unlike setText().
  // Selecting first makes the text replace what is there.
  void type(const char *field, const QString &text) {
    auto *edit = find<QLineEdit>(field);
    edit->selectAll();
    QTest::keyClicks(edit, text);
  }
  QString file() const { return QDir(dir.path()).filePath(QStringLiteral("Wurfvorwahl.dat")); }
  // "Speichern" pressed, and what Wurfvorwahl.dat then holds: number and "Volle" of each row.
  QStringList saved() {
    if (!dialog.isVisible())
      dialog.show(); // the table keeps its rows until the next opening
    // The old file goes first, so a save that fails shows up as "nicht gespeichert" and not as the
    // rows of an earlier save.
    QFile::remove(file());
    click("BtnSpeichern");
    QFile f(file());
    if (!f.open(QIODevice::ReadOnly))
      return {QStringLiteral("nicht gespeichert")};
    QStringList rows;
    // Each row becomes "number/Volle", for example "12/5"; an empty "Volle" leaves nothing after
    // the slash. The order is that of the file, not of the display.
    for (const PresetRow &row : ReadPresetTable(f.readAll()).rows)
      rows << row.Bezeichnung.value_or(QString()) + QLatin1Char('/') +
                  (row.Volle ? QString::number(*row.Volle) : QString());
    return rows;
  }
  // Types a new entry into the editor and presses its Ok.
  void addEntry(const QString &number, const QString &volle) {
    // The number must have at least two digits and not be in use, otherwise Ok leaves the editor
    // open and the entry is not taken.
    find<QPushButton>("BtnNeu")->click();
    find<QLineEdit>("EBezeichnung")->setText(number);
    find<QLineEdit>("EVolle")->setText(volle);
    find<QPushButton>("BtnOk")->click();
  }
};
} // namespace

class TestThrowPresetDialog : public QObject {
  Q_OBJECT
  static bool changing(const QString &open) { return open == QLatin1String("Doppelklick"); }
private slots:
  // Whatever changes the rows while the entry editor is open ends the edit first as "Abbrechen"
  // does: no typed entry lands in another row, no empty row reaches a slot or the file.
  void editorHeldAgainstChanges_data() {
    // The three lists are how the edit is opened, what happens in between and how it is finished.
    // The function works out the rows that Wurfvorwahl.dat must hold afterwards for one such
    // combination.
    addInterleavings<QStringList>(
        "rows", {"Neu", "Doppelklick", "Einfg"},
        {"", "Löschen", "Laden", "Übernehmen", "Neu", "Sortieren", "Schließen"},
        {"Ok", "Abbrechen", "Escape", "Klick daneben"},
        [](const QString &open, const QString &action, const QString &finish) {
          // Only an undisturbed "Ok" keeps what was typed. A double click changes "Volle" of 12
          // from 5 to 9; a new entry 33/4 goes in before the clicked row 12.
          if (action.isEmpty() && finish == "Ok")
            return changing(open) ? QStringList{"12/9", "7/2"} : QStringList{"33/4", "12/5", "7/2"};
          // Loading replaces the table by the file's single row, whatever was being edited and
          // however the edit is finished.
          if (action == "Laden")
            return QStringList{"55/1"};
          // Deleting during a change removes the entry being changed. With a new entry open only
          // the unfinished row goes, so 12 and 7 both stay and the last case applies.
          if (action == "Löschen" && changing(open))
            return QStringList{"7/2"};
          return QStringList{"12/5", "7/2"};
        });
  }

  void editorHeldAgainstChanges() {
    QFETCH(QString, open);
    QFETCH(QString, action);
    QFETCH(QString, finish);
    QFETCH(QStringList, rows);
    Fixture f;
    // The file gets a row that is not in the slots, so the result tells loaded rows from kept
    // ones.
    PresetRow loaded;
    loaded.Bezeichnung = QStringLiteral("55");
    loaded.Volle = 1;
    QFile out(f.file());
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(WritePresetTable({loaded}));
    // Closing writes out what is still buffered, before the dialog can read the file.
    out.close();
    QTableView *grid = f.grid();
    // The display starts sorted by number as text, "12" before "7", so row 0 below is the entry 12
    // in the view and in the table.
    QCOMPARE(shownColumn(grid), (QStringList{"12", "7"}));

    if (open == "Doppelklick") {
      doubleClickRow(grid, 0);
    } else {
      // The click gives the grid a focused row, and the new row goes in before it.
      clickRow(grid, 0);
      if (open == "Einfg")
        QTest::keyClick(grid, Qt::Key_Insert);
      else
        f.click("BtnNeu");
    }
    QVERIFY(f.editorOpen());
    // While an entry is being changed its number field is locked, so only "Volle" can be typed.
    if (changing(open)) {
      f.type("EVolle", "9");
    } else {
      f.type("EBezeichnung", "33");
      f.type("EVolle", "4");
    }

    // Deleting asks first, and a Yes lets it go through; without it the row would stay and the
    // expected rows would not fit.
    f.notices.answers = {Notices::Answer::Yes};
    if (action == "Löschen")
      f.click("BtnLoeschen");
    else if (action == "Laden")
      f.click("BtnLaden");
    else if (action == "Übernehmen")
      f.click("BtnUebernehmen");
    else if (action == "Neu")
      f.click("BtnNeu");
    else if (action == "Sortieren")
      clickHeader(grid, ColVolle);
    else if (action == "Schließen")
      f.dialog.close(); // the close box
    // "Neu" is left out because it ends the first edit and then opens the editor again for another
    // row.
    if (!action.isEmpty() && action != "Neu")
      QVERIFY(!f.editorOpen());

    // The second "Neu" has no number: its "Ok" leaves it open.
    finishEdit(finish, f.editorOpen(), f.find("BtnOk"), f.find("BtnAbbrechen"), grid, &f.dialog);
    // Slots 1 and 2 must be unchanged in every combination. Even "Übernehmen" only writes back 12
    // and 7 as they were, because the open edit was dropped before.
    QCOMPARE(f.presets[0].Nummer, 12);
    QCOMPARE(f.presets[0].Volle, 5); // the slots change only by "Übernehmen" of kept rows
    // No row moved into another slot (an empty new row before 12 would have pushed it on).
    QCOMPARE(f.presets[1].Nummer, 7);
    // Number 0 is an unused slot: neither the typed 33 nor an empty row got this far.
    QCOMPARE(f.presets[2].Nummer, 0);
    // Comes last because it may show the dialog again and presses "Speichern", which overwrites
    // the file.
    QCOMPARE(f.saved(), rows);
  }

  void loadAsksBeforeUnsavedRowsGo() {
    Fixture f;
    // Saving first gives a known state without unsaved rows, so the question below can only come
    // from the added entry.
    f.click("BtnSpeichern");
    f.addEntry(QStringLiteral("44"), QStringLiteral("6"));
    f.notices.answers = {Notices::Answer::No};
    f.click("BtnLaden");
    QCOMPARE(f.notices.shown.size(), 1);
    QCOMPARE(f.notices.shown[0].line1, QStringLiteral("Die Tabelle hat ungespeicherte Einträge."));
    // After "No" the table still has the added row and still counts as unsaved.
    QCOMPARE(f.countText(), QStringLiteral("3 Einträge"));
    QVERIFY(f.dialog.hasUnsavedRows());
    f.notices.answers = {Notices::Answer::Yes};
    f.click("BtnLaden");
    // After "Yes" the two rows from the file are back, and a freshly loaded table counts as saved.
    QCOMPARE(f.countText(), QStringLiteral("2 Einträge"));
    QVERIFY(!f.dialog.hasUnsavedRows());
    f.addEntry(QStringLiteral("45"), QStringLiteral("1"));
    QVERIFY(f.dialog.hasUnsavedRows());
    f.click("BtnSpeichern");
    QVERIFY(!f.dialog.hasUnsavedRows());
    // One question for each of the two loads; adding an entry and saving ask nothing.
    QCOMPARE(f.notices.shown.size(), 2);
  }

  void controlsAndStatus() {
    Fixture f;
    QCOMPARE(f.dialog.windowTitle(), QStringLiteral("Wurfvorwahl"));
    QCOMPARE(f.grid()->model()->rowCount(), 2);
    QCOMPARE(f.countText(), QStringLiteral("2 Einträge"));
    QCOMPARE(f.find<QLabel>("StatusSortierung")->text(),
             QStringLiteral("aufsteigend sortiert nach Bezeichnung"));
    QCOMPARE(f.find<QPushButton>("BtnNeu")->toolTip(), QStringLiteral("neuer Eintrag"));
    QVERIFY(f.find<QPushButton>("BtnUebernehmen")->isDefault());
    auto *cut = f.find<QAction>("PopupAusschneiden");
    QCOMPARE(cut->shortcut(), QKeySequence(QKeySequence::Cut));
    QCOMPARE(cut->toolTip(), QStringLiteral("Ausschneiden"));
    QCOMPARE(cut->statusTip(), QStringLiteral("Markiertes Objekt in die Zwischenablage verschieben"));
    QCOMPARE(f.find<QAction>("PopupNeu")->shortcut(), QKeySequence(Qt::Key_Insert));
    QCOMPARE(f.find<QAction>("PopupLoeschen")->shortcut(), QKeySequence(Qt::Key_Delete));
    // Column 4, counted from 0, is the one for the sets.
    QCOMPARE(f.grid()->model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Sätze"));
    // The row indicator takes the place of the grid's vertical header, so its width is checked
    // there.
    QCOMPARE(f.grid()->verticalHeader()->width(), PresetRowIndicator::Width);
  }

  void newEntryThroughTheEditor() {
    Fixture f;
    QWidget *editor = f.find("Panel");
    f.find<QPushButton>("BtnNeu")->click();
    QVERIFY(editor->isVisible());
    // The editor belongs to the dialog but is a window of its own, so it can drop down past the
    // dialog's edge.
    QVERIFY(editor->isWindow());
    QVERIFY(f.find("EBezeichnung")->isEnabled());
    // The empty row is already in the table while the editor is open, so the count goes up before
    // Ok.
    QCOMPARE(f.countText(), QStringLiteral("3 Einträge"));
    // A number in use keeps the editor open with the cursor in the field.
    f.find<QLineEdit>("EBezeichnung")->setText(QStringLiteral("12"));
    f.find<QPushButton>("BtnOk")->click();
    QVERIFY(editor->isVisible());
    QVERIFY(f.find("EBezeichnung")->hasFocus());
    // Pressing it leaves the number field empty, and the editor stays open for another number.
    f.find<QToolButton>("BtnSuchen")->click();
    QVERIFY(f.find<QLineEdit>("EBezeichnung")->text().isEmpty());
    f.find<QLineEdit>("EBezeichnung")->setText(QStringLiteral("33"));
    f.find<QComboBox>("CSaetze")->setCurrentIndex(3);
    f.find<QCheckBox>("CBPunktespiel")->setChecked(true);
    f.find<QPushButton>("BtnOk")->click();
    QVERIFY(!editor->isVisible());
    // Ok fills the row that was put in on opening and does not add a second one, so the count
    // stays at three.
    QCOMPARE(f.countText(), QStringLiteral("3 Einträge"));
    // focusedRow() counts rows of the table, not of the sorted display, so it can be used on the
    // table directly.
    const PresetRow &added = f.dialog.model().table().row(f.dialog.focusedRow());
    QCOMPARE(added.Bezeichnung, std::optional<QString>(QStringLiteral("33")));
    QCOMPARE(added.Saetze, std::optional<QString>(QStringLiteral("4 Sätze Reihe")));
  }

  void changeKeepsTheNumber() {
    Fixture f;
    // An invalid current index takes the focus away from every row, which is the case "Ändern" has
    // to ignore.
    f.grid()->setCurrentIndex({});
    f.find<QPushButton>("BtnAendern")->click(); // no focused row: nothing
    QVERIFY(!f.find("Panel")->isVisible());
    f.grid()->setCurrentIndex(f.grid()->model()->index(0, 0));
    f.find<QPushButton>("BtnAendern")->click();
    QVERIFY(f.find("Panel")->isVisible());
    // The number identifies the entry, so a change shows it but does not let it be edited.
    QVERIFY(!f.find("EBezeichnung")->isEnabled());
    QCOMPARE(f.find<QLineEdit>("EBezeichnung")->text(), QStringLiteral("12"));
    f.find<QLineEdit>("EVolle")->setText(QStringLiteral("9"));
    f.find<QPushButton>("BtnOk")->click();
    QCOMPARE(f.dialog.model().table().row(0).Volle, std::optional<int>(9));
    QCOMPARE(f.countText(), QStringLiteral("2 Einträge"));
  }

  void contextMenuEnabling() {
    Fixture f;
    // Neither a selection, nor a focused row, nor a filled clipboard: each of the listed actions
    // lacks what it needs.
    f.grid()->clearSelection();
    f.grid()->setCurrentIndex({});
    // Called directly, since this is where the enabling is worked out just before the menu opens.
    f.dialog.PopupBearbeitenPopup();
    for (const char *name : {"PopupAusschneiden", "PopupKopieren", "PopupAendern", "PopupEinfuegen",
                             "PopupLoeschen", "PopupAllesLoeschen"})
      QVERIFY2(!f.find<QAction>(name)->isEnabled(), name);
    f.grid()->selectAll();
    f.grid()->setCurrentIndex(f.grid()->model()->index(0, 0));
    // Setting the current index reduces the selection to that one, so everything has to be
    // selected again.
    f.grid()->selectAll();
    // Copying fills the clipboard, without which "Einfügen" would stay disabled.
    f.dialog.PopupKopierenClick();
    f.dialog.PopupBearbeitenPopup();
    for (const char *name : {"PopupAusschneiden", "PopupKopieren", "PopupAendern", "PopupEinfuegen",
                             "PopupLoeschen", "PopupAllesLoeschen"})
      QVERIFY2(f.find<QAction>(name)->isEnabled(), name);
  }

  void deleteAsksRowByRow() {
    Fixture f;
    f.grid()->selectAll();
    // "No" keeps 7 and goes on to the next row, "Cancel" at 12 stops the asking.
    f.notices.answers = {Notices::Answer::No, Notices::Answer::Cancel};
    f.find<QPushButton>("BtnLoeschen")->click();
    // Shown sorted: "12" then "7"; the last one is asked first.
    QCOMPARE(f.notices.shown[0].line1, QStringLiteral("Wurfvorwahl 7 wirklich löschen ?"));
    QCOMPARE(f.notices.shown[1].line1, QStringLiteral("Wurfvorwahl 12 wirklich löschen ?"));
    // The refused row 7 is no longer selected. Row 12, where the user cancelled, stays selected,
    // and nothing has been deleted.
    QCOMPARE(f.dialog.selectedRows(), (QList<int>{0}));
    QCOMPARE(f.countText(), QStringLiteral("2 Einträge"));
  }

  void pressOutsideTheCellsClearsTheSelection() {
    Fixture f;
    // A fixed height leaves free room below the two rows for the click.
    f.grid()->resize(400, 300);
    f.grid()->selectAll();
    // Makes sure there is a selection to lose, otherwise the last check would prove nothing.
    QVERIFY(!f.dialog.selectedRows().isEmpty());
    QTest::mouseClick(f.grid()->viewport(), Qt::LeftButton, {}, QPoint(5, 280));
    QVERIFY(f.dialog.selectedRows().isEmpty());
  }

  void rowIndicatorColours() {
    Fixture f;
    QTableView *grid = f.grid();
    grid->selectRow(0);
    QHeaderView *indicator = grid->verticalHeader();
    const QImage image = indicator->grab().toImage();
    // cellRect() gives the painted part of a section, which is smaller than the section itself.
    const QRect first = PresetRowIndicator::cellRect(
        QRect(0, indicator->sectionViewportPosition(0), indicator->width(), indicator->sectionSize(0)));
    const QRect second = PresetRowIndicator::cellRect(
        QRect(0, indicator->sectionViewportPosition(1), indicator->width(), indicator->sectionSize(1)));
    // The grabbed image is in device pixels while the rectangles are in widget units: at a ratio
    // of 2 the point (5, 10) is pixel (10, 20).
    const qreal ratio = image.devicePixelRatio();
    auto at = [&](const QPoint &p) { return image.pixelColor((p * ratio)); };
    QCOMPARE(at(first.center()), PresetRowIndicator::StyleHeaderSel);
    QCOMPARE(at(second.center()), PresetRowIndicator::StyleHeader);
    // Column 0 at the height of the selected row lies outside the painted cell, so it must not
    // have the selection colour.
    QVERIFY(at(QPoint(0, first.center().y())) != PresetRowIndicator::StyleHeaderSel); // 2 pixels inset
  }

  void headerClicksSortTheDisplayOnly() {
    Fixture f;
    // The table opens ascending by number, so the first click on that column gives descending and
    // the second one no sorting.
    f.dialog.GridViewHeaderClick(0);
    QCOMPARE(f.find<QLabel>("StatusSortierung")->text(),
             QStringLiteral("absteigend sortiert nach Bezeichnung"));
    f.dialog.GridViewHeaderClick(0);
    QCOMPARE(f.find<QLabel>("StatusSortierung")->text(), QStringLiteral("unsortiert"));
    f.dialog.GridViewHeaderClick(1);
    QCOMPARE(f.find<QLabel>("StatusSortierung")->text(), QStringLiteral("aufsteigend sortiert nach Volle"));
    // By "Volle" the entry 7 with 2 comes before the entry 12 with 5.
    QCOMPARE(f.grid()->model()->index(0, 0).data().toString(), QStringLiteral("7"));
  }

  void uebernehmenWritesTheSlotsAndCloses() {
    Fixture f;
    // 44 becomes the third row of the table and therefore goes into the third slot, with 0 for the
    // fields left empty.
    f.addEntry(QStringLiteral("44"), QStringLiteral("6"));
    f.find<QPushButton>("BtnUebernehmen")->click();
    QCOMPARE(f.dialog.result(), int(QDialog::Accepted));
    QCOMPARE(f.presets[0].Nummer, 12);
    QCOMPARE(f.presets[2], (ThrowPreset{44, 6, 0, 0, 0, 0}));
    // The close box writes nothing; the next opening starts again from the slots.
    f.dialog.prepare();
    f.addEntry(QStringLiteral("55"), QStringLiteral("1"));
    f.dialog.reject();
    // Row 55 was fourth in the table, but closing without "Übernehmen" leaves the fourth slot
    // unused.
    QCOMPARE(f.presets[3].Nummer, 0);
    f.dialog.prepare();
    // The three rows are 12, 7 and the accepted 44; the rejected 55 is gone.
    QCOMPARE(f.countText(), QStringLiteral("3 Einträge"));
  }

  // The English program shows the sets, captions and counts in English; Wurfvorwahl.dat keeps
  // the German texts, byte for byte as the German program writes them.
  void englishScreenGermanFile() {
    // What one run in one language leaves behind for comparing: the screen texts and the raw bytes
    // of the file.
    struct Run {
      QStringList sets;
      QString caption;
      QString count;
      QByteArray file;
    };
    // The translations are installed before the dialog is built, so its texts are created in that
    // language.
    const auto run = [](ProgramLanguage language) {
      QString problem;
      if (!InstallTranslations(language, &problem))
        qWarning("catalogue missing: %s", qPrintable(problem));
      Run r;
      {
        // The inner block destroys the dialog before the translations are removed. Each run has
        // its own folder and its own slots, so the second can't see the first one's file.
        Fixture f;
        f.addEntry(QStringLiteral("44"), QStringLiteral("6"));
        // The entry just added has the focus, so "Ändern" opens 44.
        f.find<QPushButton>("BtnAendern")->click();
        // The sets are chosen by position, which is the same in both languages although the texts
        // differ.
        f.find<QComboBox>("CSaetze")->setCurrentIndex(3);
        f.find<QPushButton>("BtnOk")->click();
        r.sets = shownColumn(f.grid(), ColSaetze);
        // Sorted, so the comparison doesn't depend on the order of the rows on the screen.
        r.sets.sort();
        r.caption = f.grid()->model()->headerData(ColSaetze, Qt::Horizontal).toString();
        r.count = f.countText();
        f.click("BtnSpeichern");
        QFile saved(f.file());
        if (saved.open(QIODevice::ReadOnly))
          r.file = saved.readAll();
      }
      RemoveInstalledTranslations();
      return r;
    };
    const Run english = run(ProgramLanguage::English);
    // Runs second, so an English text left over from the first run would show up in the German
    // results.
    const Run german = run(ProgramLanguage::German);
    QCOMPARE(english.sets, (QStringList{"1 set", "2 sets", "4 sets in series"}));
    QCOMPARE(english.caption, QStringLiteral("Sets"));
    QCOMPARE(english.count, QStringLiteral("3 entries"));
    QCOMPARE(german.sets, (QStringList{"1 Satz", "2 Sätze", "4 Sätze Reihe"}));
    // Two failed saves would give two empty arrays that compare equal, so the German file has to
    // contain something first.
    QVERIFY(!german.file.isEmpty());
    QCOMPARE(english.file, german.file);
    QStringList filed;
    for (const PresetRow &row : ReadPresetTable(english.file).rows)
      filed << row.Saetze.value_or(QString());
    filed.sort();
    // Reading the English program's file gives the very texts shown on the German screen.
    QCOMPARE(filed, german.sets);
  }
};

QTEST_MAIN(TestThrowPresetDialog)
#include "tst_throw_preset_dialog.moc"
