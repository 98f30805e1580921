#include "app/atomic_file.h"
#include "app/settings.h"
#include "atomic_writer_content.h"
#include "test_files.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <algorithm>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

mode_t modeOf(const QString &path) {
  struct stat info {};
  return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

QStringList filesIn(const QString &dir) {
  return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Starts the writer on `args`, lets it save for a random while once its first save is done and
// kills it (SIGKILL). The
// temporary files it left, i.e. whether the kill came in the middle of a save, are counted and
// removed.
int killWriterOnce(const QStringList &args, const QString &dir) {
  QProcess writer;
  writer.start(QStringLiteral(TAVRIN_ATOMIC_WRITER), args);
  if (!writer.waitForStarted() || !writer.waitForReadyRead(60000))
    qFatal("writer did not start");
  // Anywhere within the next two saves.
  const qint64 saveMicroseconds = writer.readLine().mid(3).trimmed().toLongLong();
  QThread::usleep(QRandomGenerator::global()->bounded(2 * std::max<qint64>(saveMicroseconds, 1)));
  writer.kill();
  writer.waitForFinished();
  int leftovers = 0;
  for (const QString &name : filesIn(dir))
    if (name.startsWith(u'.')) {
      ++leftovers;
      QFile::remove(QDir(dir).filePath(name));
    }
  return leftovers;
}

} // namespace

class TestAtomicFile : public QObject {
  Q_OBJECT

private slots:
  void replacesWholeAndKeepsPermissions() {
    QTemporaryDir dir;
    const QString file = dir.filePath("Befehle.dat");
    writeFile(file, "alt\r\n");
    QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    QString error;
    QVERIFY(SaveFileAtomically(file, "neu\r\n", &error));
    QVERIFY(error.isEmpty());
    QCOMPARE(readFile(file), QByteArray("neu\r\n"));
    QCOMPARE(modeOf(file), mode_t(0640));
    QCOMPARE(filesIn(dir.path()), QStringList("Befehle.dat"));

    // A new file: private on request, else as the umask allows.
    const mode_t mask = ::umask(022);
    QVERIFY(SaveFileAtomically(dir.filePath("Tavrin.inf"), "[email]\r\n", nullptr, true));
    QVERIFY(SaveFileAtomically(dir.filePath("log.csv"), ""));
    ::umask(mask);
    QCOMPARE(modeOf(dir.filePath("Tavrin.inf")), mode_t(0600));
    QCOMPARE(modeOf(dir.filePath("log.csv")), mode_t(0644));
    QCOMPARE(readFile(dir.filePath("log.csv")), QByteArray());
  }

  void savesThroughALink() {
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("daten"));
    const QString target = dir.filePath("daten/Wurfvorwahl.dat");
    writeFile(target, "alt");
    QVERIFY(QFile::link(target, dir.filePath("Wurfvorwahl.dat")));
    QVERIFY(SaveFileAtomically(dir.filePath("Wurfvorwahl.dat"), "neu"));
    QVERIFY(QFileInfo(dir.filePath("Wurfvorwahl.dat")).isSymLink());
    QCOMPARE(readFile(target), QByteArray("neu"));
  }

  void failedSaveKeepsOldFileAndSaysWhy_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("folder missing") << "fehlt/Befehle.dat"
                                    << "der Ordner ist nicht vorhanden";
    QTest::newRow("folder in its place") << "Ordner"
                                         << "an dieser Stelle steht ein Ordner";
    QTest::newRow("size limit") << "Befehle.dat"
                                << "die Datei ist zu groß für den Datenträger";
  }

  void failedSaveKeepsOldFileAndSaysWhy() {
    QFETCH(QString, name);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("Ordner"));
    const QString file = dir.filePath(name);
    const QByteArray old = "alt\r\n";
    if (!QFileInfo(file).isDir() && QFileInfo(file).absoluteDir().exists())
      writeFile(file, old);
    const QStringList before = filesIn(dir.path());

    // A file size limit stands in for a full disk: the write stops after 256 bytes.
    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 256;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    QString error;
    AtomicFile save(file);
    const bool ok =
        save.open() && save.write(QByteArray(100, 'x')) && save.write(QByteArray(1000, 'y')) && save.commit();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    QVERIFY(!ok);
    QCOMPARE(save.errorString(),
             QStringLiteral("Die Datei %1 kann nicht gespeichert werden: %2.").arg(file, reason));
    if (QFileInfo(file).isFile())
      QCOMPARE(readFile(file), old);
    QCOMPARE(filesIn(dir.path()), before);
  }

  void abandonedSaveLeavesNothing() {
    QTemporaryDir dir;
    const QString file = dir.filePath("Mailadresse.inf");
    writeFile(file, "alt");
    {
      AtomicFile save(file);
      QVERIFY(save.open());
      QVERIFY(save.write("halb"));
    }
    QCOMPARE(readFile(file), QByteArray("alt"));
    QCOMPARE(filesIn(dir.path()), QStringList("Mailadresse.inf"));
  }

  void fileWrittenByALibraryIsPutInPlace() {
    QTemporaryDir dir;
    const QString file = dir.filePath("log.xlsx");
    writeFile(file, "alt");
    writeFile(file + ".tmp~", "neu");
    QVERIFY(AtomicFile::replaceWith(file + ".tmp~", file));
    QCOMPARE(readFile(file), QByteArray("neu"));
    QCOMPARE(filesIn(dir.path()), QStringList("log.xlsx"));

    QString error;
    QVERIFY(!AtomicFile::replaceWith(dir.filePath("fehlt.tmp~"), file, &error));
    QVERIFY(error.contains("log.xlsx"));
    QCOMPARE(readFile(file), QByteArray("neu"));
  }

  void flushOnlyWhereRenameDoesNotOrderTheData_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("options");
    QTest::addColumn<bool>("ordered");
    QTest::newRow("ext4") << "ext4"
                          << "rw,relatime" << true;
    QTest::newRow("ext4 writeback") << "ext4"
                                    << "rw,data=writeback" << false;
    QTest::newRow("ext4 noauto_da_alloc") << "ext4"
                                          << "rw,noauto_da_alloc" << false;
    QTest::newRow("ext3") << "ext3"
                          << "rw,data=ordered" << true;
    QTest::newRow("btrfs") << "btrfs"
                           << "rw,ssd,space_cache=v2" << true;
    QTest::newRow("xfs") << "xfs"
                         << "rw,relatime" << false;
    QTest::newRow("vfat stick") << "vfat"
                                << "rw,fmask=0022" << false;
    QTest::newRow("network share") << "cifs"
                                   << "rw" << false;
    QTest::newRow("overlay") << "overlay"
                             << "rw,lowerdir=/a" << false;
  }

  void flushOnlyWhereRenameDoesNotOrderTheData() {
    QFETCH(QString, type);
    QFETCH(QString, options);
    QFETCH(bool, ordered);
    QCOMPARE(AtomicFile::renameKeepsDataOrder(type, options), ordered);
  }

  // A writer saving 1 MB files over and over is killed at random moments: each time the file
  // holds exactly the one or the other content.
  void killedWriterLeavesOldOrNewFile() {
    QTemporaryDir dir;
    const QString file = dir.filePath("Empfang.dat");
    constexpr qsizetype Size = 1 << 20;
    const QByteArray a = WriterContent('a', Size), b = WriterContent('b', Size + 4096);
    writeFile(file, a);
    int midSave = 0, sawB = 0;
    for (int round = 0; round < 20; ++round) {
      midSave += killWriterOnce({"file", file, QString::number(Size)}, dir.path());
      const QByteArray left = readFile(file);
      QVERIFY2(left == a || left == b, qPrintable(QString("round %1: %2 bytes").arg(round).arg(left.size())));
      sawB += left == b;
    }
    QVERIFY(midSave > 0); // the kills did come in the middle of saves
    QVERIFY(sawB > 0);
  }

  // The same through the settings save: the file read, changed and replaced, with a long
  // section of lines the program does not know, which must survive whole.
  void killedSettingsSaveLeavesOldOrNewFile() {
    QTemporaryDir dir;
    const QString file = dir.filePath("Tavrin.inf");
    QByteArray start = "[Fremd]\r\n";
    for (int i = 0; i < 5000; ++i)
      start += "Zeile" + QByteArray::number(i) + "=unbekannt\r\n";
    const auto pair = SettingsPair();
    writeFile(file, start);
    QVERIFY(SaveSettings(file, pair[0]));
    const QByteArray a = readFile(file);
    QVERIFY(SaveSettings(file, pair[1]));
    const QByteArray b = readFile(file);
    QVERIFY(SaveSettings(file, pair[0]));
    QCOMPARE(readFile(file), a); // saving the one after the other comes back to the same bytes
    QVERIFY(a != b && a.contains("Zeile4999=unbekannt"));

    // Most of such a save is reading the file; the kills that land while it writes are few.
    int sawB = 0;
    for (int round = 0; round < 12; ++round) {
      killWriterOnce({"settings", file}, dir.path());
      const QByteArray left = readFile(file);
      QVERIFY2(left == a || left == b, qPrintable(QString("round %1: %2 bytes").arg(round).arg(left.size())));
      sawB += left == b;
    }
    QVERIFY(sawB > 0);
  }
};

QTEST_GUILESS_MAIN(TestAtomicFile)
#include "tst_atomic_file.moc"
