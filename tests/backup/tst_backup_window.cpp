// The three menu entries of the installation backup, driven as a technician does: clicks into
// the menu, the file chooser, the progress and the result table, the lanes to restore chosen
// by keyboard; checked against the file written and the simulated controllers' stores.
#include "app/language.h"
#include "app/ui/main_window.h"
#include "backup/ui/tanlage_sicherung.h"
#include "backup_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace {

// An unreadable file gives the same empty array as an empty one.
QByteArray readAll(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Opens "Extras" with the mouse and clicks the entry `name`.
void clickMenu(TMain &window, const char *name) {
  // A failed check in here leaves only this function, so the tests look for the dialog themselves
  // afterwards.
  QMenuBar *bar = window.menuBar();
  auto *extras = window.findChild<QMenu *>(QStringLiteral("PopupExtras"));
  QVERIFY(extras);
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(extras->menuAction()).center());
  // The popup has to be open before its entry is clicked at a position inside it.
  QTRY_VERIFY(extras->isVisible());
  auto *action = window.findChild<QAction *>(QString::fromLatin1(name));
  QVERIFY2(action, name);
  // findChild() searches the whole window; this makes sure the entry really sits in this menu.
  QVERIFY(extras->actions().contains(action));
  // The tests look for the dialog right after this click, so the entry has to show it without
  // blocking until it is closed.
  QTest::mouseClick(extras, Qt::LeftButton, {}, extras->actionGeometry(action).center());
}

// Hidden dialogs are passed over, since a closed one can exist a little longer until it is
// deleted. Null when none is showing.
TAnlageSicherung *openDialog() {
  for (QWidget *w : QApplication::topLevelWidgets())
    if (auto *d = qobject_cast<TAnlageSicherung *>(w); d && d->isVisible())
      return d;
  return nullptr;
}

template <class W> W *child(QWidget *dialog, const char *name) {
  return dialog->findChild<W *>(QString::fromLatin1(name));
}

// The result table as "controller|answered|result" lines.
QStringList rows(QWidget *dialog) {
  auto *table = child<QTableWidget>(dialog, "TableErgebnis");
  QStringList lines;
  for (int row = 0; row < table->rowCount(); ++row)
    lines.append(table->item(row, 0)->text() + u'|' + table->item(row, 1)->text() + u'|' +
                 table->item(row, 2)->text());
  return lines;
}

// The run is over: nothing left to cancel, and the status no longer says it is working.
bool done(QWidget *dialog) {
  // Polled straight after the click that starts a run, so the dialog must show that it is working
  // by then; otherwise the first poll would already pass.
  return !child<QPushButton>(dialog, "BtnAbbrechen")->isEnabled() &&
         !child<QLabel>(dialog, "LStatus")->text().endsWith(QStringLiteral("…"));
}

// The main window on the simulated installation, shown.
struct WindowFixture : BackupFixture {
  // The base is built first and destroyed last: the session exists when the window is constructed,
  // and the window is gone before the base resets the session.
  TMain window;
  WindowFixture() : BackupFixture(sim::InstallationSetup::standard(), false), window(*session) {
    window.show();
  }
};

} // namespace

// Each test builds its own fixture with a new simulated installation, so a value changed in one is
// not seen in the next. Installed catalogues belong to the process and do carry over.
class TstBackupWindow : public QObject {
  Q_OBJECT
private slots:
  void backupCompareAndRestoreOneLane();
  void cancelLeavesNoBackup();
  // Last: it leaves the English catalogues installed.
  void englishWindowWritesTheSameFile();
};

