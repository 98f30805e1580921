/*
 * Drives a flash session through its panel handlers and checks what comes out: flags, status line,
 * log, notices, enabled controls and the library calls that were recorded. Results are set in
 * Script() before the handler that uses them runs, because that shared record both feeds the
 * library functions and collects their calls. C167 work advances when a test calls the timer slots
 * by hand, while ST10 and STM32 jobs run on a worker that the test waits for. A connect comes
 * first, then a file load, then erase or program, since the enabled controls and accepted clicks
 * depend on the flags set by the earlier steps.
 */
#include "flash/c167_back_end.h"
#include "flash/st10_back_end.h"
#include "flash/stm32_back_end.h"
#include "flash_fixture.h"

#include <QtTest>

using Controls = FlashSession::Controls;

namespace {
// QString::arg fills the lowest-numbered placeholder that is left, so the chain order is sectors,
// sector size, library ID, additional ID, even though %3 stands first in the text. Numbers are
// written in decimal: a sector size of 0x4000 appears as 16384.
QByteArray chipIni(int sectors, int sectorSize, int flashLibId = 3, int additional = 7) {
  return QStringLiteral(
             "[General]\r\nName=TESTCHIP\r\nManufacturerID=0001\r\nFlashID=2222\r\nFlashSize=128\r\n"
             "FlashLibID=%3\r\nAdditionalID=%4\r\n[Block 1]\r\nNumberOfSectors=%1\r\nSectorSize=%2\r\n")
      .arg(sectors)
      .arg(sectorSize)
      .arg(flashLibId)
      .arg(additional)
      .toLatin1();
}

// Runs the C167 connect to its end: login, one tick per queued status.
void connectC167(FlashFixture &f, int sectors, int sectorSize) {
  // The file must exist before the connect, and its name carries the three IDs the library
  // reports. If they do not match, the connect still succeeds but leaves a geometry with zero
  // sectors, as c167MissingChipFileConnectsWithoutGeometry shows.
  f.write(QStringLiteral("FlashInfo/0001x2222x0000.ini"), chipIni(sectors, sectorSize));
  f.session->CFlashProzessorChange(FlashSession::ProcC167CS);
  f.session->BtnFlashVerbindenClick();
  // With no status queued, this one tick completes the connect. A test that queues 0xC0 values has
  // to tick once more for each of them.
  f.session->c167().TimerConnectTimer();
}

// Needs a connected C167 session. The path goes straight into the field and no dialog answer is
// queued, so the click counts as cancelled and loads what the field holds. The sector count has to
// be in the script before the tick that finishes the load.
void loadFileC167(FlashFixture &f, uint32_t needed) {
  Script().neededSectors = needed;
  f.session->setFileText(QStringLiteral("/x/fw.h86"));
  f.session->EFlashProgrammButtonClick();
  f.session->c167().TimerFileLoadTimer();
}

// Runs erase jobs to their end; the sectors erased, in order.
QStringList runErase(FlashFixture &f) {
  // The slot is called directly, so no real time passes. The guard ends the loop after 40 ticks,
  // well above the 16 sectors of the longest case, so a timer that never stops shows up as a
  // failed comparison and not as a hang.
  for (int guard = 0; guard < 40 && f.session->c167().timerFlashClear().isActive(); ++guard)
    f.session->c167().TimerFlashClearTimer();
  // The prefix ends in a space on purpose: it matches "Sektor 0 blank" but not lines that begin
  // with "Sektoren". The whole log is scanned, so lines of an earlier erase in the same session
  // would be returned too.
  QStringList sectors;
  for (const QString &line : f.session->log())
    if (line.startsWith(QStringLiteral("Sektor ")))
      sectors << line;
  return sectors;
}
} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills the table for its
// namesake, which then runs once per row.
class TestFlashSession : public QObject {
  Q_OBJECT
private slots:
  // The expected string has one place per control, in the order prozessor, verbinden, programm,
  // loeschen, benoetigte, prog, trennen, with a dot for a disabled one. The flag values add up
  // from single bits: 0x02 is connected, 0x03 adds busy, 0x06 adds the loaded file to connected,
  // and 0x16 adds programmed to that, which switches off prog but leaves benoetigte on.
  void controlsFollowFlagsAndPortKind_data() {
    QTest::addColumn<int>("portKind");
    QTest::addColumn<int>("processor");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("enabled"); // p v f l b g t
    QTest::newRow("idle, nothing chosen") << 1 << -1 << 0 << "p......";
    QTest::newRow("idle, processor chosen") << 1 << 0 << 0 << "pv.....";
    QTest::newRow("busy") << 1 << 0 << 0x03 << ".......";
    QTest::newRow("connected") << 1 << 0 << 0x02 << "..fl..t";
    QTest::newRow("file loaded") << 1 << 0 << 0x06 << "..flbgt";
    QTest::newRow("programmed") << 1 << 0 << 0x16 << "..flb.t";
    QTest::newRow("Can") << 2 << 0 << 0x06 << ".......";
    QTest::newRow("USB") << 3 << 0 << 0 << ".......";
  }
  void controlsFollowFlagsAndPortKind() {
    QFETCH(int, portKind);
    QFETCH(int, processor);
    QFETCH(int, flags);
    QFETCH(QString, enabled);
    FlashFixture f;
    f.session->CFlashProzessorChange(processor);
    f.session->setFlags(uint8_t(flags));
    // The port is set last, so the controls must be worked out again on a port change and not just
    // when the flags or the processor change.
    f.setPort(portKind, 0);
    const Controls &c = f.session->controls();
    const QString got = QString(c.prozessor ? 'p' : '.') + (c.verbinden ? 'v' : '.') +
                        (c.programm ? 'f' : '.') + (c.loeschen ? 'l' : '.') + (c.benoetigte ? 'b' : '.') +
                        (c.prog ? 'g' : '.') + (c.trennen ? 't' : '.');
    QCOMPARE(got, enabled);
    // Back on the serial port the controls come back.
    f.setPort(Connection::PortSerial, 0);
    // Of the rows on another port, just "USB" has no flags set. The "Can" row keeps 0x06, and a
    // connected session leaves the processor choice disabled on the serial port as well, so it is
    // left out here.
    if (portKind != Connection::PortSerial && flags == 0)
      QVERIFY(f.session->controls().prozessor);
  }

