#include "app/settings.h"

#include <QtTest>

class TestLocations : public QObject {
  Q_OBJECT
private slots:
  void foldersBelowProgramDirectory() {
    const auto l = ProgramLocations::fromProgramDirectory("/opt/tavrin/bin/");
    QCOMPARE(l.ProgramDirectory, QString("/opt/tavrin/bin"));
    QCOMPARE(l.DataDirectory, QString("/opt/tavrin/bin/Daten"));
    QCOMPARE(l.TempDirectory, QString("/opt/tavrin/bin/Temp"));
    QCOMPARE(l.FormsDirectory, QString("/opt/tavrin/bin/Formulare"));
    QCOMPARE(l.settingsFile(), QString("/opt/tavrin/bin/Tavrin.inf"));
  }
  void environmentOverridesProgramDirectory() {
    qputenv("TAVRIN_PROGRAM_DIR", "/tmp/tavrin-demo");
    QCOMPARE(ProgramLocations::current().ProgramDirectory, QString("/tmp/tavrin-demo"));
    qunsetenv("TAVRIN_PROGRAM_DIR");
    QCOMPARE(ProgramLocations::current().ProgramDirectory, QCoreApplication::applicationDirPath());
  }
};

QTEST_GUILESS_MAIN(TestLocations)
#include "tst_locations.moc"
