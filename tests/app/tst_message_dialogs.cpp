/*
 * Opens the message dialogs through DialogNotices, acts on them from inside their modal loops and
 * checks the answers that come back. A case first arms whileShown() with a step and then makes the
 * call that blocks; the step finds the dialog, checks it and ends it, and the call returns.
 * m_stepsRun counts the steps that found their dialog, so the comparison closing a case catches
 * one that never appeared. init() gives each case a new main window and a new DialogNotices, while
 * the calls within a case share them, which the tests of kept detail lines and kept check marks
 * rely on.
 */
#include "app/ui/dialog_notices.h"
#include "app/ui/thinweis.h"
#include "app/ui/thinweis_ja.h"
#include "app/ui/thinweis_laden.h"
#include "app/ui/thinweis_multi.h"
#include "app/ui/tprogende.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>
#include <functional>

// The real dialogs run their own modal loop; the step runs inside it once the dialog is up,
// then must end the dialog (a click or a close) so the call under test returns.
class TestMessageDialogs : public QObject {
  Q_OBJECT

  QWidget *m_main = nullptr;
  DialogNotices *m_notices = nullptr;
  int m_stepsRun = 0;

  // Has to be called before the call that opens the dialog, because that call does not return
  // until the dialog ends. The timer fires inside the dialog's event loop and re-arms itself every
  // 5 ms while no visible modal dialog is found. With the default of 200 that makes 201 tries,
  // about one second.
  void whileShown(std::function<void(QDialog *)> step, int attempts = 200) {
    // The step is captured by value: the parameter is gone by the time the timer fires.
    QTimer::singleShot(5, this, [this, step, attempts] {
      auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
      if (!dialog || !dialog->isVisible()) {
        // At 0 the step is dropped uncounted, which leaves m_stepsRun short of the number the case
        // expects.
        if (attempts > 0)
          whileShown(step, attempts - 1);
        return;
      }
      // Counted before the step runs, so a step left early by a failed check still counts and the
      // case reports only the real failure.
      ++m_stepsRun;
      step(dialog);
      // A failed check returns early from the step; end the dialog so the test goes on.
      if (dialog->isVisible())
        dialog->reject();
    });
  }

  // Screenshots for a look by eye: set TAVRIN_SCREENSHOTS to a folder.
  static void screenshot(QDialog *dialog, const QString &name) {
    // An unset or empty variable turns the screenshots off. The folder must already exist, as
    // saving a pixmap does not create it.
    const QString folder = qEnvironmentVariable("TAVRIN_SCREENSHOTS");
    if (!folder.isEmpty())
      dialog->grab().save(folder + "/" + name + ".png");
  }

  // Finds a control by object name and type; a control of that name but another type counts as
  // missing. qFatal() ends the whole program, so callers may use the result without a null check.
  template <typename T> static T *child(QDialog *dialog, const char *name) {
    T *widget = dialog->findChild<T *>(QString::fromLatin1(name));
    if (!widget)
      qFatal("control %s missing", name);
    return widget;
  }

  // Text width in pixels in the label's own font. The expected dialog widths are computed from it
  // and so hold for whatever font the machine has.
  static int advance(QLabel *label) { return label->fontMetrics().horizontalAdvance(label->text()); }

private slots:
  // Qt Test calls init() before and cleanup() after each case. The window is shown at a real size
  // because dialogsAreCentredOnTheMainWindow() measures against its frame.
  void init() {
    m_main = new QWidget;
    m_main->resize(750, 578);
    m_main->show();
    m_notices = new DialogNotices(m_main);
    m_stepsRun = 0;
  }
  void cleanup() {
    // Taken down in the reverse order of init(), since the notices object was built on the window.
    delete m_notices;
    delete m_main;
  }

  void questionClosedByCloseBoxIsNo() {
    whileShown([](QDialog *d) {
      QCOMPARE(d->objectName(), QString("THinweisJa"));
      QCOMPARE(d->windowTitle(), QString("Achtung !"));
      QCOMPARE(d->toolTip(), QString("Programm wartet auf Bestätigung"));
      QCOMPARE(child<QLabel>(d, "LHinweis1")->text(), QString("Eintrag ´/tmp/a.txt´ löschen ?"));
      auto *no = child<QPushButton>(d, "BtnNein");
      // No is both the default and the focused button, so a hasty Enter deletes nothing;
      // questionAnswers() tries that key.
      QVERIFY(no->isDefault());
      QCOMPARE(d->focusWidget(), no);
      // The basic width for short texts. It equals 320 pixels of text plus the 60 of margin
      // checked in questionWidensForLongLines().
      QCOMPARE(d->width(), 380);
      screenshot(d, "THinweisJa");
      d->close();
    });
    QCOMPARE(m_notices->askYesNo("Eintrag ´/tmp/a.txt´ löschen ?", ""), Notices::Answer::No);
    QCOMPARE(m_stepsRun, 1);
  }

