/*
 * Tests DialogFileChooser through real modal dialogs, once for the name a save returns and once
 * for the choice between the desktop's dialog and Qt's. The chooser's calls block until the dialog
 * closes, so each test first queues a timer callback that runs inside the dialog's event loop,
 * acts on the dialog and closes it. The callback leaves its findings in local variables, which are
 * checked after the call has returned.
 */
#include "app/language.h"
#include "app/ui/dialog_file_chooser.h"
#include "other_language.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

// Lets the two enums be used as column types in the data tables and be read back with QFETCH.
Q_DECLARE_METATYPE(TypedName)
Q_DECLARE_METATYPE(ProgramLanguage)

// The desktop's save dialog, driven as a user would: a name typed into it, then accepted.
class TestFileChooser : public QObject {
  Q_OBJECT
private slots:
  void typedNameInSaveDialog_data() {
    QTest::addColumn<TypedName>("rule");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("chosen");
    const QString dat = "Protokoll (*.dat)|*.dat";
    const QString sheets = "Exceltabellen (*.xls)|*.xls|Textdateien (*.csv)|*.csv";
    QTest::newRow("bare name kept") << TypedName::AsTyped << dat << "empfang"
                                    << "empfang";
    QTest::newRow("own extension kept") << TypedName::AsTyped << sheets << "liste.txt"
                                        << "liste.txt";
    // The filter text lists *.xls first, so "liste" becomes "liste.xls"; in the next row the typed
    // .csv stays although it belongs to the second filter.
    QTest::newRow("bare name gets the first filter's") << TypedName::AddFilterSuffix << sheets << "liste"
                                                       << "liste.xls";
    QTest::newRow("typed extension stays") << TypedName::AddFilterSuffix << sheets << "liste.csv"
                                           << "liste.csv";
  }
  void typedNameInSaveDialog() {
    QFETCH(TypedName, rule);
    QFETCH(QString, filter);
    QFETCH(QString, typed);
    QFETCH(QString, chosen);
    QTemporaryDir dir;
    QWidget parent;
    DialogFileChooser chooser(&parent);
    bool typedIn = false;
    // Polls until the modal dialog is up, then types the name and accepts it.
    std::function<void()> type = [&] {
      auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
      // Found by the object name that Qt's own widget dialog gives its name field. Until both
      // dialog and field exist, the callback queues itself again every 10 ms.
      auto *name = dialog ? dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")) : nullptr;
      if (!name) {
        QTimer::singleShot(10, type);
        return;
      }
      name->setText(typed);
      typedIn = true;
      // accept() is protected in QFileDialog but public in QDialog, hence the cast; being virtual,
      // the call still runs QFileDialog's version.
      static_cast<QDialog *>(dialog)->accept(); // the dialog's own accept, as its button calls it
    };
    // Has to be queued before saveFile(), which does not return while the dialog is open.
    QTimer::singleShot(0, type);
    const QString path = chooser.saveFile("Speichern", dir.path(), filter, QString(), rule);
    QVERIFY(typedIn);
    QCOMPARE(path, QDir(dir.path()).filePath(chosen));
  }

  // The desktop's own dialog where it speaks the program's language; Qt's, translated with the
  // program, where it would show another one.
  void dialogSpeaksTheProgramsLanguage_data() {
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QByteArray>("languages");
    QTest::addColumn<ProgramLanguage>("program");
    QTest::addColumn<bool>("qtDialog");
    QTest::newRow("German desktop, German program")
        << QByteArray("de_DE.UTF-8") << QByteArray() << ProgramLanguage::German << false;
    // LANGUAGE asks for German here, yet the row expects Qt's dialog: under the C locale that wish
    // does not count.
    QTest::newRow("C locale, German program")
        << QByteArray("C.UTF-8") << QByteArray("de") << ProgramLanguage::German << true;
    QTest::newRow("C locale, English program")
        << QByteArray("C") << QByteArray() << ProgramLanguage::English << false;
    // The first entry of LANGUAGE decides, so the desktop counts as English despite its Austrian
    // locale and the later "de".
    QTest::newRow("LANGUAGE before the locale")
        << QByteArray("de_AT.UTF-8") << QByteArray("en_GB:de") << ProgramLanguage::German << true;
    QTest::newRow("French desktop, English program")
        << QByteArray("fr_FR.UTF-8") << QByteArray() << ProgramLanguage::English << true;
  }
  void dialogSpeaksTheProgramsLanguage() {
    QFETCH(QByteArray, locale);
    QFETCH(QByteArray, languages);
    QFETCH(ProgramLanguage, program);
    QFETCH(bool, qtDialog);
    // The environment belongs to the whole process, so both values are kept for the tests that
    // follow.
    const QByteArray keptLocale = qgetenv("LC_ALL");
    const QByteArray keptLanguages = qgetenv("LANGUAGE");
    qputenv("LC_ALL", locale);
    qputenv("LANGUAGE", languages);
    InstallTranslations(program); // a catalogue missing here does not matter
    QWidget parent;
    DialogFileChooser chooser(&parent);
    // Stays empty if the callback never meets a dialog, so the final comparison then fails
    // whichever value the row expects.
    std::optional<bool> shown;
    std::function<void()> look = [&] {
      auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
      if (!dialog) {
        QTimer::singleShot(10, look);
        return;
      }
      // This option is how the chosen kind of dialog shows: set means Qt's own, not set means the
      // desktop's may be used.
      shown = dialog->testOption(QFileDialog::DontUseNativeDialog);
      dialog->reject();
    };
    QTimer::singleShot(0, look);
    const QString path = chooser.openFile("Laden", QDir::tempPath(), "Befehle (*.dat)|*.dat");
    // The clean-up comes before the checks because a failing QVERIFY or QCOMPARE leaves the
    // function at once and would skip it.
    RemoveInstalledTranslations();
    qputenv("LC_ALL", keptLocale);
    qputenv("LANGUAGE", keptLanguages);
    // The callback rejected the dialog, and a cancelled choice has to come back as an empty path.
    QVERIFY(path.isEmpty());
    QCOMPARE(shown, std::optional<bool>(qtDialog));
  }
};

QTEST_MAIN(TestFileChooser)
#include "tst_file_chooser.moc"
