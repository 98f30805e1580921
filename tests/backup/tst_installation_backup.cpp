// Backup, comparison and restore of the whole simulated installation through the session, on
// the pump's own timers, as the window and tavrin-cli run them.
#include "backup/backup_file.h"
#include "backup_fixture.h"
#include "protocol/controller_generation.h"

#include <QFile>
#include <QtTest>

namespace {

// A file that cannot be opened yields the same empty array as an empty file, so a backup that was
// never written shows up later as a parse failure and not here.
QByteArray readAll(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Callers dereference the result at once, so the name must be one the backup holds, spelled as in
// the file, such as "Bahn 9 Tableau".
const BackupController *controller(const BackupFile &backup, const QString &name) {
  return backup.find(name);
}

// The first pair with the key wins. A missing key comes back as the text "(none)", which lets a
// test assert with a plain QCOMPARE that a controller does not carry a value.
QString value(const BackupController *c, const QString &key) {
  for (const auto &[name, v] : c->values)
    if (name == key)
      return v;
  return QStringLiteral("(none)");
}

} // namespace

// Each run test builds its own BackupFixture, starts an operation on the session, lets it run to
// its end with finish() and only then looks at results. The start calls merely begin a run, so
// checking saved(), differences() or items() before finish() would look at unfinished work. The
// two data-driven tests need no installation: they feed ParseBackup and the version functions
// directly.
class TstInstallationBackup : public QObject {
  Q_OBJECT
private slots:
  void backupCompareChangeRestore();
  void silentLaneIsListedAndNamed();
  void cancelledBackupKeepsTheOldFile();
  void unreadableBackups_data();
  void unreadableBackups();
  void generationFromTheVersionReply_data();
  void generationFromTheVersionReply();
};

void TstInstallationBackup::backupCompareChangeRestore() {
  BackupFixture f;
  const QString file = f.path(QStringLiteral("anlage.sicherung"));
  QVERIFY(f.backup().startBackup(file));
  QVERIFY(f.finish());
  QVERIFY2(f.backup().saved(), qPrintable(f.backup().saveError()));
  QVERIFY(f.backup().run().allSucceeded());

  BackupFile saved;
  QString error;
  QVERIFY2(ParseBackup(readAll(file), saved, error), qPrintable(error));
  // 37 entries: a Tableau and a Maschine for each of the 16 lanes, four units named like "Einheit
  // 2", and the single "Maschine".
  QCOMPARE(saved.controllers.size(), 16 * 2 + 4 + 1);
  for (const BackupController &c : saved.controllers)
    QVERIFY2(c.answered, qPrintable(c.name));
  // Each controller with its own kind: lane 9 carries a TQ4702, as its version reply says.
  QCOMPARE(controller(saved, "Bahn 1 Tableau")->kind, ControllerKind::TQ4700);
  QCOMPARE(controller(saved, "Bahn 9 Tableau")->kind, ControllerKind::TQ4702);
  QVERIFY(controller(saved, "Bahn 9 Tableau")->kindKnown);
  QCOMPARE(controller(saved, "Bahn 9 Maschine")->kind, ControllerKind::MQ4700Forwarded);
  QCOMPARE(controller(saved, "Einheit 2")->kind, ControllerKind::WQ4700);
  QCOMPARE(controller(saved, "Maschine")->kind, ControllerKind::MQ4700Direct);
  // The values are the controllers' own, and only those their kind carries.
  QCOMPARE(value(controller(saved, "Bahn 3 Tableau"), "Geraet/Helligkeit"), QString("8"));
  QCOMPARE(value(controller(saved, "Einheit 2"), "Wurfvorwahl2/Wurfzeit"), QString("12"));
  // These two keys belong to other kinds of controller. Their absence shows that a value is left
  // out, not written with a default, when the controller's kind does not have it.
  QCOMPARE(value(controller(saved, "Bahn 3 Maschine"), "Parameter/Stellzeit"), QString("(none)"));
  QCOMPARE(value(controller(saved, "Bahn 3 Tableau"), "Wurfvorwahl1/Nummer"), QString("(none)"));

  // Nothing changed: the comparison is clean.
  QVERIFY(f.backup().startCompare(saved));
  QVERIFY(f.finish());
  QCOMPARE(f.backup().differences(), QStringList());

  // A technician turns lane 3's brightness down and the machine of lane 7's run-out up.
  sim::SimController *lane3 = f.installation->scoreboard(3);
  // Both changes go straight into the simulated controllers, past the session, so the comparison
  // can learn of them only by reading the controllers again.
  lane3->receive(packBrightness(4));
  f.installation->machineBehind(7)->receive(packByte(CmdKegelauslauf, 9));
  QVERIFY(f.backup().startCompare(saved));
  QVERIFY(f.finish());
  QCOMPARE(f.backup().differences(), (QStringList{"Bahn 3 Tableau: Helligkeit 8 → 4",
                                                  "Bahn 7 Maschine: Parameter/Kegelauslauf 4 → 9"}));

  // Restoring lane 3 puts its scoreboard back and touches no other controller.
  const int lane4Ends = f.installation->scoreboard(4)->programmingEnds();
  // Machine 7 still differs from the backup at this point, so it is the controller a restore that
  // ignored its selection would write to. The counters taken here are compared after the run.
  const int machine7Ends = f.installation->machineBehind(7)->programmingEnds();
  QVERIFY(f.backup().startRestore(saved, {"Bahn 3 Tableau", "Bahn 3 Maschine"}, false, true));
  QVERIFY(f.finish());
  const std::vector<InstallationRun::Item> &items = f.backup().run().items();
  QCOMPARE(items.size(), size_t(2));
  for (const InstallationRun::Item &item : items)
    QVERIFY2(item.outcome == InstallationRun::Outcome::Ok, qPrintable(InstallationRun::reportLine(item)));
  // The report line gives the value found before the restore and the one written, here 4 → 8, so
  // the run must have read the controller before programming it.
  QVERIFY2(InstallationRun::reportLine(items.front()).contains("Geraet/Helligkeit 4 → 8"),
           qPrintable(InstallationRun::reportLine(items.front())));
  QCOMPARE(lane3->byteValue(CmdHelligkeit), uint8_t(7)); // brightness 8 travels as 7
  QCOMPARE(f.installation->scoreboard(4)->programmingEnds(), lane4Ends);
  QCOMPARE(f.installation->machineBehind(7)->programmingEnds(), machine7Ends);

  QVERIFY(f.backup().startCompare(saved));
  QVERIFY(f.finish());
  // Lane 3 has dropped out of the list, while machine 7 was not selected for the restore and is
  // still reported.
  QCOMPARE(f.backup().differences(), (QStringList{"Bahn 7 Maschine: Parameter/Kegelauslauf 4 → 9"}));
}

void TstInstallationBackup::silentLaneIsListedAndNamed() {
  sim::InstallationSetup setup = sim::InstallationSetup::standard();
  // Only the entry of scoreboard 5 is removed, yet both "Bahn 5 Tableau" and "Bahn 5 Maschine" are
  // expected to stay silent below: a lane's machine is reached in its forwarded form and drops out
  // with the scoreboard.
  std::erase_if(setup.controllers, [](const sim::ControllerSetup &c) {
    return c.model == sim::Model::Scoreboard && c.number == 5;
  });
  BackupFixture f(setup);
  const QString file = f.path(QStringLiteral("ohne5.sicherung"));
  QVERIFY(f.backup().startBackup(file));
  QVERIFY(f.finish());
  QVERIFY(f.backup().saved()); // what answered is kept
  // Saving and complete success are separate results: a silent lane fails the run as a whole but
  // does not stop the file from being written.
  QVERIFY(!f.backup().run().allSucceeded());
  BackupFile saved;
  QString error;
  QVERIFY2(ParseBackup(readAll(file), saved, error), qPrintable(error));
  QVERIFY(!controller(saved, "Bahn 5 Tableau")->answered);
  QVERIFY(!controller(saved, "Bahn 5 Maschine")->answered);
  QVERIFY(controller(saved, "Bahn 6 Tableau")->answered);
  // Without a version reply the kind is only the assumed one, hence Art=tq4700 together with
  // ArtErkannt=nein. The blank line straight after Antwort=nein shows that no value sections
  // follow for a silent controller.
  QVERIFY(readAll(file).contains("[Bahn 5 Tableau]\nArt=tq4700\nArtErkannt=nein\nAntwort=nein\n\n"));

  // A backup where lane 5 answered, compared with this installation, names the lane.
  BackupFile whole = saved;
  for (BackupController &c : whole.controllers)
    if (c.name.startsWith(QLatin1String("Bahn 5 "))) {
      // The name is copied first because the next assignment replaces the whole entry, name
      // included. Lane 6 lends its answered values, and the entry then gets its lane 5 name back.
      const QString name = c.name;
      // replace() changes the string it is called on, so it works on a temporary copy and leaves
      // name intact for the line below.
      c = *controller(saved, QString(name).replace(QLatin1String("Bahn 5"), QLatin1String("Bahn 6")));
      c.name = name;
    }
  QVERIFY(f.backup().startCompare(whole));
  QVERIFY(f.finish());
  // A silent controller gives one line saying so, not one line for each value that could not be
  // read.
  QCOMPARE(f.backup().differences(),
           (QStringList{"Bahn 5 Tableau: antwortet nicht (in der Sicherung hat sie geantwortet)",
                        "Bahn 5 Maschine: antwortet nicht (in der Sicherung hat sie geantwortet)"}));

  // Restoring a controller the backup holds without values sends it nothing.
  QVERIFY(f.backup().startRestore(saved, {"Bahn 5 Tableau"}, false, false));
  QVERIFY(f.finish());
  // Skipped is an outcome of its own, so a controller with nothing to restore does not count as
  // restored.
  QCOMPARE(f.backup().run().items().front().outcome, InstallationRun::Outcome::Skipped);
}

void TstInstallationBackup::cancelledBackupKeepsTheOldFile() {
  BackupFixture f;
  const QString file = f.path(QStringLiteral("alt.sicherung"));
  {
    // The block closes the file before the backup starts, so the old text is written out and no
    // second handle is open on the path.
    QFile old(file);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("alte Sicherung\n");
  }
  QVERIFY(f.backup().startBackup(file));
  // The wait lets the run get under way on its timers. It must still be going after these 200 ms,
  // otherwise cancel() would come too late and cancelled() would not hold.
  QTest::qWait(200);
  f.backup().cancel();
  QVERIFY(f.finish());
  QVERIFY(f.backup().run().cancelled());
  QVERIFY(!f.backup().saved());
  // The old bytes must survive unchanged, so the target may not be opened for writing or cut short
  // before a run has completed.
  QCOMPARE(readAll(file), QByteArray("alte Sicherung\n"));
}

void TstInstallationBackup::unreadableBackups_data() {
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<QString>("error");
  const QByteArray header = "[Sicherung]\nFormat=1\nDatum=18.12.2026 03:00:00\n";
  QTest::newRow("empty") << QByteArray() << "Format fehlt";
  QTest::newRow("read file, not a backup")
      << QByteArray("[Steuerung]\nArt=tq4700\n") << "Zeile 1: keine Sicherung";
  // The explicit length is needed because the text starts with a zero byte. Without it QByteArray
  // would stop there, and this row would repeat the empty one.
  QTest::newRow("binary") << QByteArray("\x00\xff\xfe garbage", 12) << "kein UTF-8";
  QTest::newRow("newer format") << QByteArray("[Sicherung]\nFormat=2\n") << "Zeile 2: Format 2 ist neuer";
  QTest::newRow("unknown controller") << header + "[Bahn 17 Tableau]\n"
                                      << "Zeile 4: unbekannte Steuerung";
  QTest::newRow("value out of range")
      << header + "[Bahn 1 Tableau]\nAntwort=ja\n[Bahn 1 Tableau/Geraet]\nHelligkeit=17\n"
      << "Zeile 7: Helligkeit=17: erlaubt sind 1 bis 16";
  QTest::newRow("key twice") << header + "[Bahn 1 Tableau]\nAntwort=ja\nAntwort=nein\n"
                             << "Zeile 6: Antwort steht doppelt";
  QTest::newRow("values of a silent controller")
      << header + "[Bahn 1 Tableau]\nAntwort=nein\n[Bahn 1 Tableau/Geraet]\n"
      << "Zeile 6: [Bahn 1 Tableau/Geraet]";
  QTest::newRow("values under another controller")
      << header + "[Bahn 1 Tableau]\nAntwort=ja\n[Bahn 2 Tableau/Geraet]\n"
      << "Zeile 6: [Bahn 2 Tableau/Geraet] steht nicht";
  QTest::newRow("clock among the values")
      << header + "[Bahn 1 Tableau]\nAntwort=ja\n[Bahn 1 Tableau/Geraet]\nUhrzeit=10:00:00\n"
      << "Zeile 7: die Uhr";
}

void TstInstallationBackup::unreadableBackups() {
  QFETCH(QByteArray, text);
  QFETCH(QString, error);
  BackupFile backup;
  QString why;
  QVERIFY(!ParseBackup(text, backup, why));
  // Only a fragment is compared. The rows pin the line number and the cause, while the rest of the
  // message may be reworded.
  QVERIFY2(why.contains(error), qPrintable(why));
}

void TstInstallationBackup::generationFromTheVersionReply_data() {
  QTest::addColumn<QString>("version");
  QTest::addColumn<int>("kind");
  QTest::newRow("first generation by list") << "T 4.10" << int(ControllerKind::TQ4700);
  QTest::newRow("second generation by list") << "T 2.03" << int(ControllerKind::TQ4702);
  QTest::newRow("model named") << "TQ4702 2.1" << int(ControllerKind::TQ4702);
  QTest::newRow("touch") << "Quendal 1" << int(ControllerKind::Quendal);
  QTest::newRow("not in any list: as assumed") << "T 9.99" << int(ControllerKind::TQ4700);
  QTest::newRow("empty: as assumed") << "" << int(ControllerKind::TQ4700);
}

void TstInstallationBackup::generationFromTheVersionReply() {
  QFETCH(QString, version);
  QFETCH(int, kind);
  // The lists spell versions with a V while the replies in the rows start with a T. "T 4.10" still
  // has to match "V 4.10", so the comparison cannot be one of whole strings.
  const VersionLists lists{{"V 4.00", "V 4.10"}, {"V 2.03"}, {"V 1.00"}};
  // TQ4700 is the kind assumed beforehand. A recognised generation replaces it, as "T 2.03" leads
  // to TQ4702, and a version without a known generation, such as "T 9.99", leaves it standing.
  QCOMPARE(int(KindOfGeneration(ControllerKind::TQ4700, GenerationOfVersion(version, lists))), kind);
  // A machine stays a machine, whatever its version says.
  QVERIFY(
      !isScoreboard(KindOfGeneration(ControllerKind::MQ4700Forwarded, GenerationOfVersion(version, lists))));
}

QTEST_MAIN(TstInstallationBackup)
#include "tst_installation_backup.moc"
