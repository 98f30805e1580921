/*
 * Starts the command-line program as a child process and judges it from outside: by its exit code,
 * its two output streams and the frames that the simulated bus wrote to a trace file. init() gives
 * each test a fresh folder holding a settings file, run() points the child at that folder and at
 * the simulated device, and sentFrames() reads the trace back afterwards. Tests prepare a run by
 * writing files into the folder before it, and several feed one run's output to the next. Where
 * just the later run's frames matter, the test deletes trace.log in between. A few tests start the
 * process themselves because run() adds options they must do without.
 */
#include "session_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// tavrin-cli as a script uses it: the real binary, a program folder of its own with a Tavrin.inf
// for the simulated installation, and the installation's trace of every frame on the bus.
class TstCliProcess : public QObject {
  Q_OBJECT
private slots:
  void init();
  void readWritesTheWholeConfigurationAndChangesNothing();
  void readEditProgramVerify();
  void dryRunSendsNoConfiguration();
  void malformedFileSendsNothing();
  void missingControllerAndKindWithoutSequence();
  void kindFromTheVersionReplyAndReadProgramsBackSilently();
  void backupCompareRestore();
  void backupOfAnInstallationWithSilentLanes();
  void unreadableBackupSendsNothing();
  void badArguments_data();
  void badArguments();
  void busNotAvailable();
  void simulationWithoutSettingsFile();
  void monitorNamesMessagesFromTheCommandLibrary();
  void demoCommandLibraryNamesEveryReadReply();
  void sendWaitsUntilTheMessageLeft();
  void adapterThatTakesNothing();
  void helpAndVersion();
  void language_data();
  void language();
  void englishKeepsTheReportGerman();

private:
  // What one finished run left behind. The exit code stays -1 unless the child ended normally, so
  // a crash or a kill cannot be taken for one of the program's own codes, which these tests expect
  // between 0 and 4.
  struct Result {
    int exitCode = -1;
    QString out;
    QString err;
  };
  // Runs the program to its end and returns its result. Entries of environment have the form
  // NAME=value and are applied last, so they win over what run() sets or removes. Another binary
  // is passed when a test needs a copy of the program in a folder of its own.
  Result run(const QStringList &arguments, const QStringList &environment = {},
             const QString &binary = QStringLiteral(TAVRIN_CLI));
  QString path(const QString &name) const { return m_dir->filePath(name); }
  QStringList sentFrames() const; // what the PC put on the bus, "016#C6"
  void write(const QString &name, const QByteArray &bytes);

  // Owns the folder of the current test. Replacing it in init() deletes the previous folder
  // together with its trace and settings.
  std::unique_ptr<QTemporaryDir> m_dir;
};

// Qt Test calls this before each test function and before each row of a data-driven one. No row
// therefore sees the frames or files of the row before it, which the checks for an empty trace
// depend on.
void TstCliProcess::init() {
  m_dir = std::make_unique<QTemporaryDir>();
  write(QStringLiteral("Tavrin.inf"), SimSettingsFile());
}

// Writes a file into the test's folder, replacing an existing one of that name. That is how a test
// swaps the Tavrin.inf from init() for its own. The file is closed on return, so a child started
// next reads the whole content.
void TstCliProcess::write(const QString &name, const QByteArray &bytes) {
  QFile file(path(name));
  // QVERIFY returns from this helper alone: the test is marked as failed, but its body goes on.
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

TstCliProcess::Result TstCliProcess::run(const QStringList &arguments, const QStringList &environment,
                                         const QString &binary) {
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("TAVRIN_SIM_TRACE"), path(QStringLiteral("trace.log")));
  // Values from the shell that started the tests must not reach the child. The removal comes
  // before the loop below, so a test can still set either variable on purpose.
  env.remove(QStringLiteral("TAVRIN_CAN_DEVICE"));
  env.remove(QStringLiteral("TAVRIN_PROGRAM_DIR"));
  // Splits at the first equals sign, so a value may contain further ones. "TAVRIN_LANGUAGE=" gives
  // an empty value, which replaces one inherited from the shell.
  for (const QString &assignment : environment)
    env.insert(assignment.section(u'=', 0, 0), assignment.section(u'=', 1));
  process.setProcessEnvironment(env);
  // Both options go behind the test's own arguments. Even an empty argument list therefore reaches
  // the program with a folder and a device, and what is missing is just the command.
  process.start(binary, arguments + QStringList{QStringLiteral("--program-dir"), m_dir->path(),
                                                QStringLiteral("--device"), QStringLiteral("sim")});
  // A hanging child is killed after a minute so that the test fails instead of blocking the suite.
  // The second wait lets QProcess collect the end of the killed process, so that exitStatus()
  // below reports it as not normal.
  if (!process.waitForFinished(60000)) {
    process.kill();
    process.waitForFinished();
  }
  Result result;
  result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  // The reports contain umlauts, dashes and arrows, and the tests compare them as UTF-8 text.
  result.out = QString::fromUtf8(process.readAllStandardOutput());
  result.err = QString::fromUtf8(process.readAllStandardError());
  return result;
}

// Picks the PC's frames out of the trace, in the order they were logged. Replies of the
// controllers are in the same file and are dropped here.
QStringList TstCliProcess::sentFrames() const {
  // The PC sends on the "Out" identifiers: 6 + 8 (n - 1) for lane n.
  QFile file(path(QStringLiteral("trace.log")));
  QStringList frames;
  // A missing trace counts as no frames, so a check for "nothing sent" also holds when the program
  // gave up before a trace existed.
  if (!file.open(QIODevice::ReadOnly))
    return frames;
  static const QRegularExpression line(QStringLiteral("vcan0 ([0-9A-F]{3}#[0-9A-F]*)"));
  for (const QByteArray &text : file.readAll().split('\n')) {
    const QRegularExpressionMatch m = line.match(QString::fromLatin1(text));
    // Worked through: 016 is 22, and 22 - 6 = 16 divides by 8, so it is lane 3. 07E is 126, and
    // 120 divides by 8, so it is lane 16. A reply on 002 gives -4 and is dropped. There is no
    // upper limit at lane 16.
    if (m.hasMatch() && (m.captured(1).left(3).toInt(nullptr, 16) - 6) % 8 == 0)
      frames.append(m.captured(1));
  }
  return frames;
}

