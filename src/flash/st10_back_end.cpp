/*
 * Drives an ST10 board through function pointers looked up in a flasher library. bind() fills the
 * pointer table first; connectDevice() then opens the port, and the load, erase and program steps
 * follow on that link. Each step reports back through the shared FlashSession: its flags, its log
 * and its notices. Short calls run directly, while erase() and program() hand theirs to
 * runOffThread and finish in a second callback. A failing call goes through report(), which adds
 * the library's own error text to the notice.
 */
#include "flash/st10_back_end.h"

#include "app/library_call.h"
#include "app/notices.h"
#include "bus/platform_text.h"
#include "flash/flash_library.h"
#include "flash/flash_session.h"

#include <array>
#include <memory>

namespace {
// At least four upper-case hex digits: 0x1f gives "001F". The cast makes a negative mask print as
// its 32-bit pattern, so -1 gives "FFFFFFFF".
QString hexMask(int32_t mask) {
  return QStringLiteral("%1").arg(uint32_t(mask), 4, 16, QLatin1Char('0')).toUpper();
}
} // namespace

// The entry counts from 0 and the name from 1: entry 3 gives "Com4". An entry above 3 falls back
// to "Com1" as well.
QString St10BackEnd::portName(int portIndex) {
  return QStringLiteral("Com%1").arg(portIndex >= 1 && portIndex <= 3 ? portIndex + 1 : 1);
}

// All or nothing: one missing symbol empties the whole table, so no half-bound library is left
// behind. The result is the first missing name in the order of the calls below, or an empty string
// when every symbol was found.
QString St10BackEnd::bind(const FlashLibrary &library) {
  QString missing;
  auto take = [&](auto &fn, const char *name) {
    fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(library.symbol(name));
    if (!fn && missing.isEmpty())
      missing = QString::fromLatin1(name);
  };
  take(m_api.setCom, "SetCom");
  take(m_api.initMonitor, "InitMonitor");
  take(m_api.setComSpeed, "SetComSpeed");
  take(m_api.getNbBlock, "GetNbBlock");
  take(m_api.blockDescription, "GetBlockDescription");
  take(m_api.loadFile, "LoadFile");
  take(m_api.autoRoms1, "AutoROMS1");
  take(m_api.blankCheck, "BlankCheck");
  take(m_api.blockNbToErase, "BlockNbToErase");
  take(m_api.maskDescription, "GetBlockMaskDescription");
  take(m_api.eraseFlash, "EraseFlash");
  take(m_api.programFlash, "ProgramFlash");
  take(m_api.closeCom, "CloseCom");
  take(m_api.getError, "GetError");
  if (!missing.isEmpty())
    m_api = {};
  return missing;
}

// The buffer starts zeroed, so a call that writes nothing yields an empty text. `available`
// receives GetError's own result, for a caller that must know whether there is a text to show.
QString St10BackEnd::errorText(int32_t *available) {
  std::array<char, St10ErrorSize> buffer{};
  const int32_t result = GuardedCall<int32_t>(0, m_api.getError, buffer.data());
  if (available)
    *available = result;
  return PlatformText::translate(LibraryText(buffer.data(), buffer.size()));
}

// Fetches the error text before anything else, so that it belongs to the call that has just
// failed. Callers therefore report first and make further library calls, such as CloseCom,
// afterwards.
void St10BackEnd::report(const QString &message) {
  const QString detail = errorText();
  m_session.setStatus(message);
  m_session.notices().showNoticeDetails(message, QString(), detail);
}

// The controls are derived again only after the flag is gone; the other way round they would still
// show the busy state.
void St10BackEnd::endBusy() {
  m_session.clearFlags(FlashSession::Busy);
  m_session.UpdateFlashControls();
}

void St10BackEnd::closeAfterFailedConnect(bool portOpened) {
  // A port that did not open cannot be closed: its CloseCom fails, and a second notice
  // "Trennen nicht möglich !" would only bury the first.
  if (GuardedCall<int32_t>(0, m_api.closeCom) == 0 && portOpened)
    report(tr("Trennen nicht möglich !"));
}

