// PanelTest mirrors the test model: menu, log, DIP-switch shapes, sub-panels, read-only check boxes.
#include "protocol/ui/panel_test.h"
#include "test_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

namespace {
// The base holds the controller and the view is a member, so the view is destroyed first and its
// controller pointer stays valid throughout. Each test builds its own Panel and starts from a
// fresh state.
struct Panel : TestFixture {
  PanelTest view;
  // With the default of 0 a change shows at once and tests can compare directly; a longer interval
  // makes the view hold changes back.
  explicit Panel(int refreshInterval = 0) {
    view.setRefreshInterval(refreshInterval);
    view.setController(&test);
    view.show();
  }
  // Searches by type and object name. Callers use the result unchecked, so the warning names the
  // missing widget before the test breaks off.
  template <typename T> T *find(const QString &name) {
    T *widget = view.findChild<T *>(name);
    if (!widget)
      qWarning("no %s", qPrintable(name));
    return widget;
  }
  QString memo() { return find<QPlainTextEdit>("MemoTest")->toPlainText(); }
  QString label(const char *name) { return find<QLabel>(name)->text(); }
};
} // namespace

class TestPanelTest : public QObject {
  Q_OBJECT
private slots:
  void menuCarriesEveryEntry();
  void buttonsAndLog();
  void switchShapesStackAtTheirPlaces();
  void subPanelsShowTheModel();
  void statusCheckBoxesOnlyDisplay();
  void everyControlIsNamedAndReachable();
  void floodIsShownAtMostTenTimesASecond();
  void logFollowsTheModelTickByTick();
};

void TestPanelTest::menuCarriesEveryEntry() {
  Panel p;
  auto *button = p.find<QToolButton>("BtnDevicetest");
  QCOMPARE(button->text(), QString("Devicetest"));
  QMenu *menu = button->menu();
  QVERIFY(menu);
  QCOMPARE(menu->objectName(), QString("PopupTest"));
  QStringList paths;
  for (QAction *action : menu->actions()) {
    // An action with a submenu adds its inner entries under its own text rather than itself, so
    // the comparison fixes labels, nesting and order together.
    if (action->menu())
      for (QAction *inner : action->menu()->actions())
        paths << action->text() + " > " + inner->text();
    else
      paths << action->text();
  }
  QCOMPARE(paths, QStringList({"Tableau > Tastenfeld", "Tableau > Status", "Maschine > Status",
                               "Maschine > Stellen", "Maschine > Spickmagnete", "Maschine > Spickschalter",
                               "Maschine > Seilspannung", "Wettkampf > Tastenfeld", "Wettkampf > Spielablauf",
                               "Anzeige", "Lichtschranken", "Drucker", "Versionsdaten"}));
  // Each entry reaches its handler.
  p.find<QAction>("MSeilspannung")->trigger();
  p.find<QAction>("BtnDruckertest")->trigger();
  QCOMPARE(p.memo(), QString("Maschine Seilspannung\nDruckertest"));
  // One message for each of the two entries triggered.
  QCOMPARE(p.queued.size(), size_t(2));
}

