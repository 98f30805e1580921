#include "app/language.h"
#include "app/session.h"
#include "app/ui/clickable_label.h"
#include "app/ui/main_window.h"
#include "app/ui/program_style.h"
#include "app/ui/tavrin_program.h"
#include "bus/adapter_families.h"
#include "bus/bus_pump.h"
#include "bus/connection_model.h"
#include "flash/ui/panel_flash.h"
#include "monitor/bus_monitor.h"
#include "monitor/receive_log.h"
#include "monitor/ui/panel_can.h"
#include "monitor/ui/receive_log_window.h"
#include "other_language.h"
#include "protocol/ui/panel_device.h"
#include "protocol/ui/panel_test.h"
#include "scripted_notices.h"
#include "scripted_seams.h"
#include "session_fixture.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QToolButton>
#include <QTranslator>
#include <QtTest>
#include <memory>

namespace {
// The widgets Tab visits from the focused one until it comes back there.
QList<QWidget *> tabWalk() {
  QList<QWidget *> stops;
  QWidget *start = QApplication::focusWidget();
  QWidget *at = start;
  do {
    stops << at;
    QTest::keyClick(at, Qt::Key_Tab);
    at = QApplication::focusWidget();
  } while (at && at != start && stops.size() < 300);
  return stops;
}

// What a screen reader says a field is: the label it is labelled by (lists on this platform are
// named by their current entry, their label comes as that relation), else the field's name.
QString readerName(QWidget *w) {
  QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(w);
  if (!reader)
    return {};
  for (const auto &[other, relation] : reader->relations(QAccessible::Label))
    if (qobject_cast<QLabel *>(other->object()))
      return other->text(QAccessible::Name);
  return reader->text(QAccessible::Name);
}

// A label stands just before the widget in a grid, form or row.
bool labelledInLayout(QWidget *w) {
  QWidget *parent = w->parentWidget();
  for (QLayout *layout : parent ? parent->findChildren<QLayout *>() : QList<QLayout *>()) {
    if (auto *grid = qobject_cast<QGridLayout *>(layout)) {
      const int i = grid->indexOf(w);
      if (i < 0)
        continue;
      int row = 0, column = 0, rows = 0, columns = 0;
      grid->getItemPosition(i, &row, &column, &rows, &columns);
      QLayoutItem *before = column > 0 ? grid->itemAtPosition(row, column - 1) : nullptr;
      return before && qobject_cast<QLabel *>(before->widget());
    }
    if (auto *form = qobject_cast<QFormLayout *>(layout); form && form->labelForField(w))
      return true;
  }
  return false;
}
} // namespace

class TestMainWindow : public QObject {
  Q_OBJECT

  template <typename F> static void activate(F &f) {
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
  }

  // The keys of the first menu in which two entries share one, or empty.
  static QString sharedMenuKeys(TMain &window) {
    for (QMenu *m : window.menuBar()->findChildren<QMenu *>()) {
      QStringList keys;
      for (QAction *a : m->actions())
        if (const QKeySequence key = QKeySequence::mnemonic(a->text()); !key.isEmpty())
          keys << key.toString();
      if (QSet<QString>(keys.begin(), keys.end()).size() != keys.size())
        return keys.join(QLatin1Char(' '));
    }
    return {};
  }

  // The main window over a session on the quiet simulated bus.
  struct Fixture : SessionFixture {
    std::unique_ptr<TMain> window;