// The order is fixed: open the port at FirstBaud, greet the monitor, then change to WorkingBaud.
// Connected is set at the very end, after the sector list has been read.
void St10BackEnd::connectDevice(int portIndex) {
  if (!m_session.loadLibrary(*this))
    return;
  m_session.setFlags(FlashSession::Busy);
  m_session.UpdateFlashControls();

  const QString port = portName(portIndex);
  const QByteArray portBytes = port.toLatin1();
  // The first argument of GuardedCall is the value that the test treats as failure, here and in
  // the calls below.
  if (GuardedCall<int32_t>(0, m_api.setCom, portBytes.constData(), FirstBaud) == 0) {
    report(tr("Verbinden nicht möglich !"));
    endBusy();
    closeAfterFailedConnect(false);
    return;
  }
  std::array<char, St10DescriptionSize> buffer{};
  if (GuardedCall<int32_t>(0, m_api.initMonitor, buffer.data()) == 0) {
    report(tr("Initialisierung nicht möglich !"));
    endBusy();
    closeAfterFailedConnect(true);
    return;
  }
  m_session.appendLog(
      tr("Prozessor gefunden %1").arg(PlatformText::translate(LibraryText(buffer.data(), buffer.size()))));
  if (GuardedCall<int32_t>(0, m_api.setComSpeed, portBytes.constData(), WorkingBaud) == 0) {
    report(tr("Porteinstellung fehlgeschlagen !"));
    endBusy();
    return;
  }
  m_session.appendLog(tr("Verbunden mit Chip über %1 mit %2 Baud").arg(port).arg(WorkingBaud));
  // Kept for eraseAll(), which builds its mask from this count. With 0 the loop below logs
  // nothing.
  m_blockCount = GuardedCall<int32_t>(0, m_api.getNbBlock);
  m_session.appendLog(tr("Anzahl Sektoren: %1").arg(m_blockCount));
  for (int32_t i = 0; i < m_blockCount; ++i) {
    // The buffer is reused and the call's result is not looked at: without the reset, a call that
    // writes nothing would repeat the previous sector's text.
    buffer.fill(0);
    GuardedCall<int32_t>(0, m_api.blockDescription, i, buffer.data());
    m_session.appendLog(
        tr("Sektor %1:%2")
            .arg(QString::number(i), PlatformText::translate(LibraryText(buffer.data(), buffer.size()))));
  }
  m_session.clearFlags(FlashSession::Busy);
  m_session.setFlags(FlashSession::Connected);
  m_session.UpdateFlashControls();
}

// FileLoaded follows the result of LoadFile alone. The ROM1 detection after it only informs the
// user, and its failure does not undo the load.
void St10BackEnd::loadFile(const QString &path) {
  m_fileSize = 0;
  // A named variable keeps the bytes alive for as long as the library reads the pointer.
  const QByteArray file = path.toLocal8Bit();
  if (GuardedCall<int32_t>(0, m_api.loadFile, file.constData(), &m_fileSize) == 0) {
    report(tr("Datei laden nicht möglich !"));
    // The library dropped its image with the failed load: nothing is left to program.
    m_session.clearFlags(FlashSession::FileLoaded);
    m_session.UpdateFlashControls();
    return;
  }
  m_session.appendLog(tr("Flash Program Size: %1 Bytes").arg(m_fileSize));
  // Reset so that the value of an earlier file cannot show through.
  m_romMapping = 0;
  if (GuardedCall<int32_t>(0, m_api.autoRoms1, &m_romMapping) != 0) {
    m_session.appendLog(m_romMapping != 0 ? tr("Syscon.ROM1 is mapped to Segment 1: Ja")
                                          : tr("Syscon.ROM1 is mapped to Segment 1: Nein"));
  } else {
    // A notice appears only when GetError returns something other than 0; otherwise the missing
    // detection passes silently.
    int32_t available = 0;
    const QString detail = errorText(&available);
    if (available != 0)
      m_session.notices().showNoticeDetails(tr("Syscon.ROM1 no autodetection !"), QString(), detail);
  }
  m_session.setFlags(FlashSession::FileLoaded);
  m_session.UpdateFlashControls();
}

