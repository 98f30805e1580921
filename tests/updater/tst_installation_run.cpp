/*
 * Checks what RunInstallation does to a real folder tree when it carries out an Update.inf. A test
 * builds an update folder and an installation with UpdaterFixture, writes the control file, and
 * lets ScriptedPrompts answer in place of the user. It then compares the returned text and detail
 * with what is left on disk, in the trash and in the registry store. The recorded version matters
 * as much as the files: it may move to the offered one only when the run succeeded, because an
 * unchanged version lets the same update run again.
 */
#include "updater/installation_run.h"

#include "memory_registry.h"
#include "updater_fixture.h"

#include <QtTest>

class TestInstallationRun : public QObject {
  Q_OBJECT

  static InstallOutcome run(UpdaterFixture &f, ScriptedPrompts &prompts) {
    // Update.inf is read anew on each call, so a test can rewrite the control file or switch
    // prompts and run again on the same fixture.
    return RunInstallation(UpdateControl::read(f.start), f.start, f.registry, prompts);
  }

private slots:
  void installsIntoTheInstallation() {
    UpdaterFixture f;
    f.installed("1.2.5");
    f.write(f.install + "/alt.dll", "old");
    f.write(f.install + "/bin/a.dll", "old a");
    f.write(f.start + "/neu/a.dll", "new a");
    f.write(f.start + "/lib/x.so", "x");
    f.write(f.start + "/lib/Y.SO", "y");
    f.write(f.start + "/tavrin", "new program");
    // The fixture writes plain files without an execute bit. It is set here so that the check on
    // the installed program shows that copying carries permissions over.
    QFile::setPermissions(f.start + "/tavrin", QFile::permissions(f.start + "/tavrin") | QFile::ExeOwner);
    // The three Copy lines cover the three forms of destination: a full file name, a folder marked
    // by the trailing backslash, and none, where the file keeps its name in the installation
    // folder. The pattern *.so must also match Y.SO. Delete2 names a file that does not exist,
    // which must not count as a failure.
    f.control("Programm=tavrin\r\nProgrammName=Tavrin\r\nVersion=1.3.0\r\n"
              "Delete1=alt.dll\r\nDelete2=nicht_da.dll\r\n"
              "Copy1=neu\\a.dll,bin\\a.dll\r\nCopy2=lib\\*.so,lib\\\r\nCopy3=tavrin\r\n");
    ScriptedPrompts prompts;
    const InstallOutcome outcome = run(f, prompts);
    QCOMPARE(outcome.text, QString("Programmteile korrekt installiert !"));
    QVERIFY(outcome.detail.isEmpty());
    QCOMPARE(prompts.questions, 0); // 1.2.5 installed, 1.3.0 offered
    // The whole list is compared, so an additional, missing or reordered progress call fails here.
    // The step back from 50 to 0 is expected.
    QCOMPARE(prompts.bar, (QList<int>{50, 0, 33, 66, 100}));
    QVERIFY(!QFile::exists(f.install + "/alt.dll"));
    QCOMPARE(f.read(f.trashed("alt.dll")), QByteArray("old")); // in the desktop's trash
    // A desktop can restore the file only if the trash info names its original absolute path,
    // percent-encoded with the slashes kept. The line breaks on both sides make sure the whole
    // line matches and not just a part of it.
    QVERIFY(f.read(f.root.filePath("share/Trash/info/alt.dll.trashinfo"))
                .contains("\nPath=" + QUrl::toPercentEncoding(f.install + "/alt.dll", "/") + "\n"));
    QCOMPARE(f.read(f.install + "/bin/a.dll"), QByteArray("new a"));
    QCOMPARE(f.read(f.install + "/lib/x.so"), QByteArray("x"));
    QCOMPARE(f.read(f.install + "/lib/Y.SO"), QByteArray("y"));
    QCOMPARE(f.read(f.install + "/tavrin"), QByteArray("new program"));
    QVERIFY(QFile::permissions(f.install + "/tavrin") & QFile::ExeOwner);
    QCOMPARE(f.registry.value(MakerKey + "Tavrin", "Update"), QString("1.3.0"));
  }

