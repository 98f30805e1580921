// The throw-preset table without widgets: opening from the slots, "Übernehmen" in added order,
// the entry editor's rules, the clipboard, deleting with questions, sorting and the file.
#include "dialogs/preset_table_stream.h"
#include "dialogs/throw_preset_model.h"
#include "scripted_notices.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <numeric>

namespace {
// The parameters follow the order of the slot's fields; each is one byte, so a slot value can't go
// beyond 255.
ThrowPreset preset(uint8_t nummer, uint8_t volle, uint8_t abr, uint8_t zeit, uint8_t saetze, uint8_t punkte) {
  return ThrowPreset{nummer, volle, abr, zeit, saetze, punkte};
}

// Holds the fields as typed, so an empty text is an empty field. "saetze" is the position in the
// list of sets and not their number: -1 is no choice, 1 is "2 Sätze", 2 is "4 Sätze Classic" and 3
// is "4 Sätze Reihe".
PresetEntry entry(const char *number, const char *volle = "", const char *abr = "", const char *zeit = "",
                  int saetze = -1, bool points = false) {
  return PresetEntry{QString::fromLatin1(number),
                     QString::fromLatin1(volle),
                     QString::fromLatin1(abr),
                     QString::fromLatin1(zeit),
                     saetze,
                     points};
}

// The model isn't opened here, so that a test can fill the slots first. It works on these very
// slots and notices, which is why the tests look at them afterwards.
struct Fixture {
  QTemporaryDir dir;
  ThrowPresets presets{};
  ScriptedNotices notices;
  ThrowPresetModel model{presets, notices, dir.path()};

  // Adds rows through the editor, as the technician would.
  void add(std::initializer_list<PresetEntry> entries) {
    for (const PresetEntry &e : entries) {
      // With -1 there is no row to insert before, so the new row goes to the end.
      model.beginNew(-1);
      QCOMPARE(model.editorOk(e), ThrowPresetModel::OkResult::Closed);
    }
  }
  // The numbers in the order of the table, which is also that of the slots and the file; "-"
  // stands for a row without a number.
  QStringList numbers() const {
    QStringList texts;
    for (const PresetRow &row : model.table().rows())
      texts.append(row.Bezeichnung.value_or(QStringLiteral("-")));
    return texts;
  }
  // The numbers in the order of the display. Comparing this with numbers() shows whether sorting
  // has touched the table.
  QStringList shownNumbers() {
    QStringList texts;
    PresetSort &sort = model.sort();
    for (int r = 0; r < sort.rowCount(); ++r)
      texts.append(sort.index(r, ColBezeichnung).data().toString());
    return texts;
  }
};
} // namespace

class TestThrowPresetModel : public QObject {
  Q_OBJECT
private slots:
  void openingFillsFromUsedSlots() {
    Fixture f;
    // Slots 2 and 4 keep number 0 and are skipped, so the used ones close up to rows 0, 1 and 2.
    f.presets[0] = preset(12, 5, 3, 10, 1, 1);
    f.presets[2] = preset(7, 0, 9, 0, 3, 0); // three sets: shown as an empty cell
    f.presets[4] = preset(200, 100, 100, 100, 4, 0);
    f.model.open();
    QCOMPARE(f.numbers(), (QStringList{"12", "7", "200"}));
    const QList<PresetRow> &rows = f.model.table().rows();
    QCOMPARE(rows[0].Saetze, std::optional<QString>(QStringLiteral("1 Satz")));
    // The list of sets has no text for three, so the cell is empty and not wrong.
    QVERIFY(!rows[1].Saetze);
    QCOMPARE(rows[2].Saetze, std::optional<QString>(QStringLiteral("4 Sätze Classic")));
    QCOMPARE(f.model.countText(), QStringLiteral("3 Einträge"));
    QCOMPARE(f.model.sortText(), QStringLiteral("aufsteigend sortiert nach Bezeichnung"));
    QCOMPARE(f.shownNumbers(), (QStringList{"12", "200", "7"})); // text order
    QVERIFY(!f.model.clipboard().filled);
  }