  void questionAnswers() {
    whileShown([](QDialog *d) { child<QPushButton>(d, "BtnJa")->click(); });
    QCOMPARE(m_notices->askYesNo("ausgewählte Datensätze wirklich löschen ?", ""), Notices::Answer::Yes);
    whileShown([](QDialog *d) { QTest::keyClick(d, Qt::Key_Escape); });
    QCOMPARE(m_notices->askYesNo("a", "b"), Notices::Answer::No);
    // The key goes to the focused widget, as a real key press would. That is BtnNein, hence the
    // answer No.
    whileShown([](QDialog *d) { QTest::keyClick(d->focusWidget(), Qt::Key_Return); });
    QCOMPARE(m_notices->askYesNo("a", "b"), Notices::Answer::No);
    QCOMPARE(m_stepsRun, 3);
  }

  void questionWidensForLongLines() {
    const QString longLine = QString("Neuere Version bereits installiert ! ").repeated(3);
    whileShown([longLine](QDialog *d) {
      auto *line1 = child<QLabel>(d, "LHinweis1");
      auto *line2 = child<QLabel>(d, "LHinweis2");
      // Makes sure the text really is too long for the basic 380. Without this, a font narrow
      // enough to fit would make the width check below fail for a misleading reason.
      QVERIFY(advance(line1) > 320);
      // The dialog grows with the longer line: 500 pixels of text give a width of 560, with 30 on
      // each side.
      QCOMPARE(d->width(), advance(line1) + 60);
      QCOMPARE(line1->x(), line2->x()); // one left edge
      QCOMPARE(line1->x(), 30);
      child<QPushButton>(d, "BtnNein")->click();
    });
    QCOMPARE(m_notices->askYesNo(longLine, "Trotzdem installieren ?"), Notices::Answer::No);
    QCOMPARE(m_stepsRun, 1);
  }

  // Detail texts of successive showNoticeDetails() calls gather in one memo, one per line and
  // oldest first, so the second dialog shows both. A plain showNotice() then starts with an empty
  // memo and no details button.
  void noticeKeepsDetailLinesUntilNextNotice() {
    whileShown([](QDialog *d) { child<QPushButton>(d, "BtnOk")->click(); });
    m_notices->showNoticeDetails("Verbinden nicht möglich !", "", "Port /dev/ttyUSB0 belegt");
    whileShown([this](QDialog *d) {
      QCOMPARE(d->objectName(), QString("THinweis"));
      QCOMPARE(d->windowTitle(), QString("Achtung"));
      auto *memo = child<QPlainTextEdit>(d, "MDetails");
      auto *toggle = child<QToolButton>(d, "BtnDetails");
      QCOMPARE(memo->toPlainText(), QString("Port /dev/ttyUSB0 belegt\nAlle Sektoren löschen"));
      QVERIFY(toggle->isVisible());
      QCOMPARE(toggle->toolTip(), QString("Details"));
      QVERIFY(!memo->isVisible());
      // Folded height. The details button switches between 150 and 300 and leaves the memo hidden
      // again after the second click.
      QCOMPARE(d->height(), 150);
      QCOMPARE(d->width(), 420);
      screenshot(d, "THinweis");

      toggle->click();
      QCOMPARE(d->height(), 300);
      QVERIFY(memo->isVisible());
      // At the basic width of 420 the memo is 344 wide.
      QCOMPARE(memo->width(), d->width() - 76);
      // Lets pending layout and paint events run before the picture is taken. The size checks
      // stand above it, so the click alone must have resized the dialog.
      QApplication::processEvents();
      screenshot(d, "THinweis_Details");
      toggle->click();
      QCOMPARE(d->height(), 150);
      QVERIFY(!memo->isVisible());
      QVERIFY(child<QPushButton>(d, "BtnOk")->isDefault());
      child<QPushButton>(d, "BtnOk")->click();
      Q_UNUSED(this);
    });
    m_notices->showNoticeDetails("Löschen nicht möglich !", "", "Alle Sektoren löschen");

    whileShown([](QDialog *d) {
      QVERIFY(child<QPlainTextEdit>(d, "MDetails")->toPlainText().isEmpty());
      QVERIFY(!child<QToolButton>(d, "BtnDetails")->isVisible());
      QCOMPARE(child<QLabel>(d, "LHinweis2")->text(), QString("Fehlercode: $31"));
      d->close();
    });
    m_notices->showNotice("Flash programmieren nicht möglich !", "Fehlercode: $31");
    QCOMPARE(m_stepsRun, 3);
  }

