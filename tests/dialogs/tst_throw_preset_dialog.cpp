// TWurfvorwahl: the table, the entry editor dropping down from its cell, the context menu's
// enabling, the row indicator, the status bar and "Übernehmen".
#include "dialogs/ui/preset_row_indicator.h"
#include "dialogs/ui/twurfvorwahl.h"
#include "scripted_notices.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {
struct Fixture {
  QTemporaryDir dir;
  ThrowPresets presets{};
  ScriptedNotices notices;
  TWurfvorwahl dialog{presets, notices, dir.path()};

  Fixture() {
    presets[0] = ThrowPreset{12, 5, 3, 10, 1, 1};
    presets[1] = ThrowPreset{7, 2, 2, 2, 2, 0};
    dialog.prepare();
    dialog.show();
  }
  template <typename T = QWidget> T *find(const char *name) {
    return dialog.findChild<T *>(QString::fromLatin1(name));
  }
  QTableView *grid() { return find<QTableView>("GridView"); }
  QString countText() { return find<QLabel>("StatusAnzahl")->text(); }
  // Types a new entry into the editor and presses its Ok.
  void addEntry(const QString &number, const QString &volle) {
    find<QPushButton>("BtnNeu")->click();
    find<QLineEdit>("EBezeichnung")->setText(number);
    find<QLineEdit>("EVolle")->setText(volle);
    find<QPushButton>("BtnOk")->click();
  }
};
} // namespace

class TestThrowPresetDialog : public QObject {
  Q_OBJECT
private slots:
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
    QCOMPARE(f.grid()->model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Sätze"));
    QCOMPARE(f.grid()->verticalHeader()->width(), PresetRowIndicator::Width);
  }

  void newEntryThroughTheEditor() {
    Fixture f;
    QWidget *editor = f.find("Panel");
    f.find<QPushButton>("BtnNeu")->click();
    QVERIFY(editor->isVisible());
    QVERIFY(editor->isWindow());
    QVERIFY(f.find("EBezeichnung")->isEnabled());
    QCOMPARE(f.countText(), QStringLiteral("3 Einträge"));
    // A number in use keeps the editor open with the cursor in the field.
    f.find<QLineEdit>("EBezeichnung")->setText(QStringLiteral("12"));
    f.find<QPushButton>("BtnOk")->click();
    QVERIFY(editor->isVisible());
    QVERIFY(f.find("EBezeichnung")->hasFocus());
    f.find<QToolButton>("BtnSuchen")->click();
    QVERIFY(f.find<QLineEdit>("EBezeichnung")->text().isEmpty());
    f.find<QLineEdit>("EBezeichnung")->setText(QStringLiteral("33"));
    f.find<QComboBox>("CSaetze")->setCurrentIndex(3);
    f.find<QCheckBox>("CBPunktespiel")->setChecked(true);
    f.find<QPushButton>("BtnOk")->click();
    QVERIFY(!editor->isVisible());
    QCOMPARE(f.countText(), QStringLiteral("3 Einträge"));
    const PresetRow &added = f.dialog.model().table().row(f.dialog.focusedRow());
    QCOMPARE(added.Bezeichnung, std::optional<QString>(QStringLiteral("33")));
    QCOMPARE(added.Saetze, std::optional<QString>(QStringLiteral("4 Sätze Reihe")));
  }

  void editorClosedAnyOtherWayDropsTheNewRow() {
    Fixture f;
    QWidget *editor = f.find("Panel");
    f.find<QPushButton>("BtnNeu")->click();
    QCOMPARE(f.countText(), QStringLiteral("3 Einträge"));
    QTest::keyClick(f.find("EBezeichnung"), Qt::Key_Escape);
    QVERIFY(!editor->isVisible());
    QCOMPARE(f.countText(), QStringLiteral("2 Einträge"));
    QCOMPARE(f.dialog.model().editing(), ThrowPresetModel::Editing::None);

    f.find<QPushButton>("BtnNeu")->click();
    editor->close(); // a click elsewhere closes a popup
    QCOMPARE(f.countText(), QStringLiteral("2 Einträge"));
  }

  void changeKeepsTheNumber() {
    Fixture f;
    f.find<QPushButton>("BtnAendern")->click(); // no focused row: nothing
    QVERIFY(!f.find("Panel")->isVisible());
    f.grid()->setCurrentIndex(f.grid()->model()->index(0, 0));
    f.find<QPushButton>("BtnAendern")->click();
    QVERIFY(f.find("Panel")->isVisible());
    QVERIFY(!f.find("EBezeichnung")->isEnabled());
    QCOMPARE(f.find<QLineEdit>("EBezeichnung")->text(), QStringLiteral("12"));
    f.find<QLineEdit>("EVolle")->setText(QStringLiteral("9"));
    f.find<QPushButton>("BtnOk")->click();
    QCOMPARE(f.dialog.model().table().row(0).Volle, std::optional<int>(9));
    QCOMPARE(f.countText(), QStringLiteral("2 Einträge"));
  }

