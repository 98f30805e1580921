// Every window and dialog of the program fits the smallest screen it is made for (1366 × 768 with
// a desktop panel), shown as the program shows it.
#include "app/session.h"
#include "app/ui/main_window.h"
#include "app/ui/thinweis.h"
#include "app/ui/thinweis_ja.h"
#include "app/ui/thinweis_laden.h"
#include "app/ui/thinweis_multi.h"
#include "app/ui/tprogende.h"
#include "bus/ui/can_timing_dialog.h"
#include "dialogs/ui/device_dialogs.h"
#include "dialogs/ui/tanzeige.h"
#include "dialogs/ui/tparameter.h"
#include "dialogs/ui/trtc.h"
#include "dialogs/ui/tserial.h"
#include "dialogs/ui/twurfvorwahl.h"
#include "mail/ui/temail_adressen.h"
#include "mail/ui/temail_senden.h"
#include "mail/ui/tformular_designer.h"
#include "monitor/ui/panel_can.h"
#include "monitor/ui/receive_log_window.h"
#include "monitor/ui/tbefehle.h"
#include "options/ui/toptionen.h"
#include "options/ui/twerte.h"
#include "session_fixture.h"
#include "ui/small_screen.h"

#include <QFontComboBox>
#include <QtTest>

// Qt Test runs the slots in the order they are declared, so a screen of the wrong size is reported
// before any window is judged against it.
class TestWindowSizes : public QObject {
  Q_OBJECT

private slots:
  void theScreenIsTheSmallOne() {
    QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), SmallScreen);
  }

  void everyWindowFits() {
    // Both variables are set before the fixture and the main window are built, so whatever reads
    // them at start-up already finds them.
    qputenv("TAVRIN_CAN_DEVICE", "sim");
    qputenv("TAVRIN_SIM_INSTALLATION", "none");
    SessionFixture f(QByteArray{});
    TMain main(*f.session);
    main.show();
    main.panelDevice();
    DeviceDialogs &device = *main.deviceDialogs();
    TEmailSenden *composer = main.mailComposer();
    // A desktop with many fonts has family names far longer than this machine's: the composer's
    // font list must not take its width from them.
    composer->findChild<QFontComboBox *>("CFont")->addItem(QString(60, QLatin1Char('W')));
    const QList<QWidget *> windows = {&main,
                                      main.optionsDialog(),
                                      composer,
                                      composer->addressBook(),
                                      main.receiveLogWindow(),
                                      main.panelCan()->commandLibraryWindow(),
                                      device.parameterDialog(),
                                      device.displayDialog(),
                                      device.throwPresetDialog(),
                                      device.serialDialog(),
                                      device.calibrationDialog()};
    // These dialogs live on the stack with main as their parent. Being declared after it, they are
    // destroyed before it; a parent that went first would try to delete them itself.
    TWerte versions(f.session->locations().settingsFile(), f.notices, &main);
    TCanTiming timing(&main);
    TFormularDesigner designer(&main);
    THinweis notice(&main);
    THinweisJa question(&main);
    THinweisMulti multi(&main);
    THinweisLaden download(&main);
    TProgende exit(&main);
    // Windows that do not fit are collected, so one run names them all. A null pointer or a window
    // that never shows up ends the test at once.
    QStringList faults;
    for (QWidget *window : windows + QList<QWidget *>{&versions, &timing, &designer, &notice, &question,
                                                      &multi, &download, &exit}) {
      QVERIFY(window);
      window->show();
      QVERIFY(QTest::qWaitForWindowExposed(window));
      if (const QString fault = WindowFitsSmallScreen(window); !fault.isEmpty())
        faults << fault;
      // The main window comes first in the list and stays shown while the others come and go.
      if (window != &main)
        window->hide();
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
  }
};

int main(int argc, char **argv) {
  // Comes before QApplication, whose constructor loads the platform plugin and sets up the
  // screens. QTEST_MAIN would leave no place for this call, hence the hand-written main().
  UseSmallScreen();
  QApplication app(argc, argv);
  // Fonts are laid out for 96 dpi whatever the machine reports, so the measured sizes do not
  // depend on its setting.
  app.setAttribute(Qt::AA_Use96Dpi, true);
  TestWindowSizes test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_window_sizes.moc"