  void missingLibraryIsReported() {
    FlashFixture f;
    f.library->available = false;
    f.session->CFlashProzessorChange(FlashSession::ProcST10F269);
    f.session->BtnFlashVerbindenClick();
    QCOMPARE(f.session->status(), QStringLiteral("Library nicht gefunden !"));
    QCOMPARE(f.session->flags(), uint8_t(0));
    QVERIFY(Script().calls.empty());
  }

  // The library can be opened but lacks one function. The yes is queued first because the STM32
  // connect asks before it loads anything. The empty call list shows that the functions which were
  // found are not called either, and the library is unloaded again.
  void missingEntryPointIsNamed() {
    FlashFixture f;
    f.library->withhold = {"STBL_ERASE"};
    f.session->CFlashProzessorChange(FlashSession::ProcSTM32);
    f.yesToErase();
    f.session->BtnFlashVerbindenClick();
    QCOMPARE(f.session->status(), QStringLiteral("Funktion STBL_ERASE fehlt in libstbllib.so !"));
    QVERIFY(!f.library->isLoaded());
    QVERIFY(Script().calls.empty());
  }

  // --- C167 ---------------------------------------------------------------------------------
  void c167ConnectPollsUntilDone() {
    FlashFixture f;
    f.write(QStringLiteral("FlashInfo/0001x2222x0000.ini"), chipIni(4, 0x4000));
    // Each tick takes one status from the queue: 0xC0 keeps the connect polling and 0x00 completes
    // it. Three progress values go with the three polling ticks, so the fourth tick is the one
    // that ends the wait.
    Script().statuses = {0xC0, 0xC0, 0xC0, 0x00};
    Script().progresses = {10, 40, 70};
    f.session->CFlashProzessorChange(FlashSession::ProcST10R167);
    f.session->BtnFlashVerbindenClick();
    QCOMPARE(f.library->loads, QStringList{QStringLiteral("libPHYDm.so")});
    // The first recorded call is not checked here; the second hands over the ini path with native
    // separators. The file is C167CS.ini although the chosen processor is the ST10R167.
    QVERIFY(Script().calls.at(1) ==
            "ini:" + QDir::toNativeSeparators(f.dir.filePath("C167CS.ini")).toStdString());
    QVERIFY(f.session->flags() & FlashSession::Busy);
    QVERIFY(f.session->waiting());
    QVERIFY(f.session->c167().timerConnect().isActive());
    QCOMPARE(f.session->c167().timerConnect().interval(), 500);
    QList<int> progress;
    for (int i = 0; i < 3; ++i) {
      f.session->c167().TimerConnectTimer();
      QCOMPARE(f.session->status(), QStringLiteral("Verbinden mit Device"));
      progress << f.session->progress();
      QVERIFY(f.session->c167().timerConnect().isActive());
    }
    QCOMPARE(progress, (QList<int>{10, 40, 70}));
    f.session->c167().TimerConnectTimer();
    QCOMPARE(f.session->status(), QStringLiteral("Verbindung aufgebaut !"));
    QVERIFY(!f.session->waiting());
    // The sector size is read from the chip file as decimal 16384 and logged in hex as 4000H. The
    // size and sector size lines carry "x2", which matches the doubled address step checked in
    // c167SectorRanges.
    QCOMPARE(f.session->log(),
             (QStringList{"Flash gefunden: TESTCHIP", "ManufacturerID: 0001", "DeviceID: 2222",
                          "Size: 128 kByte x2", "NumberOfSectors: 4", "SectorSize: 4000H Bytes x2"}));
    QCOMPARE(f.session->flags(), FlashSession::Connected);
    QCOMPARE(Script().count("DmFindFlashLib"), 1);
    // The reported library is used as it is.
    QCOMPARE(Script().selected.FlashLibID, uint16_t(1));
    QVERIFY(f.session->controls().programm && f.session->controls().loeschen &&
            !f.session->controls().prozessor);
  }