    explicit Fixture(const QByteArray &settings = {}) : SessionFixture(settings) {
      qputenv("TAVRIN_CAN_DEVICE", "sim");
      qputenv("TAVRIN_SIM_INSTALLATION", "none");
      window = std::make_unique<TMain>(*session);
      window->show();
    }
    template <typename T> T *find(const char *name) {
      return window->findChild<T *>(QString::fromLatin1(name));
    }
    void click(const char *button) {
      auto *b = find<QToolButton>(button);
      QVERIFY2(b, button);
      b->click();
    }
  };

private slots:
  void startsWithoutSettingsFile() {
    Fixture f;
    TMain &w = *f.window;
    QCOMPARE(w.windowTitle(), QString("Tavrin"));
    QCOMPARE(w.size(), QSize(750, 578));
    QCOMPARE(w.LVersion->text(), QString("01.12.0022"));
    QCOMPARE(w.LDatum->text(), QString("15.12.26   10:30:00"));
    QCOMPARE(w.session().connection().portKind(), Connection::PortCan);
    QVERIFY(!f.find<QComboBox>("CAnschluss")); // the work panels are made when first shown
    w.panelVerbindung();
    auto *anschluss = f.find<QComboBox>("CAnschluss");
    QCOMPARE(anschluss->count(), 8);
    QCOMPARE(anschluss->currentIndex(), 0);
    QCOMPARE(f.find<QComboBox>("CBahn")->currentText(), QString("Bahn 1"));
    QVERIFY(!w.session().pump().CardReady());
    QVERIFY(w.LStatus->text().isEmpty());
    QVERIFY(w.ScrollPanel->isHidden());
    QVERIFY(w.activePanel() == nullptr);
    QVERIFY(!w.BtnCanEmpfangen->isEnabled());
    QVERIFY(w.panelCan()->BtnCanSenden->isHidden());
    QVERIFY(f.notices.shown.isEmpty());
  }