  void countTexts() {
    Fixture f;
    f.model.open();
    // The singular is used for 0 as well as for 1; the plural starts at two.
    QCOMPARE(f.model.countText(), QStringLiteral("0 Eintrag"));
    f.add({entry("10")});
    QCOMPARE(f.model.countText(), QStringLiteral("1 Eintrag"));
    f.add({entry("11")});
    QCOMPARE(f.model.countText(), QStringLiteral("2 Einträge"));
  }

  void uebernehmenUsesTheFirstFiveRowsInAddedOrder() {
    Fixture f;
    f.model.open();
    // The numbers are deliberately out of order, and most of the rows have empty fields, to show
    // what each slot receives.
    f.add({entry("60", "1", "2", "3", 3, true), entry("50"), entry("05", "4", "", "", 1), entry("000", "9"),
           entry("20", "7")});
    QCOMPARE(f.numbers(), (QStringList{"60", "50", "05", "000", "20"}));
    f.presets[3] = preset(99, 9, 9, 9, 2, 1);     // slot 4 gets "000": left alone
    f.model.sort().headerClicked(ColBezeichnung); // display order changes, the slots' order not
    f.model.uebernehmen();
    // The list position 3 is not what is sent: both "4 Sätze" entries mean four sets in a slot.
    QCOMPARE(f.presets[0], preset(60, 1, 2, 3, 4, 1)); // "4 Sätze Reihe" goes out as 4 sets
    QCOMPARE(f.presets[1], preset(50, 0, 0, 0, 0, 0)); // no sets chosen: the slot's sets stay
    // "05" is sent as the number 5, the empty counts as 0, and list position 1 as 2 sets.
    QCOMPARE(f.presets[2], preset(5, 4, 0, 0, 2, 0));
    QCOMPARE(f.presets[3], preset(99, 9, 9, 9, 2, 1));
    // The row after "000" still goes into slot 5: a skipped row uses up its slot, and later rows
    // don't move up.
    QCOMPARE(f.presets[4], preset(20, 7, 0, 0, 0, 0));
  }

  void deletedRowsLeaveTheSlotsBeyond() {
    Fixture f;
    for (int s = 0; s < 5; ++s)
      f.presets[s] = preset(uint8_t(10 + s), 1, 1, 1, 1, 0);
    f.model.open();
    f.notices.answers = {Notices::Answer::Yes, Notices::Answer::Yes, Notices::Answer::Yes};
    // Returns the rows that stay selected. All three were confirmed, so nothing is left.
    QVERIFY(f.model.deleteOneByOne({1, 2, 3}).isEmpty());
    QCOMPARE(f.numbers(), (QStringList{"10", "14"}));
    f.model.uebernehmen();
    // 14 has moved up from the fifth row to the second and goes into slot 2.
    QCOMPARE(f.presets[1].Nummer, 14);
    QCOMPARE(f.presets[2].Nummer, 12); // kept: sent again on the next programming
    // Only two rows are written, so slots 3 to 5 keep their contents and 14 now stands in slot 2
    // and in slot 5.
    QCOMPARE(f.presets[4].Nummer, 14);
  }

  void valuesOutsideAByteFromAFileAreHeldAtItsLimits() {
    Fixture f;
    PresetRow wide;
    wide.Bezeichnung = QStringLiteral("300");
    PresetRow counts;
    counts.Bezeichnung = QStringLiteral("30");
    counts.Volle = 1000;
    counts.Abraeumen = -4;
    // Puts the rows straight into the table, as loading a file can, so they bypass the editor's
    // checks and may hold values that it would refuse.
    f.model.table().setRows({wide, counts});
    f.model.uebernehmen();
    QCOMPARE(f.presets[0].Nummer, 0); // 300 is no preset number: slot 1 untouched
    // 1000 is held at 255 and -4 at 0. The row goes into slot 2 although the row before it was
    // skipped.
    QCOMPARE(f.presets[1], preset(30, 255, 0, 0, 0, 0));
  }