  // A reported library ID of 0 makes the connect take both IDs from the chip file, here chipIni's
  // defaults 3 and 7. A nonzero ID wins over the file, as the previous test shows with 1 against
  // 3. The failing selection, 0x12, raises a notice but does not stop the connect.
  void c167LibraryIdZeroTakesTheChipFile() {
    FlashFixture f;
    Script().identity = {0, 0x0001, 0x2222, 0x0000};
    Script().selectResult = 0x12;
    connectC167(f, 4, 0x4000);
    QCOMPARE(Script().selected.FlashLibID, uint16_t(3));
    QCOMPARE(Script().selected.AdditionalID, uint16_t(7));
    QCOMPARE(f.noticeLines(), QStringList{"Flash Library auswählen nicht möglich !||"});
    QCOMPARE(f.session->flags(), FlashSession::Connected); // connected all the same
  }

  void c167MissingChipFileConnectsWithoutGeometry() {
    FlashFixture f;
    f.session->CFlashProzessorChange(FlashSession::ProcC167CS);
    f.session->BtnFlashVerbindenClick();
    f.session->c167().TimerConnectTimer();
    QCOMPARE(f.session->log().first(), QStringLiteral("Flash gefunden: "));
    QCOMPARE(f.session->c167().geometry().NumberOfSectors, 0);
    // With zero sectors there is nothing to start, so no erase call goes out. Busy must not stay
    // set, because there is no job whose end would clear it.
    f.session->MAlleClick();
    QCOMPARE(Script().count("DmEraseSectors"), 0);
    QCOMPARE(f.session->flags(), FlashSession::Connected);
  }

  // Covers both places a connect can fail. A nonzero login result ends it inside the click, before
  // any polling. A bad status ends it on a later tick: 0xC0 keeps polling, then 0x2A fails on the
  // second one. Reusing the session also proves that the first failure leaves it ready for another
  // connect. Codes appear in hex after a dollar sign.
  void c167ConnectFailures() {
    FlashFixture f;
    Script().loginResult = 0x21;
    f.session->CFlashProzessorChange(FlashSession::ProcC167CS);
    f.session->BtnFlashVerbindenClick();
    QCOMPARE(f.session->status(), QStringLiteral("Verbinden nicht möglich !"));
    QCOMPARE(f.noticeLines(), QStringList{"Verbinden nicht möglich !|Fehlercode: $21|"});
    QCOMPARE(f.session->flags(), uint8_t(0));

    Script().loginResult = 0;
    Script().statuses = {0xC0, 0x2A};
    f.session->BtnFlashVerbindenClick();
    f.session->c167().TimerConnectTimer();
    f.session->c167().TimerConnectTimer();
    QCOMPARE(f.session->status(), QStringLiteral("Verbindung nicht möglich !"));
    QCOMPARE(f.noticeLines().last(), QStringLiteral("Verbindung nicht möglich !|Fehlercode: $2A|"));
    QCOMPARE(f.session->flags(), uint8_t(0));
    QVERIFY(!f.session->c167().timerConnect().isActive());
    QVERIFY(f.session->controls().verbinden);
  }