void TstCliProcess::readWritesTheWholeConfigurationAndChangesNothing() {
  const Result r = run({QStringLiteral("read"), QStringLiteral("--lane"), QStringLiteral("3")});
  QCOMPARE(r.exitCode, 0);
  QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
  // With the settings file as init() writes it, the kind is reported as assumed.
  // kindFromTheVersionReplyAndReadProgramsBackSilently adds version lists and gets a detected kind
  // instead.
  for (const char *expected : {"Art=tq4700", "; Art angenommen", "Ort=Bahn 3", "[Geraet]", "Helligkeit=8",
                               "CanTiming1=", "[Seriell1]", "Baud=9600", "[Parameter]", "DurchlaeuferEin=ja",
                               "[Anzeige]", "MaStellen=11"})
    QVERIFY2(r.out.contains(QLatin1String(expected)), expected);
  // A scoreboard is not programmed with throw presets or a start lane: the file leaves them out.
  QVERIFY(!r.out.contains(QLatin1String("[Wurfvorwahl")));
  QVERIFY(!r.out.contains(QLatin1String("Startbahn=")));
  // Asks just for some version text, not for a particular one.
  QVERIFY(QRegularExpression(QStringLiteral("Version=\\S+")).match(r.out).hasMatch());
  // Only the three read requests went to lane 3 (identifier 0x016).
  QCOMPARE(sentFrames(), (QStringList{"016#C6", "016#C8", "016#CD"}));
}

// The round trip a script would make: the output of read is edited as text and handed to program
// as its input file, so both commands must agree on the format.
void TstCliProcess::readEditProgramVerify() {
  Result r = run({QStringLiteral("read"), QStringLiteral("--lane"), QStringLiteral("2")});
  QCOMPARE(r.exitCode, 0);
  QString text = r.out;
  text.replace(QStringLiteral("Helligkeit=8"), QStringLiteral("Helligkeit=12"));
  // The pattern stops at the line end, so the name is replaced whatever it was and the next key
  // survives. The umlaut in the new name sends a non-ASCII character through file, program and
  // read-back.
  text.replace(QRegularExpression(QStringLiteral("Anlage=[^\n]*")),
               QStringLiteral("Anlage=Kegelzentrum Süd"));
  text.replace(QStringLiteral("Sound=nein"), QStringLiteral("Sound=ja"));
  write(QStringLiteral("lane.ini"), text.toUtf8());
  // Drops the frames of the first read, so that the checks at the end see the programming run
  // alone.
  QFile::remove(path(QStringLiteral("trace.log")));

  r = run({QStringLiteral("program"), QStringLiteral("--lanes"), QStringLiteral("1-3,16"), path("lane.ini"),
           QStringLiteral("--verify")});
  QVERIFY2(r.exitCode == 0, qPrintable(r.out + r.err));
  const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
  // "1-3,16" names four lanes, each with one line, and the summary is the fifth.
  QCOMPARE(lines.size(), 5);
  for (int i = 0; i < 4; ++i) {
    // Index 0 to 2 stands for lanes 1 to 3 and index 3 for lane 16, matching the order of the list
    // on the command line.
    QVERIFY2(lines.at(i).startsWith(
                 QStringLiteral("Bahn %1: ok – 31 Nachrichten gesendet").arg(i < 3 ? i + 1 : 16)),
             qPrintable(lines.at(i)));
    QVERIFY2(lines.at(i).contains(QStringLiteral("Geraet/Helligkeit 8 → 12")), qPrintable(lines.at(i)));
    QVERIFY2(lines.at(i).contains(QStringLiteral("Parameter/Sound nein → ja")), qPrintable(lines.at(i)));
    QVERIFY2(lines.at(i).endsWith(QStringLiteral("zurückgelesen, stimmt")), qPrintable(lines.at(i)));
  }
  QCOMPARE(lines.last(), QStringLiteral("4 von 4 fertig (4 ok)"));
  const QStringList frames = sentFrames();
  // The data byte is one less than the setting: brightness 12 goes out as 0B, just as 13 goes out
  // as 0C in backupCompareRestore. The identifier is 6 + 8 * 1 = 14, hexadecimal 00E.
  QVERIFY(frames.contains(QStringLiteral("00E#A00B"))); // brightness 12 for lane 2
  QVERIFY(frames.contains(QStringLiteral("07E#A00B"))); // and lane 16
  QCOMPARE(frames.count(QStringLiteral("006#C5")), 1);  // one programming per lane
}

// A dry run still reads the lane, since the report has to name the old value next to the new one.
// Its three read requests are therefore the whole trace, while the frames that would follow appear
// on standard output alone.
void TstCliProcess::dryRunSendsNoConfiguration() {
  // The file names a single key, yet the report below counts the same 31 messages as a full
  // configuration.
  write(QStringLiteral("p.ini"), "[Geraet]\nLautstaerke=9\n");
  const Result r = run({QStringLiteral("program"), QStringLiteral("--lanes"), QStringLiteral("4"),
                        path("p.ini"), QStringLiteral("--dry-run")});
  QCOMPARE(r.exitCode, 0);
  QVERIFY2(r.out.startsWith(QStringLiteral("Bahn 4: Probelauf – 31 Nachrichten würden gesendet; geändert: "
                                           "Geraet/Lautstaerke 5 → 9")),
           qPrintable(r.out));
  // The frames that would be sent are listed one per line, indented by two spaces. Volume 9 goes
  // out as 09, without the offset of one that brightness has.
  QVERIFY(r.out.contains(QStringLiteral("\n  01E#A109\n")));
  QCOMPARE(sentFrames(), (QStringList{"01E#C6", "01E#C8", "01E#CD"}));
}

