/*
 * Declares the ST10 back-end that a FlashSession drives through the FlashBackEnd interface. bind()
 * and release() fill and empty the table of library functions, and the operations in between call
 * through it. The object refers to its session without owning it, so the session must outlive it.
 */
#pragma once

#include "flash/flash_back_end.h"
#include "flash_abi.h"

#include <QCoreApplication>
#include <QString>

class FlashSession;

// ST10F269 through libst10flasher.so: synchronous calls; errors come back as the library's
// own texts (GetError).
class St10BackEnd : public FlashBackEnd {
  Q_DECLARE_TR_FUNCTIONS(St10BackEnd)

public:
  // The port is opened at this rate, and connectDevice() raises it to WorkingBaud once the monitor
  // has answered.
  static constexpr int32_t FirstBaud = 38400;
  static constexpr int32_t WorkingBaud = 57600;

  explicit St10BackEnd(FlashSession &session) : m_session(session) {}

  // "Com1".."Com4" for the connection panel's port entry (-1 and 0 both give "Com1").
  static QString portName(int portIndex);

  QString libraryFile() const override { return QStringLiteral("libst10flasher.so"); }
  QString bind(const FlashLibrary &library) override;
  void connectDevice(int portIndex) override;
  void loadFile(const QString &path) override;
  void eraseAll() override;
  void eraseNeeded() override;
  void program() override;
  bool disconnectDevice() override;
  void release() override { m_api = {}; }

  int32_t blockCount() const { return m_blockCount; }

private:
  // The null defaults let `m_api = {}` unbind everything at once.
  struct Api {
    St10SetComFn setCom = nullptr;
    St10InitMonitorFn initMonitor = nullptr;
    St10SetComSpeedFn setComSpeed = nullptr;
    St10GetNbBlockFn getNbBlock = nullptr;
    St10GetBlockDescriptionFn blockDescription = nullptr;
    St10LoadFileFn loadFile = nullptr;
    St10AutoROMS1Fn autoRoms1 = nullptr;
    St10BlankCheckFn blankCheck = nullptr;
    St10BlockNbToEraseFn blockNbToErase = nullptr;
    St10GetBlockMaskDescriptionFn maskDescription = nullptr;
    St10EraseFlashFn eraseFlash = nullptr;
    St10ProgramFlashFn programFlash = nullptr;
    St10CloseComFn closeCom = nullptr;
    St10GetErrorFn getError = nullptr;
  };

  // GetError's text, up to its first zero.
  QString errorText(int32_t *available = nullptr);
  void report(const QString &message);
  QString maskDescription(int32_t mask);
  void closeAfterFailedConnect(bool portOpened);
  void erase();
  void endBusy();

  FlashSession &m_session;
  Api m_api;
  // Written by connectDevice() and not reset by a disconnect, so it describes the last board whose
  // sectors were counted.
  int32_t m_blockCount = 0;
  uint32_t m_fileSize = 0;
  // Filled by AutoROMS1; the log reads any value but 0 as "mapped to Segment 1".
  uint8_t m_romMapping = 0;
};