  void c167FileLoad() {
    FlashFixture f;
    connectC167(f, 4, 0x4000);
    Script().programSize = 5000;
    loadFileC167(f, 2);
    QCOMPARE(Script().count("DmGetHexFileInfo"), 1); // with the sector range pointer set
    // The connect has written six lines to the log, so the load's own lines begin at index 6.
    QCOMPARE(f.session->log().mid(6),
             (QStringList{"Flash Program Size: 5000 Bytes", "Flash benötigte Sektoren: 2"}));
    QCOMPARE(f.session->flags(), uint8_t(FlashSession::Connected | FlashSession::FileLoaded));

    // The second load uses the path still in the field. When it fails, FileLoaded has to go even
    // though the first load had set it.
    Script().statuses = {0x28};
    f.session->EFlashProgrammButtonClick();
    f.session->c167().TimerFileLoadTimer();
    QCOMPARE(f.session->status(), QStringLiteral("Datei nicht geladen !"));
    QCOMPARE(f.noticeLines().last(), QStringLiteral("Datei laden nicht möglich !|Fehlercode: $28|"));
    // Nothing is left to program: the library dropped the earlier image with the failed load.
    QCOMPARE(f.session->flags(), uint8_t(FlashSession::Connected));
    QVERIFY(!f.session->controls().prog);
    f.session->BtnFlashProgClick();
    QCOMPARE(Script().count("DmProgFlash"), 0);
  }

  // The needed count is not the erased count: one needed sector of four erases three, numbers 0 to
  // 2. The result is held to the sectors the chip has, so five needed of four gives four and none
  // needed of one gives one. Twenty sectors give sixteen, one for each bit of the 16-bit erase
  // mask.
  void c167EraseMasks_data() {
    QTest::addColumn<int>("sectors");
    QTest::addColumn<bool>("needed");
    QTest::addColumn<int>("neededSectors");
    QTest::addColumn<int>("erased");
    QTest::newRow("needed 1 of 4") << 4 << true << 1 << 3;
    QTest::newRow("needed 5 of 4") << 4 << true << 5 << 4;
    QTest::newRow("all of 4") << 4 << false << 0 << 4;
    QTest::newRow("all of 20") << 20 << false << 0 << 16;
    QTest::newRow("needed 0 of 1") << 1 << true << 0 << 1;
  }
  void c167EraseMasks() {
    QFETCH(int, sectors);
    QFETCH(bool, needed);
    QFETCH(int, neededSectors);
    QFETCH(int, erased);
    FlashFixture f;
    connectC167(f, sectors, 0x4000);
    loadFileC167(f, uint32_t(neededSectors));
    if (needed)
      f.session->MBenoetigteClick();
    else
      f.session->MAlleClick();
    QVERIFY(f.session->flags() & FlashSession::Busy);
    QStringList expected;
    for (int i = 0; i < erased; ++i)
      expected << QStringLiteral("Sektor %1 blank").arg(i);
    QCOMPARE(runErase(f), expected);
    // The log lines and the recorded ranges are checked separately, so a sector that is logged
    // without an erase call, or erased twice, makes the test fail.
    QCOMPARE(int(Script().eraseRanges.size()), erased);
    QCOMPARE(f.session->status(), QStringLiteral("Flash löschen ausgeführt !"));
    QVERIFY(!(f.session->flags() & FlashSession::Busy));
  }

  void c167SectorRanges() {
    FlashFixture f;
    connectC167(f, 4, 0x4000);
    f.session->MAlleClick();
    runErase(f);
    // Sectors lie twice their listed size apart: 2 * 0x4000 is 0x8000, so sector 2 starts at
    // 0x10000 and its last address, which is inclusive, is 0x17FFF. The SectorSize passed along
    // stays at the undoubled 0x4000.
    const DmSectorRange &r = Script().eraseRanges.at(2);
    QCOMPARE(r.FirstAddress, 0x10000u);
    QCOMPARE(r.LastAddress, 0x17FFFu);
    QCOMPARE(r.SectorSize, 0x4000u);
  }

  void c167EraseFailureKeepsRestOfMask() {
    FlashFixture f;
    connectC167(f, 4, 0x4000);
    f.session->MAlleClick();
    // The click has already started sector 0 of the mask 0x0F. The first tick finishes it and goes
    // on to sector 1, and the second tick reports 0x30 for sector 1. That sector's bit is already
    // cleared by then, so 0x0C remains, which is sectors 2 and 3.
    Script().statuses = {0x00, 0x30};
    f.session->c167().TimerFlashClearTimer();
    f.session->c167().TimerFlashClearTimer();
    QCOMPARE(f.noticeLines().last(), QStringLiteral("Flash löschen nicht möglich !|Fehlercode: $30|"));
    QCOMPARE(f.session->sectorEraseMask(), uint16_t(0x0C));
    QCOMPARE(f.session->flags(), FlashSession::Connected);
    // The next erase starts from a fresh mask.
    f.session->MAlleClick();
    // Address 0 means the job began at sector 0 again. Had the leftover mask been used, the first
    // range would start at 0x10000.
    QCOMPARE(Script().eraseRanges.back().FirstAddress, 0u);
  }

