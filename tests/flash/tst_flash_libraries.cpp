// Our three flash libraries, loaded by the flash session as the program loads them, against
// pseudo-terminals: the STM32 library against the simulated boot loader (which Debian's
// stm32flash also talks to), the C167 and ST10 libraries with their simulated chips.
#include "flash/c167_back_end.h"
#include "flash/flash_library.h"
#include "flash_fixture.h"
#include "serial_port.h"
#include "stm32_boot_loader_sim.h"

#include <QProcess>
#include <QStandardPaths>
#include <QtTest>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {
// An Intel-hex image of `bytes` at `address` (04 records where needed).
QByteArray hexImage(uint32_t address, const QByteArray &bytes) {
  // Cuts the bytes into data records of up to 16 and puts an extended address record (type 04)
  // before the first one and wherever the upper 16 address bits change. A slice is not split at a
  // 64 KByte border, so the start address has to be a multiple of 16, as it is for the callers
  // here.
  QByteArray out;
  // Builds one line: length, 16-bit offset with the high byte first, type, data, and a checksum
  // that brings the sum of all bytes to 0 modulo 256. Type 04 with data 00 02 sums to 02+04+02 =
  // 08, so the checksum is F8 and the line reads ":020000040002F8".
  auto record = [&](uint8_t type, uint16_t offset, const QByteArray &data) {
    QByteArray r;
    r.append(char(data.size()));
    r.append(char(offset >> 8));
    r.append(char(offset));
    r.append(char(type));
    r.append(data);
    uint8_t sum = 0;
    for (char c : r)
      sum = uint8_t(sum + uint8_t(c));
    r.append(char(uint8_t(-sum)));
    // Lines end in a bare line feed. st10SessionOnSimulatedChip cuts the end record out as the
    // exact text ":00000001FF\n", so a change of the line end here has to be made there too.
    out += ':' + r.toHex().toUpper() + "\n";
  };
  // No address shifted right by 16 can equal this start value, so the first pass writes an address
  // record even when the upper half is 0.
  uint32_t upper = 0xFFFFFFFF;
  for (int i = 0; i < bytes.size(); i += 16) {
    const uint32_t at = address + uint32_t(i);
    if ((at >> 16) != upper) {
      upper = at >> 16;
      // Padding to four digits gives the two data bytes the record needs: for 0x20010 the upper
      // half is 2, "2" becomes "0002" and then the bytes 00 02.
      record(4, 0, QByteArray::fromHex(QByteArray::number(upper, 16).rightJustified(4, '0')));
    }
    // The cast keeps the low 16 bits as the offset, 0x0010 for 0x20010. The last slice may be
    // shorter: 100 bytes make six records of 16 and one of 4.
    record(0, uint16_t(at), bytes.mid(i, 16));
  }
  record(1, 0, {});
  return out;
}

// An entry point of a loaded library; the test stops when it is missing.
template <typename Fn> Fn entry(const FlashLibrary &library, const char *name) {
  // The cast checks nothing, so Fn has to be the function type that belongs to the name. A missing
  // symbol ends in qFatal, which aborts the whole test program and not just the running test
  // function.
  auto f = reinterpret_cast<Fn>(library.symbol(name));
  if (!f)
    qFatal("%s missing", name);
  return f;
}

// Handed to FlashFixture, so that the session under test works on the real shared libraries. Tests
// that call entry points without a session create a SystemFlashLibrary themselves and load it by
// file name.
std::unique_ptr<FlashLibrary> ourLibraries() { return std::make_unique<SystemFlashLibrary>(); }

// The board's end of a pseudo-terminal, played by the test byte by byte; closing it hangs the
// line up as pulling a USB adapter out does.
struct BoardEnd {
  // -1 means closed, which lets a test call hangUp() and the destructor call it again without
  // closing a descriptor twice.
  int master = -1;
  // Held open so that the master does not read as hung up before the library opens the line.
  int keep = -1;
  // Device path of the library's end of the line, to be set as the port's device.
  QString slave;
  // The far end is opened once here and put into raw mode, so that the terminal layer neither
  // echoes the test's bytes back nor translates or holds them. O_NOCTTY keeps the line from
  // becoming the test's controlling terminal, so a hang-up does not signal the test process.
  BoardEnd() {
    master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master >= 0 && grantpt(master) == 0 && unlockpt(master) == 0)
      slave = QString::fromLocal8Bit(ptsname(master));
    termios t{};
    keep = ::open(ptsname(master), O_RDWR | O_NOCTTY);
    tcgetattr(keep, &t);
    cfmakeraw(&t);
    tcsetattr(keep, TCSANOW, &t);
  }
  ~BoardEnd() {
    hangUp();
    if (keep >= 0)
      ::close(keep);
  }
  // The next `n` bytes the library sent (fewer after 10 s).
  QByteArray take(int n) {
    // Reads byte by byte so that whatever follows the n bytes stays in the line for the next call.
    // The 10 s run anew for each byte, and a hung-up or failing line ends the wait early with what
    // has arrived.
    QByteArray got;
    while (got.size() < n) {
      pollfd p{master, POLLIN, 0};
      if (::poll(&p, 1, 10000) <= 0)
        break;
      char c = 0;
      if (::read(master, &c, 1) != 1)
        break;
      got.append(c);
    }
    return got;
  }
  // The "(void)!" quiets the warning about the unused result of write.
  void send(const QByteArray &bytes) { (void)!::write(master, bytes.constData(), size_t(bytes.size())); }
  void hangUp() {
    if (master >= 0)
      ::close(master);
    master = -1;
  }
};
} // namespace

