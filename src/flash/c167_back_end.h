#pragma once

#include "flash/flash_back_end.h"
#include "flash_abi.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <array>

class FlashSession;

// ST10R167 and C167CS through libPHYDm.so. The library runs each job (login, file load, one
// sector's erase, programming) on a thread of its own; the four timers poll it.
// A number of a chip INI file (FlashInfo): decimal, hexadecimal with "0x"; 0 for anything else.
int ChipIniNumber(const QString &text);

class C167BackEnd : public QObject, public FlashBackEnd {
  Q_OBJECT
public:
  struct Geometry {
    int32_t NumberOfSectors = 0;
    int32_t SectorSize = 0; // in 16-bit words
  };

  explicit C167BackEnd(FlashSession &session);

  QString libraryFile() const override { return QStringLiteral("libPHYDm.so"); }
  QString bind(const FlashLibrary &library) override;
  void connectDevice(int portIndex) override;
  void loadFile(const QString &path) override;
  void eraseAll() override;
  void eraseNeeded() override;
  void program() override;
  bool disconnectDevice() override;
  void release() override;

  // One tick of each timer (the timers call these; tests call them directly).
  void TimerConnectTimer();
  void TimerFileLoadTimer();
  void TimerFlashClearTimer();
  void TimerFlashProgTimer();

  QTimer &timerConnect() { return m_timerConnect; }
  QTimer &timerFileLoad() { return m_timerFileLoad; }
  QTimer &timerFlashClear() { return m_timerFlashClear; }
  QTimer &timerFlashProg() { return m_timerFlashProg; }
  const Geometry &geometry() const { return m_geometry; }
  const DmHexFileInfo &hexFileInfo() const { return m_hexFileInfo; }
  const DmSectorRange &sectorRange() const { return m_sectorRange; }

private:
  struct Api {
    DmLoginFn login = nullptr;
    DmGetCurrentThreadStatusFn status = nullptr;
    DmGetProgressFn progress = nullptr;
    DmFindFlashLibFn findFlashLib = nullptr;
    DmSelectFlashLibFn selectFlashLib = nullptr;
    DmLoadFileFn loadFile = nullptr;
    DmGetHexFileInfoFn hexFileInfo = nullptr;
    DmEraseSectorsFn eraseSectors = nullptr;
    DmProgFlashFn progFlash = nullptr;
    DmStopCurrentThreadFn stopThread = nullptr;
    DmExitFlashToolsFn exitFlashTools = nullptr;
  };

  // Shared by the four jobs: a started job (code 0) shows the waiting signs and starts its timer.
  void jobStarted(QTimer &timer);
  // A tick: the job's status, or nothing while it still runs (the bar follows its progress).
  bool jobStillRunning(QTimer &timer, uint8_t &code);
  void jobFailed(const QString &status, const QString &notice, uint8_t code);
  void eraseStep();
  void connectCompleted();
  void fillMask(int highestSector);
  void fileGone();

  FlashSession &m_session;
  Api m_api;
  QTimer m_timerConnect;
  QTimer m_timerFileLoad;
  QTimer m_timerFlashClear;
  QTimer m_timerFlashProg;

  std::array<uint8_t, DmSessionBlockSize> m_sessionBlock{};
  std::array<uint8_t, DmLoginBlockSize> m_loginBlock{};
  std::array<uint8_t, DmExitBlockSize> m_exitBlock{};
  DmFlashIdentity m_identity{};
  uint8_t m_searchOption = 0;
  DmLibrarySelection m_selection{};
  Geometry m_geometry;
  DmHexFileInfo m_hexFileInfo{};
  DmSectorRange m_sectorRange{};
  DmEraseSectors m_eraseSectors{};
  uint8_t m_currentEraseSector = 0;
};