  void c167Program() {
    FlashFixture f;
    connectC167(f, 4, 0x4000);
    loadFileC167(f, 1);
    // The first run polls once and then fails with 0x31, which must leave the loaded file in place
    // so that prog is enabled for a retry. The second run finds the queue empty and completes on
    // its first tick.
    Script().statuses = {0xC0, 0x31};
    f.session->BtnFlashProgClick();
    QCOMPARE(f.session->status(), QStringLiteral("Flash programmieren"));
    QCOMPARE(f.session->log().last(), QStringLiteral("Bitte warten !"));
    f.session->BtnFlashProgClick(); // busy: nothing
    QCOMPARE(Script().count("DmProgFlash"), 1);
    f.session->c167().TimerFlashProgTimer();
    f.session->c167().TimerFlashProgTimer();
    QCOMPARE(f.noticeLines().last(), QStringLiteral("Flash programmieren nicht möglich !|Fehlercode: $31|"));
    QVERIFY(f.session->controls().prog);

    f.session->BtnFlashProgClick();
    f.session->c167().TimerFlashProgTimer();
    QCOMPARE(f.session->status(), QStringLiteral("Flash programmiert !"));
    QCOMPARE(f.session->log().last(), QStringLiteral("Flash programmiert !"));
    QVERIFY(f.session->controls().prog); // may be programmed again
  }

  // Disconnecting clears the flags, the file field and the log but keeps the library loaded.
  // Unloading is tied to the processor change, so the next connect opens the library that belongs
  // to the new processor and not the one still held.
  void c167DisconnectResetsPanel() {
    FlashFixture f;
    connectC167(f, 4, 0x4000);
    loadFileC167(f, 1);
    f.session->BtnFlashTrennenClick();
    QCOMPARE(Script().count("DmStopCurrentThread"), 1);
    QCOMPARE(Script().count("DmExitFlashTools"), 1);
    QCOMPARE(f.session->status(), QStringLiteral("Verbindung getrennt"));
    QVERIFY(f.session->fileText().isEmpty());
    QVERIFY(f.session->log().isEmpty());
    QCOMPARE(f.session->flags(), uint8_t(0));
    QVERIFY(f.session->controls().prozessor);
    QVERIFY(f.library->isLoaded()); // the library stays loaded
    // Changing the processor releases it; the next connect loads the new one.
    f.session->CFlashProzessorChange(FlashSession::ProcST10F269);
    QVERIFY(!f.library->isLoaded());
    f.session->BtnFlashVerbindenClick();
    QCOMPARE(f.library->loads.last(), QStringLiteral("libst10flasher.so"));
  }

  // --- file choice ------------------------------------------------------------------------
  void fileExtensionDecidesLoading_data() {
    // The comparison ignores case and looks at a real extension: "/fw/h86" ends in the right
    // letters but has no dot, so nothing is loaded.
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<int>("loads");
    QTest::newRow("h86") << "/fw/a.h86" << 1;
    QTest::newRow("H86") << "/fw/A.H86" << 1;
    QTest::newRow("hex") << "/fw/a.hex" << 0;
    QTest::newRow("no extension") << "/fw/h86" << 0;
  }
  void fileExtensionDecidesLoading() {
    QFETCH(QString, chosen);
    QFETCH(int, loads);
    FlashFixture f;
    f.session->CFlashProzessorChange(FlashSession::ProcST10F269);
    f.session->BtnFlashVerbindenClick();
    // Drops the calls made by the connect, so what is counted below comes from the file choice
    // alone.
    Script().calls.clear();
    f.files.paths = {chosen};
    f.session->EFlashProgrammButtonClick();
    QCOMPARE(f.session->fileText(), chosen);
    // The path and its directory are kept whatever the extension is; a file of another type is not
    // loaded, and no notice is shown for it.
    QCOMPARE(f.session->lastFirmwareDir(), QStringLiteral("/fw"));
    QCOMPARE(Script().count("LoadFile"), loads);
    QVERIFY(f.notices.shown.isEmpty());
  }

  void cancelledDialogReloadsTheField() {
    FlashFixture f;
    f.session->CFlashProzessorChange(FlashSession::ProcST10F269);
    f.session->BtnFlashVerbindenClick();
    f.session->setFileText(QStringLiteral("/fw/b.h86"));
    f.session->EFlashProgrammButtonClick(); // cancelled
    QCOMPARE(Script().count("LoadFile"), 1);
    QCOMPARE(f.session->fileText(), QStringLiteral("/fw/b.h86"));
  }