// The three stages build on each other: the file written first is what the comparison and the
// restore read, and the change to lane 3 stays in place until the restore undoes it.
void TstBackupWindow::backupCompareAndRestoreOneLane() {
  WindowFixture f;
  TMain &window = f.window;
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  const QString file = f.path(QStringLiteral("anlage.anlage"));

  // "Anlage sichern…": the file, then every controller with its answer.
  f.files.paths = {file};
  clickMenu(window, "MAnlageSichern");
  // The pointer turns null when the dialog is deleted, so waiting for !dialog waits for its
  // destruction and not just for it to be hidden.
  QPointer<TAnlageSicherung> dialog = openDialog();
  QVERIFY(dialog);
  QCOMPARE(f.files.captions.last(), QString("Anlage sichern"));
  // A backup takes every controller, so the list to choose from stays hidden.
  QVERIFY(child<QListWidget>(dialog, "ListSteuerungen")->isHidden());
  QTRY_VERIFY_WITH_TIMEOUT(done(dialog), 30000);
  QCOMPARE(child<QLabel>(dialog, "LStatus")->text(), QString("37 von 37 Steuerungen gesichert."));
  QCOMPARE(child<QProgressBar>(dialog, "ProgressSteuerungen")->value(), 37);
  const QStringList backedUp = rows(dialog);
  QCOMPARE(backedUp.size(), 37);
  QVERIFY2(backedUp.contains("Bahn 9 Tableau|ja|tq4702, Version T 2.03"), qPrintable(backedUp.join('\n')));
  BackupFile saved;
  QString error;
  QVERIFY2(ParseBackup(readAll(file), saved, error), qPrintable(error));
  QCOMPARE(saved.controllers.size(), 37);
  QTest::mouseClick(child<QPushButton>(dialog, "BtnSchliessen"), Qt::LeftButton);
  QTRY_VERIFY(!dialog);

  // Someone changes lane 3; "Anlage vergleichen…" names it with both values.
  sim::SimController *lane3 = f.installation->scoreboard(3);
  // The message goes straight to the simulated controller, past the program, so only reading the
  // controller again can reveal the change.
  lane3->receive(packBrightness(4));
  f.files.paths = {file};
  clickMenu(window, "MAnlageVergleichen");
  dialog = openDialog();
  QVERIFY(dialog);
  QTRY_VERIFY_WITH_TIMEOUT(done(dialog), 30000);
  // The saved value stands on the left and the current one on the right. The restore below reports
  // the change the other way round, 4 → 8.
  QVERIFY(rows(dialog).contains("Bahn 3 Tableau|ja|Helligkeit 8 → 4"));
  QVERIFY(rows(dialog).contains("Bahn 4 Tableau|ja|keine Unterschiede"));
  QCOMPARE(child<QLabel>(dialog, "LStatus")->text(), QString("1 Unterschied(e) zur Sicherung."));
  QTest::keyClick(dialog, Qt::Key_Escape);
  QTRY_VERIFY(!dialog);

  // "Anlage wiederherstellen…": only lane 3's scoreboard stays ticked; the question comes
  // before anything is sent, and "Nein" sends nothing.
  f.files.paths = {file};
  clickMenu(window, "MAnlageWiederherstellen");
  dialog = openDialog();
  QVERIFY(dialog);
  auto *list = child<QListWidget>(dialog, "ListSteuerungen");
  QVERIFY(list->isVisible());
  QCOMPARE(list->count(), 37);
  list->setFocus();
  // Space flips a tick that is set at the start, so every row but lane 3 loses it. Checking
  // currentRow() proves that each Down moved exactly one row and no key hit the wrong entry.
  for (int row = 0; row < list->count(); ++row) {
    QCOMPARE(list->currentRow(), row);
    if (list->item(row)->text() != QLatin1String("Bahn 3 Tableau"))
      QTest::keyClick(list, Qt::Key_Space);
    QTest::keyClick(list, Qt::Key_Down);
  }
  // Taken as the baseline: the count must stay the same after "Nein" and rise by one after "Ja".
  const int ends = lane3->programmingEnds();
  f.notices.answers = {Notices::Answer::No};
  QTest::mouseClick(child<QPushButton>(dialog, "BtnWiederherstellen"), Qt::LeftButton);
  QCOMPARE(f.notices.shown.last().line1, QString("Die gesicherten Werte in 1 Steuerung(en) programmieren ?"));
  // There is no signal for something that must not happen, so a fixed wait gives a stray message
  // time to arrive before the counter is read.
  QTest::qWait(300);
  QCOMPARE(lane3->programmingEnds(), ends);
  // The stored byte is one less than the value shown: brightness 4 is kept as 3, and the restored
  // 8 as 7.
  QCOMPARE(lane3->byteValue(CmdHelligkeit), uint8_t(3));

  f.notices.answers = {Notices::Answer::Yes};
  QTest::mouseClick(child<QPushButton>(dialog, "BtnWiederherstellen"), Qt::LeftButton);
  QTRY_VERIFY_WITH_TIMEOUT(done(dialog), 30000);
  const QStringList restored = rows(dialog);
  QCOMPARE(restored.size(), 1);
  // All 31 messages of this controller are sent although one value differs; the part after
  // "geändert" names only that difference.
  QVERIFY2(restored.first().startsWith(
               "Bahn 3 Tableau|ja|ok – 31 Nachrichten gesendet; geändert: Geraet/Helligkeit 4 → 8"),
           qPrintable(restored.first()));
  QCOMPARE(lane3->byteValue(CmdHelligkeit), uint8_t(7));
  QCOMPARE(lane3->programmingEnds(), ends + 1);
  // Neither the next lane's scoreboard nor the machine on lane 3 itself was ticked, so neither may
  // have been programmed.
  QCOMPARE(f.installation->scoreboard(4)->programmingEnds(), 0);
  QCOMPARE(f.installation->machineBehind(3)->programmingEnds(), 0);
}

