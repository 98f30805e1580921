/*
 * Answers a modal yes/no question from inside the test. ask() blocks until its dialog closes, so
 * whileShown() has to be called first: it starts a timer whose step then runs while ask() waits.
 * The one question object is asked three times, by button click, Return key and close().
 */
#include "app/ui/thinweis_ja.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

// THinweisJa as the updater uses it: no main window, nothing of the program linked.
class TestQuestionAlone : public QObject {
  Q_OBJECT

  template <typename Step> void whileShown(Step step) {
    // Tries again every 5 ms until the modal dialog is visible, since ask() has not opened it yet
    // when this is called.
    QTimer::singleShot(5, this, [this, step] {
      auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
      if (!dialog || !dialog->isVisible())
        return whileShown(step);
      // A dialog the step leaves open is rejected afterwards, so ask() returns.
      step(dialog);
      if (dialog->isVisible())
        dialog->reject();
    });
  }

private slots:
  void answersOnItsOwn() {
    THinweisJa question;
    question.setFocusNoOnActivate(false);
    whileShown([](QDialog *d) {
      QCOMPARE(d->findChild<QLabel *>("LHinweis1")->text(), QString("Neuere Version bereits installiert !"));
      QCOMPARE(d->findChild<QLabel *>("LHinweis2")->text(), QString("Trotzdem installieren ?"));
      QVERIFY(d->findChild<QPushButton *>("BtnNein")->isDefault());
      QCOMPARE(d->focusWidget(), d->findChild<QPushButton *>("BtnJa"));
      // Centred on the screen when there is no parent window.
      const QPoint offset = d->frameGeometry().center() - d->screen()->availableGeometry().center();
      QVERIFY(offset.manhattanLength() <= 2);
      d->findChild<QPushButton *>("BtnJa")->click();
    });
    QVERIFY(question.ask("Neuere Version bereits installiert !", "Trotzdem installieren ?"));

    // Return must answer No, the default button being BtnNein.
    whileShown([](QDialog *d) { QTest::keyClick(d->focusWidget(), Qt::Key_Return); });
    QVERIFY(!question.ask("Neuere Version bereits installiert !", "Trotzdem installieren ?"));

    whileShown([](QDialog *d) { d->close(); });
    QVERIFY(!question.ask("Neuere Version bereits installiert !", "Trotzdem installieren ?"));
  }
};

QTEST_MAIN(TestQuestionAlone)
#include "tst_question_alone.moc"