void TstCliProcess::malformedFileSendsNothing() {
  write(QStringLiteral("bad.ini"), "[Geraet]\nHelligkeit=10\n[Anzeige]\nMaStellen=10\n");
  Result r =
      run({QStringLiteral("program"), QStringLiteral("--lanes"), QStringLiteral("1-16"), path("bad.ini")});
  QCOMPARE(r.exitCode, 4);
  QVERIFY2(
      r.err.contains(QStringLiteral("bad.ini: Zeile 4: MaStellen=10: erlaubt sind 9, 11 – nichts gesendet")),
      qPrintable(r.err));
  QVERIFY(r.out.isEmpty());
  QVERIFY(sentFrames().isEmpty());

  // A file that cannot be opened ends with the same code 4 as one that cannot be parsed.
  r = run({QStringLiteral("program"), QStringLiteral("--lanes"), QStringLiteral("1"), path("fehlt.ini")});
  QCOMPARE(r.exitCode, 4);
  QVERIFY(r.err.contains(QStringLiteral("fehlt.ini lässt sich nicht lesen")));
}

void TstCliProcess::missingControllerAndKindWithoutSequence() {
  // An installation of two lanes: lane 3 does not answer and gets nothing.
  write(QStringLiteral("Simulation.ini"), "[Anlage]\nBahnen = 2\n");
  write(QStringLiteral("p.ini"), "[Geraet]\nHelligkeit=3\n");
  Result r = run({QStringLiteral("program"), QStringLiteral("--lanes"), QStringLiteral("2-3"), path("p.ini"),
                  QStringLiteral("--timeout"), QStringLiteral("300")});
  // One silent lane is enough for exit code 1, although lane 2 was programmed and is reported as
  // ok.
  QCOMPARE(r.exitCode, 1);
  QVERIFY2(r.out.contains(QStringLiteral("Bahn 2: ok")), qPrintable(r.out));
  QVERIFY(r.out.contains(QStringLiteral("Bahn 3: keine Antwort – nichts gesendet")));
  QVERIFY(r.out.contains(QStringLiteral("1 von 2 fertig (1 keine Antwort, 1 ok)")));
  // Lane 3 was asked with the usual three read requests and got no configuration frame. The filter
  // leaves out the frames of lane 2, which did get some.
  QCOMPARE(sentFrames().filter(QStringLiteral("016#")), (QStringList{"016#C6", "016#C8", "016#CD"}));

  r = run({QStringLiteral("read"), QStringLiteral("--lane"), QStringLiteral("3"), QStringLiteral("--timeout"),
           QStringLiteral("300")});
  QCOMPARE(r.exitCode, 1);
  // read has no report to write for a silent lane, so the failure goes to standard error, with the
  // kind it asked for and the identifier it used.
  QVERIFY(r.err.contains(QStringLiteral("Bahn 3: keine Antwort (TQ4700 - Tableausteuerung, Kennung 016)")));

  // A printer kind left empty goes out as 0xFF, which no scoreboard takes: the read-back shows it.
  write(QStringLiteral("empty.ini"), "[Geraet]\nDruckerTyp=\n[Anzeige]\nMaAnzahl=2\n");
  r = run({QStringLiteral("program"), QStringLiteral("--lanes"), QStringLiteral("1"), path("empty.ini"),
           QStringLiteral("--verify")});
  QCOMPARE(r.exitCode, 1);
  // Two keys change but just one is refused. MaAnzahl is listed as changed and not among the
  // values that were not taken, while DruckerTyp appears with both the sent and the read value.
  // One mismatch makes the whole lane count as rejected, hence exit code 1.
  QVERIFY2(r.out.contains(
               QStringLiteral("Bahn 1: abgelehnt – 31 Nachrichten gesendet; geändert: Geraet/DruckerTyp "
                              "Quendal → (leer), Anzeige/MaAnzahl 1 → 2; nicht übernommen: "
                              "Geraet/DruckerTyp (gesendet (leer), gelesen Quendal)\n")),
           qPrintable(r.out));
  // The machine behind the scoreboard has no display: said, not sent.
  r = run({QStringLiteral("program"), QStringLiteral("--lanes"), QStringLiteral("1"),
           QStringLiteral("--kind"), QStringLiteral("mq4700"), path("empty.ini"),
           QStringLiteral("--dry-run")});
  // Keys that do not fit the kind are reported without making the run fail.
  QCOMPARE(r.exitCode, 0);
  QVERIFY2(
      r.out.contains(QStringLiteral("nicht für diese Steuerungsart: Geraet/DruckerTyp, Anzeige/MaAnzahl")),
      qPrintable(r.out));

  // The second generation's machines have no programming sequence in Tavrin.
  r = run({QStringLiteral("program"), QStringLiteral("--lanes"), QStringLiteral("1"),
           QStringLiteral("--kind"), QStringLiteral("mq4702"), path("p.ini")});
  // The refusal is reported per lane with exit code 1. Code 2 is for a command line that is wrong
  // in itself, and this one is well formed.
  QCOMPARE(r.exitCode, 1);
  QVERIFY2(
      r.out.contains(QStringLiteral("Bahn 1: abgelehnt – für MQ4702 - Maschinensteuerung über Tableau kennt "
                                    "Tavrin keine Programmierfolge, nichts gesendet")),
      qPrintable(r.out + r.err));
}

