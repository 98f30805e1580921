/*
 * Runs the built updater program as a separate process and operates it by keyboard through
 * xdotool. A virtual X server is started once for the whole class, and each test then gets its own
 * folders from UpdaterFixture. The environment carries the display, registry file and trash
 * location over to the process. Results are read from what the updater logs to standard error and
 * from the files it leaves behind.
 */
#include "updater_fixture.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

// The real tavrin-updater on a real folder tree, on an X server of its own, driven with the keys
// a technician presses: Return on "&Installieren", Return on "&Schließen".
class TestUpdaterProcess : public QObject {
  Q_OBJECT

  QProcess m_server;
  // Display name such as ":5", taken from the server's own output. It has to be set before xdotool
  // or the updater is started.
  QString m_display;

  QString xdotool(const QStringList &arguments) {
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", m_display);
    tool.setProcessEnvironment(env);
    tool.start("xdotool", arguments);
    tool.waitForFinished(30000);
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
  }
  // The visible windows named "Update", oldest first.
  QStringList updateWindows() {
    return xdotool({"search", "--onlyvisible", "--name", "^Update$"}).split(u'\n', Qt::SkipEmptyParts);
  }
  // Waits until more than nthWindow windows are visible, for up to 300 rounds with a pause of 100
  // ms, and then sends Return to that one. Index 0 is the main window and index 1 the closing
  // dialog, which carries the same title. False means the window did not appear.
  bool pressReturnIn(int nthWindow) {
    QStringList windows;
    for (int i = 0; i < 300 && windows.size() <= nthWindow; ++i) {
      windows = updateWindows();
      if (windows.size() <= nthWindow)
        QTest::qWait(100);
    }
    if (windows.size() <= nthWindow)
      return false;
    // Window ids are compared as numbers, because as text "10" would sort before "9".
    std::sort(windows.begin(), windows.end(),
              [](const QString &a, const QString &b) { return a.toULongLong() < b.toULongLong(); });
    xdotool({"windowfocus", "--sync", windows[nthWindow]});
    xdotool({"key", "--clearmodifiers", "Return"});
    return true;
  }

  // Runs the updater in `f`'s update folder; what it logged, each line after a line break.
  QString runUpdater(UpdaterFixture &f) {
    QProcess updater;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", m_display);
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("TAVRIN_REGISTRY", f.registryFile);
    env.insert("XDG_DATA_HOME", f.root.filePath("share"));
    // libxkbcommon hands strndup key map names that end at their length, not at a NUL: a
    // sanitizer build's strict string check would stop the updater inside the X connection.
    QString sanitizer = env.value("ASAN_OPTIONS");
    sanitizer.replace("strict_string_checks=1", "strict_string_checks=0");
    env.insert("ASAN_OPTIONS", sanitizer);
    updater.setProcessEnvironment(env);
    updater.setWorkingDirectory(f.start);
    updater.start(TAVRIN_UPDATER, {});
    // The marker texts in angle brackets do not match an expected log. The calling test fails on
    // them and prints them together with what the updater wrote.
    if (!updater.waitForStarted() || !pressReturnIn(0))
      return "<no window on " + m_display + ">" + QString::fromUtf8(updater.readAllStandardError());
    QString log;
    // The result line ends in " !", so this is the sign that the run is over and the closing
    // dialog is due. Detail lines may arrive later and are picked up by the last read.
    for (int i = 0; i < 300 && !log.contains(" !\n"); ++i) {
      updater.waitForReadyRead(100);
      log += QString::fromUtf8(updater.readAllStandardError());
    }
    if (!pressReturnIn(1))
      return log + "<no closing dialog>";
    if (!updater.waitForFinished(30000))
      updater.kill();
    return '\n' + log + QString::fromUtf8(updater.readAllStandardError());
  }

private slots:
  void initTestCase() {
    if (QStandardPaths::findExecutable("Xvfb").isEmpty() ||
        QStandardPaths::findExecutable("xdotool").isEmpty())
      QSKIP("Xvfb and xdotool are needed (scripts/deps test)");
    // With -displayfd 1 the server chooses a free display itself and writes its number to standard
    // output. That avoids clashes with other servers on the machine.
    m_server.start("Xvfb", {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1024x768x24"});
    QVERIFY(m_server.waitForStarted());
    for (int i = 0; i < 100 && !m_server.canReadLine(); ++i)
      m_server.waitForReadyRead(100);
    m_display = ":" + QString::fromUtf8(m_server.readLine()).trimmed();
    // A lone ":" means that no number arrived in time.
    QVERIFY(m_display.size() > 1);
  }
  void cleanupTestCase() {
    m_server.terminate();
    m_server.waitForFinished(5000);
  }

  void linkOutOfTheInstallationIsNotFollowed() {
    UpdaterFixture f;
    f.installed("1");
    f.write(f.root.filePath("outside/target.txt"), "outside");
    // The link's target counts from the installation folder and leads to outside/target.txt beside
    // it. Following it would overwrite that file with "new".
    QVERIFY(QFile::link("../outside/target.txt", f.install + "/x.dll"));
    f.write(f.start + "/x.dll", "new");
    f.control("Programm=tavrin\r\nProgrammName=Tavrin\r\nVersion=2\r\nCopy1=x.dll,x.dll\r\n");
    const QString log = runUpdater(f);
    QVERIFY2(log.contains("\nProgrammteile nicht installiert !\n"
                          "  Unzulässiger Pfad in Update.inf: Copy1=x.dll,x.dll\n"),
             qPrintable(log));
    QCOMPARE(f.read(f.root.filePath("outside/target.txt")), QByteArray("outside"));
    QCOMPARE(f.registry.value(MakerKey + "Tavrin", "Update"), QString("1"));
  }

  void deletesForGoodWhereNoTrashIs() {
    UpdaterFixture f;
    f.installed("1");
    f.write(f.root.filePath("share/Trash"), "no trash folder possible");
    f.write(f.install + "/alt.dll", "old");
    f.control("Programm=tavrin\r\nProgrammName=Tavrin\r\nVersion=2\r\nDelete1=alt.dll\r\n");
    const QString log = runUpdater(f);
    QVERIFY2(log.contains("\nProgrammteile korrekt installiert !\n"
                          "  Kein Papierkorb verfügbar, endgültig gelöscht: alt.dll\n"),
             qPrintable(log));
    QVERIFY(!QFileInfo::exists(f.install + "/alt.dll"));
    // The version was written by another process, so the file is read through a new FileRegistry
    // and not through the fixture's object, which was filled before the run.
    QCOMPARE(FileRegistry({f.registryFile}).value(MakerKey + "Tavrin", "Update"), QString("2"));
  }
};

QTEST_GUILESS_MAIN(TestUpdaterProcess)
#include "tst_updater_process.moc"