  // The row names put the offered version first, while the columns start with the installed one.
  // Only an installed version that is at least the offered one in each part leads to the question.
  // With 1.3.0 installed and 1.2.5 offered, the third part 0 is below 5, so the older version goes
  // in unasked.
  void versionQuestion_data() {
    QTest::addColumn<QString>("installed");
    QTest::addColumn<QString>("offered");
    QTest::addColumn<bool>("asked");
    QTest::newRow("1.2.5 over 1.2.5") << "1.2.5"
                                      << "1.2.5" << true;
    QTest::newRow("1.2.5 over 1.3.0") << "1.3.0"
                                      << "1.2.5" << false;
    QTest::newRow("1.5.0 over 2.0.0") << "2.0.0"
                                      << "1.5.0" << false;
    QTest::newRow("any version") << "9.9.9"
                                 << "*" << false;
  }
  void versionQuestion() {
    QFETCH(QString, installed);
    QFETCH(QString, offered);
    QFETCH(bool, asked);
    UpdaterFixture f;
    f.installed(installed);
    f.write(f.start + "/b.dll", "b");
    f.control("Programm=tavrin\nProgrammName=Tavrin\nVersion=" + offered.toLatin1() + "\nCopy1=b.dll\n");
    ScriptedPrompts prompts;
    // Declining makes the question visible in the result: a row that asks must end without b.dll
    // and with the old version still recorded, a row that does not ask installs regardless of this
    // answer.
    prompts.anyway = false;
    const InstallOutcome outcome = run(f, prompts);
    QCOMPARE(prompts.questions, asked ? 1 : 0);
    QCOMPARE(outcome.text,
             asked ? QString("Keine Installation !") : QString("Programmteile korrekt installiert !"));
    QCOMPARE(QFile::exists(f.install + "/b.dll"), !asked);
    // "*" records no version.
    QCOMPARE(f.registry.value(MakerKey + "Tavrin", "Update"), asked || offered == "*" ? installed : offered);
  }

  void folderFromAppPathsOrAsked() {
    UpdaterFixture f;
    f.write(f.start + "/b.dll", "b");
    f.control("Programm=tavrin\nProgrammName=Tavrin\nVersion=0.0.0\nCopy1=b.dll\n");
    // Only the App Paths key is filled, not the program's own key, so the folder has to come from
    // there. The default answer of ScriptedPrompts is yes, which lets the run go on after the
    // version question.
    f.registry.setValue(AppPathsKey + "tavrin", "Path", f.install);
    ScriptedPrompts prompts;
    QCOMPARE(run(f, prompts).text, QString("Programmteile korrekt installiert !"));
    QCOMPARE(prompts.questions, 1); // the App Paths key has no version: 0.0.0 counts as installed
    QCOMPARE(prompts.folderPrompts, 0);

    UpdaterFixture g; // nothing recorded: the folder is asked for
    g.write(g.start + "/b.dll", "b");
    g.control("Programm=tavrin\nProgrammName=Tavrin\nVersion=1\nCopy1=b.dll\n");
    // No folder is scripted, so the prompt returns an empty optional, which stands for a cancelled
    // dialog.
    ScriptedPrompts cancelled;
    QCOMPARE(run(g, cancelled).text, QString("Programmteile nicht installiert !"));
    QCOMPARE(cancelled.folderPrompts, 1);
    ScriptedPrompts wrongFolder;
    // The update folder exists but holds no tavrin, so it is turned down as the program's folder
    // before installing() is reached.
    wrongFolder.folder = g.start;
    const InstallOutcome noProgram = run(g, wrongFolder);
    QCOMPARE(noProgram.text, QString("Programmteile nicht installiert !"));
    QVERIFY(noProgram.detail.startsWith("Programm nicht gefunden"));
    QVERIFY(!wrongFolder.installingShown);
    ScriptedPrompts entered;
    // Typed input may carry blanks around it and a slash at the end; both must be tolerated.
    entered.folder = " " + g.install + "/ ";
    QCOMPARE(run(g, entered).text, QString("Programmteile korrekt installiert !"));
    QCOMPARE(g.read(g.install + "/b.dll"), QByteArray("b"));
  }