void TstBackupWindow::cancelLeavesNoBackup() {
  WindowFixture f;
  TMain &window = f.window;
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  const QString file = f.path(QStringLiteral("neu.anlage"));
  f.files.paths = {file};
  clickMenu(window, "MAnlageSichern");
  QPointer<TAnlageSicherung> dialog = openDialog();
  QVERIFY(dialog);
  auto *cancel = child<QPushButton>(dialog, "BtnAbbrechen");
  QVERIFY(cancel->isEnabled());
  QCOMPARE(dialog->focusWidget(), cancel); // Space stops it at once
  QTest::keyClick(cancel, Qt::Key_Space);
  // The run may need a moment to stop after the key press; the status and the missing file are
  // checked only once it has.
  QTRY_VERIFY_WITH_TIMEOUT(done(dialog), 30000);
  QCOMPARE(child<QLabel>(dialog, "LStatus")->text(), QString("Abgebrochen, nichts gespeichert."));
  QVERIFY(!QFile::exists(file));
  // Cancelling the file chooser opens nothing.
  QTest::keyClick(dialog, Qt::Key_Escape);
  QTRY_VERIFY(!dialog);
  f.files.paths = {};
  clickMenu(window, "MAnlageVergleichen");
  QTest::qWait(100);
  QVERIFY(!openDialog());
}

// The backup file without the clocks, which run on between two readings.
QByteArray withoutClocks(const QByteArray &backup) {
  // Splitting and joining again adds one line end, "A=1\n" becoming "A=1\n\n". Both files pass
  // through here, so the comparison is not affected.
  QByteArray kept;
  for (const QByteArray &line : backup.split('\n'))
    if (!line.startsWith("Datum=") && !line.startsWith("Uhrzeit="))
      kept += line + '\n';
  return kept;
}

