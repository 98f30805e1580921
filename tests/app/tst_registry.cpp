#include "app/installation_record.h"
#include "app/registry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestRegistry : public QObject {
  Q_OBJECT

  static void write(const QString &path, const QByteArray &text) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
  }

private slots:
  void userStoreBeforeSystemStore() {
    QTemporaryDir dir;
    const QString user = dir.filePath("user/registry.ini");
    const QString system = dir.filePath("system.ini");
    write(system, "[SOFTWARE\\Halvorn Datentechnik\\Tavrin]\r\nPath=/opt/tavrin/bin\r\nUpdate=1.0.0\r\n"
                  "[software\\microsoft\\windows\\currentversion\\app paths\\tavrin]\r\n");
    FileRegistry registry({user, system});
    // Keys and names in any case; a key without values still exists.
    QVERIFY(registry.keyExists(AppPathsKey + "Tavrin"));
    QVERIFY(registry.value(AppPathsKey + "tavrin", "Path").isEmpty());
    QCOMPARE(registry.value(MakerKey + "TAVRIN\\", "path"), QString("/opt/tavrin/bin"));
    QVERIFY(!registry.keyExists(MakerKey + "Anderes"));

    // A key the system store holds is written there while it can be.
    QVERIFY(registry.setValue(MakerKey + "Tavrin", "Update", "1.1.0"));
    QCOMPARE(FileRegistry({system}).value(MakerKey + "Tavrin", "Update"), QString("1.1.0"));
    // A new key goes to the user's store (its folder made), which is read first from then on.
    QVERIFY(registry.setValue(MakerKey + "Neu", "Path", "/home/t"));
    QCOMPARE(FileRegistry({user}).value(MakerKey + "Neu", "Path"), QString("/home/t"));
    // An unprivileged update records its version in the user's store; the folder still comes
    // from the system's.
    write(user, "[SOFTWARE\\Halvorn Datentechnik\\Tavrin]\r\nUpdate=2.0.0\r\n");
    QCOMPARE(registry.value(MakerKey + "Tavrin", "Update"), QString("2.0.0"));
    QCOMPARE(registry.value(MakerKey + "Tavrin", "Path"), QString("/opt/tavrin/bin"));
    // Names that would break the file's lines are refused.
    QVERIFY(!registry.setValue(MakerKey + "Tavrin", "Update", "1\n[x]"));
    QVERIFY(!registry.setValue("A]B", "Path", "x"));
  }

  void programRecordsItsInstallation() {
    QTemporaryDir dir;
    FileRegistry registry({dir.filePath("registry.ini")});
    QVERIFY(RecordInstallation(registry, "/opt/tavrin/bin/tavrin", "Tavrin", "01.12.0022"));
    QCOMPARE(registry.value(AppPathsKey + "tavrin", "Path"), QString("/opt/tavrin/bin"));
    QCOMPARE(registry.value(MakerKey + "Tavrin", "Path"), QString("/opt/tavrin/bin"));
    QCOMPARE(registry.value(MakerKey + "Tavrin", "Update"), QString("01.12.0022"));

    // The updater's version stays; a moved program is found in its new folder.
    registry.setValue(MakerKey + "Tavrin", "Update", "1.3.0");
    QVERIFY(RecordInstallation(registry, "/srv/tavrin/tavrin", "Tavrin", "01.12.0022"));
    QCOMPARE(registry.value(AppPathsKey + "tavrin", "Path"), QString("/srv/tavrin"));
    QCOMPARE(registry.value(MakerKey + "Tavrin", "Update"), QString("1.3.0"));

    FileRegistry unwritable({dir.filePath("registry.ini/kein Ordner")});
    QVERIFY(!RecordInstallation(unwritable, "/opt/tavrin/bin/tavrin", "Tavrin", "1"));
  }
};

QTEST_GUILESS_MAIN(TestRegistry)
#include "tst_registry.moc"