  // Each row is one control file line whose source or target lies outside its permitted folder,
  // either by its text or through a link that the test puts in place. For example,
  // bin\..\..\aussen.txt climbs from installation/bin to the fixture's root.
  void entriesLeadingOutAreRefused_data() {
    QTest::addColumn<QByteArray>("entry");
    QTest::newRow("delete ..") << QByteArray("Delete1=..\\aussen.txt");
    QTest::newRow("delete absolute") << QByteArray("Delete1=/etc/hostname");
    QTest::newRow("delete the folder") << QByteArray("Delete1=.");
    QTest::newRow("delete through a link") << QByteArray("Delete1=link\\aussen.txt");
    QTest::newRow("copy to ..") << QByteArray("Copy1=b.dll,bin\\..\\..\\aussen.txt");
    QTest::newRow("copy to a drive") << QByteArray("Copy1=b.dll,C:\\aussen.txt");
    QTest::newRow("copy through a link") << QByteArray("Copy1=b.dll,link\\b.dll");
    QTest::newRow("copy onto a link leading out") << QByteArray("Copy1=b.dll,x.dll");
    QTest::newRow("copy onto a dangling link") << QByteArray("Copy1=b.dll,tot.dll");
    QTest::newRow("copy a folder onto a link in it") << QByteArray("Copy1=sub");
    QTest::newRow("copy into a folder onto a link") << QByteArray("Copy1=sub\\x.dll,sub\\");
    QTest::newRow("copy from ..") << QByteArray("Copy1=..\\aussen.txt,leak.txt");
    QTest::newRow("copy from an absolute path") << QByteArray("Copy1=/etc/hostname,leak.txt");
    QTest::newRow("copy from a link leading out") << QByteArray("Copy1=leak.dll,leak.txt");
    QTest::newRow("copy a folder holding a link leading out") << QByteArray("Copy1=paket,leak");
  }
  void entriesLeadingOutAreRefused() {
    QFETCH(QByteArray, entry);
    UpdaterFixture f;
    f.installed("1");
    f.write(f.root.filePath("aussen.txt"), "outside");
    // The first argument is the link's target, the second the link itself. Relative targets count
    // from the folder that holds the link, so ../aussen.txt in the installation and
    // ../../aussen.txt one level deeper both reach the same outside file.
    QVERIFY(QFile::link(f.root.path(), f.install + "/link"));
    QVERIFY(QFile::link("../aussen.txt", f.install + "/x.dll"));
    // The target neu.txt does not exist. Writing through this link would create it outside the
    // installation, which is why its absence is checked after the run.
    QVERIFY(QFile::link("../neu.txt", f.install + "/tot.dll"));
    f.write(f.start + "/sub/x.dll", "x");
    QDir().mkpath(f.install + "/sub");
    QVERIFY(QFile::link("../../aussen.txt", f.install + "/sub/x.dll"));
    QVERIFY(QFile::link("../aussen.txt", f.start + "/leak.dll"));
    f.write(f.start + "/paket/ok.dll", "ok");
    QVERIFY(QFile::link("../../aussen.txt", f.start + "/paket/leak.dll"));
    f.write(f.install + "/alt.dll", "old");
    f.write(f.start + "/b.dll", "b");
    // A good entry first: nothing at all may change.
    f.control("Programm=tavrin\nProgrammName=Tavrin\nVersion=2\nDelete9=alt.dll\n" + entry + "\n");
    ScriptedPrompts prompts;
    const InstallOutcome outcome = run(f, prompts);
    QCOMPARE(outcome.text, QString("Programmteile nicht installiert !"));
    QVERIFY2(outcome.detail.startsWith("Unzulässiger Pfad in Update.inf: "), qPrintable(outcome.detail));
    QVERIFY(!prompts.installingShown);
    QCOMPARE(f.read(f.install + "/alt.dll"), QByteArray("old"));
    QCOMPARE(f.read(f.root.filePath("aussen.txt")), QByteArray("outside"));
    QVERIFY(!QFileInfo::exists(f.root.filePath("neu.txt")));
    QVERIFY(!QFile::exists(f.install + "/b.dll"));
    QVERIFY(!QFile::exists(f.install + "/leak.txt"));
    QVERIFY(!QFile::exists(f.install + "/leak"));
    QCOMPARE(f.registry.value(MakerKey + "Tavrin", "Update"), QString("1"));
  }

