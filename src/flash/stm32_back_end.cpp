/*
 * Erases the flash of an STM32 board as the single step of its connect. connectDevice() asks the
 * user, loads the library, and passes one sequence of calls to runOffThread. That sequence reduces
 * its results to one Outcome, which the second callback turns into a log line or a notice before
 * it clears Busy.
 */
#include "flash/stm32_back_end.h"

#include "app/library_call.h"
#include "app/notices.h"
#include "flash/flash_library.h"
#include "flash/flash_session.h"

#include <memory>

// Returns the first missing name, or an empty string on success. One gap empties the whole table,
// so connectDevice() never works with part of a library.
QString Stm32BackEnd::bind(const FlashLibrary &library) {
  QString missing;
  auto take = [&](auto &fn, const char *name) {
    fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(library.symbol(name));
    if (!fn && missing.isEmpty())
      missing = QString::fromLatin1(name);
  };
  take(m_api.setComIntType, "Target_SetComIntType");
  take(m_api.setComSettings, "SetCOMSettings");
  take(m_api.setFlowControl, "STBL_SetFlowControl");
  take(m_api.comOpen, "COM_Open");
  take(m_api.setTimeOut, "SetTimeOut");
  take(m_api.comIsOpen, "COM_is_Open");
  take(m_api.comClose, "COM_Close");
  take(m_api.setEcho, "STBL_SetEcho");
  take(m_api.erase, "STBL_ERASE");
  if (!missing.isEmpty())
    m_api = {};
  return missing;
}

void Stm32BackEnd::connectDevice(int portIndex) {
  // The connect erases the whole flash at once, and nothing here writes it again: only with a
  // yes.
  if (m_session.notices().askYesNo(eraseQuestion(), eraseQuestionLine2()) != Notices::Answer::Yes) {
    // A refusal ends here, before the library is loaded or Busy is set, so there is no state to
    // restore.
    m_session.setStatus(tr("Flash nicht gelöscht"));
    return;
  }
  if (!m_session.loadLibrary(*this))
    return;
  m_session.setFlags(FlashSession::Busy);
  m_session.UpdateFlashControls();
  emit m_session.repaintRequested();

  // A mass erase takes seconds: the calls run off the window's thread, in their order.
  const Api api = m_api;
  const int32_t port = portNumber(portIndex);
  // Starts as a failure, so success is shown only when the sequence has stored it.
  auto outcome = std::make_shared<Outcome>(Outcome::PortFailed);
  m_session.runOffThread(
      [api, port, outcome] {
        // The results of the settings are not tested; whether the port is usable shows in the
        // result of COM_Open.
        GuardedCall<uint8_t>(0, api.setComIntType, uint8_t(0));
        GuardedCall<uint8_t>(0, api.setComSettings, port, Baud, DataBits, EvenParity, StopBits);
        GuardedCall<uint8_t>(0, api.setFlowControl, int32_t(0));
        const uint8_t opened = GuardedCall<uint8_t>(ComFailed, api.comOpen);
        GuardedCall<uint8_t>(0, api.setTimeOut, ReplyTimeout);
        // A port that was open already is as good as one opened now, so both results go on to the
        // erase.
        if (opened != ComOpened && opened != ComAlreadyOpen) {
          // The port is asked first, so that CloseCom's counterpart here runs only on a port that
          // is really open.
          if (GuardedCall<uint8_t>(0, api.comIsOpen) != 0)
            GuardedCall<uint8_t>(0, api.comClose);
          *outcome = opened == ComBusy ? Outcome::PortBusy : Outcome::PortFailed;
          return;
        }
        GuardedCall<uint8_t>(0, api.setEcho, int32_t(0));
        // The fallback is StblNoResponse, which is neither StblOk nor StblHungUp and so ends as
        // EraseFailed.
        const uint8_t erased = GuardedCall<uint8_t>(StblNoResponse, api.erase, StblEraseAll, nullptr);
        *outcome = erased == StblOk       ? Outcome::Erased
                   : erased == StblHungUp ? Outcome::HungUp
                                          : Outcome::EraseFailed;
      },
      [this, outcome] {
        switch (*outcome) {
        case Outcome::PortFailed:
        // Both cases share the headline; only a busy port adds a detail, that another program is
        // using it.
        case Outcome::PortBusy: {
          const QString text = tr("Verbinden nicht möglich !");
          m_session.setStatus(text);
          m_session.notices().showNoticeDetails(text, QString(),
                                                *outcome == Outcome::PortBusy
                                                    ? tr("Die Schnittstelle wird von einem anderen "
                                                         "Programm benutzt")
                                                    : QString());
          break;
        }
        case Outcome::Erased:
          m_session.appendLog(tr("Sektoren gelöscht"));
          break;
        case Outcome::EraseFailed:
        // Both show the same text, and a broken link to the board adds a second line.
        case Outcome::HungUp: {
          const QString text = tr("Löschen nicht möglich !");
          m_session.setStatus(text);
          m_session.notices().showNoticeDetails(
              text,
              *outcome == Outcome::HungUp ? tr("Die Verbindung zur Platine ist unterbrochen") : QString(),
              tr("Alle Sektoren löschen"));
          break;
        }
        }
        // Reached from every case, because each one leaves the switch by break: no outcome leaves
        // the controls locked.
        m_session.clearFlags(FlashSession::Busy);
        m_session.UpdateFlashControls();
      });
}