  // --- ST10 ----------------------------------------------------------------------------------
  void st10ConnectLogsBlocks() {
    FlashFixture f;
    f.setPort(Connection::PortSerial, 2);
    f.session->CFlashProzessorChange(FlashSession::ProcST10F269);
    f.session->BtnFlashVerbindenClick();
    // The port is opened at 38400 baud and raised to 57600 two calls later, with one call in
    // between. Port index 2 becomes Com3, as the index counts from zero.
    QCOMPARE(Script().calls.at(0), std::string("SetCom:Com3:38400"));
    QCOMPARE(Script().calls.at(2), std::string("SetComSpeed:Com3:57600"));
    QStringList expected{"Prozessor gefunden ST10F269", "Verbunden mit Chip über Com3 mit 57600 Baud",
                         "Anzahl Sektoren: 9"};
    for (int i = 0; i < 9; ++i)
      expected << QStringLiteral("Sektor %1:Block%1").arg(i);
    QCOMPARE(f.session->log(), expected);
    QCOMPARE(f.session->flags(), FlashSession::Connected);
    f.session->MAlleClick();
    QVERIFY(f.waitForWorker());
    // Nine sectors give a mask with the nine low bits set, 0x01FF. The erase runs on the worker,
    // so the mask and the log are read after the wait.
    QCOMPARE(Script().eraseMasks, std::vector<uint32_t>{0x01FF});
    QCOMPARE(f.session->log().last(), QStringLiteral("Sektoren gelöscht"));
    QCOMPARE(f.session->flags(), FlashSession::Connected);
  }

  // The index counts from zero and the name from one. An index of -1, meaning no port chosen,
  // falls back to the first port.
  void st10PortNames() {
    QCOMPARE(St10BackEnd::portName(-1), QStringLiteral("Com1"));
    QCOMPARE(St10BackEnd::portName(0), QStringLiteral("Com1"));
    QCOMPARE(St10BackEnd::portName(3), QStringLiteral("Com4"));
  }

  // Each row makes one connect step fail and lists how many CloseCom calls follow it: one after
  // the port or the monitor step, none after the speed step.
  void st10ConnectFailures_data() {
    QTest::addColumn<int>("failing"); // 0 SetCom, 1 InitMonitor, 2 SetComSpeed
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("closes");
    QTest::newRow("port") << 0 << "Verbinden nicht möglich !" << 1;
    QTest::newRow("monitor") << 1 << "Initialisierung nicht möglich !" << 1;
    QTest::newRow("speed") << 2 << "Porteinstellung fehlgeschlagen !" << 0;
  }
  void st10ConnectFailures() {
    QFETCH(int, failing);
    QFETCH(QString, message);
    QFETCH(int, closes);
    FlashFixture f;
    (failing == 0 ? Script().setComResult : failing == 1 ? Script().initResult : Script().speedResult) = 0;
    f.session->CFlashProzessorChange(FlashSession::ProcST10F269);
    f.session->BtnFlashVerbindenClick();
    QCOMPARE(f.session->status(), message);
    // A notice line joins three parts with bars: the message, an error code and an error text. The
    // C167 tests fill the middle part, while here the library's text fills the last one.
    QCOMPARE(f.noticeLines().first(), message + QStringLiteral("||Fehlertext"));
    QCOMPARE(Script().count("CloseCom"), closes);
    QCOMPARE(f.session->flags(), uint8_t(0));
  }

  void st10LoadFile() {
    FlashFixture f;
    f.session->CFlashProzessorChange(FlashSession::ProcST10F269);
    f.session->BtnFlashVerbindenClick();
    Script().romsMapped = 1;
    f.files.paths = {QStringLiteral("/fw/a.h86")};
    f.session->EFlashProgrammButtonClick();
    QCOMPARE(f.session->log().mid(f.session->log().size() - 2),
             (QStringList{"Flash Program Size: 4096 Bytes", "Syscon.ROM1 is mapped to Segment 1: Ja"}));
    QVERIFY(f.session->flags() & FlashSession::FileLoaded);

    // A failed detection still loads; the notice only with an error text.
    Script().romsResult = 0;
    Script().error.clear();
    f.session->EFlashProgrammButtonClick();
    QVERIFY(f.notices.shown.isEmpty());
    // The list holds exactly one notice, so it also confirms that the load before, which failed to
    // detect with an empty error text, added none.
    Script().error = "keine Erkennung";
    f.session->EFlashProgrammButtonClick();
    QCOMPARE(f.noticeLines(), QStringList{"Syscon.ROM1 no autodetection !||keine Erkennung"});
  }