  void editorOkRules() {
    Fixture f;
    f.model.open();
    f.add({entry("20")});
    using R = ThrowPresetModel::OkResult;
    f.model.beginNew(-1);
    // An empty number and one of a single digit count as missing, which is a different answer from
    // a number that is in use or too large.
    QCOMPARE(f.model.editorOk(entry("")), R::NumberMissing);
    QCOMPARE(f.model.editorOk(entry("7")), R::NumberMissing);
    QCOMPARE(f.model.editorOk(entry("20")), R::NumberRejected);
    QCOMPARE(f.model.editorOk(entry("256")), R::NumberRejected);
    // Four refusals in a row have not ended the edit, so the same new row can still be filled.
    QCOMPARE(f.model.editing(), ThrowPresetModel::Editing::New);
    // Numbers are compared as texts, so "020" is accepted beside "20" although both mean 20.
    QCOMPARE(f.model.editorOk(entry("020", "3", "", "15", 2, true)), R::Closed);
    QCOMPARE(f.numbers(), (QStringList{"20", "020"}));
    const PresetRow &added = f.model.table().row(1);
    QCOMPARE(added.Volle, std::optional<int>(3));
    QVERIFY(!added.Abraeumen); // an empty field is an empty cell
    QCOMPARE(added.Saetze, std::optional<QString>(QStringLiteral("4 Sätze Classic")));
    QCOMPARE(added.Punktespiel, std::optional<bool>(true));
    // Above 255, the largest number a slot can hold.
    QVERIFY(f.model.numberRejected(QStringLiteral("999")));
    QVERIFY(f.model.numberRejected(QStringLiteral("020")));
    // The trailing space makes it a different text from "20", so it doesn't count as in use.
    QVERIFY(!f.model.numberRejected(QStringLiteral("20 ")));
  }

  void cancelRemovesANewRowAndKeepsAChangedOne() {
    Fixture f;
    f.model.open();
    f.add({entry("40", "8")});
    f.model.beginNew(0);
    // The row is inserted as soon as the edit begins, and cancelling has to take it out again.
    QCOMPARE(f.model.table().rowCount(), 2);
    f.model.editorCancel();
    QCOMPARE(f.numbers(), (QStringList{"40"}));

    QVERIFY(f.model.beginChange(0));
    // The entry is prepared for the editor's fields: "Volle" is the stored 8, the missing counts
    // become "0" and the missing sets become -1.
    QCOMPARE(f.model.entry(), entry("40", "8", "0", "0", -1, false)); // missing counts show 0
    f.model.editorCancel();
    QCOMPARE(f.model.table().row(0).Volle, std::optional<int>(8));
    // A changed entry keeps its number even with one digit.
    PresetRow single;
    // As a new entry "5" would be refused as missing. A change skips that rule, so an old or
    // loaded one-digit number can still be edited.
    single.Bezeichnung = QStringLiteral("5");
    f.model.table().setRows({single});
    QVERIFY(f.model.beginChange(0));
    QCOMPARE(f.model.editorOk(entry("5", "1")), ThrowPresetModel::OkResult::Closed);
    QCOMPARE(f.model.table().row(0).Volle, std::optional<int>(1));
    // -1 means that no row is focused, so no edit begins.
    QVERIFY(!f.model.beginChange(-1));
  }