void TestPanelTest::buttonsAndLog() {
  Panel p;
  QCOMPARE(p.find<QPushButton>("BtnTestAus")->toolTip(), QString("Testmodi am Device ausschalten"));
  QCOMPARE(p.find<QPushButton>("BtnTestLoeschen")->toolTip(), QString("Aufzeichnung löschen"));
  QCOMPARE(p.find<QPushButton>("BtnSchalter")->toolTip(), QString("Schalterstellungen lesen"));
  p.find<QPushButton>("BtnTestAus")->click();
  QCOMPARE(p.memo(), QString("Test ausgeschaltet"));
  p.find<QPushButton>("BtnSchalter")->click();
  // One message from switching off and one from reading the switches; the second adds no log line.
  QCOMPARE(p.queued.size(), size_t(2));
  QVERIFY(p.find<QFrame>("PanelTableau")->isVisible());
  // Many reports in one receive tick reach the log once, newest line last.
  p.test.receiveTickStarted();
  for (int n = 0; n < 200; ++n)
    p.reply(bytes({0x18, 0x01, 0x01, n % 30}));
  QCOMPARE(p.memo(), QString("Test ausgeschaltet"));
  p.test.receiveTickFinished();
  QCOMPARE(p.memo(), p.panel().memoText());
  // The fourth byte is the duration of the press. The last report has 199 % 30 = 19, which still
  // counts as "lang".
  QVERIFY(p.memo().endsWith("Taste Volle lang"));
  p.find<QPushButton>("BtnTestLoeschen")->click();
  QCOMPARE(p.memo(), QString());
  QCOMPARE(p.queued.size(), size_t(2)); // "Löschen" sends nothing
}

void TestPanelTest::switchShapesStackAtTheirPlaces() {
  Panel p;
  p.enter(ControllerKind::TQ4702);
  // The word comes low byte first: 0x01 and 0x80 give 0x8001. The highest bit is switch 1 and the
  // lowest is switch 16, so exactly the two outer switches are on.
  p.reply(bytes({0xF0, 0x01, 0x80}));
  int previousX = -1;
  for (int n = 1; n <= 16; ++n) {
    // The shape names count from 1, while dipSwitchOn() counts from 0.
    auto *on = p.find<QFrame>(QStringLiteral("SSchalterOn%1").arg(n));
    auto *off = p.find<QFrame>(QStringLiteral("SSchalterOff%1").arg(n));
    QCOMPARE(on->size(), QSize(10, 9));
    QCOMPARE(off->size(), QSize(10, 9));
    QCOMPARE(on->x(), off->x());
    QVERIFY(on->x() > previousX); // switch 1 leftmost
    previousX = on->x();
    const bool lit = n == 1 || n == 16;
    // Both shapes share one column and trade places: the "on" shape is at 52 and the "off" shape
    // at 60 for a set switch, the other way round for a cleared one.
    QCOMPARE(on->y(), lit ? 52 : 60);
    QCOMPARE(off->y(), lit ? 60 : 52);
    QCOMPARE(p.view.dipSwitchOn(n - 1), lit);
  }
  QVERIFY(p.find<QWidget>("DipSchalter")->accessibleDescription().startsWith("1 ein, 2 aus"));
  // Entering the panel again must forget the switches read before, or those of another controller
  // would seem current.
  p.test.enterPanel();
  for (int n = 0; n < 16; ++n)
    QVERIFY(!p.view.dipSwitchOn(n));
}