void TstCliProcess::kindFromTheVersionReplyAndReadProgramsBackSilently() {
  // The technician's version lists: 4.x is the first generation, 2.03 a TQ4702.
  write(QStringLiteral("Tavrin.inf"),
        SimSettingsFile() + "[WQ4700]\r\nVersion1=V 4.10\r\n[WQ4702]\r\nVersion1=V 2.03\r\n");
  Result r = run({QStringLiteral("read"), QStringLiteral("--lane"), QStringLiteral("9")});
  QCOMPARE(r.exitCode, 0);
  // The list holds "V 2.03" and the controller answers "T 2.03", so the two are not compared as
  // whole texts.
  QVERIFY2(r.out.contains(QStringLiteral("Art=tq4702\n; Art aus der Versionsantwort \"T 2.03\"\n")),
           qPrintable(r.out));
  QVERIFY(r.err.isEmpty());
  // When --kind contradicts the version reply, the reply wins: the output still says tq4702, the
  // contradiction goes to standard error, and the run counts as successful.
  r = run({QStringLiteral("read"), QStringLiteral("--lane"), QStringLiteral("9"), QStringLiteral("--kind"),
           QStringLiteral("tq4700")});
  QCOMPARE(r.exitCode, 0);
  QVERIFY(r.out.contains(QStringLiteral("Art=tq4702\n")));
  QVERIFY2(
      r.err.contains(QStringLiteral("Bahn 9: die Versionsantwort \"T 2.03\" nennt tq4702, nicht tq4700")),
      qPrintable(r.err));

  // read → program of a machine: every key of the file is one its sequence sends.
  r = run({QStringLiteral("read"), QStringLiteral("--lane"), QStringLiteral("2"), QStringLiteral("--kind"),
           QStringLiteral("mq4700")});
  QCOMPARE(r.exitCode, 0);
  // A machine's file leaves out the keys its sequence does not send, so programming it back gives
  // no note about unsuitable keys.
  QVERIFY(!r.out.contains(QStringLiteral("Stellzeit=")));
  write(QStringLiteral("machine.ini"), r.out.toUtf8());
  // No --kind is given here. That 24 messages are announced, as for a machine, and not the 31 of a
  // scoreboard, shows that the kind came from the file. "keine Änderung" shows that reading and
  // writing back loses nothing.
  r = run({QStringLiteral("program"), QStringLiteral("--lanes"), QStringLiteral("2"), path("machine.ini"),
           QStringLiteral("--dry-run")});
  QCOMPARE(r.exitCode, 0);
  QVERIFY2(r.out.startsWith(
               QStringLiteral("Bahn 2: Probelauf – 24 Nachrichten würden gesendet; keine Änderung\n")),
           qPrintable(r.out));
}

// One backup file goes through all the steps: it is written, compared unchanged, edited, compared
// again and then restored. Each step relies on the file as the step before left it.
void TstCliProcess::backupCompareRestore() {
  Result r = run({QStringLiteral("backup"), path("anlage.anlage")});
  QVERIFY2(r.exitCode == 0, qPrintable(r.out + r.err));
  QVERIFY2(
      r.out.endsWith(QStringLiteral("37 von 37 Steuerungen gesichert in %1\n").arg(path("anlage.anlage"))),
      qPrintable(r.out));
  QVERIFY(
      r.out.contains(QStringLiteral("Bahn 16 Maschine: gelesen – mq4700 (angenommen), Version M 3.21\n")));
  // Without this the loop over sentFrames() would also check the frames of the backup run.
  QFile::remove(path(QStringLiteral("trace.log")));

  r = run({QStringLiteral("compare"), path("anlage.anlage")});
  QCOMPARE(r.exitCode, 0);
  QVERIFY2(r.out.startsWith(QStringLiteral("keine Unterschiede zur Sicherung vom ")), qPrintable(r.out));
  // Reading sends only the read requests.
  for (const QString &frame : sentFrames())
    QVERIFY2(frame.endsWith(QLatin1String("#C6")) || frame.endsWith(QLatin1String("#C8")) ||
                 frame.endsWith(QLatin1String("#CD")) || frame.contains(QLatin1String("#70C")),
             qPrintable(frame));

  // The file says lane 3 was brighter: the comparison names just that, both values.
  QFile file(path("anlage.anlage"));
  QVERIFY(file.open(QIODevice::ReadOnly));
  QString text = QString::fromUtf8(file.readAll());
  file.close();
  // The key Helligkeit occurs in more than one section, so the search for it starts at the section
  // of lane 3. A missing section would give -1, which the check below catches.
  const qsizetype lane3 = text.indexOf(QStringLiteral("[Bahn 3 Tableau/Geraet]"));
  QVERIFY(lane3 > 0);
  // Replaces exactly the 12 characters of "Helligkeit=8". The new text is one character longer, so
  // positions found before this call no longer fit behind it.
  text.replace(text.indexOf(QStringLiteral("Helligkeit=8"), lane3), 12, QStringLiteral("Helligkeit=13"));
  write(QStringLiteral("anlage.anlage"), text.toUtf8());
  r = run({QStringLiteral("compare"), path("anlage.anlage")});
  // Differences give exit code 1 and equality 0, so a script can branch on the code alone. The
  // value from the backup comes first, then the one from the installation: 13 → 8.
  QCOMPARE(r.exitCode, 1);
  QCOMPARE(r.out, QStringLiteral("Bahn 3 Tableau: Helligkeit 13 → 8\n"));

  // Restoring lane 3: its scoreboard and machine, nothing else.
  QFile::remove(path(QStringLiteral("trace.log")));
  r = run({QStringLiteral("restore"), path("anlage.anlage"), QStringLiteral("--lanes"), QStringLiteral("3"),
           QStringLiteral("--dry-run")});
  QVERIFY2(r.exitCode == 0, qPrintable(r.out + r.err));
  // The arrow runs the other way round than in the comparison: restoring goes from the
  // installation's 8 to the saved 13.
  QVERIFY2(
      r.out.startsWith(QStringLiteral("Bahn 3 Tableau: Probelauf – 31 Nachrichten würden gesendet; geändert: "
                                      "Geraet/Helligkeit 8 → 13\n")),
      qPrintable(r.out));
  QVERIFY(r.out.contains(QStringLiteral("\n  016#A00C\n")));
  QVERIFY(r.out.contains(
      QStringLiteral("\nBahn 3 Maschine: Probelauf – 24 Nachrichten würden gesendet; keine Änderung\n")));
  QVERIFY(r.out.endsWith(QStringLiteral("2 von 2 fertig (2 Probelauf)\n")));
  // The scoreboard takes three read requests and the machine two, and the dry run adds no further
  // frame.
  QCOMPARE(sentFrames(), (QStringList{"016#C6", "016#C8", "016#CD", "016#70C6", "016#70C8"}));

  r = run({QStringLiteral("restore"), path("anlage.anlage"), QStringLiteral("--lanes"), QStringLiteral("3"),
           QStringLiteral("--verify")});
  QVERIFY2(r.exitCode == 0, qPrintable(r.out + r.err));
  QVERIFY2(r.out.contains(QStringLiteral("Bahn 3 Tableau: ok – 31 Nachrichten gesendet; geändert: "
                                         "Geraet/Helligkeit 8 → 13; zurückgelesen, stimmt\n")),
           qPrintable(r.out));
  // The dry run's trace was compared in full above and held no such frame, so this one comes from
  // the real restore.
  QVERIFY(sentFrames().contains(QStringLiteral("016#A00C")));
}