QString St10BackEnd::maskDescription(int32_t mask) {
  std::array<char, St10DescriptionSize> buffer{};
  GuardedCall<int32_t>(0, m_api.maskDescription, mask, buffer.data(), "bank");
  return PlatformText::translate(LibraryText(buffer.data(), buffer.size()));
}

// Sets bit i for sector i: 7 sectors add 0x007F to the mask. The loop ends at 16 because the
// session's mask has 16 bits.
void St10BackEnd::eraseAll() {
  uint16_t &mask = m_session.sectorEraseMask();
  for (int32_t i = 0; i < m_blockCount && i < 16; ++i)
    mask |= uint16_t(1u << i);
  erase();
}

void St10BackEnd::eraseNeeded() {
  // The failure value is a constant of its own, since the other results are a mask to be logged.
  // Busy is not set yet, so the early return has nothing to undo.
  const int32_t blank = GuardedCall<int32_t>(St10BlankCheckFailed, m_api.blankCheck);
  if (blank == St10BlankCheckFailed) {
    report(tr("Flash löschen nicht möglich !"));
    return;
  }
  m_session.appendLog(tr("Sektoren blank: %1").arg(hexMask(blank)));
  m_session.appendLog(maskDescription(blank));
  const int32_t toErase = GuardedCall<int32_t>(0, m_api.blockNbToErase, int32_t(0));
  if (toErase != 0) {
    m_session.appendLog(tr("Sektoren nicht blank: %1").arg(hexMask(toErase)));
    m_session.appendLog(maskDescription(toErase));
  }
  // Replaces the mask, where eraseAll() adds to it, and keeps the low 16 bits: 0x0006 selects
  // sectors 1 and 2.
  m_session.sectorEraseMask() = uint16_t(toErase & 0xFFFF);
  erase();
}

// Works on the mask that the session holds at this moment; both erase commands set it before they
// come here.
void St10BackEnd::erase() {
  m_session.setFlags(FlashSession::Busy);
  m_session.UpdateFlashControls();
  // The panel answers with an immediate repaint of its window, so the busy state is visible before
  // the work starts.
  emit m_session.repaintRequested();
  const uint32_t mask = m_session.sectorEraseMask();
  // Shared by both callbacks, so the result outlives whichever of them is destroyed first. It
  // starts as 0, which counts as failure.
  auto result = std::make_shared<int32_t>(0);
  // The worker gets copies of the pointer and the mask and no `this`: a release() that empties
  // m_api does not change what it calls.
  auto eraseFlash = m_api.eraseFlash;
  m_session.runOffThread([eraseFlash, mask, result] { *result = GuardedCall<int32_t>(0, eraseFlash, mask); },
                         [this, result] {
                           if (*result != 0)
                             m_session.appendLog(tr("Sektoren gelöscht"));
                           else
                             report(tr("Flash löschen nicht möglich !"));
                           endBusy();
                         });
}

void St10BackEnd::program() {
  m_session.setFlags(FlashSession::Busy);
  m_session.UpdateFlashControls();
  emit m_session.repaintRequested();
  m_session.setStatus(tr("Flash programmieren"));
  m_session.appendLog(tr("Bitte warten !"));
  auto result = std::make_shared<int32_t>(0);
  auto programFlash = m_api.programFlash;
  m_session.runOffThread([programFlash, result] { *result = GuardedCall<int32_t>(0, programFlash); },
                         [this, result] {
                           if (*result != 0) {
                             // Not endBusy(): Programmed has to be set before the controls are
                             // updated, so that one update shows both changes.
                             m_session.clearFlags(FlashSession::Busy);
                             m_session.appendLog(tr("Programmierung fertig"));
                             m_session.setFlags(FlashSession::Programmed);
                             m_session.UpdateFlashControls();
                           } else {
                             report(tr("Flash programmieren nicht möglich !"));
                             endBusy();
                           }
                         });
}

// Changes no session flag; the caller learns from the result whether the port was closed.
bool St10BackEnd::disconnectDevice() {
  if (GuardedCall<int32_t>(0, m_api.closeCom) == 0) {
    report(tr("Trennen nicht möglich !"));
    return false;
  }
  return true;
}