void TstBackupWindow::englishWindowWritesTheSameFile() {
  WindowFixture f;
  TMain &window = f.window;
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  // Leaves the dialog open, so the caller can read its result and has to close it before the next
  // menu click.
  auto backUp = [&](const QString &file) {
    f.files.paths = {file};
    clickMenu(window, "MAnlageSichern");
    QPointer<TAnlageSicherung> dialog = openDialog();
    QVERIFY(dialog);
    QTRY_VERIFY_WITH_TIMEOUT(done(dialog), 30000);
    QVERIFY(QFile::exists(file));
  };
  // The first file is written before the English catalogues are installed and the second after,
  // with the same window and installation. clickMenu finds its entries by object name, so it works
  // in both languages.
  backUp(f.path(QStringLiteral("de.anlage")));
  QTest::keyClick(openDialog(), Qt::Key_Escape);
  QTRY_VERIFY(!openDialog());

  qputenv("TAVRIN_TRANSLATIONS_DIR", TAVRIN_BUILT_TRANSLATIONS);
  QString problem;
  QVERIFY2(InstallTranslations(ProgramLanguage::English, &problem), qPrintable(problem));
  const QString file = f.path(QStringLiteral("en.anlage"));
  backUp(file);
  QPointer<TAnlageSicherung> dialog = openDialog();
  QCOMPARE(child<QLabel>(dialog, "LStatus")->text(), QString("37 of 37 controllers backed up."));
  QVERIFY2(rows(dialog).contains("Lane 9 scoreboard|yes|tq4702, version T 2.03"),
           qPrintable(rows(dialog).join('\n')));
  // The file must not follow the language of the window, or a backup made in one could not be
  // compared in the other.
  QCOMPARE(withoutClocks(readAll(file)), withoutClocks(readAll(f.path(QStringLiteral("de.anlage")))));
  QTest::keyClick(dialog, Qt::Key_Escape);
  QTRY_VERIFY(!dialog);

  // The differences and a restore's outcome in English; the keys and values stay as they are.
  sim::SimController *lane3 = f.installation->scoreboard(3);
  lane3->receive(packBrightness(4));
  // A second changed lane brings the summary to two differences. It is left unticked below, so the
  // restore still handles one controller.
  f.installation->scoreboard(5)->receive(packBrightness(6));
  f.files.paths = {file};
  clickMenu(window, "MAnlageVergleichen");
  dialog = openDialog();
  QVERIFY(dialog);
  QTRY_VERIFY_WITH_TIMEOUT(done(dialog), 30000);
  const QStringList compared = rows(dialog);
  for (const char *row : {"Lane 3 scoreboard|yes|Helligkeit 8 → 4", "Lane 4 scoreboard|yes|no differences",
                          "Lane 5 scoreboard|yes|Helligkeit 8 → 6", "Lane 3 pinsetter|yes|no differences"})
    QVERIFY2(compared.contains(QString::fromUtf8(row)), row);
  QCOMPARE(child<QLabel>(dialog, "LStatus")->text(), QString("2 differences from the backup."));
  QTest::keyClick(dialog, Qt::Key_Escape);
  QTRY_VERIFY(!dialog);

  f.files.paths = {file};
  clickMenu(window, "MAnlageWiederherstellen");
  dialog = openDialog();
  QVERIFY(dialog);
  auto *list = child<QListWidget>(dialog, "ListSteuerungen");
  list->setFocus();
  for (int row = 0; row < list->count(); ++row) {
    if (list->item(row)->text() != QLatin1String("Lane 3 scoreboard"))
      QTest::keyClick(list, Qt::Key_Space);
    QTest::keyClick(list, Qt::Key_Down);
  }
  f.notices.answers = {Notices::Answer::Yes};
  QTest::mouseClick(child<QPushButton>(dialog, "BtnWiederherstellen"), Qt::LeftButton);
  QTRY_VERIFY_WITH_TIMEOUT(done(dialog), 30000);
  const QStringList restored = rows(dialog);
  QCOMPARE(restored.size(), 1);
  // Only the start and the end are compared; the list of changes stands between them.
  QVERIFY2(restored.first().startsWith("Lane 3 scoreboard|yes|OK – 31 messages sent; "),
           qPrintable(restored.first()));
  QVERIFY2(restored.first().endsWith("; read back, matches"), qPrintable(restored.first()));
  // The total counts the ticked controllers, not all those in the backup.
  QCOMPARE(child<QLabel>(dialog, "LStatus")->text(), QString("1 of 1 done (1 OK)"));
}

QTEST_MAIN(TstBackupWindow)
#include "tst_backup_window.moc"