void TstCliProcess::backupOfAnInstallationWithSilentLanes() {
  // Two lanes and one unit answer, and the other controllers of the full installation stay silent.
  write(QStringLiteral("Simulation.ini"), "[Anlage]\nBahnen = 2\nEinheiten = 1\n");
  const Result r = run(
      {QStringLiteral("backup"), path("klein.anlage"), QStringLiteral("--timeout"), QStringLiteral("300")});
  // The backup is written even though controllers are missing. Exit code 1 tells a script that it
  // is incomplete.
  QCOMPARE(r.exitCode, 1);
  QVERIFY2(r.out.contains(QStringLiteral("Bahn 2 Maschine: gelesen")), qPrintable(r.out));
  QVERIFY(r.out.contains(QStringLiteral("Bahn 3 Tableau: keine Antwort\n")));
  QVERIFY(r.out.contains(QStringLiteral("Einheit 2: keine Antwort\n")));
  // Six answer: a scoreboard and a machine for each of the two lanes, the one unit, and one more
  // controller that belongs to neither count.
  QVERIFY(r.out.endsWith(QStringLiteral("6 von 37 Steuerungen gesichert in %1\n").arg(path("klein.anlage"))));
  QFile file(path("klein.anlage"));
  QVERIFY(file.open(QIODevice::ReadOnly));
  // A silent controller keeps a section in the file, marked as not answering and with a kind that
  // was not detected. The file thus tells a silent controller from one that was not asked.
  QVERIFY(file.readAll().contains("\n[Bahn 3 Tableau]\nArt=tq4700\nArtErkannt=nein\nAntwort=nein\n"));
}

void TstCliProcess::unreadableBackupSendsNothing() {
  write(QStringLiteral("bahn.ini"), "[Geraet]\nHelligkeit=3\n");
  for (const QString &command : {QStringLiteral("compare"), QStringLiteral("restore")}) {
    Result r = run({command, path("bahn.ini")});
    QCOMPARE(r.exitCode, 4);
    // A valid lane file is not a backup. It is turned down at its first line, before its keys
    // matter.
    QVERIFY2(r.err.contains(QStringLiteral("bahn.ini: Zeile 1: keine Sicherung von Tavrin")),
             qPrintable(r.err));
    r = run({command, path("fehlt.anlage")});
    QCOMPARE(r.exitCode, 4);
  }
  QVERIFY(sentFrames().isEmpty());
  // The target folder does not exist. Exit code 2 and an empty trace show that this is noticed
  // before the first controller is read, so no long reading run is wasted on a file that cannot be
  // written.
  const Result r = run({QStringLiteral("backup"), path("kein/Ordner/a.anlage")});
  QCOMPARE(r.exitCode, 2);
  QVERIFY(sentFrames().isEmpty());
}

// Each row holds a command line and a part of the message it must cause. The column names have to
// match those fetched in badArguments().
void TstCliProcess::badArguments_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<QString>("message");
  QTest::newRow("no command") << QStringList{} << "kein Befehl";
  QTest::newRow("unknown command") << QStringList{"lesen"} << "unbekannter Befehl \"lesen\"";
  QTest::newRow("unknown option") << QStringList{"read", "--lane", "1", "--fast"}
                                  << "unbekannte Option --fast";
  QTest::newRow("unknown lane") << QStringList{"read", "--lane", "17"} << "Bahn 17 gibt es nicht (1 bis 16)";
  // The number 5 would be a valid lane, but for this kind it counts units, and there are four of
  // them.
  QTest::newRow("unknown unit") << QStringList{"read", "--lane", "5", "--kind", "wq4700"}
                                << "Einheit 5 gibt es nicht (1 bis 4)";
  QTest::newRow("two lanes to read") << QStringList{"read", "--lane", "1-2"} << "liest eine Bahn";
  QTest::newRow("lane of direct machine")
      << QStringList{"read", "--lane", "1", "--kind", "mq4700-direkt"} << "keine Bahn";
  QTest::newRow("unknown kind") << QStringList{"read", "--lane", "1", "--kind", "tq9"}
                                << "unbekannte Steuerungsart";
  QTest::newRow("read without lane") << QStringList{"read"} << "braucht --lane";
  QTest::newRow("program without file") << QStringList{"program", "--lanes", "1"} << "genau ein Argument";
  // The option itself exists, for program and restore, so the message must name the command it
  // does not belong to and not call it unknown.
  QTest::newRow("option of another command")
      << QStringList{"read", "--lane", "1", "--dry-run"} << "--dry-run gehört nicht zu \"read\"";
  QTest::newRow("count not a number") << QStringList{"monitor", "--count", "viele"} << "--count";
  QTest::newRow("bad frame") << QStringList{"send", "6#C"} << "ID#DATEN";
  // 900 is 2304 in decimal, above 7FF (2047), the highest identifier that fits into 11 bits.
  QTest::newRow("bad frame to monitor") << QStringList{"monitor", "--send", "900#00"} << "11-Bit";
  QTest::newRow("backup without file") << QStringList{"backup"} << "die Sicherungsdatei";
  // No test creates x.anlage. Exit code 2 instead of 4 shows that the lanes are checked before the
  // file is opened.
  QTest::newRow("restore into no lane")
      << QStringList{"restore", "x.anlage", "--lanes", "0"} << "gibt es nicht";
}

void TstCliProcess::badArguments() {
  QFETCH(QStringList, arguments);
  QFETCH(QString, message);
  const Result r = run(arguments);
  // A wrong command line has its own code, apart from 1 (a lane failed), 3 (no bus) and 4
  // (unreadable file).
  QCOMPARE(r.exitCode, 2);
  QVERIFY2(r.err.contains(message), qPrintable(r.err));
  QVERIFY(sentFrames().isEmpty());
}