  // The value 0xF0 counts as a failed check and not as a mask, so the job stops before erasing. A
  // mask of 0 to erase still makes the erase call, but the "nicht blank" lines are left out. In
  // the last row 0x6 stands for blocks 1 and 2, logged as 0006 in four hex digits.
  void st10EraseNeeded_data() {
    QTest::addColumn<int>("blank");
    QTest::addColumn<int>("toErase");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("eraseCalls");
    QTest::newRow("blank check fails") << 0xF0 << 0 << QStringList{} << 0;
    QTest::newRow("nothing to erase") << 0x3 << 0 << QStringList{"Sektoren blank: 0003", "bank:3"} << 1;
    QTest::newRow("two blocks") << 0x1 << 0x6
                                << QStringList{"Sektoren blank: 0001", "bank:1", "Sektoren nicht blank: 0006",
                                               "bank:6"}
                                << 1;
  }
  void st10EraseNeeded() {
    QFETCH(int, blank);
    QFETCH(int, toErase);
    QFETCH(QStringList, lines);
    QFETCH(int, eraseCalls);
    FlashFixture f;
    f.session->CFlashProzessorChange(FlashSession::ProcST10F269);
    f.session->BtnFlashVerbindenClick();
    f.files.paths = {QStringLiteral("/fw/a.h86")};
    f.session->EFlashProgrammButtonClick();
    // Remembers the length of the log so that the lines from the connect and the file load can be
    // cut off before the comparison.
    const int before = int(f.session->log().size());
    Script().blankResult = blank;
    Script().toEraseResult = toErase;
    f.session->MBenoetigteClick();
    QVERIFY(f.waitForWorker());
    QCOMPARE(Script().count("EraseFlash"), eraseCalls);
    if (eraseCalls) {
      QCOMPARE(Script().eraseMasks.back(), uint32_t(toErase));
      lines << QStringLiteral("Sektoren gelöscht");
    } else {
      QCOMPARE(f.noticeLines(), QStringList{"Flash löschen nicht möglich !||Fehlertext"});
    }
    QCOMPARE(f.session->log().mid(before), lines);
    QVERIFY(!(f.session->flags() & FlashSession::Busy));
  }

  // A failed run leaves prog enabled for a retry, and a successful one sets Programmed and
  // disables it until the disconnect. The third click must therefore add no ProgramFlash call,
  // which keeps the count at 2.
  void st10ProgramOnceUntilDisconnect() {
    FlashFixture f;
    f.session->CFlashProzessorChange(FlashSession::ProcST10F269);
    f.session->BtnFlashVerbindenClick();
    f.files.paths = {QStringLiteral("/fw/a.h86")};
    f.session->EFlashProgrammButtonClick();

    Script().programResult = 0;
    f.session->BtnFlashProgClick();
    QVERIFY(f.session->flags() & FlashSession::Busy);
    QVERIFY(!f.session->controls().trennen); // everything disabled while the call runs
    QVERIFY(f.waitForWorker());
    QCOMPARE(f.noticeLines().last(), QStringLiteral("Flash programmieren nicht möglich !||Fehlertext"));
    QVERIFY(f.session->controls().prog);

    Script().programResult = 1;
    f.session->BtnFlashProgClick();
    QVERIFY(f.waitForWorker());
    QCOMPARE(f.session->log().last(), QStringLiteral("Programmierung fertig"));
    QVERIFY(f.session->flags() & FlashSession::Programmed);
    QVERIFY(!f.session->controls().prog);
    QVERIFY(f.session->controls().benoetigte);
    f.session->BtnFlashProgClick();
    QCOMPARE(Script().count("ProgramFlash"), 2);

    // A failing close keeps everything.
    Script().closeResult = 0;
    f.session->BtnFlashTrennenClick();
    QCOMPARE(f.session->status(), QStringLiteral("Trennen nicht möglich !"));
    QCOMPARE(f.session->fileText(), QStringLiteral("/fw/a.h86"));
    QVERIFY(!f.session->log().isEmpty());
    QVERIFY(f.session->flags() & FlashSession::Programmed);
    Script().closeResult = 1;
    f.session->BtnFlashTrennenClick();
    QCOMPARE(f.session->flags(), uint8_t(0));
    QVERIFY(f.session->controls().verbinden);
  }

