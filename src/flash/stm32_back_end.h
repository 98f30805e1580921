#pragma once

#include "flash/flash_back_end.h"
#include "flash_abi.h"

#include <QCoreApplication>
#include <QString>

class FlashSession;

// The STM32 family through libstbllib.so (the system boot loader): its one operation, connect,
// opens the port and erases the whole flash. It never sets Connected.
class Stm32BackEnd : public FlashBackEnd {
  Q_DECLARE_TR_FUNCTIONS(Stm32BackEnd)

public:
  static constexpr int32_t Baud = 57600;
  static constexpr int32_t DataBits = 8;
  static constexpr int32_t EvenParity = 2;
  static constexpr double StopBits = 1.0;
  static constexpr uint32_t ReplyTimeout = 1000;
  // Asked before every connect: it erases the whole flash, and this back-end cannot write it.
  static QString eraseQuestion() { return tr("Verbinden löscht den ganzen Flash der Platine !"); }
  static QString eraseQuestionLine2() {
    return tr("Tavrin kann ihn danach nicht wieder beschreiben. Trotzdem löschen ?");
  }

  explicit Stm32BackEnd(FlashSession &session) : m_session(session) {}

  // Port number 1..4 for the connection panel's port entry (-1 and 0 both give 1).
  static int32_t portNumber(int portIndex) { return portIndex >= 1 && portIndex <= 3 ? portIndex + 1 : 1; }

  QString libraryFile() const override { return QStringLiteral("libstbllib.so"); }
  QString bind(const FlashLibrary &library) override;
  void connectDevice(int portIndex) override;
  void release() override { m_api = {}; }

private:
  struct Api {
    StblTargetSetComIntTypeFn setComIntType = nullptr;
    StblSetCOMSettingsFn setComSettings = nullptr;
    StblSetFlowControlFn setFlowControl = nullptr;
    StblComOpenFn comOpen = nullptr;
    StblSetTimeOutFn setTimeOut = nullptr;
    StblComIsOpenFn comIsOpen = nullptr;
    StblComCloseFn comClose = nullptr;
    StblSetEchoFn setEcho = nullptr;
    StblEraseFn erase = nullptr;
  };
  enum class Outcome { PortFailed, PortBusy, Erased, EraseFailed, HungUp };

  FlashSession &m_session;
  Api m_api;
};