void TstCliProcess::busNotAvailable() {
  // With card 0 in the settings the bus is unavailable even though run() asks for the simulated
  // device.
  write(QStringLiteral("Tavrin.inf"), "[CanBus]\r\nCanBusKarte=0\r\n");
  Result r = run({QStringLiteral("read"), QStringLiteral("--lane"), QStringLiteral("1")});
  QCOMPARE(r.exitCode, 3);
  QVERIFY2(r.err.contains(QStringLiteral("CAN-Bus nicht verfügbar")), qPrintable(r.err));
  // A device that does not exist.
  write(QStringLiteral("Tavrin.inf"), SimSettingsFile());
  // Started by hand, because run() would append --device sim to the device under test.
  QProcess process;
  process.start(QStringLiteral(TAVRIN_CLI),
                {QStringLiteral("send"), QStringLiteral("006#C6"), QStringLiteral("--program-dir"),
                 m_dir->path(), QStringLiteral("--device"), QStringLiteral("slcan:/nonexistent/tty")});
  QVERIFY(process.waitForFinished(60000));
  QCOMPARE(process.exitCode(), 3);
}

void TstCliProcess::simulationWithoutSettingsFile() {
  // A copy of the program whose folder holds no Tavrin.inf, started without --program-dir, as from
  // a fresh build tree; its libraries are those of the build.
  const QDir dir(m_dir->path());
  QVERIFY(dir.mkpath(QStringLiteral("bin")) && dir.mkpath(QStringLiteral("lib")));
  // The program is copied while its libraries are just linked. Its own folder has to be the new
  // one, and a link could lead back to the folder of the build.
  QVERIFY(QFile::copy(QStringLiteral(TAVRIN_CLI), path(QStringLiteral("bin/tavrin-cli"))));
  QVERIFY(QFile::link(QFileInfo(QStringLiteral(TAVRIN_CLI)).absolutePath() + QStringLiteral("/../lib/tavrin"),
                      path(QStringLiteral("lib/tavrin"))));
  // Does the work of run() without adding --program-dir or a device, so that the program has to
  // look for its settings next to itself. The variables that could point it elsewhere are removed.
  auto start = [this](const QStringList &arguments) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TAVRIN_SIM_TRACE"), path(QStringLiteral("trace.log")));
    for (const char *name : {"TAVRIN_CAN_DEVICE", "TAVRIN_PROGRAM_DIR", "TAVRIN_SIM_CONFIG"})
      env.remove(QString::fromLatin1(name));
    process.setProcessEnvironment(env);
    process.start(path(QStringLiteral("bin/tavrin-cli")), arguments);
    if (!process.waitForFinished(60000))
      process.kill();
    return Result{process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                  QString::fromUtf8(process.readAllStandardError())};
  };
  // init() put a Tavrin.inf one level higher, in the folder above bin. The file expected here is
  // the one beside the program, and it is missing.
  const QString settingsFile = QFileInfo(path(QStringLiteral("bin/Tavrin.inf"))).absoluteFilePath();

  // The simulated installation needs no settings: its own standard identifiers of PC 1.
  Result r = start({QStringLiteral("--device"), QStringLiteral("sim"), QStringLiteral("read"),
                    QStringLiteral("--lane"), QStringLiteral("3")});
  QVERIFY2(r.exitCode == 0, qPrintable(r.err));
  QVERIFY2(r.out.contains(QStringLiteral("Ort=Bahn 3")) && r.out.contains(QStringLiteral("Helligkeit=8")),
           qPrintable(r.out));
  // For the simulation the missing file is just a note on standard error, and the run still ends
  // with 0.
  QVERIFY2(r.err.contains(settingsFile + QStringLiteral(" fehlt")), qPrintable(r.err));
  QCOMPARE(sentFrames(), (QStringList{"016#C6", "016#C8", "016#CD"}));

  // A real device does: the file is named as missing, not as a file without a card.
  r = start({QStringLiteral("--device"), QStringLiteral("slcan:/nonexistent/tty"), QStringLiteral("send"),
             QStringLiteral("006#C6")});
  QCOMPARE(r.exitCode, 3);
  QVERIFY2(r.err.contains(QStringLiteral("CAN-Bus nicht verfügbar: %1 fehlt").arg(settingsFile)),
           qPrintable(r.err));
  QVERIFY(!r.err.contains(QStringLiteral("keine CAN-Karte")));
  // Neither run may leave a settings file behind, or the next start would no longer find it
  // missing.
  QVERIFY(!QFileInfo::exists(settingsFile));
}

void TstCliProcess::monitorNamesMessagesFromTheCommandLibrary() {
  // A library with a single entry, for messages that begin with C9. Other messages must then
  // appear without a name.
  write(QStringLiteral("Befehle.dat"), "LeseStatus;Antwort auf Daten lesen;C9;C9;;;;;;;\r\n");
  // The request sent by --send makes lane 1 answer, and --count ends the run after three messages.
  // The duration is just the upper bound if fewer arrive.
  const Result r = run({QStringLiteral("monitor"), QStringLiteral("--count"), QStringLiteral("3"),
                        QStringLiteral("--send"), QStringLiteral("006#C6"), QStringLiteral("--duration"),
                        QStringLiteral("20")});
  QCOMPARE(r.exitCode, 0);
  const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
  QCOMPARE(lines.size(), 3);
  // The line starts as in a candump log, with seconds and microseconds in brackets, the interface
  // and the frame. The name from the library follows behind a semicolon.
  QVERIFY2(QRegularExpression(
               QStringLiteral("^\\(\\d{10}\\.\\d{6}\\) can0 002#C91A ; LeseStatus Antwort auf Daten lesen$"))
               .match(lines.first())
               .hasMatch(),
           qPrintable(lines.first()));
  // 4F and twelve digits are seven data bytes. The pattern ends right after them, so a message the
  // library does not know must have no comment column.
  QVERIFY(QRegularExpression(QStringLiteral("^\\(\\d+\\.\\d{6}\\) can0 002#4F\\d{12}$"))
              .match(lines.at(1))
              .hasMatch());

  // can-utils' own reader takes the lines, the comment column included.
  write(QStringLiteral("monitor.log"), r.out.toUtf8());
  QProcess log2asc;
  log2asc.start(QStringLiteral("log2asc"),
                {QStringLiteral("-I"), path("monitor.log"), QStringLiteral("can0")});
  QVERIFY2(log2asc.waitForFinished(30000), "log2asc (can-utils, installed by scripts/deps test) did not run");
  QCOMPARE(log2asc.exitCode(), 0);
  const QString asc = QString::fromLatin1(log2asc.readAllStandardOutput());
  // 002#C91A comes back as a received data frame of two bytes, C9 and 1A, so the comment was not
  // read as data.
  QVERIFY2(asc.contains(QStringLiteral("Rx   d 2 C9 1A")), qPrintable(asc));
  QCOMPARE(asc.count(QStringLiteral(" Rx ")), 3);

  // Nothing on the bus: the duration ends it.
  const Result quiet = run({QStringLiteral("monitor"), QStringLiteral("--duration"), QStringLiteral("0.3")});
  QCOMPARE(quiet.exitCode, 0);
  QVERIFY(quiet.out.isEmpty());
}