  // The edited row is held by a persistent index: rows going elsewhere never redirect "Ok".
  void editedRowFollowsItsEntry() {
    Fixture f;
    f.model.open();
    f.add({entry("10", "1"), entry("20", "2"), entry("30", "3")});
    QVERIFY(f.model.beginChange(1));
    f.model.table().removeRowAt(0);
    // 20 was row 1 and has moved up to row 0 when 10 was removed; the edit has moved with it.
    QCOMPARE(f.model.editedRow(), 0);
    QCOMPARE(f.model.editorOk(entry("20", "9")), ThrowPresetModel::OkResult::Closed);
    QCOMPARE(f.model.table().row(0).Volle, std::optional<int>(9));
    // Had the edit kept the old row number 1, the 9 would have ended up here, in entry 30.
    QCOMPARE(f.model.table().row(1).Volle, std::optional<int>(3));
    f.model.beginNew(0);
    f.model.table().removeRowAt(0); // the new row itself went
    // Ok closes the editor but has no row left to write to, so 40 is dropped and the rows 20 and
    // 30 stay as they are.
    QCOMPARE(f.model.editorOk(entry("40", "4")), ThrowPresetModel::OkResult::Closed);
    QCOMPARE(f.numbers(), (QStringList{"20", "30"}));
  }

  void cutCopyPaste() {
    Fixture f;
    f.model.open();
    f.add({entry("11", "1", "2", "3", 3, true), entry("22")});
    // Copying leaves the row in place. The cut below replaces the clipboard's contents, because it
    // holds a single entry.
    f.model.copy(0);
    QVERIFY(f.model.clipboard().filled);
    f.model.cut(1);
    QCOMPARE(f.numbers(), (QStringList{"11"}));
    QCOMPARE(f.model.clipboard().nummer, QStringLiteral("22"));
    // 22 had no "Volle"; the clipboard keeps a plain number, so the empty cell comes back as 0.
    QCOMPARE(f.model.clipboard().volle, 0);
    // Pasting inserts a new row before row 0 and opens it in the editor with the clipboard's
    // values. It still needs Ok to be kept.
    f.model.beginPaste(0);
    QCOMPARE(f.model.entry(), entry("22", "0", "0", "0", -1, false));
    // Works because cutting took 22 out of the table, so the number is free again.
    QCOMPARE(f.model.editorOk(f.model.entry()), ThrowPresetModel::OkResult::Closed);
    QCOMPARE(f.numbers(), (QStringList{"22", "11"}));
    f.model.open(); // every opening empties the clipboard
    QVERIFY(!f.model.clipboard().filled);
  }

  void deleteOneByOneAsksFromTheLast() {
    Fixture f;
    f.model.open();
    f.add({entry("10"), entry("20"), entry("30"), entry("40")});
    // 40 is deleted, 30 is kept, and the question about 20 ends the series, so 10 is never asked
    // about. Going from the last row upwards means a deletion doesn't shift the rows still to
    // come.
    f.notices.answers = {Notices::Answer::Yes, Notices::Answer::No, Notices::Answer::Cancel};
    const QList<int> left = f.model.deleteOneByOne({0, 1, 2, 3});
    QCOMPARE(f.notices.shown.size(), 3);
    QCOMPARE(f.notices.shown[0].line1, QStringLiteral("Wurfvorwahl 40 wirklich löschen ?"));
    QCOMPARE(f.notices.shown[1].line1, QStringLiteral("Wurfvorwahl 30 wirklich löschen ?"));
    QCOMPARE(f.numbers(), (QStringList{"10", "20", "30"}));
    QCOMPARE(left, (QList<int>{0, 1})); // "Abbrechen" at 20: 10 and 20 stay selected
  }

  void deleteAllAsksOnce() {
    Fixture f;
    f.model.open();
    f.add({entry("10"), entry("20"), entry("30")});
    f.notices.answers = {Notices::Answer::No};
    // A "No" deletes nothing and hands back the selection as it was.
    QCOMPARE(f.model.deleteAll({0, 2}), (QList<int>{0, 2}));
    QCOMPARE(f.model.table().rowCount(), 3);
    f.notices.answers = {Notices::Answer::Yes};
    // The rows come in no fixed order. Whatever the order, 10 and 30 must go: removing row 0 first
    // without care would make row 2 point past the end.
    QVERIFY(f.model.deleteAll({2, 0}).isEmpty());
    QCOMPARE(f.numbers(), (QStringList{"20"}));
    QCOMPARE(f.notices.shown.last().line1, QStringLiteral("ausgewählte Datensätze wirklich löschen ?"));
  }