// QtTest runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot it is named after. Some tests go through FlashSession by way of FlashFixture, clicking and
// then reading log, notices and flags; others call the libraries' entry points directly.
class TestFlashLibraries : public QObject {
  Q_OBJECT
private slots:
  // The rows fix the parity codes of the line settings: 0 is none, 1 is odd, 2 is even. Even
  // parity shows as PARENB without PARODD, odd parity as both.
  void lineSettings_data() {
    QTest::addColumn<int>("parity");
    QTest::addColumn<int>("stopBits");
    QTest::addColumn<bool>("parenb");
    QTest::addColumn<bool>("parodd");
    QTest::addColumn<bool>("cstopb");
    QTest::newRow("8E1") << 2 << 1 << true << false << false;
    QTest::newRow("8O1") << 1 << 1 << true << true << false;
    QTest::newRow("8N2") << 0 << 2 << false << false << true;
  }
  void lineSettings() {
    // Pseudo-terminals drop parity, so the STM32 line's 8E1 is checked here.
    QFETCH(int, parity);
    QFETCH(int, stopBits);
    QFETCH(bool, parenb);
    QFETCH(bool, parodd);
    QFETCH(bool, cstopb);
    termios t{};
    // The initialiser gives baud rate, data bits, parity code and stop bits; with false as its
    // last field, hardware flow control has to stay off.
    QVERIFY(flashlib::makeTermios({57600, 8, parity, stopBits, false}, t));
    QCOMPARE(bool(t.c_cflag & PARENB), parenb);
    QCOMPARE(bool(t.c_cflag & PARODD), parodd);
    QCOMPARE(bool(t.c_cflag & CSTOPB), cstopb);
    QCOMPARE(t.c_cflag & CSIZE, tcflag_t(CS8));
    QVERIFY(!(t.c_cflag & CRTSCTS));
    QCOMPARE(cfgetospeed(&t), speed_t(B57600));
    // Values without a termios counterpart have to be refused rather than replaced by a near one:
    // 12345 baud has no speed constant, and 3 lies outside the parity codes 0 to 2.
    QVERIFY(!flashlib::makeTermios({12345, 8, 2, 1, false}, t));
    QVERIFY(!flashlib::makeTermios({57600, 8, 3, 1, false}, t));
  }

  // Port names count regardless of case, and 0 stands for a name outside the table. "Com12" has to
  // give 0 and not 1, so the whole number counts, not its first digit. Setting a device is refused
  // for port 5 and for an empty path.
  void portTable() {
    QCOMPARE(flashlib::portNumber("Com3"), 3);
    QCOMPARE(flashlib::portNumber("COM1"), 1);
    QCOMPARE(flashlib::portNumber("Com5"), 0);
    QCOMPARE(flashlib::portNumber("Com12"), 0);
    QVERIFY(!flashlib::setDeviceForPort(5, "/dev/null"));
    QVERIFY(!flashlib::setDeviceForPort(1, ""));
  }

  // The flag decides which of the two erase commands the simulated boot loader offers.
  // stm32ToolEntryPoints uses the same rows.
  void stm32EraseThroughOurLibrary_data() {
    QTest::addColumn<bool>("extended");
    QTest::newRow("Erase 0x43") << false;
    QTest::newRow("Extended Erase 0x44") << true;
  }
  void stm32EraseThroughOurLibrary() {
    QFETCH(bool, extended);
    sim::Stm32BootLoaderSim::Options options;
    options.extendedErase = extended;
    options.productId = extended ? 0x0413 : 0x0410;
    options.massEraseMs = 1500; // longer than the reply time-out of 1000 ms
    sim::Stm32BootLoaderSim loader(options);
    std::string error;
    QVERIFY2(loader.create(error), error.c_str());
    // Erased flash reads 0xFF, so starting from zeros makes the later check prove that the erase
    // really happened.
    loader.fillFlash(0x00);
    loader.start();

    FlashFixture f(ourLibraries());
    // PortGeraet counts from 0 while port names count from 1, so index 1 is COM2.
    f.settings.PortGeraet[1] = QString::fromStdString(loader.path());
    f.setPort(Connection::PortSerial, 1); // COM2
    f.session->CFlashProzessorChange(FlashSession::ProcSTM32);
    f.yesToErase();
    f.session->BtnFlashVerbindenClick();
    // The click returns while the erase still runs on the worker, hence the Busy flag here and the
    // wait before the results are read.
    QVERIFY(f.session->flags() & FlashSession::Busy);
    QVERIFY(f.waitForWorker(60000));
    QCOMPARE(f.session->log(), QStringList{"Sektoren gelöscht"});
    QVERIFY(f.noticeLines().isEmpty());
    QCOMPARE(loader.massErases(), 1);
    const std::vector<uint8_t> flash = loader.flash();
    QVERIFY(std::all_of(flash.begin(), flash.end(), [](uint8_t b) { return b == 0xFF; }));
    // Exactly two commands may arrive: Get (0x00), whose answer lists the supported commands, and
    // then the erase command that suits this boot loader.
    const std::vector<uint8_t> expected = {0x00, uint8_t(extended ? 0x44 : 0x43)};
    QCOMPARE(loader.commands(), expected);
  }

  // Two ways to fail, one after the other in the same session: a device that does not exist,
  // reported as a failed connection, and a line that opens but stays silent, reported as a failed
  // erase.
  void stm32Failures() {
    sim::Stm32BootLoaderSim loader;
    std::string error;
    QVERIFY2(loader.create(error), error.c_str());
    loader.setSilent(true);
    loader.start();

    FlashFixture f(ourLibraries());
    // The path lies in the fixture's own temporary directory, where nothing creates a file of that
    // name.
    f.settings.PortGeraet[0] = f.dir.filePath(QStringLiteral("no-such-tty"));
    f.session->CFlashProzessorChange(FlashSession::ProcSTM32);
    f.yesToErase();
    f.session->BtnFlashVerbindenClick();
    QVERIFY(f.waitForWorker());
    QCOMPARE(f.noticeLines(), QStringList{"Verbinden nicht möglich !||"});

    // A board that does not answer: the erase fails after the reply time-out.
    f.settings.PortGeraet[0] = QString::fromStdString(loader.path());
    f.session->CFlashProzessorChange(FlashSession::ProcST10F269);
    f.session->CFlashProzessorChange(FlashSession::ProcSTM32); // releases the library, closing its port
    f.yesToErase();
    f.session->BtnFlashVerbindenClick();
    QVERIFY(f.waitForWorker(60000));
    QCOMPARE(f.noticeLines().last(), QStringLiteral("Löschen nicht möglich !||Alle Sektoren löschen"));
    // After the failure neither Busy nor Connected may remain set, otherwise the session could not
    // start over.
    QCOMPARE(f.session->flags(), uint8_t(0));
  }

