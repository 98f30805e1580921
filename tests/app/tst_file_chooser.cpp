#include "app/ui/dialog_file_chooser.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

Q_DECLARE_METATYPE(TypedName)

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
      auto *name = dialog ? dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")) : nullptr;
      if (!name) {
        QTimer::singleShot(10, type);
        return;
      }
      name->setText(typed);
      typedIn = true;
      static_cast<QDialog *>(dialog)->accept(); // the dialog's own accept, as its button calls it
    };
    QTimer::singleShot(0, type);
    const QString path = chooser.saveFile("Speichern", dir.path(), filter, QString(), rule);
    QVERIFY(typedIn);
    QCOMPARE(path, QDir(dir.path()).filePath(chosen));
  }
};

QTEST_MAIN(TestFileChooser)
#include "tst_file_chooser.moc"