  void sortingCyclesAndOnlyChangesTheDisplay() {
    Fixture f;
    f.model.open();
    // The numbers and the "Volle" values sort differently, so each order below can belong to one
    // column only.
    f.add({entry("20", "5"), entry("100", "7"), entry("03", "6")});
    PresetSort &sort = f.model.sort();
    // As texts "03" comes first, then "100", then "20", because characters are compared one by one
    // and not the values.
    QCOMPARE(f.shownNumbers(), (QStringList{"03", "100", "20"}));
    sort.headerClicked(ColBezeichnung);
    QCOMPARE(f.model.sortText(), QStringLiteral("absteigend sortiert nach Bezeichnung"));
    QCOMPARE(f.shownNumbers(), (QStringList{"20", "100", "03"}));
    sort.headerClicked(ColBezeichnung);
    QCOMPARE(f.model.sortText(), QStringLiteral("unsortiert"));
    QCOMPARE(f.shownNumbers(), (QStringList{"20", "100", "03"})); // added order
    sort.headerClicked(ColVolle);
    QCOMPARE(f.model.sortText(), QStringLiteral("aufsteigend sortiert nach Volle"));
    // By "Volle" the order is 5, 6, 7, which is 20, 03, 100.
    QCOMPARE(f.shownNumbers(), (QStringList{"20", "03", "100"}));
    sort.headerClicked(ColAbr); // another column starts again at ascending
    QCOMPARE(f.model.sortText(), QStringLiteral("aufsteigend sortiert nach Abräumen"));
    // Only one column is sorted at a time, so choosing another one resets this one.
    QCOMPARE(sort.state(ColVolle), PresetSort::State::None);
    QCOMPARE(f.numbers(), (QStringList{"20", "100", "03"}));
  }