  void noticeRaisedWhileOneIsOpen() {
    // Window timers keep running under a modal dialog and may raise the same one again: a
    // notice replaces the text of the open one and returns at once, a question counts as No.
    whileShown([this](QDialog *d) {
      // Called from inside the loop of the first notice. It has to return at once: a second modal
      // loop here would keep the step from ever reaching its close().
      m_notices->showNoticeDetails("Flash programmieren nicht möglich !", "Fehlercode: $31", "Timeout");
      QCOMPARE(child<QLabel>(d, "LHinweis1")->text(), QString("Flash programmieren nicht möglich !"));
      QCOMPARE(child<QPlainTextEdit>(d, "MDetails")->toPlainText(), QString("Timeout"));
      QVERIFY(d->isVisible());
      d->close();
    });
    m_notices->showNotice("Verbinden nicht möglich !", "");
    whileShown([this](QDialog *d) {
      // The nested question gets its No without touching the open one, whose text stays and whose
      // own answer is still Yes after the click on BtnJa.
      QCOMPARE(m_notices->askYesNo("Trotzdem ?", ""), Notices::Answer::No);
      QCOMPARE(child<QLabel>(d, "LHinweis1")->text(), QString("Erste Frage ?"));
      child<QPushButton>(d, "BtnJa")->click();
    });
    QCOMPARE(m_notices->askYesNo("Erste Frage ?", ""), Notices::Answer::Yes);
    QCOMPARE(m_stepsRun, 2);
  }

  void noticeWidensForLongLines() {
    const QString longLine =
        "Die Datei /home/service/Tavrin/Daten/4700MQ_205.H86 kann nicht geschrieben werden";
    whileShown([](QDialog *d) {
      auto *line1 = child<QLabel>(d, "LHinweis1");
      // The notice is 420 wide at least, so with the same 60 of margin the text has to pass 360
      // before the dialog grows.
      QVERIFY(advance(line1) > 360);
      QCOMPARE(d->width(), advance(line1) + 60);
      screenshot(d, "THinweis_lang");
      d->close();
    });
    m_notices->showNotice(longLine, "Bitte prüfen Sie das Verzeichnis.");
    QCOMPARE(m_stepsRun, 1);
  }

  void multiAnswers() {
    whileShown([](QDialog *d) {
      QCOMPARE(d->windowTitle(), QString("Achtung !"));
      QCOMPARE(child<QLabel>(d, "LHinweis")->text(), QString("speichern ?"));
      auto *yes = child<QPushButton>(d, "BtnJa");
      // Here Yes is the default button, whereas askYesNo() presets No.
      QVERIFY(yes->isDefault());
      QCOMPARE(yes->toolTip(), QString("Änderungen speichern"));
      QCOMPARE(child<QPushButton>(d, "BtnNein")->toolTip(), QString("Änderungen verwerfen"));
      QCOMPARE(d->width(), 420);
      screenshot(d, "THinweisMulti");
      yes->click();
    });
    QCOMPARE(m_notices->askYesNoCancel("speichern ?"), Notices::Answer::Yes);
    whileShown([](QDialog *d) { child<QPushButton>(d, "BtnNein")->click(); });
    QCOMPARE(m_notices->askYesNoCancel("Name Eva wirklich löschen ?"), Notices::Answer::No);
    whileShown([](QDialog *d) { child<QPushButton>(d, "BtnAbbrechen")->click(); });
    QCOMPARE(m_notices->askYesNoCancel("Wurfvorwahl 7 wirklich löschen ?"), Notices::Answer::Cancel);
    whileShown([](QDialog *d) {
      // The margin is 40 in this dialog. Text above 400 puts the expected width above 440, so a
      // dialog left at its basic 420 cannot pass.
      QVERIFY(advance(child<QLabel>(d, "LHinweis")) > 400);
      QCOMPARE(d->width(), advance(child<QLabel>(d, "LHinweis")) + 40);
      // The close box means Cancel here, since a third answer exists; in askYesNo() it means No.
      d->close();
    });
    QCOMPARE(m_notices->askYesNoCancel(QString("Wurfvorwahl 7 wirklich löschen ? ").repeated(3)),
             Notices::Answer::Cancel);
    QCOMPARE(m_stepsRun, 4);
  }