  void linksInsideTheInstallationAreFollowed() {
    UpdaterFixture f;
    f.installed("1");
    f.write(f.install + "/lib/libx.so.1", "old");
    // Links that stay inside the installation are legitimate: the copy must land in libx.so.1 and
    // leave libx.so a link, and a copy by way of bibliothek must arrive in lib.
    QVERIFY(QFile::link("libx.so.1", f.install + "/lib/libx.so"));
    QVERIFY(QFile::link("lib", f.install + "/bibliothek"));
    // A link in the update folder is a valid source as long as it stays in there. The installed
    // c.dll therefore gets the content of b.dll.
    QVERIFY(QFile::link("b.dll", f.start + "/c.dll"));
    f.write(f.install + "/weg/a.dll", "a");
    QVERIFY(QFile::link("../../aussen.txt", f.install + "/weg/link"));
    f.write(f.root.filePath("aussen.txt"), "outside");
    f.write(f.start + "/b.dll", "b");
    f.control("Programm=tavrin\nProgrammName=Tavrin\nVersion=2\n"
              "Delete1=weg\nCopy1=b.dll,lib\\libx.so\nCopy2=c.dll,bibliothek\\c.dll\n");
    ScriptedPrompts prompts;
    const InstallOutcome outcome = run(f, prompts);
    QCOMPARE(outcome.text, QString("Programmteile korrekt installiert !"));
    QCOMPARE(f.read(f.install + "/lib/libx.so.1"), QByteArray("b"));
    QVERIFY(QFileInfo(f.install + "/lib/libx.so").isSymLink());
    QCOMPARE(f.read(f.install + "/lib/c.dll"), QByteArray("b"));
    QVERIFY(!QFileInfo::exists(f.install + "/weg"));
    QCOMPARE(f.read(f.root.filePath("aussen.txt")), QByteArray("outside")); // a deleted link is just the link
  }

  // A link put in place between the check and the copy is caught right before the write.
  void linkAfterTheCheckIsNotFollowed() {
    // installing() is called after the entries have been checked and before the first copy, which
    // makes it the one place where the test can change the tree in between. At the time of the
    // check, sub is still an ordinary folder.
    struct Swapping : ScriptedPrompts {
      UpdaterFixture *f = nullptr;
      void installing() override {
        ScriptedPrompts::installing();
        // QVERIFY returns only from this override when it fails. The failure is recorded, but the
        // run itself continues.
        QVERIFY(QDir(f->install + "/sub").removeRecursively());
        QVERIFY(QFile::link(f->root.filePath("draussen"), f->install + "/sub"));
      }
    };
    UpdaterFixture f;
    f.installed("1");
    QDir().mkpath(f.root.filePath("draussen"));
    QDir().mkpath(f.install + "/sub");
    f.write(f.start + "/b.dll", "b");
    f.control("Programm=tavrin\nProgrammName=Tavrin\nVersion=2\nCopy1=b.dll,sub\\b.dll\n");
    Swapping prompts;
    prompts.f = &f;
    const InstallOutcome outcome = run(f, prompts);
    // The run had already begun, so the result is "nicht vollständig" and not the plain refusal
    // given for entries that fail the first check. The version stays at 1.
    QCOMPARE(outcome.text, QString("Programmteile nicht vollständig installiert !"));
    QCOMPARE(outcome.detail, QString("Unzulässiger Pfad, nicht kopiert: sub/b.dll"));
    QVERIFY(!QFileInfo::exists(f.root.filePath("draussen/b.dll")));
    QCOMPARE(f.registry.value(MakerKey + "Tavrin", "Update"), QString("1"));
  }

  // Where no trash can take the file, it is deleted for good and the run says so.
  void deletesForGoodWithoutTrash() {
    UpdaterFixture f;
    f.installed("1");
    // XDG_DATA_HOME points to share, so the trash folder would be share/Trash. A file of that name
    // prevents it from being created.
    f.write(f.root.filePath("share/Trash"), "a file where the trash folder would be");
    f.write(f.install + "/alt.dll", "old");
    f.write(f.install + "/altordner/a.dll", "a");
    f.control("Programm=tavrin\nProgrammName=Tavrin\nVersion=2\nDelete1=alt.dll\nDelete2=altordner\n");
    ScriptedPrompts prompts;
    const InstallOutcome outcome = run(f, prompts);
    QCOMPARE(outcome.text, QString("Programmteile korrekt installiert !"));
    // One line per entry, for a file as well as for a whole folder. Deleting for good is reported
    // but still counts as success, so version 2 is recorded.
    QCOMPARE(outcome.detail, QString("Kein Papierkorb verfügbar, endgültig gelöscht: alt.dll\n"
                                     "Kein Papierkorb verfügbar, endgültig gelöscht: altordner"));
    QVERIFY(!QFileInfo::exists(f.install + "/alt.dll"));
    QVERIFY(!QFileInfo::exists(f.install + "/altordner"));
    QCOMPARE(f.registry.value(MakerKey + "Tavrin", "Update"), QString("2"));
  }