  // stm32flash is a boot loader host written independently of our library. If it can write,
  // verify, read and erase here, the simulation is more than a mirror of our own reading of the
  // protocol.
  void stm32flashTalksToTheSimulation() {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("stm32flash"));
    if (tool.isEmpty())
      QSKIP("stm32flash is not installed (scripts/deps test installs it)");
    sim::Stm32BootLoaderSim loader;
    std::string error;
    QVERIFY2(loader.create(error), error.c_str());
    loader.start();
    QTemporaryDir dir;
    // 3000 is not a multiple of 256, so the transfer ends in a shorter packet: 11 x 256 = 2816,
    // which leaves 184 bytes. Neighbouring bytes differ, so a shift by one byte would show.
    QByteArray image(3000, '\0');
    for (int i = 0; i < image.size(); ++i)
      image[i] = char((i * 7 + 3) & 0xFF);
    QFile file(dir.filePath(QStringLiteral("image.bin")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(image);
    file.close();

    // Ptys drop parity, so the line runs 8N1 here.
    auto run = [&](const QStringList &args) {
      QProcess p;
      p.start(tool, QStringList{"-b", "57600", "-m", "8n1"} + args +
                        QStringList{QString::fromStdString(loader.path())});
      if (!p.waitForFinished(60000))
        return QStringLiteral("timeout");
      return p.exitCode() == 0 ? QString() : QString::fromLocal8Bit(p.readAll());
    };
    QCOMPARE(run({"-w", file.fileName(), "-v"}), QString());
    const QString readBack = dir.filePath(QStringLiteral("read.bin"));
    // The range limits the read to the image's 3000 bytes; without it the file would hold more
    // than the image and the comparison would fail.
    QCOMPARE(run({"-r", readBack, "-S", "0x08000000:3000"}), QString());
    QFile back(readBack);
    QVERIFY(back.open(QIODevice::ReadOnly));
    QCOMPARE(back.readAll(), image);
    // Writing may already have erased the chip, so the check below counts from here and not from
    // zero.
    const int erasesBefore = loader.massErases();
    QCOMPARE(run({"-o"}), QString());
    QCOMPARE(loader.massErases(), erasesBefore + 1);
    const std::vector<uint8_t> flash = loader.flash();
    QVERIFY(std::all_of(flash.begin(), flash.end(), [](uint8_t b) { return b == 0xFF; }));
  }

  void stm32ConnectAgainAndTakingTurnsWithStm32flash() {
    // A technician connects again on the same line, or another tool used it in between: the
    // line keeps the settings of the last user, and the boot loader may still be synchronised.
    sim::Stm32BootLoaderSim loader;
    std::string error;
    QVERIFY2(loader.create(error), error.c_str());
    loader.start();
    FlashFixture f(ourLibraries());
    f.settings.PortGeraet[0] = QString::fromStdString(loader.path());
    // Connects from scratch and is true when the worker finished, no notice was shown and the log
    // ends with the erase message. Notices pile up in the fixture, so one from an earlier round
    // makes the later rounds fail as well.
    auto connectOurs = [&] {
      f.session->CFlashProzessorChange(FlashSession::ProcST10F269);
      f.session->CFlashProzessorChange(FlashSession::ProcSTM32); // a fresh library, port closed
      f.yesToErase();
      f.session->BtnFlashVerbindenClick();
      return f.waitForWorker(60000) && f.noticeLines().isEmpty() &&
             f.session->log().endsWith(QStringLiteral("Sektoren gelöscht"));
    };
    QVERIFY2(connectOurs(), qPrintable(f.noticeLines().join('\n')));
    // The second round meets a boot loader that has already seen its synchronising byte, so the
    // library has to cope with a different answer than at the first contact.
    QVERIFY2(connectOurs(), qPrintable(f.noticeLines().join('\n')));
    QCOMPARE(loader.massErases(), 2);

    const QString tool = QStandardPaths::findExecutable(QStringLiteral("stm32flash"));
    // By now the repeated connection has been checked; without the tool just the part about taking
    // turns is skipped.
    if (tool.isEmpty())
      QSKIP("stm32flash is not installed (scripts/deps test installs it)");
    QCOMPARE(
        QProcess::execute(tool, {"-b", "57600", "-m", "8n1", "-o", QString::fromStdString(loader.path())}),
        0);
    QCOMPARE(loader.massErases(), 3);
    // stm32flash has left the line at 8N1, and our library has to set it up for itself again.
    QVERIFY2(connectOurs(), qPrintable(f.noticeLines().join('\n')));
    QCOMPARE(loader.massErases(), 4);
  }

  void stm32ToolEntryPoints_data() { stm32EraseThroughOurLibrary_data(); }
  void stm32ToolEntryPoints() {
    // The entry points the program binds but leaves to other tools: every frame and checksum
    // must pass the boot loader's checks.
    QFETCH(bool, extended);
    sim::Stm32BootLoaderSim::Options options;
    options.extendedErase = extended;
    sim::Stm32BootLoaderSim loader(options);
    std::string error;
    QVERIFY2(loader.create(error), error.c_str());
    loader.start();
    SystemFlashLibrary lib;
    QVERIFY(lib.load(QStringLiteral("libstbllib.so")));
    entry<TavrinSetSerialDeviceFn>(lib, TavrinSetSerialDeviceName)(4, loader.path().c_str());
    // COM_Open answers ComAlreadyOpen for an open port with unchanged settings, so the test starts
    // from a closed one to get ComOpened below.
    entry<StblComCloseFn>(lib, "COM_Close")();
    // Port 4 is the one whose device was set above; 57600, 8, 2 and 1.0 are the values of the 8E1
    // row in lineSettings. The settings have to be in place before COM_Open, and STBL_Init_BL has
    // to synchronise with the boot loader before the commands that follow.
    QCOMPARE(entry<StblSetCOMSettingsFn>(lib, "SetCOMSettings")(4, 57600, 8, 2, 1.0), StblOk);
    QCOMPARE(entry<StblComOpenFn>(lib, "COM_Open")(), ComOpened);
    QCOMPARE(entry<StblInitBlFn>(lib, "STBL_Init_BL")(), StblOk);

    uint8_t version = 0, count = 0, commands[16] = {};
    QCOMPARE(entry<StblGetFn>(lib, "STBL_GET")(&version, commands, &count), StblOk);
    QCOMPARE(version, uint8_t(0x22));
    // Eleven command codes without the version byte; stm32HangUpEndsTheErase spells out an answer
    // of this shape byte by byte.
    QCOMPARE(count, uint8_t(11));
    uint8_t idLength = 0, id[16] = {};
    QCOMPARE(entry<StblGetIdFn>(lib, "STBL_GET_ID")(&idLength, id), StblOk);
    QCOMPARE(idLength, uint8_t(2));
    // The product ID arrives with its high byte first: 0x04 and 0x10 give 0x0410.
    QCOMPARE(id[0] << 8 | id[1], 0x0410);
    uint32_t size = 0;
    QCOMPARE(entry<StblTargetGetFlashSizeFn>(lib, "Target_GetFlashSize")(&size), StblOk);
    QCOMPARE(size, 128u * 1024u);

    // 600 bytes in packets of 256: written, verified, read back; a changed byte fails the check.
    std::vector<uint8_t> image(600);
    for (std::size_t i = 0; i < image.size(); ++i)
      image[i] = uint8_t(i * 13 + 1);
    // 0x400 is the start of page 1, and the 600 bytes end within that page, so the page erase
    // further down removes the whole image.
    const uint32_t at = sim::Stm32BootLoaderSim::FlashStart + 0x400;
    QCOMPARE(entry<StblDnloadFn>(lib, "STBL_DNLOAD")(at, image.data(), uint32_t(image.size())), StblOk);
    QCOMPARE(entry<StblVerifyFn>(lib, "STBL_VERIFY")(at, image.data(), uint32_t(image.size())), StblOk);
    std::vector<uint8_t> back(image.size());
    QCOMPARE(entry<StblUploadFn>(lib, "STBL_UPLOAD")(at, back.data(), uint32_t(back.size())), StblOk);
    QCOMPARE(back, image);
    // Byte 300 lies in the second packet (256 to 511), so a verify that compared just the first
    // packet would miss it.
    image[300] ^= 0xFF;
    QCOMPARE(entry<StblVerifyFn>(lib, "STBL_VERIFY")(at, image.data(), uint32_t(image.size())), StblBadReply);
    QCOMPARE(entry<StblDnloadFn>(lib, "STBL_DNLOAD")(at, nullptr, 4), StblBadArgument);

    // Option bytes of a fresh STM32F1: RDP 0xA5, USER and DATA 0xFF / 0x00 pairs, WRP all 0xFF.
    uint8_t rdp = 0, user = 0, wrp[4] = {};
    QCOMPARE(entry<StblTargetGetRDPOptionByteFn>(lib, "Target_GetRDPOptionByte")(&rdp), StblOk);
    QCOMPARE(rdp, uint8_t(0xA5));
    QCOMPARE(entry<StblTargetGetOptionByteFn>(lib, "TARGET_GetUserOptionByte")(&user), StblOk);
    QCOMPARE(user, uint8_t(0xFF));
    QCOMPARE(entry<StblTargetGetWRPOptionBytesFn>(lib, "Target_GetWRPOptionBytes")(wrp), StblOk);
    QCOMPARE(std::vector<uint8_t>(wrp, wrp + 4), std::vector<uint8_t>(4, 0xFF));
    // A null pointer has to come back as an argument error instead of being written through.
    QCOMPARE(entry<StblTargetGetRDPOptionByteFn>(lib, "Target_GetRDPOptionByte")(nullptr), StblBadArgument);

    // Pages 1 and 2 (1 KByte each) erased, the rest kept.
    const uint16_t pages[] = {1, 2};
    // The page count comes first, then the page numbers. Pages 1 and 2 cover the offsets 0x400 to
    // 0xBFF, the range checked below.
    QCOMPARE(entry<StblEraseFn>(lib, "STBL_ERASE")(2, pages), StblOk);
    const std::vector<uint8_t> flash = loader.flash();
    QVERIFY(std::all_of(flash.begin() + 0x400, flash.begin() + 0xC00, [](uint8_t b) { return b == 0xFF; }));
    QCOMPARE(loader.commands().back(), uint8_t(extended ? 0x44 : 0x43));
    // Go makes the boot loader leave for the program in flash, so it has to be the last command of
    // the test.
    QCOMPARE(entry<StblGoFn>(lib, "STBL_GO")(sim::Stm32BootLoaderSim::FlashStart), StblOk);
    entry<StblComCloseFn>(lib, "COM_Close")();
  }

  void c167ToolEntryPoints() {
    // DmEraseChip, DmReadFlash and DmSaveFile, bound by the program for other tools.
    sim::Stm32BootLoaderSim line;
    std::string error;
    QVERIFY2(line.create(error), error.c_str());
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("C167CS.ini"));
    QFile file(ini);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Port=2 has to match the port whose device is set below. SectorSize counts 16-bit units:
    // 0x4000 x 2 bytes are 32 KByte, so two sectors make a chip of 0x10000 bytes.
    file.write("[Verbindung]\r\nPort=2\r\n[Simulation]\r\nNumberOfSectors=2\r\nSectorSize="
               "0x4000\r\nSchrittMs=0\r\n");
    file.close();
    const QString hex = dir.filePath(QStringLiteral("fw.h86"));
    QFile fw(hex);
    QVERIFY(fw.open(QIODevice::WriteOnly));
    fw.write(hexImage(0x10, QByteArray(32, '\x42')));
    fw.close();

    SystemFlashLibrary lib;
    QVERIFY(lib.load(QStringLiteral("libPHYDm.so")));
    auto status = entry<DmGetCurrentThreadStatusFn>(lib, "DmGetCurrentThreadStatus");
    // DmLogin, DmLoadFile, DmProgFlash and DmEraseChip start jobs, and their DmJobDone says
    // nothing about the job's end. This polls for about 4 s and returns the last status, so a job
    // that hangs shows up as DmJobRunning in the comparison.
    auto finished = [&] {
      for (int i = 0; i < 2000 && status() == DmJobRunning; ++i)
        QTest::qSleep(2);
      return status();
    };
    entry<TavrinSetSerialDeviceFn>(lib, TavrinSetSerialDeviceName)(2, line.path().c_str());
    // Before the login the missing connection is what has to be reported, even though the buffer
    // is null and the length 0.
    QCOMPARE(entry<DmReadFlashFn>(lib, "DmReadFlash")(0, nullptr, 0), DmErrNotConnected);
    uint8_t block[64] = {};
    QCOMPARE(entry<DmLoginFn>(lib, "DmLogin")(ini.toLocal8Bit().constData(), block, block), DmJobDone);
    QCOMPARE(finished(), DmJobDone);
    DmFlashIdentity identity{};
    uint8_t option = 0;
    // The identity found here supplies the two IDs for the selection, so the order is log in,
    // find, select, load, program.
    entry<DmFindFlashLibFn>(lib, "DmFindFlashLib")(&option, &identity);
    const DmLibrarySelection selection{identity.FlashLibID, identity.AdditionalID};
    QCOMPARE(entry<DmSelectFlashLibFn>(lib, "DmSelectFlashLib")(&selection), DmJobDone);
    QCOMPARE(entry<DmLoadFileFn>(lib, "DmLoadFile")(hex.toLocal8Bit().constData(), 0, block), DmJobDone);
    QCOMPARE(finished(), DmJobDone);
    QCOMPARE(entry<DmProgFlashFn>(lib, "DmProgFlash")(0, block), DmJobDone);
    QCOMPARE(finished(), DmJobDone);

    uint8_t bytes[4] = {};
    // The read starts two bytes before the image at 0x10, so it has to show two blank cells and
    // then two programmed ones.
    QCOMPARE(entry<DmReadFlashFn>(lib, "DmReadFlash")(0x0E, bytes, 4), DmJobDone);
    QCOMPARE(std::vector<uint8_t>(bytes, bytes + 4), (std::vector<uint8_t>{0xFF, 0xFF, 0x42, 0x42}));
    // The chip ends at 0x10000, so four bytes from 0xFFFE would run two past the end. The range is
    // refused as a whole rather than shortened.
    QCOMPARE(entry<DmReadFlashFn>(lib, "DmReadFlash")(0xFFFE, bytes, 4), DmErrRange);

    // The saved image reads back as the same Intel-hex data.
    const QString saved = dir.filePath(QStringLiteral("saved.h86"));
    QCOMPARE(entry<DmSaveFileFn>(lib, "DmSaveFile")(saved.toLocal8Bit().constData(), 0, block), DmJobDone);
    QFile savedFile(saved);
    QVERIFY(savedFile.open(QIODevice::ReadOnly));
    const QByteArray text = savedFile.readAll();
    // The checksums can be worked out by hand: 02+04 = 06 gives FA, and 0x10 plus sixteen times
    // 0xFF is 0x1000, whose low byte 00 gives 00. For the second record 0x10+0x10+16x0x42 = 0x440
    // gives C0. Unlike hexImage, the library ends its lines with CR LF.
    QVERIFY(text.startsWith(":020000040000FA\r\n:10000000FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF00\r\n"));
    QVERIFY(text.contains(":1000100042424242424242424242424242424242C0\r\n"));
    QVERIFY(text.endsWith(":00000001FF\r\n"));

    QCOMPARE(entry<DmEraseChipFn>(lib, "DmEraseChip")(block), DmJobDone);
    QCOMPARE(finished(), DmJobDone);
    QCOMPARE(entry<DmReadFlashFn>(lib, "DmReadFlash")(0x10, bytes, 4), DmJobDone);
    QCOMPARE(std::vector<uint8_t>(bytes, bytes + 4), std::vector<uint8_t>(4, 0xFF));
    // Ends the connection, so that the login below starts afresh with the rewritten file.
    entry<DmExitFlashToolsFn>(lib, "DmExitFlashTools")(block);

    // C167CS.ini's numbers are decimal ("010" is ten, not eight), hexadecimal only with "0x".
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Port=02 still has to find the device that was set for port 2.
    file.write("[Verbindung]\r\nPort=02\r\n[Simulation]\r\nNumberOfSectors=010\r\nSectorSize=0x0100\r\n"
               "SchrittMs=0\r\n");
    file.close();
    QCOMPARE(entry<DmLoginFn>(lib, "DmLogin")(ini.toLocal8Bit().constData(), block, block), DmJobDone);
    QCOMPARE(finished(), DmJobDone);
    uint32_t sectors = 0, sectorSize = 0;
    QCOMPARE(entry<DmGetSectorInfosFn>(lib, "DmGetSectorInfos")(&sectors, &sectorSize), DmJobDone);
    QCOMPARE(sectors, 10u);
    QCOMPARE(sectorSize, 0x100u);
    entry<DmExitFlashToolsFn>(lib, "DmExitFlashTools")(block);
  }

