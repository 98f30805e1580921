/*
 * Checks how the program finds its directory, derives the folders below it and fills it from a
 * template on the first start. The choice depends on what exists around the executable, so small
 * installation trees are built in a temporary directory and passed in as paths.
 */
#include "app/program_directory.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestLocations : public QObject {
  Q_OBJECT
private slots:
  void foldersBelowProgramDirectory() {
    const auto l = ProgramLocations::fromProgramDirectory("/opt/tavrin/bin/");
    // The trailing slash is dropped, so the paths built from it below have no double slash.
    QCOMPARE(l.ProgramDirectory, QString("/opt/tavrin/bin"));
    QCOMPARE(l.DataDirectory, QString("/opt/tavrin/bin/Daten"));
    QCOMPARE(l.TempDirectory, QString("/opt/tavrin/bin/Temp"));
    QCOMPARE(l.FormsDirectory, QString("/opt/tavrin/bin/Formulare"));
    QCOMPARE(l.settingsFile(), QString("/opt/tavrin/bin/Tavrin.inf"));
  }
  // Which folder is the program directory, by what lies around the executable.
  void choiceByInstallation() {
    QTemporaryDir root;
    const QString installed = root.filePath("usr/bin"), portable = root.filePath("stick/tavrin"),
                  build = root.filePath("build/bin"), home = root.filePath("home/.local/share");
    QVERIFY(QDir().mkpath(installed) && QDir().mkpath(root.filePath("usr/share/tavrin/program")));
    QVERIFY(QDir().mkpath(portable) && QDir().mkpath(root.filePath("stick/share/tavrin/program")));
    QVERIFY(QDir().mkpath(build));
    // The portable folder has a template beside it just like the installed one, so its own
    // Tavrin.inf must be what decides for it.
    QFile own(portable + "/Tavrin.inf");
    QVERIFY(own.open(QIODevice::WriteOnly));
    own.close();

    QCOMPARE(ChooseProgramDirectory({}, installed, home), home + "/tavrin");
    QCOMPARE(ChooseProgramDirectory({}, portable, home), portable);
    // With neither a template nor a settings file around, the executable's own folder is used.
    QCOMPARE(ChooseProgramDirectory({}, build, home), build);
    // A directory given as first argument wins over the installation that would otherwise lead to
    // the home folder.
    QCOMPARE(ChooseProgramDirectory(root.filePath("demo"), installed, home),
             root.filePath("demo"));
  }
  // The first start fills the user's program directory from the template; later starts keep
  // what the user changed.
  void preparingKeepsTheUsersFiles() {
    QTemporaryDir root;
    const QString tmpl = root.filePath("share/tavrin/program");
    QVERIFY(QDir().mkpath(tmpl + "/FlashInfo"));
    auto write = [](const QString &path, const QByteArray &bytes) {
      QFile f(path);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(bytes);
    };
    write(tmpl + "/C167CS.ini", "template");
    write(tmpl + "/FlashInfo/AM29F400.ini", "chip");
    // Installed templates may be read-only; the user's copy must be writable all the same, which
    // is checked after the first preparation.
    QFile::setPermissions(tmpl + "/C167CS.ini", QFileDevice::ReadOwner);
    const auto l = ProgramLocations::fromProgramDirectory(root.filePath("home/tavrin"));

    QVERIFY(PrepareProgramDirectory(l, tmpl));
    for (const QString &dir : {l.DataDirectory, l.TempDirectory, l.FormsDirectory})
      QVERIFY(QFileInfo(dir).isDir());
    QVERIFY(QFileInfo(l.ProgramDirectory + "/FlashInfo/AM29F400.ini").exists());
    QVERIFY(QFileInfo(l.ProgramDirectory + "/C167CS.ini").isWritable());

    write(l.ProgramDirectory + "/C167CS.ini", "edited");
    // The second run meets an edited file and must not copy the template over it.
    QVERIFY(PrepareProgramDirectory(l, tmpl));
    QFile kept(l.ProgramDirectory + "/C167CS.ini");
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("edited"));
  }
  void environmentOverridesProgramDirectory() {
    qputenv("TAVRIN_PROGRAM_DIR", "/tmp/tavrin-demo");
    QCOMPARE(ProgramLocations::current().ProgramDirectory, QString("/tmp/tavrin-demo"));
    // The variable belongs to the whole process and is read again on each call, so once it is
    // removed the executable's folder applies.
    qunsetenv("TAVRIN_PROGRAM_DIR");
    QCOMPARE(ProgramLocations::current().ProgramDirectory, QCoreApplication::applicationDirPath());
  }
};

QTEST_GUILESS_MAIN(TestLocations)
#include "tst_locations.moc"