  void contextMenuEnabling() {
    Fixture f;
    f.grid()->clearSelection();
    f.grid()->setCurrentIndex({});
    f.dialog.PopupBearbeitenPopup();
    for (const char *name : {"PopupAusschneiden", "PopupKopieren", "PopupAendern", "PopupEinfuegen",
                             "PopupLoeschen", "PopupAllesLoeschen"})
      QVERIFY2(!f.find<QAction>(name)->isEnabled(), name);
    f.grid()->selectAll();
    f.grid()->setCurrentIndex(f.grid()->model()->index(0, 0));
    f.grid()->selectAll();
    f.dialog.PopupKopierenClick();
    f.dialog.PopupBearbeitenPopup();
    for (const char *name : {"PopupAusschneiden", "PopupKopieren", "PopupAendern", "PopupEinfuegen",
                             "PopupLoeschen", "PopupAllesLoeschen"})
      QVERIFY2(f.find<QAction>(name)->isEnabled(), name);
  }

  void deleteAsksRowByRow() {
    Fixture f;
    f.grid()->selectAll();
    f.notices.answers = {Notices::Answer::No, Notices::Answer::Cancel};
    f.find<QPushButton>("BtnLoeschen")->click();
    // Shown sorted: "12" then "7"; the last one is asked first.
    QCOMPARE(f.notices.shown[0].line1, QStringLiteral("Wurfvorwahl 7 wirklich löschen ?"));
    QCOMPARE(f.notices.shown[1].line1, QStringLiteral("Wurfvorwahl 12 wirklich löschen ?"));
    QCOMPARE(f.dialog.selectedRows(), (QList<int>{0}));
    QCOMPARE(f.countText(), QStringLiteral("2 Einträge"));
  }

  void pressOutsideTheCellsClearsTheSelection() {
    Fixture f;
    f.grid()->resize(400, 300);
    f.grid()->selectAll();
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
    const QRect first = PresetRowIndicator::cellRect(
        QRect(0, indicator->sectionViewportPosition(0), indicator->width(), indicator->sectionSize(0)));
    const QRect second = PresetRowIndicator::cellRect(
        QRect(0, indicator->sectionViewportPosition(1), indicator->width(), indicator->sectionSize(1)));
    const qreal ratio = image.devicePixelRatio();
    auto at = [&](const QPoint &p) { return image.pixelColor((p * ratio)); };
    QCOMPARE(at(first.center()), PresetRowIndicator::StyleHeaderSel);
    QCOMPARE(at(second.center()), PresetRowIndicator::StyleHeader);
    QVERIFY(at(QPoint(0, first.center().y())) != PresetRowIndicator::StyleHeaderSel); // 2 pixels inset
  }

  void headerClicksSortTheDisplayOnly() {
    Fixture f;
    f.dialog.GridViewHeaderClick(0);
    QCOMPARE(f.find<QLabel>("StatusSortierung")->text(),
             QStringLiteral("absteigend sortiert nach Bezeichnung"));
    f.dialog.GridViewHeaderClick(0);
    QCOMPARE(f.find<QLabel>("StatusSortierung")->text(), QStringLiteral("unsortiert"));
    f.dialog.GridViewHeaderClick(1);
    QCOMPARE(f.find<QLabel>("StatusSortierung")->text(), QStringLiteral("aufsteigend sortiert nach Volle"));
    QCOMPARE(f.grid()->model()->index(0, 0).data().toString(), QStringLiteral("7"));
  }

  void uebernehmenWritesTheSlotsAndCloses() {
    Fixture f;
    f.addEntry(QStringLiteral("44"), QStringLiteral("6"));
    f.find<QPushButton>("BtnUebernehmen")->click();
    QCOMPARE(f.dialog.result(), int(QDialog::Accepted));
    QCOMPARE(f.presets[0].Nummer, 12);
    QCOMPARE(f.presets[2], (ThrowPreset{44, 6, 0, 0, 0, 0}));
    // The close box writes nothing; the next opening starts again from the slots.
    f.dialog.prepare();
    f.addEntry(QStringLiteral("55"), QStringLiteral("1"));
    f.dialog.reject();
    QCOMPARE(f.presets[3].Nummer, 0);
    f.dialog.prepare();
    QCOMPARE(f.countText(), QStringLiteral("3 Einträge"));
  }

  void saveAndLoadButtons() {
    Fixture f;
    f.find<QPushButton>("BtnSpeichern")->click();
    QVERIFY(f.notices.shown.isEmpty());
    f.addEntry(QStringLiteral("44"), QStringLiteral("6"));
    f.find<QPushButton>("BtnLaden")->click();
    QCOMPARE(f.countText(), QStringLiteral("2 Einträge"));
  }
};

QTEST_MAIN(TestThrowPresetDialog)
#include "tst_throw_preset_dialog.moc"
