#include "app/session.h"
#include "app/ui/clickable_label.h"
#include "app/ui/main_window.h"
#include "app/ui/program_style.h"
#include "app/ui/tavrin_program.h"
#include "bus/adapter_families.h"
#include "bus/bus_pump.h"
#include "bus/connection_model.h"
#include "flash/ui/panel_flash.h"
#include "monitor/ui/panel_can.h"
#include "monitor/ui/receive_log_window.h"
#include "protocol/ui/panel_device.h"
#include "protocol/ui/panel_test.h"
#include "scripted_notices.h"
#include "scripted_seams.h"
#include "session_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QToolButton>
#include <QtTest>
#include <memory>

class TestMainWindow : public QObject {
  Q_OBJECT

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

  void dateLabelOpensFlashPanel() {
    Fixture f;
    QTest::mouseClick(f.window->LDatum, Qt::LeftButton);
    QCOMPARE(f.window->activePanel(), static_cast<QWidget *>(f.window->panelFlash()));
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
    QCOMPARE(f.window->receiveLogWindow()->pos(), QPoint(595, 180));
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
    QStringList titles;
    for (QAction *a : f.window->menuBar()->actions())
      titles << a->text();
    QCOMPARE(titles, (QStringList{"Aktuell", "Bearbeiten", "Extras", "Ansicht", "Hilfe"}));
    auto *extras = f.window->findChild<QMenu *>("PopupExtras");
    QStringList entries;
    for (QAction *a : extras->actions())
      entries << a->text();
    QCOMPARE(entries, (QStringList{"Optionen", "Anlage sichern…", "Anlage vergleichen…",
                                   "Anlage wiederherstellen…", "Protokoll start", "Protokoll stop",
                                   "Protokoll mit eMail senden...", "Protokoll exportieren..."}));
  }
};

QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
