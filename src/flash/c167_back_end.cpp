/*
 * Drives a flash library through login, file load, sector erase and programming without blocking
 * the window. Each operation calls a library function that returns 0 once its job has started; a
 * timer then polls the job until it is done or has failed. jobStarted, jobStillRunning and
 * jobFailed hold the shared steps, and the Busy, Connected and FileLoaded flags of the session
 * record the state. bind must have filled m_api before any operation, and release empties it
 * again. Erasing runs one job per sector, with the sectors still to do kept in the session's erase
 * mask.
 */
#include "flash/c167_back_end.h"

#include "app/ini_file.h"
#include "app/library_call.h"
#include "app/notices.h"
#include "flash/flash_library.h"
#include "flash/flash_session.h"

#include <QDir>

namespace {
constexpr int ConnectInterval = 500;
constexpr int FileLoadInterval = 100;
constexpr int FlashClearInterval = 500;
constexpr int FlashProgInterval = 500;
// SectorEraseMask has 16 bits: sectors 16 and above cannot be erased.
constexpr int MaskSectors = 16;

// Pads to at least four digits: 0x1A2 gives "01A2", while 0x10000 keeps its five digits.
QString hex4(uint32_t value) { return QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0')).toUpper(); }
} // namespace

C167BackEnd::C167BackEnd(FlashSession &session) : m_session(session) {
  const std::pair<QTimer *, int> timers[] = {{&m_timerConnect, ConnectInterval},
                                             {&m_timerFileLoad, FileLoadInterval},
                                             {&m_timerFlashClear, FlashClearInterval},
                                             {&m_timerFlashProg, FlashProgInterval}};
  for (const auto &[timer, interval] : timers) {
    timer->setInterval(interval);
    timer->setSingleShot(false);
  }
  m_timerConnect.setObjectName(QStringLiteral("TimerConnect"));
  m_timerFileLoad.setObjectName(QStringLiteral("TimerFileLoad"));
  m_timerFlashClear.setObjectName(QStringLiteral("TimerFlashClear"));
  m_timerFlashProg.setObjectName(QStringLiteral("TimerFlashProg"));
  connect(&m_timerConnect, &QTimer::timeout, this, &C167BackEnd::TimerConnectTimer);
  connect(&m_timerFileLoad, &QTimer::timeout, this, &C167BackEnd::TimerFileLoadTimer);
  connect(&m_timerFlashClear, &QTimer::timeout, this, &C167BackEnd::TimerFlashClearTimer);
  connect(&m_timerFlashProg, &QTimer::timeout, this, &C167BackEnd::TimerFlashProgTimer);
}

QString C167BackEnd::bind(const FlashLibrary &library) {
  QString missing;
  // The type to cast to is taken from the field that receives the pointer, so the declaration in
  // m_api decides the signature. Only the first missing name is kept, for the message to the user.
  auto take = [&](auto &fn, const char *name, bool called = true) {
    fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(library.symbol(name));
    if (!fn && called && missing.isEmpty())
      missing = QString::fromLatin1(name);
  };
  take(m_api.login, "DmLogin");
  take(m_api.status, "DmGetCurrentThreadStatus");
  take(m_api.progress, "DmGetProgress");
  take(m_api.findFlashLib, "DmFindFlashLib");
  take(m_api.selectFlashLib, "DmSelectFlashLib");
  take(m_api.loadFile, "DmLoadFile");
  take(m_api.hexFileInfo, "DmGetHexFileInfo");
  take(m_api.eraseSectors, "DmEraseSectors");
  take(m_api.progFlash, "DmProgFlash");
  take(m_api.stopThread, "DmStopCurrentThread");
  take(m_api.exitFlashTools, "DmExitFlashTools");
  // All or nothing: a partly filled table is emptied, so that no operation can start with some of
  // its functions missing.
  if (!missing.isEmpty())
    m_api = {};
  return missing;
}

void C167BackEnd::release() {
  // The timers stop first, so that no poll comes in after the function table has been emptied.
  for (QTimer *timer : {&m_timerConnect, &m_timerFileLoad, &m_timerFlashClear, &m_timerFlashProg})
    timer->stop();
  // A job still running inside the library must end before the library goes.
  if (m_session.flags() & FlashSession::Busy)
    GuardedCall<uint8_t>(0, m_api.stopThread);
  m_api = {};
}

// Called only after the library has accepted a job. The timer started here belongs to that job and
// must be the one its handler passes to jobStillRunning.
void C167BackEnd::jobStarted(QTimer &timer) {
  m_session.setFlags(FlashSession::Busy);
  m_session.showWaiting(true);
  m_session.setProgress(0);
  timer.start();
  m_session.UpdateFlashControls();
}

bool C167BackEnd::jobStillRunning(QTimer &timer, uint8_t &code) {
  // Stopped while the library is asked and started again only if the job is still running, so a
  // finished job gets no further tick. On false, code holds the result, and the caller has to
  // compare it with DmJobDone.
  timer.stop();
  code = GuardedCall<uint8_t>(DmErrNoAnswer, m_api.status);
  if (code != DmJobRunning) {
    m_session.showWaiting(false);
    return false;
  }
  m_session.setProgress(GuardedCall<uint8_t>(0, m_api.progress));
  timer.start();
  return true;
}

// Ends a job that failed, and also an erase step that was refused, where Busy may still be set
// from the sector before.
void C167BackEnd::jobFailed(const QString &status, const QString &notice, uint8_t code) {
  m_session.setStatus(status);
  m_session.noticeWithCode(notice, code);
  m_session.clearFlags(FlashSession::Busy);
  m_session.UpdateFlashControls();
}

int ChipIniNumber(const QString &text) {
  // Decimal as written ("08" is eight, "0100" one hundred), hexadecimal only with its prefix
  // ("0x8000").
  const QString t = text.trimmed();
  bool ok = false;
  int value = 0;
  // The prefix is tested here because base 0 in toInt would read a leading zero as octal, making
  // "0100" 64. "0x8000" loses its prefix and gives 32768; an unreadable text gives 0, just like a
  // missing key.
  if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
    value = t.mid(2).toInt(&ok, 16);
  else
    value = t.toInt(&ok, 10);
  return ok ? value : 0;
}

void C167BackEnd::connectDevice(int) {
  if (!m_session.loadLibrary(*this))
    return;
  const QByteArray ini =
      QDir::toNativeSeparators(m_session.locations().ProgramDirectory + QStringLiteral("/C167CS.ini"))
          .toLocal8Bit();
  const uint8_t code = GuardedCall<uint8_t>(DmErrNoAnswer, m_api.login, ini.constData(), m_loginBlock.data(),
                                            m_sessionBlock.data());
  // A refused start never set Busy or a timer, so only the status and the notice are needed.
  if (code != 0) {
    const QString text = tr("Verbinden nicht möglich !");
    m_session.setStatus(text);
    m_session.noticeWithCode(text, code);
    return;
  }
  jobStarted(m_timerConnect);
}

void C167BackEnd::TimerConnectTimer() {
  uint8_t code = 0;
  if (jobStillRunning(m_timerConnect, code)) {
    m_session.setStatus(tr("Verbinden mit Device"));
    return;
  }
  if (code != DmJobDone) {
    const QString text = tr("Verbindung nicht möglich !");
    jobFailed(text, text, code);
    return;
  }
  connectCompleted();
}

// Identifies the chip after login. The IDs found by the library name the description file, and
// that file supplies the geometry used for erasing.
void C167BackEnd::connectCompleted() {
  m_session.setStatus(tr("Verbindung aufgebaut !"));
  m_searchOption = 0;
  m_identity = {};
  GuardedCall<uint8_t>(0, m_api.findFlashLib, &m_searchOption, &m_identity);

  // The three IDs form the file name: 1, 0x22AB and 0 give "0001x22ABx0000.ini".
  const QString chipFile = m_session.locations().ProgramDirectory + QStringLiteral("/FlashInfo/") +
                           hex4(m_identity.ManufacturerID) + QLatin1Char('x') + hex4(m_identity.DeviceID) +
                           QLatin1Char('x') + hex4(m_identity.AdditionalID) + QStringLiteral(".ini");
  IniFile chip;
  (void)chip.load(chipFile); // a missing file reads as empty texts and zeros
  const QString general = QStringLiteral("General");
  const QString block = QStringLiteral("Block 1");
  auto integer = [&](const QString &section, const QString &key) {
    return ChipIniNumber(chip.value(section, key));
  };
  m_session.appendLog(tr("Flash gefunden: %1").arg(chip.value(general, QStringLiteral("Name"))));
  m_session.appendLog(QStringLiteral("ManufacturerID: ") +
                      chip.value(general, QStringLiteral("ManufacturerID")));
  m_session.appendLog(QStringLiteral("DeviceID: ") + chip.value(general, QStringLiteral("FlashID")));
  m_session.appendLog(QStringLiteral("Size: ") + chip.value(general, QStringLiteral("FlashSize")) +
                      QStringLiteral(" kByte x2"));
  m_session.appendLog(QStringLiteral("NumberOfSectors: ") +
                      chip.value(block, QStringLiteral("NumberOfSectors")));
  // A negative number becomes 0, and with no sectors the erase loops below do not run at all.
  m_geometry.NumberOfSectors = std::max(0, integer(block, QStringLiteral("NumberOfSectors")));
  m_geometry.SectorSize = std::max(0, integer(block, QStringLiteral("SectorSize")));
  m_session.appendLog(QStringLiteral("SectorSize: ") + hex4(uint32_t(m_geometry.SectorSize)) +
                      QStringLiteral("H Bytes x2"));

  // An ID reported by the library takes precedence; the description file is used only when the
  // library gave 0.
  if (m_identity.FlashLibID > 0)
    m_selection = {m_identity.FlashLibID, m_identity.AdditionalID};
  else
    m_selection = {uint16_t(integer(general, QStringLiteral("FlashLibID"))),
                   uint16_t(integer(general, QStringLiteral("AdditionalID")))};
  if (GuardedCall<uint8_t>(DmErrNoFlashLib, m_api.selectFlashLib, &m_selection) != 0)
    m_session.notices().showNotice(tr("Flash Library auswählen nicht möglich !"), QString());
  m_session.clearFlags(FlashSession::Busy);
  m_session.setFlags(FlashSession::Connected);
  m_session.UpdateFlashControls();
}

void C167BackEnd::loadFile(const QString &path) {
  const QByteArray file = path.toLocal8Bit();
  const uint8_t code =
      GuardedCall<uint8_t>(DmErrFile, m_api.loadFile, file.constData(), uint32_t(0), m_sessionBlock.data());
  if (code != 0) {
    const QString text = tr("Datei laden nicht möglich !");
    m_session.setStatus(text);
    m_session.noticeWithCode(text, code);
    // A load that could not even start also counts as the loss of the earlier file, so FileLoaded
    // is cleared.
    fileGone();
    return;
  }
  jobStarted(m_timerFileLoad);
}

void C167BackEnd::TimerFileLoadTimer() {
  uint8_t code = 0;
  if (jobStillRunning(m_timerFileLoad, code))
    return;
  if (code != DmJobDone) {
    jobFailed(tr("Datei nicht geladen !"), tr("Datei laden nicht möglich !"), code);
    fileGone();
    return;
  }
  // Set before each query, because fileGone clears the whole structure including this pointer. It
  // points to a member, so it stays valid after this method returns; eraseStep later uses the same
  // member for its own range.
  m_hexFileInfo.Range = &m_sectorRange;
  GuardedCall<uint8_t>(0, m_api.hexFileInfo, uint32_t(0), &m_hexFileInfo);
  m_session.appendLog(tr("Flash Program Size: %1 Bytes").arg(m_hexFileInfo.ProgramSize));
  m_session.appendLog(tr("Flash benötigte Sektoren: %1").arg(m_hexFileInfo.NeededSectors));
  m_session.clearFlags(FlashSession::Busy);
  m_session.setFlags(FlashSession::FileLoaded);
  m_session.UpdateFlashControls();
}

void C167BackEnd::fileGone() {
  // The library dropped its image with the failed load: nothing is left to program.
  m_hexFileInfo = {};
  m_session.clearFlags(FlashSession::FileLoaded);
  m_session.UpdateFlashControls();
}

void C167BackEnd::fillMask(int highestSector) {
  // Bits are added to those already set. A highest sector of 3 adds 0x000F, 20 fills all 16 bits,
  // and a negative one adds nothing.
  uint16_t &mask = m_session.sectorEraseMask();
  for (int i = 0; i <= highestSector && i < MaskSectors; ++i)
    mask |= uint16_t(1u << i);
}

void C167BackEnd::eraseAll() {
  fillMask(m_geometry.NumberOfSectors - 1);
  eraseStep();
}

void C167BackEnd::eraseNeeded() {
  // The file's sectors and one more, never beyond the chip's last sector.
  const int64_t highest =
      std::min<int64_t>(int64_t(m_hexFileInfo.NeededSectors) + 1, m_geometry.NumberOfSectors - 1);
  fillMask(int(highest));
  eraseStep();
}

// Starts the erase of the lowest marked sector and returns; TimerFlashClearTimer calls it again
// for the next one.
void C167BackEnd::eraseStep() {
  uint16_t &mask = m_session.sectorEraseMask();
  const int sectors = std::min(m_geometry.NumberOfSectors, MaskSectors);
  for (int i = 0; i < sectors; ++i) {
    if (!(mask & (1u << i)))
      continue;
    // Cleared before the job starts, so that the next call moves on to the following sector
    // instead of repeating this one.
    mask &= uint16_t(~(1u << i));
    // The range covers twice SectorSize. With SectorSize 0x8000, sector 2 runs from 0x20000 to
    // 0x2FFFF.
    const uint32_t bytes = uint32_t(m_geometry.SectorSize) * 2;
    m_sectorRange = {uint32_t(i) * bytes, uint32_t(i + 1) * bytes - 1, uint32_t(m_geometry.SectorSize)};
    // Remembered for the log line, as the mask no longer shows which sector is being erased.
    m_currentEraseSector = uint8_t(i);
    const uint8_t code = GuardedCall<uint8_t>(DmErrErase, m_api.eraseSectors, &m_sectorRange, &m_eraseSectors,
                                              m_sessionBlock.data());
    if (code != 0) {
      const QString text = tr("Flash löschen nicht möglich !");
      jobFailed(text, text, code);
      return;
    }
    jobStarted(m_timerFlashClear);
    return;
  }
  // Reached when no marked sector lies on the chip: no job runs, so Busy must not stay set.
  m_session.clearFlags(FlashSession::Busy);
  m_session.UpdateFlashControls();
}

void C167BackEnd::TimerFlashClearTimer() {
  uint8_t code = 0;
  if (jobStillRunning(m_timerFlashClear, code))
    return;
  if (code != DmJobDone) {
    const QString text = tr("Flash löschen nicht möglich !");
    jobFailed(text, text, code);
    return;
  }
  m_session.appendLog(tr("Sektor %1 blank").arg(m_currentEraseSector));
  const int sectors = std::min(m_geometry.NumberOfSectors, MaskSectors);
  // Counts only bits that eraseStep can reach: 4 sectors give 0x000F, 16 give 0xFFFF. A bit above
  // the chip would otherwise lead to another eraseStep that finds nothing, and the final status
  // would not appear.
  const uint16_t reachable = sectors <= 0 ? 0 : uint16_t((1u << sectors) - 1);
  if (m_session.sectorEraseMask() & reachable) {
    eraseStep();
    return;
  }
  m_session.setStatus(tr("Flash löschen ausgeführt !"));
  m_session.clearFlags(FlashSession::Busy);
  m_session.UpdateFlashControls();
}

void C167BackEnd::program() {
  m_session.setStatus(tr("Flash programmieren"));
  m_session.appendLog(tr("Bitte warten !"));
  const uint8_t code =
      GuardedCall<uint8_t>(DmErrProgram, m_api.progFlash, uint32_t(0), m_sessionBlock.data());
  // Refused before a job existed, so the loaded file and the flags stay as they were.
  if (code != 0) {
    const QString text = tr("Flash programmieren nicht möglich !");
    m_session.setStatus(text);
    m_session.noticeWithCode(text, code);
    return;
  }
  jobStarted(m_timerFlashProg);
}

void C167BackEnd::TimerFlashProgTimer() {
  uint8_t code = 0;
  if (jobStillRunning(m_timerFlashProg, code))
    return;
  if (code != DmJobDone) {
    const QString text = tr("Flash programmieren nicht möglich !");
    jobFailed(text, text, code);
    return;
  }
  const QString done = tr("Flash programmiert !");
  m_session.appendLog(done);
  m_session.setStatus(done);
  m_session.clearFlags(FlashSession::Busy);
  m_session.UpdateFlashControls();
}

bool C167BackEnd::disconnectDevice() {
  // A running job is stopped before the tools are shut down. The results are ignored, so
  // disconnecting always reports true.
  GuardedCall<uint8_t>(0, m_api.stopThread);
  GuardedCall<uint8_t>(0, m_api.exitFlashTools, m_exitBlock.data());
  return true;
}