void TstCliProcess::demoCommandLibraryNamesEveryReadReply() {
  // The library scripts/run puts into build/demo (Windows-1252, CR LF).
  QVERIFY(QFile::copy(QStringLiteral(TAVRIN_DEMO_DIR "/Befehle.dat"), path(QStringLiteral("Befehle.dat"))));
  // No --count here, so everything that arrives within the five seconds is listed, and each line
  // has to carry a name.
  const Result r = run({QStringLiteral("monitor"), QStringLiteral("--duration"), QStringLiteral("5"),
                        QStringLiteral("--send"), QStringLiteral("006#C6")});
  QCOMPARE(r.exitCode, 0);
  const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
  QVERIFY2(lines.size() > 30, qPrintable(r.out));
  for (const QString &line : lines)
    QVERIFY2(line.contains(QStringLiteral(" ; ")), qPrintable(line));
  // The library's Windows-1252 umlaut must arrive as UTF-8 in the output, or this comparison
  // fails.
  QVERIFY2(r.out.contains(QStringLiteral(" ; Lautstärke Lautstärke\n")), qPrintable(r.out));
}

void TstCliProcess::sendWaitsUntilTheMessageLeft() {
  // Small letters are accepted on input, while the report and the trace show the frame in
  // capitals.
  const Result r = run({QStringLiteral("send"), QStringLiteral("00e#a00f")});
  QCOMPARE(r.exitCode, 0);
  QCOMPARE(r.out, QStringLiteral("gesendet: 00E#A00F\n"));
  // The trace is read after the process has ended. A program that left before the frame was on the
  // bus would leave it out here.
  QCOMPARE(sentFrames(), QStringList{QStringLiteral("00E#A00F")});
}

void TstCliProcess::adapterThatTakesNothing() {
  // The program finds its adapter libraries next to itself: a copy of it beside the LAWICEL
  // library built with its failure switch, which here refuses every write. Nothing hangs; the
  // lanes are reported and the exit code says it failed.
  QTemporaryDir install;
  const QString built =
      QFileInfo(QStringLiteral(TAVRIN_CLI)).absolutePath() + QStringLiteral("/../lib/tavrin");
  QVERIFY(QDir().mkpath(install.filePath(QStringLiteral("bin"))) &&
          QDir().mkpath(install.filePath("lib/tavrin")));
  const QString binary = install.filePath(QStringLiteral("bin/tavrin-cli"));
  QVERIFY(QFile::copy(QStringLiteral(TAVRIN_CLI), binary));
  // Links every library of the build under its own name, except that libcanusbdrv.so points to the
  // test's version. The links need absolute targets, because they are resolved from the new
  // folder.
  for (const QFileInfo &library : QDir(built).entryInfoList(QDir::Files)) {
    const QString target = library.fileName() == QLatin1String("libcanusbdrv.so")
                               ? QStringLiteral(TAVRIN_TEST_LIBRARIES "/libcanusbdrv.so")
                               : library.absoluteFilePath();
    QVERIFY(QFile::link(target, install.filePath(QStringLiteral("lib/tavrin/") + library.fileName())));
  }
  const QStringList refusing{QStringLiteral("TAVRIN_FAKE_FAIL=canusb_Write")};
  Result r = run({QStringLiteral("send"), QStringLiteral("006#C6")}, refusing, binary);
  // Exit code 1, not 3: the bus could be opened, and it is the sending that failed.
  QCOMPARE(r.exitCode, 1);
  QVERIFY2(
      r.err.contains(QStringLiteral("006#C6 nicht gesendet: der CAN-Adapter nimmt die Nachricht nicht an "
                                    "(Fehler beim Senden)")),
      qPrintable(r.err));
  write(QStringLiteral("p.ini"), "[Geraet]\nHelligkeit=3\n");
  r = run({QStringLiteral("program"), QStringLiteral("--lanes"), QStringLiteral("1-2"), path("p.ini")},
          refusing, binary);
  QCOMPARE(r.exitCode, 1);
  // Checking lane 2 shows that the run goes on to report each lane after the first one was
  // refused.
  QVERIFY2(r.out.contains(QStringLiteral("Bahn 2: abgelehnt – der CAN-Adapter nimmt keine Nachrichten an")),
           qPrintable(r.out + r.err));
  r = run({QStringLiteral("read"), QStringLiteral("--lane"), QStringLiteral("1")}, refusing, binary);
  QCOMPARE(r.exitCode, 1);
  QVERIFY2(r.err.contains(QStringLiteral("Bahn 1: nicht gelesen")), qPrintable(r.err));
  QVERIFY(sentFrames().isEmpty());
}

void TstCliProcess::helpAndVersion() {
  QProcess process;
  // Help is asked for without a program folder or a device, and must work without them. The output
  // is read before the same QProcess is started a second time.
  process.start(QStringLiteral(TAVRIN_CLI), {QStringLiteral("--help")});
  QVERIFY(process.waitForFinished(60000));
  QCOMPARE(process.exitCode(), 0);
  const QString help = QString::fromUtf8(process.readAllStandardOutput());
  for (const char *expected :
       {"Aufruf:", "Optionen:", "program --lanes", "--dry-run", "--program-dir", "Rückgabewerte: 0"})
    QVERIFY2(help.contains(QString::fromUtf8(expected)), expected);
  process.start(QStringLiteral(TAVRIN_CLI), {QStringLiteral("--version")});
  QVERIFY(process.waitForFinished(60000));
  QCOMPARE(process.exitCode(), 0);
  // The last part of the version is left open, so a new one within 01.12 does not break the test.
  QVERIFY(QString::fromUtf8(process.readAllStandardOutput()).startsWith(QStringLiteral("tavrin-cli 01.12.")));
}