  void navigationBringsPanelsToFront_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("panel");
    QTest::newRow("Verbindung") << "BtnVerbindung"
                                << "PanelVerbindung";
    QTest::newRow("RTC") << "BtnRtc"
                         << "PanelDevice";
    QTest::newRow("Flash") << "BtnFlash"
                           << "PanelFlash";
    QTest::newRow("Test") << "BtnAnlageTesten"
                          << "PanelTest";
    QTest::newRow("CAN") << "BtnCan"
                         << "PanelCan";
  }
  void navigationBringsPanelsToFront() {
    QFETCH(QString, button);
    QFETCH(QString, panel);
    Fixture f;
    f.click(button.toLatin1().constData());
    QVERIFY(f.window->ScrollPanel->isVisible());
    QCOMPARE(f.window->activePanel()->objectName(), panel);
    QVERIFY(f.window->activePanel()->isVisible());
    QCOMPARE(f.window->BtnCanEmpfangen->isEnabled(), panel == "PanelCan");
    f.click("BtnInfo");
    QVERIFY(f.window->ScrollPanel->isHidden());
    QVERIFY(!f.window->BtnCanEmpfangen->isEnabled());
  }

  // A test robot finds a control by its name: with every work panel made, no name is taken twice.
  void widgetNamesAreUniqueAcrossPanels() {
    Fixture f;
    for (const char *button : {"BtnVerbindung", "BtnRtc", "BtnFlash", "BtnAnlageTesten", "BtnCan"})
      f.click(button);
    QHash<QString, int> seen;
    for (const QWidget *w : f.window->findChildren<QWidget *>())
      if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
        ++seen[w->objectName()];
    QStringList twice;
    for (auto it = seen.cbegin(); it != seen.cend(); ++it)
      if (it.value() > 1)
        twice << it.key();
    QVERIFY2(twice.isEmpty(), qPrintable(twice.join(QLatin1String(", "))));
    // The tool bar's button brings the panel to front; the panel's drop-down opens the test menu.
    QVERIFY(f.find<QToolButton>("BtnDevicetest")->menu());
    QCOMPARE(f.find<QToolButton>("BtnDevicetest")->window(), static_cast<QWidget *>(f.window.get()));
    QVERIFY(f.window->panelTest()->isAncestorOf(f.find<QToolButton>("BtnDevicetest")));
  }

  // The clock in the status bar is only a clock: no hint of another command, a click changes nothing.
  void statusBarClockIsOnlyAClock() {
    Fixture f;
    f.click("BtnRtc");
    QVERIFY(f.window->LDatum->toolTip().isEmpty());
    QVERIFY(f.window->LDatum->statusTip().isEmpty());
    QTest::mouseClick(f.window->LDatum, Qt::LeftButton);
    QCOMPARE(f.window->activePanel(), static_cast<QWidget *>(f.window->panelDevice()));
    QVERIFY(!f.find<QWidget>("PanelFlash"));
  }

  void closeIsRefusedUntilExitConfirmed() {
    Fixture f;
    f.notices.exitAnswers = {false};
    QVERIFY(!f.window->close()); // Alt+F4 / the close box
    QCOMPARE(f.notices.shown.size(), 1);
    QCOMPARE(f.notices.shown[0].kind, QString("exit"));
    QVERIFY(f.window->isVisible());
    f.notices.exitAnswers = {true};
    f.click("BtnProgrammEnde");
    QVERIFY(!f.window->isVisible());
  }

  void receiveLogHiddenWhileOptionsOpen() {
    Fixture f;
    bool logVisibleDuringOptions = true;
    f.window->showOptionsDialog = [&] {
      logVisibleDuringOptions = f.window->receiveLogWindow()->isVisible();
    };

    // From the CAN panel with the receive log shown: hidden while the dialog is open, back after.
    f.click("BtnCan");
    f.click("BtnCanEmpfangen");
    QVERIFY(f.window->receiveLogWindow()->isVisible());
    f.click("BtnOptionen");
    QVERIFY(!logVisibleDuringOptions);
    QVERIFY(f.window->receiveLogWindow()->isVisible());
    QVERIFY(f.window->BtnCanEmpfangen->isEnabled());

    // From any other panel it stays hidden, but is remembered for the CAN panel.
    f.click("BtnRtc");
    QVERIFY(!f.window->receiveLogWindow()->isVisible());
    f.click("BtnOptionen");
    QVERIFY(!f.window->receiveLogWindow()->isVisible());
    f.click("BtnCan");
    QVERIFY(f.window->receiveLogWindow()->isVisible());

    // The receive button toggles it off again.
    f.click("BtnCanEmpfangen");
    QVERIFY(!f.window->receiveLogWindow()->isVisible());
    QVERIFY(!f.window->receiveLogShown());
  }

  void testSubPanelsFollowController_data() {
    QTest::addColumn<int>("controller");
    QTest::addColumn<bool>("tableau");
    QTest::addColumn<bool>("maschine");
    QTest::addColumn<bool>("wettkampf");
    QTest::newRow("TQ4700") << 0 << true << false << false;
    QTest::newRow("MQ4700 ueber Tableau") << 1 << false << true << false;
    QTest::newRow("MQ4700 direkt") << 2 << false << true << false;
    QTest::newRow("WQ4700") << 3 << false << false << true;
    QTest::newRow("TQ4702") << 4 << false << false << false;
    QTest::newRow("Quendal") << 7 << true << true << true;
  }
  void testSubPanelsFollowController() {
    QFETCH(int, controller);
    QFETCH(bool, tableau);
    QFETCH(bool, maschine);
    QFETCH(bool, wettkampf);
    Fixture f;
    f.window->session().connection().CAnschlussChange(controller);
    f.click("BtnAnlageTesten");
    PanelTest *test = f.window->panelTest();
    QCOMPARE(f.find<QWidget>("PanelTableau")->isVisible(), tableau);
    QCOMPARE(f.find<QWidget>("PanelMaschine")->isVisible(), maschine);
    QCOMPARE(f.find<QWidget>("PanelWettkst")->isVisible(), wettkampf);
    for (int i = 0; i < 16; ++i)
      QVERIFY(!test->dipSwitchOn(i));
  }

  void webButtonOpensMakersSite() {
    Fixture f("[Programm]\r\nWebseite=https://example.org/lanes\r\n");
    f.click("BtnWeb");
    QCOMPARE(f.shell.opened, QStringList{"https://example.org/lanes"});
  }

  void adapterStatusShownAtStart() {
    // The LAWICEL family on the quiet simulated bus opens; its status appears in LStatus and
    // the send button is shown.
    Fixture f("[CanBus]\r\nCanBusKarte=7\r\nCanBusTakt=3\r\n");
    QVERIFY(f.window->session().pump().CardReady());
    QCOMPARE(f.window->LStatus->text(), QString("CAN Karte Ok !"));
    QVERIFY(f.window->panelCan()->BtnCanSenden->isVisibleTo(f.window->panelCan()));
  }

  // The Edit menu works in the device panel's date and time fields as their own keys do there
  // (a time field keeps a valid time when its text is cut or deleted).
  void editMenuInDateAndTimeFields() {
    Fixture f;
    f.click("BtnRtc");
    PanelDevice *device = f.window->panelDevice();
    device->EDevZeit->setTime(QTime(11, 22, 33));
    auto trigger = [&](const char *name) { f.find<QAction>(name)->trigger(); };
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    QClipboard *clipboard = QApplication::clipboard();

    const std::tuple<QWidget *, QLineEdit *, QString> fields[] = {
        {device->EDevZeit, device->EDevZeit->findChild<QLineEdit *>(), "09:08:07"},
        {device->EDevDatum, device->EDevDatum, "01.02.27"}};
    for (const auto &[field, line, pasted] : fields) {
      field->setFocus();
      QTRY_COMPARE(QApplication::focusWidget(), field);
      if (line == device->EDevDatum)
        line->setText("24.12.26"); // after the time field has handed its edit to the model
      const QString before = line->text();
      QVERIFY(!before.isEmpty());
      line->selectAll();
      trigger("MKopieren");
      QCOMPARE(clipboard->text(), before);
      clipboard->setText(pasted);
      line->selectAll();
      trigger("MEinfuegen");
      QCOMPARE(line->text(), pasted);
      clipboard->clear();
      line->selectAll();
      trigger("MAusschneiden");
      QCOMPARE(clipboard->text(), pasted);
    }
    device->EDevDatum->setFocus();
    device->EDevDatum->selectAll();
    trigger("MLoeschen");
    QVERIFY(!device->EDevDatum->text().contains("01"));
  }

  // The program as shipped: its notices belong to the main window, not to the screen.
  void shippedProgramParentsItsNotices() {
    QTemporaryDir dir;
    qputenv("TAVRIN_PROGRAM_DIR", dir.path().toLocal8Bit());
    qputenv("TAVRIN_CAN_DEVICE", "sim");
    qputenv("TAVRIN_SIM_INSTALLATION", "none");
    TavrinProgram program;
    qunsetenv("TAVRIN_PROGRAM_DIR");
    program.window->show();
    QWidget *parent = nullptr;
    QTimer::singleShot(0, [&] {
      QWidget *dialog = QApplication::activeModalWidget();
      if (dialog) {
        parent = dialog->parentWidget();
        dialog->close();
      }
    });
    program.notices.showNotice("Zeile 1", "Zeile 2");
    QCOMPARE(parent, program.window.get());
  }

  // The shipped program's pictures are built in: every tool button and the eye carry their own
  // (24 and 40 pixels, not a style's substitute), and the window has its icon.
  void builtInPictures() {
    Fixture f;
    const auto buttons = f.window->findChild<QWidget *>("PSchalter")
                             ->findChildren<QToolButton *>(QRegularExpression(QStringLiteral("^Btn")));
    QCOMPARE(buttons.size(), 14);
    for (QToolButton *b : buttons)
      QVERIFY2(b->icon().availableSizes().contains(QSize(24, 24)), qPrintable(b->objectName()));
    const QPixmap eye = f.find<ClickableLabel>("ImageAugeFarbe")->pixmap();
    QCOMPARE(eye.size(), QSize(40, 40));
    PrepareApplication();
    QCOMPARE(QApplication::windowIcon().availableSizes(), QList<QSize>{QSize(64, 64)});
  }

  // The style draws the overflow arrows itself (Qt's own pictures of them have every image
  // plugin loaded) and leaves every other picture to the style underneath.
  void programStyleDrawsOverflowArrows() {
    ProgramStyle style(QStringLiteral("Fusion"));
    QCOMPARE(style.baseStyle()->name(), QStringLiteral("fusion"));
    for (auto which :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
      const QImage arrow = style.standardIcon(which).pixmap(16, 16).toImage();
      QCOMPARE(arrow.size(), QSize(16, 16));
      int drawn = 0;
      for (int y = 0; y < arrow.height(); ++y)
        for (int x = 0; x < arrow.width(); ++x)
          drawn += arrow.pixelColor(x, y).alpha() > 0;
      QVERIFY(drawn > 10 && drawn < 128);
    }
    QVERIFY(!style.standardIcon(QStyle::SP_DialogOkButton).isNull());
  }

  void menusCarryEveryEntry() {
    Fixture f;
    // The texts as shown; "&" only marks the key.
    auto shown = [](const QList<QAction *> &actions) {
      QStringList texts;
      for (QAction *a : actions)
        texts << QString(a->text()).remove(QLatin1Char('&'));
      return texts;
    };
    QCOMPARE(shown(f.window->menuBar()->actions()),
             (QStringList{"Aktuell", "Bearbeiten", "Extras", "Ansicht", "Hilfe"}));
    QCOMPARE(shown(f.window->findChild<QMenu *>("PopupExtras")->actions()),
             (QStringList{"Optionen", "Anlage sichern…", "Anlage vergleichen…", "Anlage wiederherstellen…",
                          "Protokoll start", "Protokoll stop", "Protokoll mit eMail senden...",
                          "Protokoll exportieren..."}));
  }

  // Alt and the marked letter open each menu of the menu bar; the marked letter in it runs an entry.
  void menuBarMnemonics_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("menu");
    QTest::newRow("Alt+A") << int(Qt::Key_A) << "PopupDatei";
    QTest::newRow("Alt+B") << int(Qt::Key_B) << "PopupBearbeiten";
    QTest::newRow("Alt+E") << int(Qt::Key_E) << "PopupExtras";
    QTest::newRow("Alt+N") << int(Qt::Key_N) << "PopupAnsicht";
    QTest::newRow("Alt+H") << int(Qt::Key_H) << "PopupHilfe";
  }
  void menuBarMnemonics() {
    QFETCH(int, key);
    QFETCH(QString, menu);
    Fixture f;
    activate(f);
    QTest::keyClick(f.window.get(), Qt::Key(key), Qt::AltModifier);
    QTRY_VERIFY(QApplication::activePopupWidget());
    QCOMPARE(QApplication::activePopupWidget()->objectName(), menu);
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!QApplication::activePopupWidget());
  }
  void menuEntriesByKeyboard() {
    Fixture f;
    activate(f);
    QTest::keyClick(f.window.get(), Qt::Key_N, Qt::AltModifier);
    QTRY_VERIFY(QApplication::activePopupWidget());
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_R);
    QTRY_COMPARE(f.window->activePanel(), static_cast<QWidget *>(f.window->panelDevice()));
    // Within one menu no two entries share a key.
    QCOMPARE(sharedMenuKeys(*f.window), QString());
  }

  // The English program: its menus and hints in English, each menu still opened and each entry
  // still run by its own key.
  void englishMenusByKeyboard() {
    QString problem;
    QVERIFY2(InstallTranslations(ProgramLanguage::English, &problem), qPrintable(problem));
    const auto german = qScopeGuard(&RemoveInstalledTranslations);
    Fixture f;
    activate(f);
    QStringList titles;
    for (QAction *a : f.window->menuBar()->actions())
      titles << QString(a->text()).remove(QLatin1Char('&'));
    QCOMPARE(titles, (QStringList{"File", "Edit", "Tools", "View", "Help"}));
    QCOMPARE(f.find<QToolButton>("BtnProgrammEnde")->toolTip(), QStringLiteral("Exit the program"));
    QCOMPARE(sharedMenuKeys(*f.window), QString());
    QTest::keyClick(f.window.get(), Qt::Key_V, Qt::AltModifier);
    QTRY_VERIFY(QApplication::activePopupWidget());
    QCOMPARE(QApplication::activePopupWidget()->objectName(), QStringLiteral("PopupAnsicht"));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_R);
    QTRY_COMPARE(f.window->activePanel(), static_cast<QWidget *>(f.window->panelDevice()));
  }

  // A panel's field or button may not take a letter of the menu bar: Qt then finds the shortcut
  // ambiguous and neither the menu nor the field answers Alt and that letter. Both languages.
  void panelKeysLeaveTheMenuBarAlone_data() {
    QTest::addColumn<bool>("english");
    QTest::newRow("Deutsch") << false;
    QTest::newRow("English") << true;
  }
  void panelKeysLeaveTheMenuBarAlone() {
    QFETCH(bool, english);
    const auto german = qScopeGuard(&RemoveInstalledTranslations);
    QString problem;
    if (english)
      QVERIFY2(InstallTranslations(ProgramLanguage::English, &problem), qPrintable(problem));
    Fixture f;
    activate(f);
    QSet<QString> menuKeys;
    for (QAction *a : f.window->menuBar()->actions())
      menuKeys << QKeySequence::mnemonic(a->text()).toString();
    QStringList clashes;
    for (const char *button : {"BtnVerbindung", "BtnRtc", "BtnFlash", "BtnAnlageTesten", "BtnCan"}) {
      f.click(button);
      QWidget *panel = f.window->activePanel();
      for (QWidget *w : panel->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(f.window.get()))
          continue;
        QString text;
        if (auto *b = qobject_cast<QAbstractButton *>(w))
          text = b->text();
        else if (auto *l = qobject_cast<QLabel *>(w); l && l->buddy())
          text = l->text();
        else if (auto *g = qobject_cast<QGroupBox *>(w); g && g->isCheckable())
          text = g->title();
        const QString key = QKeySequence::mnemonic(text).toString();
        if (!key.isEmpty() && menuKeys.contains(key))
          clashes << QStringLiteral("%1: %2 (%3)").arg(panel->objectName(), w->objectName(), key);
      }
    }
    QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(QLatin1String(", "))));
  }

  // Commands that have no function yet are shown greyed out, not as entries that do nothing.
  void commandsWithoutFunctionAreGreyedOut() {
    Fixture f;
    for (const char *name : {"MFormular", "MDrucken", "MProtokollStart", "MProtokollStop", "MProtokollEmail"})
      QVERIFY2(!f.find<QAction>(name)->isEnabled(), name);
    for (const char *name : {"BtnDrucker", "BtnFormular"})
      QVERIFY2(!f.find<QToolButton>(name)->isEnabled(), name);
    for (const char *name : {"MBeenden", "MOptionen", "MProtokollExport", "MInfo"})
      QVERIFY2(f.find<QAction>(name)->isEnabled(), name);
    // In the open menu the keyboard passes over them.
    activate(f);
    QTest::keyClick(f.window.get(), Qt::Key_E, Qt::AltModifier);
    QTRY_VERIFY(QApplication::activePopupWidget());
    auto *extras = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(extras);
    QStringList visited;
    for (int i = 0; i < 6; ++i) {
      QTest::keyClick(extras, Qt::Key_Down);
      QVERIFY(extras->activeAction());
      visited << extras->activeAction()->objectName();
      QVERIFY2(extras->activeAction()->isEnabled(), qPrintable(visited.join(", ")));
    }
    QVERIFY(visited.contains("MProtokollExport"));
    QTest::keyClick(extras, Qt::Key_Escape);
  }

  // Tab visits every control that can be seen, the tool bar once; inside the tool bar the arrow
  // keys move, Home and End jump, and Tab comes back to the button last used there.
  void tabWalkVisitsTheToolBarOnce() {
    Fixture f;
    activate(f);
    f.click("BtnVerbindung");
    auto *first = f.find<QToolButton>("BtnVerbindung");
    first->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), first);
    const auto stops = tabWalk();
    QWidget *toolBar = f.find<QWidget>("PSchalter");
    int toolBarStops = 0;
    for (QWidget *stop : stops) {
      QVERIFY2(stop->isVisible() && !stop->visibleRegion().isEmpty(), qPrintable(stop->objectName()));
      toolBarStops += toolBar->isAncestorOf(stop);
    }
    QCOMPARE(toolBarStops, 1);
    QVERIFY(stops.size() > 3); // the connection panel's lists are in the walk

    const std::pair<Qt::Key, const char *> moves[] = {
        {Qt::Key_Right, "BtnRtc"},        {Qt::Key_Right, "BtnFlash"},      {Qt::Key_Left, "BtnRtc"},
        {Qt::Key_End, "BtnProgrammEnde"}, {Qt::Key_Right, "BtnVerbindung"}, {Qt::Key_Left, "BtnProgrammEnde"},
        {Qt::Key_Home, "BtnVerbindung"},  {Qt::Key_Right, "BtnRtc"}};
    for (const auto &[key, name] : moves) {
      QTest::keyClick(QApplication::focusWidget(), key);
      QCOMPARE(QApplication::focusWidget()->objectName(), QString(name));
    }
    // Greyed buttons are passed over: from "eMail senden" Right goes to "Optionen".
    f.find<QToolButton>("BtnEmail")->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget()->objectName(), QString("BtnOptionen"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QCOMPARE(QApplication::focusWidget()->objectName(), QString("BtnExcelExport")); // BtnCanEmpfangen is off

    // Space presses the button; Tab leaves the tool bar and Shift+Tab returns to the same button.
    f.find<QToolButton>("BtnRtc")->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(f.window->activePanel(), static_cast<QWidget *>(f.window->panelDevice()));
    QWidget *rtc = QApplication::focusWidget();
    QCOMPARE(rtc->objectName(), QString("BtnRtc"));
    QTest::keyClick(rtc, Qt::Key_Tab);
    QVERIFY(!toolBar->isAncestorOf(QApplication::focusWidget()));
    QWidget *previous = nullptr;
    for (int i = 0; i < 200 && QApplication::focusWidget() != rtc; ++i) {
      previous = QApplication::focusWidget();
      QTest::keyClick(previous, Qt::Key_Tab, Qt::ShiftModifier);
    }
    QCOMPARE(QApplication::focusWidget(), rtc);
    QVERIFY(previous && !toolBar->isAncestorOf(previous));
  }

  // Screen readers name the fields by the labels beside them, not by the groups around them.
  void fieldsAreNamedByTheirLabels_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("name");
    QTest::newRow("Zeit") << "BtnRtc"
                          << "EDevZeit"
                          << "Zeit:";
    QTest::newRow("Datum") << "BtnRtc"
                           << "EDevDatum"
                           << "Datum:";
    QTest::newRow("Kalibrierung") << "BtnRtc"
                                  << "EDevCal"
                                  << "Kalibrierung:";
    QTest::newRow("Anlage") << "BtnRtc"
                            << "EDevAnlage"
                            << "Anlage:";
    QTest::newRow("CAN1-Timing") << "BtnRtc"
                                 << "CDevTiming1"
                                 << "CAN1-Timing:";
    QTest::newRow("Helligkeit") << "BtnRtc"
                                << "CDevHelligkeit"
                                << "Helligkeit:";
    QTest::newRow("Anschluss") << "BtnVerbindung"
                               << "CAnschluss"
                               << "Anschluss:";
  }
  void fieldsAreNamedByTheirLabels() {
    QFETCH(QString, button);
    QFETCH(QString, field);
    QFETCH(QString, name);
    Fixture f;
    f.click(button.toLatin1().constData());
    auto *widget = f.find<QWidget>(field.toLatin1().constData());
    QVERIFY(widget);
    QCOMPARE(readerName(widget), name);
  }
  // No field of a work panel is named by the group box it sits in while a label stands beside it.
  void noFieldNamedByItsGroup() {
    Fixture f;
    for (const char *button : {"BtnVerbindung", "BtnRtc", "BtnFlash", "BtnAnlageTesten", "BtnCan"})
      f.click(button);
    QStringList wrong;
    for (QGroupBox *group : f.window->findChildren<QGroupBox *>()) {
      if (group->title().isEmpty())
        continue;
      for (QWidget *w : group->findChildren<QWidget *>()) {
        if (!(w->focusPolicy() & Qt::TabFocus) || qobject_cast<QAbstractButton *>(w) || w->focusProxy())
          continue;
        if (readerName(w) == group->title() && labelledInLayout(w))
          wrong << w->objectName() + " (" + group->title() + ")";
      }
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(", ")));
  }

  // The receive log is a tool window of the main window: above it, not above every window (the
  // program's dialogs), without a minimise box; minimising it closes it and leaves the program.
  void receiveLogBelongsToTheMainWindow() {
    Fixture f;
    QTest::mouseClick(f.find<QToolButton>("BtnCan"), Qt::LeftButton);
    QTest::mouseClick(f.window->BtnCanEmpfangen, Qt::LeftButton);
    TProtokoll *log = f.window->receiveLogWindow();
    QVERIFY(log->isVisible());
    QCOMPARE(log->windowType(), Qt::Tool);
    QVERIFY(!(log->windowFlags() & Qt::WindowStaysOnTopHint));
    QVERIFY(!(log->windowFlags() & Qt::WindowMinimizeButtonHint));
    QCOMPARE(log->windowHandle()->transientParent(), f.window->windowHandle());
    log->setWindowState(Qt::WindowMinimized); // as the desktop's window menu does
    QTRY_VERIFY(!log->isVisible());
    QCOMPARE(f.window->windowState() & Qt::WindowMinimized, Qt::WindowNoState);
    QVERIFY(f.window->isVisible());
    QVERIFY(!f.window->receiveLogShown());
    // The button brings it back, not minimised.
    QTest::mouseClick(f.window->BtnCanEmpfangen, Qt::LeftButton);
    QVERIFY(log->isVisible());
    QVERIFY(!(log->windowState() & Qt::WindowMinimized));
  }

  // Its place: at first below the main window's tool bar, inside the screen; after that where the
  // user put it, also after the options dialog and in the next run (kept in Tavrin.inf).
  void receiveLogKeepsItsPlace() {
    QPoint moved;
    QByteArray ini;
    {
      Fixture f;
      QTest::mouseClick(f.find<QToolButton>("BtnCan"), Qt::LeftButton);
      QTest::mouseClick(f.window->BtnCanEmpfangen, Qt::LeftButton);
      TProtokoll *log = f.window->receiveLogWindow();
      const QRect toolBar(f.find<QWidget>("PSchalter")->mapToGlobal(QPoint(0, 0)),
                          f.find<QWidget>("PSchalter")->size());
      QVERIFY(log->frameGeometry().top() > toolBar.bottom());
      QVERIFY(log->screen()->availableGeometry().contains(log->frameGeometry()));

      moved = log->pos() + QPoint(-40, 30);
      log->move(moved);
      QTimer::singleShot(0, [] {
        if (QWidget *dialog = QApplication::activeModalWidget())
          QTest::keyClick(dialog, Qt::Key_Escape);
      });
      QTest::mouseClick(f.find<QToolButton>("BtnOptionen"), Qt::LeftButton);
      QVERIFY(log->isVisible());
      QCOMPARE(log->pos(), moved);
      QTest::mouseClick(f.find<QToolButton>("BtnRtc"), Qt::LeftButton);
      QVERIFY(!log->isVisible());
      QFile file(f.session->locations().settingsFile());
      QVERIFY(file.open(QIODevice::ReadOnly));
      ini = file.readAll();
    }
    QVERIFY2(ini.contains("EmpfangLinks=" + QByteArray::number(moved.x())), ini.constData());
    Fixture next(ini);
    QTest::mouseClick(next.find<QToolButton>("BtnCan"), Qt::LeftButton);
    QTest::mouseClick(next.window->BtnCanEmpfangen, Qt::LeftButton);
    QCOMPARE(next.window->receiveLogWindow()->pos(), moved);
  }

  // "Zeit" and "Code" show their whole texts, a 29-bit identifier with eight bytes included, and
  // are at least as wide as described; the window is wide enough for the three columns.
  void receiveLogColumnsFitTheirTexts() {
    Fixture f;
    BusMessage message;
    message.Id = 0x1ABCDEF8;
    message.Length = 8;
    message.Data = {0xDB, 0xBD, 0x88, 0xDD, 0x80, 0x8D, 0xD8, 0xB8};
    ReceiveLog &log = f.session->monitor().receiveLog();
    log.append(message, 0, "", true, QTime());
    message.TimeStamp = 3723004005u;
    log.append(message, 0, "", true, QTime());
    log.append(message, 0, "", false, QTime(23, 58, 58));
    QTest::mouseClick(f.find<QToolButton>("BtnCan"), Qt::LeftButton);
    QTest::mouseClick(f.window->BtnCanEmpfangen, Qt::LeftButton);
    QTableView *grid = f.window->receiveLogWindow()->GridEmpf;
    // What the rows shown need (the measure is public on the item view).
    auto need = [view = static_cast<QAbstractItemView *>(grid)](int column) {
      return view->sizeHintForColumn(column);
    };
    const std::pair<int, int> described[] = {{ReceiveLog::ColZeit, 57}, {ReceiveLog::ColCode, 119}};
    for (const auto &[column, width] : described) {
      QVERIFY(grid->columnWidth(column) >= width);
      QVERIFY2(
          grid->columnWidth(column) >= need(column),
          qPrintable(QString("%1: %2 < %3").arg(column).arg(grid->columnWidth(column)).arg(need(column))));
    }
    QVERIFY(grid->viewport()->width() >=
            grid->columnWidth(ReceiveLog::ColZeit) + grid->columnWidth(ReceiveLog::ColCode) + 130);
  }
};

QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