void TestPanelTest::subPanelsShowTheModel() {
  Panel p;
  // isHidden() asks for the widget's own state, whereas isVisible() also needs visible parents.
  // Before a controller is entered the labels show only their captions.
  QVERIFY(p.find<QFrame>("PanelTableau")->isHidden());
  QCOMPARE(p.label("LTableauSchalter"), QString("DIP Schalter:"));
  QCOMPARE(p.label("LTableauSaP"), QString("Satzpunkte in der Namenanzeige"));
  QCOMPARE(p.label("LMaschAnlauf"), QString("Anlauf"));
  QCOMPARE(p.label("LWettkCan"), QString("Can"));
  p.enter(ControllerKind::TQ4700);
  QVERIFY(p.find<QFrame>("PanelTableau")->isVisible());
  QVERIFY(p.find<QFrame>("PanelMaschine")->isHidden());
  QVERIFY(p.find<QFrame>("PanelWettkst")->isHidden());
  // The word is 0x60F8. Bits 12 to 14 give 6, the central FX printer. Of the four contact bytes
  // that follow, the first sets lock contact 1 and the last the opto output.
  p.reply(bytes({0xF0, 0xF8, 0x60, 1, 0, 0, 1}));
  QCOMPARE(p.label("LTableauDrucker"), QString("zentraler Drucker FX"));
  QCOMPARE(p.label("LTableauMannschaftsanz"), QString("3 Mannschaftsanzeigen"));
  QCOMPARE(p.label("LTableauSchloss1"), QString("Schloss Kontakt 1 ein"));
  QCOMPARE(p.label("LTableauOpto1"), QString("Optoausgang ein"));
  QVERIFY(p.find<QLabel>("LTableauSaP")->isHidden());
  QVERIFY(p.find<QCheckBox>("CBTableauNoZero")->isChecked());
  QVERIFY(p.find<QCheckBox>("CBTableauWurffehler")->isChecked());
  // Without a known controller kind the machine and competition panels are both shown, so one
  // report can fill labels in both.
  p.enter(std::nullopt);
  QVERIFY(p.find<QFrame>("PanelMaschine")->isVisible());
  QVERIFY(p.find<QFrame>("PanelWettkst")->isVisible());
  p.reply(bytes({0x71, 0xF0, 0x07, 0, 0, 0, 0}));
  QCOMPARE(p.label("LMaschStopfunktion"), QString("Stopfunktion 7"));
  // The word 0x0200 is read twice: as two displays with 9 digits for the competition unit, and for
  // the machine as high byte 0x02, whose low two bits plus 2 give 4 sec.
  p.reply(bytes({0xF0, 0x00, 0x02, 0, 0, 0, 0}));
  QCOMPARE(p.label("LWettkMannschaftsanz"), QString("2 Mannschaftsanzeigen mit 9 Stellen"));
  QCOMPARE(p.label("LMaschAnlauf"), QString("Anlaufzeit 4 sec."));
}

void TestPanelTest::statusCheckBoxesOnlyDisplay() {
  Panel p;
  p.enter(ControllerKind::TQ4700);
  auto *check = p.find<QCheckBox>("CBTableauAutostop");
  // Mouse and space bar both normally toggle a QCheckBox. Neither may do so here, in either state,
  // because the box would then show something the controller never reported. Only the report with
  // 0x40 in the low byte sets it.
  QTest::mouseClick(check, Qt::LeftButton);
  check->setFocus();
  QTest::keyClick(check, Qt::Key_Space);
  QVERIFY(!check->isChecked());
  p.reply(bytes({0xF0, 0x40, 0x00}));
  QVERIFY(check->isChecked());
  QTest::mouseClick(check, Qt::LeftButton);
  QVERIFY(check->isChecked());
}

void TestPanelTest::everyControlIsNamedAndReachable() {
  Panel p;
  QCOMPARE(p.find<QLabel>("LTableauSchalter")->buddy(), p.find<QWidget>("DipSchalter"));
  QVERIFY(!p.find<QWidget>("MemoTest")->accessibleName().isEmpty());
  for (const char *name :
       {"BtnDevicetest", "BtnTestAus", "BtnTestLoeschen", "BtnSchalter", "MemoTest", "DipSchalter"})
    QVERIFY2(p.find<QWidget>(name)->focusPolicy() & Qt::TabFocus, name);
  // Collected by type rather than by name, so a check box added later is covered too.
  for (QCheckBox *check : p.view.findChildren<QCheckBox *>())
    QVERIFY(!check->accessibleDescription().isEmpty());
  QVERIFY(p.find<QMenu>("PopupTest")->isWindow() || p.find<QMenu>("PopupTest")->windowType() == Qt::Popup);
}