  // --- STM32 ---------------------------------------------------------------------------------
  void stm32ConnectErases_data() {
    // COM_Open results 0 and 2 both let the connect go on; stm32Failures covers 1. The first field
    // of the settings is the port number counted from one, so index 3 gives 4, and -1 gives 1 just
    // as index 0 does.
    QTest::addColumn<int>("comOpen");
    QTest::addColumn<int>("serialPort");
    QTest::addColumn<QString>("settings");
    QTest::newRow("opened, no port chosen") << 0 << -1 << "1,57600,8,2,1.000000";
    QTest::newRow("already open, COM1") << 2 << 0 << "1,57600,8,2,1.000000";
    QTest::newRow("COM4") << 0 << 3 << "4,57600,8,2,1.000000";
  }
  void stm32ConnectErases() {
    QFETCH(int, comOpen);
    QFETCH(int, serialPort);
    QFETCH(QString, settings);
    FlashFixture f;
    f.setPort(Connection::PortSerial, serialPort);
    Script().comOpenResult = uint8_t(comOpen);
    f.session->CFlashProzessorChange(FlashSession::ProcSTM32);
    f.yesToErase();
    f.session->BtnFlashVerbindenClick();
    QVERIFY(f.session->flags() & FlashSession::Busy);
    QVERIFY(f.waitForWorker());
    // The whole call list is compared, so an added, missing or moved call fails the test. The
    // connect ends with the erase, and afterwards the flags are 0: no connected state remains in
    // which a file could be loaded or a flash programmed.
    const std::vector<std::string> expected = {
        "Target_SetComIntType", "SetCOMSettings", "STBL_SetFlowControl",  "COM_Open",
        "SetTimeOut:1000",      "STBL_SetEcho",   "STBL_ERASE:65535:null"};
    QCOMPARE(Script().calls, expected);
    QCOMPARE(QString::fromStdString(Script().comSettings.at(0)), settings);
    QCOMPARE(f.session->log(), QStringList{"Sektoren gelöscht"});
    QCOMPARE(f.session->flags(), uint8_t(0));
    const Controls &c = f.session->controls();
    QVERIFY(c.verbinden && c.prozessor && !c.programm && !c.loeschen && !c.prog && !c.trennen);
  }

  // The whole flash goes at once, and nothing here writes it again: asked first, and "Nein"
  // leaves the board alone.
  void stm32ErasesOnlyAfterYes() {
    FlashFixture f;
    f.session->CFlashProzessorChange(FlashSession::ProcSTM32);
    f.notices.answers = {Notices::Answer::No};
    f.session->BtnFlashVerbindenClick();
    QCOMPARE(f.questions(),
             QStringList{"Verbinden löscht den ganzen Flash der Platine !|"
                         "Tavrin kann ihn danach nicht wieder beschreiben. Trotzdem löschen ?"});
    QVERIFY(!f.session->workerRunning());
    QVERIFY(Script().calls.empty());
    QVERIFY(!f.library->isLoaded());
    QCOMPARE(f.session->status(), QStringLiteral("Flash nicht gelöscht"));
    QCOMPARE(f.session->flags(), uint8_t(0));
    QVERIFY(f.session->controls().verbinden);
  }

  void stm32Failures() {
    FlashFixture f;
    // A failed open while the port reports itself open must close it once and never reach the
    // erase.
    Script().comOpenResult = 1;
    Script().comIsOpenResult = 1;
    f.session->CFlashProzessorChange(FlashSession::ProcSTM32);
    f.yesToErase();
    f.session->BtnFlashVerbindenClick();
    QVERIFY(f.waitForWorker());
    QCOMPARE(Script().count("COM_Close"), 1);
    QCOMPARE(Script().count("STBL_ERASE:65535:null"), 0);
    QCOMPARE(f.session->status(), QStringLiteral("Verbinden nicht möglich !"));
    QCOMPARE(f.noticeLines(), QStringList{"Verbinden nicht möglich !||"});

    Script().comOpenResult = 0;
    Script().stblEraseResult = 2;
    // A further yes is queued because the second connect asks again before it erases.
    f.yesToErase();
    f.session->BtnFlashVerbindenClick();
    QVERIFY(f.waitForWorker());
    QCOMPARE(f.session->status(), QStringLiteral("Löschen nicht möglich !"));
    QCOMPARE(f.noticeLines().last(), QStringLiteral("Löschen nicht möglich !||Alle Sektoren löschen"));
    QCOMPARE(f.session->flags(), uint8_t(0));
  }
};

// The guiless main sets up a QCoreApplication, so events and timers work without a display. The
// moc file has to be included here because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_GUILESS_MAIN(TestFlashSession)
#include "tst_flash_session.moc"