  void firmwareBoxesAreExclusive() {
    whileShown([](QDialog *d) {
      QCOMPARE(d->windowTitle(), QString("Flashimage holen !"));
      auto *tableau = child<QCheckBox>(d, "CBTableaust");
      auto *maschine = child<QCheckBox>(d, "CBMaschinenst");
      auto *wettkampf = child<QCheckBox>(d, "CBWettkst");
      // Gives the three marks as digits in the order tableau, maschine, wettkampf, so "001" is
      // wettkampf alone. The boxes are captured by reference and read anew at each call.
      auto checked = [&] {
        return QString("%1%2%3")
            .arg(tableau->isChecked())
            .arg(maschine->isChecked())
            .arg(wettkampf->isChecked());
      };
      QCOMPARE(checked(), QString("000"));
      QTest::mouseClick(tableau, Qt::LeftButton);
      QCOMPARE(checked(), QString("100"));
      // Choosing another box moves the mark, from "100" to "001", instead of adding a second one.
      QTest::mouseClick(wettkampf, Qt::LeftButton);
      QCOMPARE(checked(), QString("001"));
      QTest::mouseClick(wettkampf, Qt::LeftButton); // pressing clears first, the click checks again
      QCOMPARE(checked(), QString("001"));
      // A press that is not completed to a click leaves all boxes clear.
      QTest::mousePress(tableau, Qt::LeftButton);
      QCOMPARE(checked(), QString("000"));
      // The release point lies outside the box, so Qt makes no click of it and the box stays
      // unticked after the press has cleared all three.
      QTest::mouseRelease(tableau, Qt::LeftButton, {}, QPoint(-50, -50));
      QCOMPARE(checked(), QString("000"));
      // Set from code, without a mouse press, so the marks stand at "001" and the Space key alone
      // has to move them to "010".
      wettkampf->setChecked(true);
      maschine->setFocus();
      QTest::keyClick(maschine, Qt::Key_Space); // the keyboard keeps at most one as well
      QCOMPARE(checked(), QString("010"));
      auto *ok = child<QPushButton>(d, "BtnOk");
      QVERIFY(ok->isDefault());
      QCOMPARE(ok->toolTip(), QString("Datei holen"));
      screenshot(d, "THinweisLaden");
      ok->click();
    });
    Notices::FirmwareChoice choice = m_notices->askFirmwareKind();
    QVERIFY(choice.ok);
    // The last state in the dialog was "010", which is reported as Maschine.
    QCOMPARE(choice.kind, Notices::FirmwareKind::Maschine);

    // The marks stay for the next use; cancelling reports no choice to act on.
    whileShown([](QDialog *d) {
      QVERIFY(child<QCheckBox>(d, "CBMaschinenst")->isChecked());
      child<QPushButton>(d, "BtnAbbrechen")->click();
    });
    choice = m_notices->askFirmwareKind();
    QVERIFY(!choice.ok);
    // The close box counts as cancelling, just like BtnAbbrechen.
    whileShown([](QDialog *d) { d->close(); });
    QVERIFY(!m_notices->askFirmwareKind().ok);
    QCOMPARE(m_stepsRun, 3);
  }

  // Tries four ways out of the dialog. BtnNein, Escape and the close box all keep the program
  // running; only the click on BtnJa confirms, although it is also the default button.
  void exitConfirmation() {
    whileShown([](QDialog *d) {
      QCOMPARE(d->objectName(), QString("TProgende"));
      QCOMPARE(d->windowTitle(), QString("Programm Ende"));
      QVERIFY(d->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
      QCOMPARE(child<QLabel>(d, "LHinweis")->text(), QString("Programm wirklich beenden ?"));
      QVERIFY(child<QPushButton>(d, "BtnJa")->isDefault());
      screenshot(d, "TProgende");
      child<QPushButton>(d, "BtnNein")->click();
    });
    QVERIFY(!m_notices->confirmExit());
    whileShown([](QDialog *d) { QTest::keyClick(d, Qt::Key_Escape); });
    QVERIFY(!m_notices->confirmExit());
    whileShown([](QDialog *d) { d->close(); });
    QVERIFY(!m_notices->confirmExit());
    whileShown([](QDialog *d) { child<QPushButton>(d, "BtnJa")->click(); });
    QVERIFY(m_notices->confirmExit());
    QCOMPARE(m_stepsRun, 4);
  }

  void dialogsAreCentredOnTheMainWindow() {
    whileShown([this](QDialog *d) {
      const QPoint offset = d->frameGeometry().center() - m_main->frameGeometry().center();
      // The centres are whole pixels, so halving odd sizes can shift them a little. The distances
      // in x and y are added: an offset of 1,1 passes, 2,1 does not.
      QVERIFY2(offset.manhattanLength() <= 2,
               qPrintable(QString("off by %1,%2").arg(offset.x()).arg(offset.y())));
      d->close();
    });
    m_notices->showNotice("Hinweis", "");
    QCOMPARE(m_stepsRun, 1);
  }
};

// Supplies main() with the QApplication that widgets need. The .moc file is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestMessageDialogs)
#include "tst_message_dialogs.moc"
