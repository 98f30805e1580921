#include "app/settings.h"
#include "test_files.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QDateTime Now(QDate(2026, 3, 14), QTime(9, 26, 53));

// The running program: the file as it read it, and its settings in memory.
struct Run {
  QString file;
  SettingsSnapshot snapshot;
  Settings settings;
  explicit Run(QString path) : file(std::move(path)) { settings = LoadSettings(file, Now, &snapshot); }
  bool save() { return SaveSettings(file, settings, snapshot); }
};

// Another program edits one line of the file in place, keeping everything else.
void editLine(const QString &file, const QByteArray &from, const QByteArray &to) {
  QByteArray bytes = readFile(file);
  QVERIFY2(bytes.contains(from), from.constData());
  writeFile(file, bytes.replace(from, to));
}

} // namespace

class TestSettingsOutsideChange : public QObject {
  Q_OBJECT

private slots:
  void keysChangedElsewhereSurviveTheSave() {
    QTemporaryDir dir;
    const QString file = dir.filePath("Tavrin.inf");
    writeFile(file, "[email]\r\nEmailHost=alt.example.org\r\nEmailPort=25\r\n"
                    "[Time]\r\nTimeHost=zeit.example.org\r\n[CanBus]\r\nCanBusKarte=1\r\n");
    Run tavrin(file);
    QVERIFY(tavrin.save()); // the first save fills in every key

    // While Tavrin runs, an editor changes the mail host and the port and adds a line of its own;
    // Tavrin changes the time server and, like the editor, the port.
    editLine(file, "EmailHost=alt.example.org", "EmailHost=neu.example.org");
    editLine(file, "EmailPort=25", "EmailPort=587");
    editLine(file, "[CanBus]\r\n", "[CanBus]\r\nNotiz=vom Editor\r\n");
    tavrin.settings.Time.TimeHost = "ptbtime1.ptb.de";
    tavrin.settings.Mail.EmailPort = 465;
    QVERIFY(tavrin.save());

    const Settings onDisk = LoadSettings(file, Now);
    QCOMPARE(onDisk.Mail.EmailHost, QString("neu.example.org")); // not overwritten with the stale value
    QCOMPARE(onDisk.Time.TimeHost, QString("ptbtime1.ptb.de"));  // Tavrin's change
    QCOMPARE(onDisk.Mail.EmailPort, 465);                        // both changed it: Tavrin saves last
    QVERIFY(readFile(file).contains("[CanBus]\r\nNotiz=vom Editor\r\n"));
    // The running program now works with the editor's value, and a later save keeps it.
    QCOMPARE(tavrin.settings.Mail.EmailHost, QString("neu.example.org"));
    editLine(file, "CanBusKarte=1", "CanBusKarte=3");
    QVERIFY(tavrin.save());
    QCOMPARE(LoadSettings(file, Now).Mail.EmailHost, QString("neu.example.org"));
    QCOMPARE(LoadSettings(file, Now).CanBus.Karte, 3);
    QCOMPARE(tavrin.settings.CanBus.Karte, 3);
  }

  void unchangedFileIsWrittenWhole() {
    QTemporaryDir dir;
    const QString file = dir.filePath("Tavrin.inf");
    writeFile(file, "[email]\r\nEmailHost=alt.example.org\r\n");
    Run tavrin(file);
    tavrin.settings.Mail.EmailHost = "neu.example.org";
    tavrin.settings.Adressen.MessageTQOut[3] = 0x123;
    QVERIFY(tavrin.save());
    const Settings onDisk = LoadSettings(file, Now);
    QCOMPARE(onDisk.Mail.EmailHost, QString("neu.example.org"));
    QCOMPARE(onDisk.Adressen.MessageTQOut[3], uint16_t(0x123));
    QVERIFY(readFile(file).contains("MessageWQOut16=")); // every key, not only the changed ones
  }

  void encodingAndLineEndsOfTheChangedFileStay() {
    QTemporaryDir dir;
    const QString file = dir.filePath("Tavrin.inf");
    writeFile(file, "[email]\r\nEmailHost=a\r\n");
    Run tavrin(file);
    // The other program saved it as UTF-8 with BOM and LF line ends.
    writeFile(file, "\xEF\xBB\xBF[email]\nEmailVon=Kegelbahn Müller\nEmailHost=a\n");
    tavrin.settings.Mail.EmailHost = "b";
    QVERIFY(tavrin.save());
    const QByteArray saved = readFile(file);
    QVERIFY(saved.startsWith("\xEF\xBB\xBF[email]\nEmailVon=Kegelbahn Müller\nEmailHost=b\n"));
    QVERIFY(!saved.contains('\r'));
    QCOMPARE(tavrin.settings.Mail.EmailVon, QString("Kegelbahn Müller"));
  }

  // Removed or emptied by another program (size 0): nothing of the other program to keep, so
  // every setting is written, not only the keys this run changed.
  void fileRemovedOrEmptiedMeanwhileIsWrittenWhole_data() {
    QTest::addColumn<bool>("remove");
    QTest::addColumn<QByteArray>("left");
    QTest::newRow("removed") << true << QByteArray();
    QTest::newRow("emptied") << false << QByteArray();
    QTest::newRow("blank lines only") << false << QByteArray("\r\n \r\n");
  }
  void fileRemovedOrEmptiedMeanwhileIsWrittenWhole() {
    QFETCH(bool, remove);
    QFETCH(QByteArray, left);
    QTemporaryDir dir;
    const QString file = dir.filePath("Tavrin.inf");
    writeFile(file, "[email]\r\nEmailHost=a\r\n[Programm]\r\nBaud=19200\r\n");
    Run tavrin(file);
    if (remove)
      QVERIFY(QFile::remove(file));
    else
      writeFile(file, left);
    tavrin.settings.Time.TimeHost = "t";
    QVERIFY(tavrin.save());
    const Settings onDisk = LoadSettings(file, Now);
    QCOMPARE(onDisk.Mail.EmailHost, QString("a"));
    QCOMPARE(onDisk.Serial.Baud, uint16_t(19200));
    QCOMPARE(onDisk.Time.TimeHost, QString("t"));
    QVERIFY(readFile(file).contains("MessageWQOut16="));
  }

  void passwordNeverStaysInTheFile() {
    QTemporaryDir dir;
    const QString file = dir.filePath("Tavrin.inf");
    writeFile(file, "[email]\r\nEmailKennung=\r\n");
    Run tavrin(file);
    tavrin.settings.Mail.EmailKennung = "geheim";
    editLine(file, "EmailKennung=", "EmailKennung=" + ScrambleText("alt").toLatin1());
    QVERIFY(tavrin.save());
    QVERIFY(readFile(file).contains("EmailKennung=\r\n"));
    QCOMPARE(tavrin.settings.Mail.EmailKennung, QString("geheim")); // kept for this run
  }

  void unreadableFileIsNotWritten() {
    QTemporaryDir dir;
    const QString file = dir.filePath("Tavrin.inf");
    Run tavrin(file);
    QVERIFY(QDir(dir.path()).mkdir("Tavrin.inf"));
    QString error;
    QVERIFY(!SaveSettings(file, tavrin.settings, tavrin.snapshot, &error));
    QVERIFY(error.contains("Tavrin.inf"));
  }
};

QTEST_GUILESS_MAIN(TestSettingsOutsideChange)
#include "tst_settings_outside_change.moc"