  void missingPartChangesNothing() {
    UpdaterFixture f;
    f.installed("1");
    f.write(f.install + "/alt.dll", "old");
    // Nothing in the update matches neu\*.dll. Sources are looked up before anything is deleted,
    // otherwise alt.dll would be gone without its replacement.
    f.control("Programm=tavrin\nProgrammName=Tavrin\nVersion=2\nDelete1=alt.dll\nCopy1=neu\\*.dll,bin\n");
    ScriptedPrompts prompts;
    const InstallOutcome outcome = run(f, prompts);
    QCOMPARE(outcome.text, QString("Programmteile nicht installiert !"));
    QCOMPARE(outcome.detail, QString("Im Update fehlt: neu\\*.dll"));
    QVERIFY(QFile::exists(f.install + "/alt.dll"));
  }

  void failedCopyIsNoSuccess() {
    UpdaterFixture f;
    f.installed("1");
    // The copy needs a folder named sperre, and a file of that name is in the way. This shows only
    // during copying, so unlike a missing source it cannot stop the run beforehand.
    f.write(f.install + "/sperre", "a file where a folder is needed");
    f.write(f.start + "/a.dll", "a");
    f.write(f.start + "/b.dll", "b");
    f.control("Programm=tavrin\nProgrammName=Tavrin\nVersion=2\nCopy1=a.dll,sperre\\a.dll\nCopy2=b.dll\n");
    ScriptedPrompts prompts;
    const InstallOutcome outcome = run(f, prompts);
    QCOMPARE(outcome.text, QString("Programmteile nicht vollständig installiert !"));
    QCOMPARE(outcome.detail, QString("Kopieren fehlgeschlagen: sperre/a.dll"));
    QCOMPARE(f.read(f.install + "/b.dll"), QByteArray("b"));                 // the rest is still installed
    QCOMPARE(f.registry.value(MakerKey + "Tavrin", "Update"), QString("1")); // can run again
  }

  void unusableControlFiles() {
    UpdaterFixture f;
    f.installed("1");
    ScriptedPrompts prompts;
    QCOMPARE(run(f, prompts).detail, QString("Update.inf nicht gefunden"));
    // Number 51 is just above the permitted range of 1 to 50. The same prompts serve both runs, so
    // the sum of 0 below proves that neither of them asked anything.
    f.control("Programm=tavrin\nDelete51=x\n");
    QCOMPARE(run(f, prompts).detail, QString("Eintrag Delete51: erlaubt sind die Nummern 1 bis 50"));
    QCOMPARE(prompts.questions + prompts.folderPrompts, 0);
  }

  void unwritableRegistryIsSaid() {
    UpdaterFixture f;
    MemoryRegistry registry;
    // The folder is stored before the registry becomes read-only, so the run can find the
    // installation but cannot record version 2. The control file has no Copy or Delete lines,
    // which leaves that record as the only thing that can go wrong.
    registry.setValue(MakerKey + "Tavrin", "Path", f.install);
    registry.readOnly = true;
    f.control("Programm=tavrin\nProgrammName=Tavrin\nVersion=2\n");
    ScriptedPrompts prompts;
    const InstallOutcome outcome = RunInstallation(UpdateControl::read(f.start), f.start, registry, prompts);
    QCOMPARE(outcome.text, QString("Programmteile korrekt installiert !"));
    QCOMPARE(outcome.detail, QString("Die neue Version konnte nicht eingetragen werden."));
  }
};

QTEST_GUILESS_MAIN(TestInstallationRun)
#include "tst_installation_run.moc"