  // The display order after every kind of change equals a stable sort of the table by the
  // sorted column (empty cells first), the views get consistent signals, and an index a view
  // holds stays on its row.
  void sortedViewFollowsEveryChange() {
    PresetTable table;
    PresetSort sort(table);
    // Watches the sorted model for the whole test and reports a broken signal order or wrong index
    // as a test failure.
    QAbstractItemModelTester tester(&sort, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The fixed seed makes each run take the same steps, so a failure can be repeated.
    QRandomGenerator random(1207);
    const QStringList saetze = SaetzeTexts();
    // Texts that trip up a shortcut comparing only the first few characters: "1000" and "10000"
    // differ after the fourth, the zero characters only in length. U+1F3B3 starts with the unit
    // 0xD83C and so sorts before U+FFFF, although its code point is higher.
    const QStringList tricky{u"1000"_qs,           u"10000"_qs,          u"1000a"_qs, u"10000a"_qs,
                             QString(2, QChar(0)), QString(1, QChar(0)), u"100"_qs,   u"\xe4"_qs,
                             u"\U0001F3B3x"_qs,    u"\uFFFF"_qs};
    auto randomRow = [&] {
      PresetRow row;
      if (random.bounded(6)) // repeats, "100" before "20", texts alike in their first characters
        row.Bezeichnung = random.bounded(2) ? QString::number(random.bounded(300))
                                            : tricky.at(random.bounded(int(tricky.size())));
      // One in four of these cells is empty, and the small ranges give many equal values, which is
      // what tests that the sorting is stable.
      if (random.bounded(4))
        row.Volle = random.bounded(5) - 2;
      if (random.bounded(4))
        row.Abraeumen = random.bounded(3);
      if (random.bounded(4))
        row.Wurfzeit = random.bounded(1000);
      if (random.bounded(4))
        row.Saetze = saetze.at(random.bounded(4));
      if (random.bounded(4))
        row.Punktespiel = random.bounded(2) == 1;
      return row;
    };
    // A plain comparison written separately from the model, so both would have to be wrong in the
    // same way to agree.
    auto cellOrder = [](const PresetRow &a, const PresetRow &b, int column) {
      auto compare = [](const auto &x, const auto &y) -> int {
        // An empty cell against a filled one gives 0 - 1 = -1 and comes first; two empty cells
        // give 0 and count as equal.
        if (!x || !y)
          return int(x.has_value()) - int(y.has_value());
        if constexpr (std::is_same_v<std::decay_t<decltype(*x)>, QString>)
          return x->compare(*y);
        else
          return *x < *y ? -1 : (*y < *x ? 1 : 0);
      };
      switch (column) {
      case ColBezeichnung:
        return compare(a.Bezeichnung, b.Bezeichnung);
      case ColVolle:
        return compare(a.Volle, b.Volle);
      case ColAbr:
        return compare(a.Abraeumen, b.Abraeumen);
      case ColWurfzeit:
        return compare(a.Wurfzeit, b.Wurfzeit);
      case ColSaetze:
        return compare(a.Saetze, b.Saetze);
      default:
        return compare(a.Punktespiel, b.Punktespiel);
      }
    };
    auto expected = [&] {
      // Starts from the table's own order, which is also the answer when no column is sorted.
      QList<int> order(table.rowCount());
      std::iota(order.begin(), order.end(), 0);
      const int column = sort.sortedColumn();
      if (column >= 0) {
        const bool up = sort.state(column) == PresetSort::State::Ascending;
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
          const int c = cellOrder(table.row(a), table.row(b), column);
          // Descending turns the comparison round and not the finished list, so equal rows keep
          // the order of the table in both directions.
          return up ? c < 0 : c > 0;
        });
      }
      return order;
    };
    auto shown = [&] {
      QList<int> order;
      for (int r = 0; r < sort.rowCount(); ++r) {
        const QModelIndex inTable = sort.mapToSource(sort.index(r, ColVolle));
        order.append(inTable.row());
        // The way back from the table must lead to the same display row. If it doesn't, the extra
        // -1 makes the comparison fail, since no expected order contains it.
        if (sort.mapFromSource(inTable).row() != r)
          order.append(-1);
      }
      return order;
    };

