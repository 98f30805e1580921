/*
 * Tests the updater's main window and its dialogs inside the test process. A click on the install
 * button returns only after the modal dialogs it opens are closed, so the answers must be prepared
 * beforehand. ModalScript does this with a timer that keeps running in the dialogs' own event
 * loops and hands each new dialog to the next step. The tests then check the order of dialogs, the
 * closing text, the finished signal and the installed file.
 */
#include "app/ui/thinweis_ja.h"
#include "updater/ui/tbeenden.h"
#include "updater/ui/tmain.h"
#include "updater_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>
#include <functional>

namespace {
// Answers the modal dialogs as they open, one scripted step each.
struct ModalScript {
  QList<std::function<void(QWidget *)>> steps;
  QStringList seen;
  QTimer timer;
  // The dialog answered last. It keeps a dialog that is still open from using up a second step,
  // and it becomes null by itself when the dialog is destroyed, so a later dialog at the same
  // address still counts as new.
  QPointer<QWidget> last;
  ModalScript() {
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [this] {
      QWidget *modal = QApplication::activeModalWidget();
      if (!modal)
        last = nullptr;
      if (!modal || steps.isEmpty() || modal == last)
        return;
      seen.append(modal->objectName());
      // Set before the step runs, because the step may close or destroy the dialog.
      last = modal;
      steps.takeFirst()(modal);
    });
    timer.start();
  }
};
// The text must include the "&" of the shortcut, as in "&Ja". Null if no button matches.
QPushButton *buttonWithText(QWidget *w, const QString &text) {
  for (QPushButton *b : w->findChildren<QPushButton *>())
    if (b->text() == text)
      return b;
  return nullptr;
}
} // namespace

class TestUpdaterWindow : public QObject {
  Q_OBJECT
private slots:
  void showsTheControlFile() {
    UpdaterFixture f;
    f.control("Update=Tavrin Programmteile\r\nVersion=1.3.0\r\n");
    updater::TMain w(f.start, f.registry);
    QCOMPARE(w.objectName(), QString("TMain"));
    QCOMPARE(w.windowTitle(), QString("Update"));
    QCOMPARE(w.findChild<QLabel *>("LUpdate")->text(), QString("Tavrin Programmteile"));
    QCOMPARE(w.findChild<QLabel *>("LVersion")->text(), QString("Version 1.3.0"));
    QVERIFY(w.findChild<QLabel *>("LLaden")->isHidden());
    QVERIFY(w.findChild<QProgressBar *>("ProgressBarLaden")->isHidden());
    auto *install = w.findChild<QPushButton *>("BtnInstallieren");
    QCOMPARE(install->text(), QString("&Installieren"));
    QVERIFY(install->isDefault());
    QCOMPARE(install->toolTip(), QString("Änderungen speichern"));

    UpdaterFixture empty; // no Update.inf: the design texts stay
    updater::TMain bare(empty.start, empty.registry);
    QCOMPARE(bare.findChild<QLabel *>("LUpdate")->text(), QString("Update"));
    QCOMPARE(bare.findChild<QLabel *>("LVersion")->text(), QString("Version "));
  }

  void questionClosingDialogAndAnotherRun() {
    UpdaterFixture f;
    f.installed("1.2.5");
    f.write(f.start + "/b.dll", "b");
    f.control("Programm=tavrin\nProgrammName=Tavrin\nVersion=1.2.5\nCopy1=b.dll\n");
    updater::TMain w(f.start, f.registry);
    w.show();
    QSignalSpy finished(&w, &updater::TMain::finished);
    QString info;
    ModalScript script;
    // Offered and installed version are equal, so the question comes first and the closing dialog
    // second. The cast in the second step relies on this order, which the comparison of seen
    // confirms afterwards.
    script.steps = {[](QWidget *q) { buttonWithText(q, "&Nein")->click(); },
                    [&](QWidget *d) {
                      info = static_cast<updater::TBeenden *>(d)->info();
                      d->close(); // the close box: back to the main window
                    }};
    w.findChild<QPushButton *>("BtnInstallieren")->click();
    QCOMPARE(script.seen, (QStringList{"THinweisJa", "TBeenden"}));
    QCOMPARE(info, QString("Keine Installation !"));
    // Closing the dialog by its close box must not end the program: no finished signal, and the
    // install button can be used again.
    QCOMPARE(finished.size(), 0);
    QVERIFY(w.findChild<QPushButton *>("BtnInstallieren")->isEnabled());
    QVERIFY(!QFile::exists(f.install + "/b.dll"));

    // The declined run recorded nothing, so the same question appears again. This time BtnBeenden
    // closes the dialog, and that emits finished once.
    script.steps = {[](QWidget *q) { buttonWithText(q, "&Ja")->click(); },
                    [&](QWidget *d) {
                      info = static_cast<updater::TBeenden *>(d)->info();
                      d->findChild<QPushButton *>("BtnBeenden")->click();
                    }};
    w.findChild<QPushButton *>("BtnInstallieren")->click();
    QCOMPARE(info, QString("Programmteile korrekt installiert !"));
    QCOMPARE(finished.size(), 1);
    QCOMPARE(f.read(f.install + "/b.dll"), QByteArray("b"));
  }
};

// Widgets need a full QApplication, which this macro creates.
QTEST_MAIN(TestUpdaterWindow)
#include "tst_updater_window.moc"