void TestPanelTest::floodIsShownAtMostTenTimesASecond() {
  // The first change is shown at once and starts the interval; what follows inside it is held
  // back. The checks right after the flood therefore need the reports to be handled before the
  // interval ends.
  Panel p(PanelTest::DefaultRefreshInterval);
  p.test.BtnTestAusClick();
  QCOMPARE(p.memo(), QString("Test ausgeschaltet")); // the first change at once
  p.enter(ControllerKind::TQ4700);
  for (int n = 0; n < 50; ++n)
    p.reply(bytes({0x18, 0x01, 0x01, n}));
  p.reply(bytes({0xF0, 0x01, 0x80}));
  QVERIFY(!p.view.dipSwitchOn(0));
  QCOMPARE(p.label("LTableauDrucker"), QString("Drucker"));
  // The newest state follows when the interval is over.
  QTRY_COMPARE(p.memo(), p.panel().memoText());
  QVERIFY(p.memo().endsWith("Taste Volle lang"));
  // For the word 0x8001 bits 12 to 14 are 0, which is "kein Drucker". The caption "Drucker" seen
  // before showed that no report had been displayed yet.
  QTRY_COMPARE(p.label("LTableauDrucker"), QString("kein Drucker"));
  QVERIFY(p.view.dipSwitchOn(0) && p.view.dipSwitchOn(15));
  QVERIFY(p.find<QFrame>("PanelTableau")->isVisible());
}

void TestPanelTest::logFollowsTheModelTickByTick() {
  Panel p;
  QPlainTextEdit *memo = p.find<QPlainTextEdit>("MemoTest");
  QVERIFY(!memo->document()->isUndoRedoEnabled()); // no history growing with every line
  // Each step is one receive tick: lines added, the oldest dropped at the limit, everything
  // replaced, emptied. After each the widget shows exactly the model's lines.
  const auto tick = [&](const QStringList &lines) {
    // Lines go straight into the model, without a controller report. The surrounding tick calls
    // make the view take them over in one step, additions and removals together.
    p.test.receiveTickStarted();
    for (const QString &line : lines)
      p.panel().appendLine(line);
    p.test.receiveTickFinished();
  };
  const auto numbered = [](int from, int count, int width) {
    QStringList lines;
    // Pads the number on the left with dots, so all lines of one call have equal length: width 20
    // gives 26 characters with "Zeile ". Forty of them make 1040 characters, and a further one of
    // the same length displaces exactly one.
    for (int n = from; n < from + count; ++n)
      lines << QStringLiteral("Zeile %1").arg(n, width, 10, QLatin1Char('.'));
    return lines;
  };
  const std::vector<QStringList> steps = {
      {"erste"},
      numbered(1, 5, 1),
      numbered(10, 40, 20), // past the limit: the oldest go
      numbered(60, 1, 20),  // one in, one out
      {QString(995, 'x')},  // only this one stays
      {"a\nb", "c\rd"},     // line breaks inside stay within their line
      numbered(70, 300, 3), // nothing shown before is left
      {},
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    tick(steps[i]);
    QCOMPARE(memo->toPlainText(), p.panel().memoText());
    // An empty text document still has one block, hence the minimum of 1. Equal counts also prove
    // that a line break inside a line did not start a new block.
    QCOMPARE(memo->document()->blockCount(), qMax(1, p.panel().lineCount()));
  }
  QVERIFY(memo->toPlainText().endsWith("Zeile 369"));
  p.find<QPushButton>("BtnTestLoeschen")->click();
  QCOMPARE(memo->toPlainText(), QString());
  // Appending after a clear must start from an empty widget, without old text or a leading blank
  // line.
  tick({"nach dem Löschen"});
  QCOMPARE(memo->toPlainText(), QString("nach dem Löschen"));
  // Another controller's log replaces the shown one, even where their line numbers agree.
  Panel fresh;
  fresh.panel().appendLine(QStringLiteral("eigene"));
  TestController other;
  other.panel().appendLine(QStringLiteral("andere"));
  // Both logs hold one line, so comparing line numbers alone would find nothing to do. The line
  // was added before the controller was set, so the view has to read the existing log and not just
  // wait for the next change.
  fresh.view.setController(&other);
  QCOMPARE(fresh.memo(), QString("andere"));
}

QTEST_MAIN(TestPanelTest)
#include "tst_panel_test.moc"