    for (int step = 0; step < 600; ++step) {
      // The row count before the change, from which the positions below are drawn.
      const int rows = table.rowCount();
      // A view's current index, followed across the change.
      const int held = rows ? random.bounded(rows) : -1;
      // Taken from the sorted model, as a view would hold it. The model has to carry it along
      // through every insert, removal and sort.
      const QPersistentModelIndex current =
          held >= 0 ? sort.mapFromSource(table.index(held, 0)) : QModelIndex();
      // Where the held row must be in the table afterwards; -1 means it was removed.
      int heldAfter = held;
      // Below five rows every step inserts, so the positions drawn for a change or a removal
      // always exist.
      switch (rows < 5 ? 0 : random.bounded(5)) { // inserts twice as often: the table grows
      case 0:
      case 4: {
        const int at = random.bounded(rows + 1);
        table.insertRow(at, randomRow());
        // An insert at the held row or before it pushes it down by one: held 3 with an insert at 3
        // becomes 4.
        if (held >= at)
          ++heldAfter;
        break;
      }
      case 1:
        // The row keeps its place in the table, though its new values may move it in the display.
        table.setRow(random.bounded(rows), randomRow());
        break;
      case 2: {
        const int at = random.bounded(rows);
        table.removeRowAt(at);
        // With row 3 held, removing row 3 gives -1, removing row 1 gives 2, and removing row 5
        // leaves 3.
        heldAfter = held == at ? -1 : (held > at ? held - 1 : held);
        break;
      }
      default:
        sort.headerClicked(random.bounded(PresetColumnCount));
        break;
      }
      QCOMPARE(shown(), expected());
      if (heldAfter >= 0)
        QCOMPARE(sort.mapToSource(current).row(), heldAfter);
      else
        QVERIFY(!current.isValid());
    }
    // Guards the test itself: the steps must have reached a table large enough for the checks to
    // mean something.
    QVERIFY(table.rowCount() > 20);
    QCOMPARE(sort.headerData(ColAbr, Qt::Horizontal).toString(), QStringLiteral("Abräumen"));
    // The captions belong to the columns and have to survive even when the table has no rows.
    table.setRows({});
    QCOMPARE(sort.headerData(ColAbr, Qt::Horizontal).toString(), QStringLiteral("Abräumen"));
  }

  void saveAndLoad() {
    Fixture f;
    QVERIFY(QDir(f.dir.path()).mkpath(QStringLiteral(".")));
    f.model.open();
    f.model.load(); // no file: nothing happens, nothing shown
    QVERIFY(f.notices.shown.isEmpty());
    f.add({entry("11", "1", "2", "3", 1, true), entry("12")});
    // The folder is a temporary one, so the first save also creates the file.
    QVERIFY(f.model.save());
    QFile file(f.model.filePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Empty cells must come back empty, as in row 12, and not as 0.
    QCOMPARE(ReadPresetTable(file.readAll()).rows, f.model.table().rows());
    // The slots are unused, so opening empties the table and the rows seen after load() can only
    // come from the file.
    f.model.open();
    QCOMPARE(f.model.table().rowCount(), 0);
    f.model.load();
    QCOMPARE(f.numbers(), (QStringList{"11", "12"}));
    QVERIFY(f.notices.shown.isEmpty());
  }

  void brokenFileLeavesTheTable() {
    Fixture f;
    f.model.open();
    f.add({entry("11")});
    QFile file(f.model.filePath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Not even the header fits, so the reader answers InvalidFormat, and its message is the one
    // shown below.
    file.write("not a preset table");
    file.close();
    f.model.load();
    // The file is read completely before the table is replaced, so a failure costs no rows.
    QCOMPARE(f.numbers(), (QStringList{"11"}));
    QCOMPARE(f.notices.shown.size(), 1);
    QCOMPARE(f.notices.shown[0].line1, QStringLiteral("Invalid stream format"));
  }

  void oversizedFileIsNotRead() {
    Fixture f;
    f.model.open();
    f.add({entry("11")});
    QFile file(f.model.filePath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    // One byte over the limit is enough to be refused. The table stays as it is, and a single
    // notice is shown.
    QVERIFY(file.resize(ThrowPresetModel::MaxFileSize + 1)); // sparse: no disk used
    file.close();
    f.model.load();
    QCOMPARE(f.numbers(), (QStringList{"11"}));
    QCOMPARE(f.notices.shown.size(), 1);
  }

  void saveIntoAMissingFolderIsReported() {
    ThrowPresets presets{};
    ScriptedNotices notices;
    QTemporaryDir dir;
    // The subfolder is never created, so the file can't be opened for writing. The fixture's model
    // always has an existing folder, hence a separate one here.
    ThrowPresetModel missing(presets, notices, dir.filePath(QStringLiteral("Daten")));
    missing.open();
    // The caller learns of the failure from the return value, the user from the notice.
    QVERIFY(!missing.save());
    QCOMPARE(notices.shown.size(), 1);
    QCOMPARE(notices.shown[0].line1,
             QStringLiteral("Die Datei Wurfvorwahl.dat kann nicht gespeichert werden."));
    QVERIFY(!notices.shown[0].line2.isEmpty());
  }
};

QTEST_GUILESS_MAIN(TestThrowPresetModel)
#include "tst_throw_preset_model.moc"