  // A USB adapter pulled out during the mass erase: the call ends at once with its own error,
  // not after the reply time-out (and not spinning a core until then).
  void stm32HangUpEndsTheErase() {

    BoardEnd board;
    FlashFixture f(ourLibraries());
    f.settings.PortGeraet[0] = board.slave;
    f.notices.answers = {Notices::Answer::Yes};
    f.session->CFlashProzessorChange(FlashSession::ProcSTM32);
    // The chip's side runs in its own thread and starts before the click, so that the first byte
    // already finds someone to answer it. It plays the boot loader up to the erase and gives up as
    // soon as a byte differs from what it expects.
    std::thread chip([&] {
      if (board.take(1) != "\x7F")
        return;
      // 0x7F is the host's synchronising byte and 0x79 the boot loader's acknowledgement.
      board.send("\x79");
      // A command comes with its complement, here 00 FF and further down 43 BC. This pair needs an
      // explicit length because a C string would end at its zero byte.
      if (board.take(2) != QByteArray("\x00\xFF", 2))
        return;
      // The answer to Get: acknowledgement, 0x0B, version 0x22, eleven command codes,
      // acknowledgement, 15 bytes in all. 0x0B is the number of bytes that follow less one: 1 + 11
      // - 1 = 11. The list has 0x43 and not 0x44, so the library has to use the plain erase.
      board.send(QByteArray("\x79\x0B\x22\x00\x01\x02\x11\x21\x31\x43\x63\x73\x82\x92\x79", 15));
      if (board.take(2) != "\x43\xBC")
        return;
      board.send("\x79");
      board.take(2); // FF 00: the mass erase runs, and the adapter is pulled out
      board.hangUp();
    });
    f.session->BtnFlashVerbindenClick();
    QVERIFY(f.waitForWorker(60000));
    // The thread works on board by reference, so it has to end before board goes out of scope.
    chip.join();
    QCOMPARE(f.noticeLines(), QStringList{"Löschen nicht möglich !|Die Verbindung zur Platine ist "
                                          "unterbrochen|Alle Sektoren löschen"});
    QCOMPARE(f.session->flags(), uint8_t(0));

    // The library's own answer, with a reply time-out far beyond the test's patience.
    auto init = entry<StblInitBlFn>(f.session->library(), "STBL_Init_BL");
    auto setTimeOut = entry<StblSetTimeOutFn>(f.session->library(), "SetTimeOut");
    auto comOpen = entry<StblComOpenFn>(f.session->library(), "COM_Open");
    BoardEnd third;
    // Port 1 gets a new device while the number and settings from the session stay as they are, so
    // COM_Open needs no new SetCOMSettings.
    entry<TavrinSetSerialDeviceFn>(f.session->library(),
                                   TavrinSetSerialDeviceName)(1, third.slave.toLocal8Bit().constData());
    QCOMPARE(comOpen(), ComOpened); // the hung-up line was closed, this one opens afresh
    // With two minutes of patience a quick return from STBL_Init_BL can only come from the
    // hang-up, not from the time-out.
    setTimeOut(120000);
    // Waiting for the first byte makes sure that STBL_Init_BL is already waiting for its answer
    // when the line goes away.
    std::thread gone([&] {
      third.take(1);
      third.hangUp();
    });
    QCOMPARE(init(), StblHungUp);
    gone.join();
  }