void TstCliProcess::language_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<QStringList>("environment");
  QTest::addColumn<int>("exitCode");
  QTest::addColumn<QStringList>("expected"); // on standard output, or with exit 2 on standard error
  QTest::addColumn<QString>("absent");
  // LC_ALL=C asks for no language in particular: without a choice the program is German.
  const QStringList neutral{"LC_ALL=C", "TAVRIN_LANGUAGE="};
  QTest::newRow("English help") << QStringList{"--language", "en", "--help"} << neutral << 0
                                << QStringList{"Usage:", "Options:", "Commands:", "Exit codes: 0",
                                               "--language <language>"}
                                << "Befehle:";
  QTest::newRow("German help") << QStringList{"--language", "de", "--help"} << neutral << 0
                               << QStringList{"Aufruf:", "Optionen:", "Befehle:", "--language <sprache>"}
                               << "Commands:";
  QTest::newRow("variable") << QStringList{"--help"} << QStringList{"LC_ALL=C", "TAVRIN_LANGUAGE=en"} << 0
                            << QStringList{"Usage:", "Commands:"} << "Befehle:";
  QTest::newRow("option over variable")
      << QStringList{"--language", "de", "--help"} << QStringList{"LC_ALL=C", "TAVRIN_LANGUAGE=en"} << 0
      << QStringList{"Befehle:"} << "Commands:";
  // auto sets the variable aside as well: it asks for English, yet with LC_ALL=C the help is
  // German.
  QTest::newRow("auto is the desktop's choice")
      << QStringList{"--language=auto", "--help"} << QStringList{"LC_ALL=C", "TAVRIN_LANGUAGE=en"} << 0
      << QStringList{"Befehle:"} << "Commands:";
  QTest::newRow("bad value") << QStringList{"--language", "fr", "--help"} << neutral << 2
                             << QStringList{"--language: \"fr\" gibt es nicht (de, en oder auto)"} << "";
  // The option's value is unusable, so the language of the complaint about it comes from the
  // variable.
  QTest::newRow("bad value, English by the variable")
      << QStringList{"read", "--lane", "1", "--language", "english"}
      << QStringList{"LC_ALL=C", "TAVRIN_LANGUAGE=en"} << 2
      << QStringList{"--language: there is no \"english\" (de, en or auto) (help: tavrin-cli --help)"} << "";
  QTest::newRow("English usage line")
      << QStringList{"--language", "en", "read", "--lane", "5", "--kind", "wq4700"} << neutral << 2
      << QStringList{"tavrin-cli: unit 5 does not exist (1 to 4)\n"} << "Einheit";
  QTest::newRow("serve in English") << QStringList{"--language", "en", "serve", "--help"} << neutral << 0
                                    << QStringList{"Serves a CAN device", "--listen <host:port>"} << "Stellt";
}

void TstCliProcess::language() {
  QFETCH(QStringList, arguments);
  QFETCH(QStringList, environment);
  QFETCH(int, exitCode);
  QFETCH(QStringList, expected);
  QFETCH(QString, absent);
  const Result r = run(arguments, environment);
  QCOMPARE(r.exitCode, exitCode);
  // Usage errors go to standard error and help to standard output, so the expected exit code also
  // decides which stream is searched.
  const QString &text = exitCode == 2 ? r.err : r.out;
  for (const QString &line : expected)
    QVERIFY2(text.contains(line), qPrintable(line + QStringLiteral("\n---\n") + text));
  // Every text contains the empty string, so without this guard a row that forbids nothing would
  // fail.
  if (!absent.isEmpty())
    QVERIFY2(!text.contains(absent), qPrintable(text));
  QVERIFY(sentFrames().isEmpty());
}

void TstCliProcess::englishKeepsTheReportGerman() {
  // What scripts read (the report, the INI output, "gesendet") stays German; what a person reads
  // on standard error is English. Lane 3 of this installation does not answer.
  write(QStringLiteral("Simulation.ini"), "[Anlage]\nBahnen = 2\n");
  write(QStringLiteral("p.ini"), "[Geraet]\nLautstaerke=9\n");
  const QStringList english{QStringLiteral("--language"), QStringLiteral("en")};
  // The language option stands before the command here, and the command's own options follow as
  // usual.
  Result r = run(english + QStringList{"program", "--lanes", "2-3", path("p.ini"), "--timeout", "300"});
  QCOMPARE(r.exitCode, 1);
  QVERIFY2(
      r.out.startsWith(QStringLiteral("Bahn 2: ok – 31 Nachrichten gesendet; geändert: "
                                      "Geraet/Lautstaerke 5 → 9\nBahn 3: keine Antwort – nichts gesendet\n"
                                      "1 von 2 fertig (1 keine Antwort, 1 ok)\n")),
      qPrintable(r.out));
  r = run(english + QStringList{"read", "--lane", "3", "--timeout", "300"});
  QCOMPARE(r.exitCode, 1);
  // The sentence around it is English, but the name of the kind of controller stays as it is in
  // the German message.
  QVERIFY2(r.err.contains(
               QStringLiteral("tavrin-cli: Lane 3: no answer (TQ4700 - Tableausteuerung, identifier 016)")),
           qPrintable(r.err));
  r = run(english + QStringList{"read", "--lane", "2"});
  QCOMPARE(r.exitCode, 0);
  QVERIFY2(r.out.contains(QStringLiteral("\n; Art ")) && r.out.contains(QStringLiteral("Ort=Bahn 2\n")),
           qPrintable(r.out));
  r = run(english + QStringList{"send", "006#C6"});
  QCOMPARE(r.exitCode, 0);
  QCOMPARE(r.out, QStringLiteral("gesendet: 006#C6\n"));
}

// Runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TstCliProcess)
#include "tst_cli_process.moc"