  // Only one program drives a line: the one that holds it keeps it, the flash libraries say so.
  void busyLineIsRefused() {
    BoardEnd board;
    const int holder = ::open(board.slave.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    QVERIFY(holder >= 0);
    // A flock lock belongs to the open file and not to the process, so a second open of the same
    // device is refused even within this one test process. The lock lasts as long as holder stays
    // open.
    QCOMPARE(::flock(holder, LOCK_EX | LOCK_NB), 0); // as the CAN line takes it
    FlashFixture f(ourLibraries());
    f.settings.PortGeraet[0] = board.slave;
    f.session->CFlashProzessorChange(FlashSession::ProcST10F269);
    f.session->BtnFlashVerbindenClick();
    // One notice: the port that did not open is not reported as failing to close.
    QCOMPARE(f.noticeLines(), QStringList{"Verbinden nicht möglich !||Serielle Schnittstelle " + board.slave +
                                          " wird bereits von einem anderen Programm benutzt"});
    QCOMPARE(f.session->flags(), uint8_t(0));

    f.session->CFlashProzessorChange(FlashSession::ProcSTM32);
    f.notices.answers = {Notices::Answer::Yes};
    f.session->BtnFlashVerbindenClick();
    QVERIFY(f.waitForWorker());
    QCOMPARE(f.noticeLines().last(),
             QStringLiteral(
                 "Verbinden nicht möglich !||Die Schnittstelle wird von einem anderen Programm benutzt"));
    // This check takes the full 10 s of take(), since silence can be shown just by waiting.
    QCOMPARE(board.take(1), QByteArray()); // not one byte went out
    ::close(holder);
  }

  // A port set since the last COM_Open is opened anew: the erase goes to the board asked for.
  void stm32OpenFollowsThePortSetting() {
    // Two boards at once, so that an erase sent to the wrong one shows up in its counter.
    sim::Stm32BootLoaderSim first, second;
    std::string error;
    QVERIFY2(first.create(error) && second.create(error), error.c_str());
    first.start();
    second.start();
    SystemFlashLibrary library;
    QVERIFY(library.load("libstbllib.so"));
    auto setDevice = entry<TavrinSetSerialDeviceFn>(library, TavrinSetSerialDeviceName);
    auto settings = entry<StblSetCOMSettingsFn>(library, "SetCOMSettings");
    auto comOpen = entry<StblComOpenFn>(library, "COM_Open");
    auto erase = entry<StblEraseFn>(library, "STBL_ERASE");
    setDevice(1, first.path().c_str());
    setDevice(2, second.path().c_str());
    QCOMPARE(settings(1, 57600, 8, 2, 1.0), StblOk);
    QCOMPARE(comOpen(), ComOpened);
    QCOMPARE(comOpen(), ComAlreadyOpen); // the same port and settings
    // The port changes while port 1 is still open. If COM_Open kept the old line, the erase below
    // would wipe the first board.
    QCOMPARE(settings(2, 57600, 8, 2, 1.0), StblOk);
    QCOMPARE(comOpen(), ComOpened);
    // StblEraseAll takes the place of a page count, so there is no page list to pass.
    QCOMPARE(erase(StblEraseAll, nullptr), StblOk);
    QCOMPARE(first.massErases(), 0);
    QCOMPARE(second.massErases(), 1);
    entry<StblComCloseFn>(library, "COM_Close")();
  }

  // A failed load leaves nothing to program: not the image of the file loaded before.
  void failedLoadDropsTheImage_data() {
    QTest::addColumn<int>("processor");
    QTest::addColumn<bool>("missing");
    QTest::newRow("ST10F269, broken file") << int(FlashSession::ProcST10F269) << false;
    QTest::newRow("ST10F269, missing file") << int(FlashSession::ProcST10F269) << true;
    QTest::newRow("C167CS, broken file") << int(FlashSession::ProcC167CS) << false;
    QTest::newRow("C167CS, missing file") << int(FlashSession::ProcC167CS) << true;
  }
  void failedLoadDropsTheImage() {
    QFETCH(int, processor);
    QFETCH(bool, missing);
    BoardEnd board;
    FlashFixture f(ourLibraries());
    f.settings.PortGeraet[0] = board.slave;
    // Both chip files are written whatever the row's processor is; the port number matches
    // PortGeraet[0].
    f.write(QStringLiteral("C167CS.ini"), "[Verbindung]\r\nPort=1\r\n[Simulation]\r\nSchrittMs=1\r\n");
    f.write(QStringLiteral("FlashInfo/0001x22ABx0000.ini"),
            "[General]\r\nFlashLibID=1\r\n[Block 1]\r\nNumberOfSectors=8\r\nSectorSize=0x8000\r\n");
    C167BackEnd &c167 = f.session->c167();
    // Brings pending work of either processor to its end. The C167 steps run on timers, which are
    // ticked by hand here, each for at most about 4 s; the ST10 steps run on the worker, which is
    // waited for last.
    auto settle = [&] {
      for (QTimer *timer : {&c167.timerConnect(), &c167.timerFileLoad(), &c167.timerFlashProg()})
        for (int i = 0; i < 2000 && timer->isActive(); ++i) {
          QTest::qSleep(2);
          if (timer == &c167.timerConnect())
            c167.TimerConnectTimer();
          else if (timer == &c167.timerFileLoad())
            c167.TimerFileLoadTimer();
          else
            c167.TimerFlashProgTimer();
        }
      f.waitForWorker();
    };
    f.session->CFlashProzessorChange(processor);
    f.session->BtnFlashVerbindenClick();
    settle();
    QVERIFY(f.session->flags() & FlashSession::Connected);
    f.files.paths = {f.write(QStringLiteral("gut.h86"), hexImage(0x4000, QByteArray(32, '\x5A')))};
    f.session->EFlashProgrammButtonClick();
    settle();
    // The good file has to enable programming first, otherwise its being disabled later would
    // prove nothing.
    QVERIFY(f.session->controls().prog);

    // The broken record has a wrong checksum: 04+01+02+03+04 = 0E asks for F2, but the line ends
    // in F0.
    f.files.paths = {missing ? f.dir.filePath(QStringLiteral("weg.h86"))
                             : f.write(QStringLiteral("kaputt.h86"), ":0400000001020304F0\n")};
    f.session->EFlashProgrammButtonClick();
    settle();
    QVERIFY(!(f.session->flags() & FlashSession::FileLoaded));
    QVERIFY(!f.session->controls().prog);
    // Counted after the failed load, which may show a notice of its own, so that the comparison
    // below covers just the stale click.
    const int notices = int(f.notices.shown.size());
    f.session->BtnFlashProgClick(); // as a stale click would
    settle();
    QCOMPARE(int(f.notices.shown.size()), notices);
    QVERIFY(!f.session->log().contains(QStringLiteral("Programmierung fertig")));
    QVERIFY(!f.session->log().contains(QStringLiteral("Flash programmiert !")));
    // The library itself has nothing left either.
    if (processor == FlashSession::ProcST10F269)
      QCOMPARE(entry<St10ProgramFlashFn>(f.session->library(), "ProgramFlash")(), 0);
    else
      QCOMPARE(entry<DmProgFlashFn>(f.session->library(), "DmProgFlash")(0, nullptr), DmErrNoFile);
  }

  // The chip files' numbers are decimal unless written with "0x".
  void chipFileNumbers_data() {
    // The rows separate decimal from octal and hexadecimal reading: "0100" is 100, shown as 0064H,
    // and "08" is 8, which octal could not even express. Text that is not entirely a number counts
    // as 0, so "1e3" gives neither 1 nor 1000.
    QTest::addColumn<QByteArray>("sectors");
    QTest::addColumn<QByteArray>("size");
    QTest::addColumn<QString>("sizeLine");
    QTest::addColumn<int>("erased");
    QTest::newRow("leading zero") << QByteArray("08") << QByteArray("0100") << "SectorSize: 0064H Bytes x2"
                                  << 8;
    QTest::newRow("hexadecimal") << QByteArray("0x3") << QByteArray("0x4000") << "SectorSize: 4000H Bytes x2"
                                 << 3;
    QTest::newRow("no number") << QByteArray("acht") << QByteArray("1e3") << "SectorSize: 0000H Bytes x2"
                               << 0;
  }
  void chipFileNumbers() {
    QFETCH(QByteArray, sectors);
    QFETCH(QByteArray, size);
    QFETCH(QString, sizeLine);
    QFETCH(int, erased);
    BoardEnd board;
    FlashFixture f(ourLibraries());
    f.settings.PortGeraet[0] = board.slave;
    f.write(QStringLiteral("C167CS.ini"), "[Verbindung]\r\nPort=1\r\n[Simulation]\r\nSchrittMs=0\r\n");
    f.write(QStringLiteral("FlashInfo/0001x22ABx0000.ini"),
            "[General]\r\nFlashLibID=1\r\n[Block 1]\r\nNumberOfSectors=" + sectors +
                "\r\nSectorSize=" + size + "\r\n");
    C167BackEnd &c167 = f.session->c167();
    // Ticks the given timer by hand until it stops, at most 2000 times 2 ms apart.
    auto poll = [&](QTimer &timer, void (C167BackEnd::*tick)()) {
      for (int i = 0; i < 2000 && timer.isActive(); ++i) {
        QTest::qSleep(2);
        (c167.*tick)();
      }
    };
    f.session->CFlashProzessorChange(FlashSession::ProcC167CS);
    f.session->BtnFlashVerbindenClick();
    poll(c167.timerConnect(), &C167BackEnd::TimerConnectTimer);
    QVERIFY(f.session->log().contains(sizeLine));
    f.session->MAlleClick();
    poll(c167.timerFlashClear(), &C167BackEnd::TimerFlashClearTimer);
    // The erase logs one such line per sector, so their count shows how many sectors the library
    // read from the file. The anchors keep other lines that mention a sector out of the count.
    QCOMPARE(int(f.session->log().filter(QRegularExpression("^Sektor \\d+ blank$")).size()), erased);
  }

  void st10SessionOnSimulatedChip() {
    sim::Stm32BootLoaderSim line; // any pseudo-terminal serves as the line
    std::string error;
    QVERIFY2(line.create(error), error.c_str());

    FlashFixture f(ourLibraries());
    f.settings.PortGeraet[0] = QString::fromStdString(line.path());
    f.session->CFlashProzessorChange(FlashSession::ProcST10F269);
    f.session->BtnFlashVerbindenClick();
    QCOMPARE(f.session->flags(), FlashSession::Connected);
    // Nobody may take the simulation for a real flash.
    QVERIFY(f.session->simulated());
    QCOMPARE(f.session->log().at(0),
             QStringLiteral("Achtung: simulierter Chip – kein Byte erreicht die Platine ! "
                            "(st10flasher (Tavrin) 1.0, ST10F269 simuliert)"));
    QCOMPARE(f.session->log().mid(1, 3),
             (QStringList{"Prozessor gefunden ST10F269 (simuliert)",
                          "Verbunden mit Chip über Com1 mit 57600 Baud", "Anzahl Sektoren: 7"}));
    QCOMPARE(f.session->log().at(4), QStringLiteral("Sektor 0:16 KByte Bank 0 (000000H-003FFFH)"));

    // Block 1 (0x4000..) and block 4 (0x20000..).
    QByteArray code(64, '\x5A');
    const QString image =
        f.write(QStringLiteral("fw.H86"),
                hexImage(0x4000, code).replace(":00000001FF\n", "") + hexImage(0x20010, code));
    f.files.paths = {image};
    f.session->EFlashProgrammButtonClick();
    QVERIFY2(f.noticeLines().isEmpty(), qPrintable(f.noticeLines().join('\n')));
    QVERIFY(f.session->log().contains(QStringLiteral("Flash Program Size: 128 Bytes")));
    QVERIFY(f.session->log().contains(QStringLiteral("Syscon.ROM1 is mapped to Segment 1: Nein")));

    f.session->BtnFlashProgClick();
    QVERIFY(f.waitForWorker());
    QCOMPARE(f.session->log().last(), QStringLiteral("Programmierung fertig"));
    // Now blocks 1 and 4 hold data: a second image there needs them erased.
    f.session->MBenoetigteClick();
    QVERIFY(f.waitForWorker());
    // The number is a hexadecimal mask with one bit per block: block 1 gives 0x02 and block 4
    // gives 0x10, together 0x12.
    QVERIFY(f.session->log().contains(QStringLiteral("Sektoren nicht blank: 0012")));
    QCOMPARE(f.session->log().last(), QStringLiteral("Sektoren gelöscht"));
    f.session->BtnFlashTrennenClick();
    QCOMPARE(f.session->flags(), uint8_t(0));
  }

  void st10RefusesBrokenFile() {
    sim::Stm32BootLoaderSim line;
    std::string error;
    QVERIFY2(line.create(error), error.c_str());
    FlashFixture f(ourLibraries());
    f.settings.PortGeraet[0] = QString::fromStdString(line.path());
    f.session->CFlashProzessorChange(FlashSession::ProcST10F269);
    f.session->BtnFlashVerbindenClick();
    // The data bytes add up with the length to 0E, so the right checksum would be F2 and not F0.
    f.files.paths = {f.write(QStringLiteral("bad.h86"), ":0400000001020304F0\n")};
    f.session->EFlashProgrammButtonClick();
    QCOMPARE(f.session->status(), QStringLiteral("Datei laden nicht möglich !"));
    QVERIFY(f.noticeLines().last().startsWith(
        QStringLiteral("Datei laden nicht möglich !||Keine gültige Intel-Hex-Datei")));
    // A refused file costs just the load; the connection stays up for another try.
    QCOMPARE(f.session->flags(), FlashSession::Connected);
  }

  void c167SessionOnSimulatedChip() {
    sim::Stm32BootLoaderSim line;
    std::string error;
    QVERIFY2(line.create(error), error.c_str());
    FlashFixture f(ourLibraries());
    // Index 2 is port 3, the number written into C167CS.ini below.
    f.settings.PortGeraet[2] = QString::fromStdString(line.path());
    f.write(
        QStringLiteral("C167CS.ini"),
        "[Verbindung]\r\nPort=3\r\nBaud=57600\r\n[Simulation]\r\nFlashLibID=1\r\nManufacturerID=0x0001\r\n"
        "DeviceID=0x22AB\r\nNumberOfSectors=8\r\nSectorSize=0x8000\r\nSchrittMs=1\r\n");
    // The file name carries the manufacturer and device IDs of the simulated chip, 0001 and 22AB;
    // the name logged after connecting comes from this file.
    f.write(QStringLiteral("FlashInfo/0001x22ABx0000.ini"),
            "[General]\r\nName=AM29F400BB\r\nManufacturerID=0001\r\nFlashID=22AB\r\nFlashSize=256\r\n"
            "FlashLibID=1\r\n[Block 1]\r\nNumberOfSectors=8\r\nSectorSize=32768\r\n");
    C167BackEnd &c167 = f.session->c167();
    // Ticks a timer by hand as in chipFileNumbers, but also tells whether it stopped, so that a
    // job that never ends fails the test.
    auto poll = [&](QTimer &timer, void (C167BackEnd::*tick)()) {
      for (int i = 0; i < 2000 && timer.isActive(); ++i) {
        QTest::qSleep(2);
        (c167.*tick)();
      }
      return !timer.isActive();
    };
    f.session->CFlashProzessorChange(FlashSession::ProcC167CS);
    f.session->BtnFlashVerbindenClick();
    QVERIFY(poll(c167.timerConnect(), &C167BackEnd::TimerConnectTimer));
    QCOMPARE(f.session->status(), QStringLiteral("Verbindung aufgebaut !"));
    QVERIFY2(f.noticeLines().isEmpty(), qPrintable(f.noticeLines().join('\n')));
    QVERIFY(f.session->simulated());
    QVERIFY(f.session->log().at(0).startsWith(QStringLiteral("Achtung: simulierter Chip")));
    QCOMPARE(f.session->log().at(1), QStringLiteral("Flash gefunden: AM29F400BB"));
    // 0x8000 x 2 bytes are 64 KByte per sector, so the image at 0x10000 below begins exactly at
    // sector 1.
    QCOMPARE(f.session->log().at(6), QStringLiteral("SectorSize: 8000H Bytes x2"));

    // 100 bytes in sector 1 (sectors of 64 KByte).
    f.files.paths = {f.write(QStringLiteral("fw.h86"), hexImage(0x10000, QByteArray(100, '\x11')))};
    f.session->EFlashProgrammButtonClick();
    QVERIFY(poll(c167.timerFileLoad(), &C167BackEnd::TimerFileLoadTimer));
    // Connecting left the entries 0 to 6, so the load's lines begin at 7 and those of the erase at
    // 9.
    QCOMPARE(f.session->log().mid(7),
             (QStringList{"Flash Program Size: 100 Bytes", "Flash benötigte Sektoren: 2"}));

    f.session->MBenoetigteClick();
    QVERIFY(poll(c167.timerFlashClear(), &C167BackEnd::TimerFlashClearTimer));
    QCOMPARE(f.session->log().mid(9),
             (QStringList{"Sektor 0 blank", "Sektor 1 blank", "Sektor 2 blank", "Sektor 3 blank"}));
    QCOMPARE(f.session->status(), QStringLiteral("Flash löschen ausgeführt !"));

    f.session->BtnFlashProgClick();
    QVERIFY(poll(c167.timerFlashProg(), &C167BackEnd::TimerFlashProgTimer));
    QCOMPARE(f.session->status(), QStringLiteral("Flash programmiert !"));

    // Different data over programmed cells: the chip refuses with code 0x31.
    f.files.paths = {f.write(QStringLiteral("other.h86"), hexImage(0x10000, QByteArray(100, '\x22')))};
    // No erase comes in between. Programming flash can clear bits but not set them, and 0x22 needs
    // bits that are already 0 in 0x11.
    f.session->EFlashProgrammButtonClick();
    QVERIFY(poll(c167.timerFileLoad(), &C167BackEnd::TimerFileLoadTimer));
    f.session->BtnFlashProgClick();
    QVERIFY(poll(c167.timerFlashProg(), &C167BackEnd::TimerFlashProgTimer));
    QCOMPARE(f.noticeLines().last(), QStringLiteral("Flash programmieren nicht möglich !|Fehlercode: $31|"));
    f.session->BtnFlashTrennenClick();
    QCOMPARE(f.session->flags(), uint8_t(0));
  }
};

// Supplies main() with a QCoreApplication, which runs timers and the worker without a display. The
// moc output is included below because the Q_OBJECT class lives in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestFlashLibraries)
#include "tst_flash_libraries.moc"
