#pragma once

#include "app/settings.h"
#include "bus/connection.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class C167BackEnd;
class FileChooser;
class FirmwareDownload;
class FlashBackEnd;
class FlashLibrary;
class Notices;
class QThread;
class St10BackEnd;
class Stm32BackEnd;

// The flash panel without its widgets: the processor choice, FlashSessionFlags, the enabling
// of the controls (UpdateFlashControls), the session log, the firmware file field, the one
// loaded flash library and the dispatch to the processor family's back-end.
//
// Calls that may take seconds on a real chip (the ST10 erase and programming, the STM32
// connect with its mass erase) run off the window's thread; the flags and texts change only
// on the window's thread, in the order the calls return, and Busy keeps every control
// disabled meanwhile.
class FlashSession : public QObject {
  Q_OBJECT
public:
  enum Processor { NoProcessor = -1, ProcST10R167 = 0, ProcC167CS = 1, ProcST10F269 = 2, ProcSTM32 = 3 };
  // FlashSessionFlags
  static constexpr uint8_t Busy = 0x01;
  static constexpr uint8_t Connected = 0x02;
  static constexpr uint8_t FileLoaded = 0x04;
  static constexpr uint8_t Programmed = 0x10;

  // Which controls are enabled (EFlashWeb and MAlle always are).
  struct Controls {
    bool prozessor = false;  // CFlashProzessor
    bool verbinden = false;  // BtnFlashVerbinden
    bool programm = false;   // EFlashProgramm
    bool loeschen = false;   // BtnFlashLoeschen
    bool benoetigte = false; // MBenoetigte
    bool prog = false;       // BtnFlashProg
    bool trennen = false;    // BtnFlashTrennen
    bool operator==(const Controls &) const = default;
  };

  static QStringList processorTexts();
  static const QString FileFilter;

  FlashSession(const ProgramLocations &locations, const Settings &settings, Notices &notices,
               FileChooser &files, std::unique_ptr<FlashLibrary> library, QObject *parent = nullptr);
  ~FlashSession() override;

  // The connection panel's port kind and port (UpdateFlashControls follows every change).
  void setConnection(const Connection &connection);
  // The text of the connection panel's version list, for the download's file name.
  void setVersionText(std::function<QString()> versionText) { m_versionText = std::move(versionText); }
  // Every activation of the main window: the file dialog starts in the program directory again.
  void activate();
  // The end of the run: waits for a call in progress, stops the library's job, releases it.
  void shutDown();

  // Handlers of the panel.
  void CFlashProzessorChange(int entry);
  void BtnFlashVerbindenClick();
  void EFlashProgrammButtonClick();
  void MAlleClick();
  void MBenoetigteClick();
  void BtnFlashProgClick();
  void BtnFlashTrennenClick();
  void EFlashWebButtonClick();
  // The user typed into EFlashProgramm.
  void setFileText(const QString &text) { m_fileText = text; }

  int processor() const { return m_processor; }
  uint8_t flags() const { return m_flags; }
  const Controls &controls() const { return m_controls; }
  const QString &fileText() const { return m_fileText; }
  const QStringList &log() const { return m_log; }
  const QString &status() const { return m_status; }
  bool waiting() const { return m_waiting; }
  int progress() const { return m_progress; }
  const QString &lastFirmwareDir() const { return m_lastFirmwareDir; }
  bool downloading() const;
  // The loaded library only simulates the chip (our demo libraries): nothing reaches a board.
  bool simulated() const { return m_simulated; }
  // What the panel shows while a simulating library is loaded.
  static QString simulationWarning();
  bool workerRunning() const { return m_worker != nullptr; }
  uint16_t &sectorEraseMask() { return m_sectorEraseMask; }

  FlashLibrary &library() { return *m_library; }
  C167BackEnd &c167() { return *m_c167; }
  St10BackEnd &st10() { return *m_st10; }
  Stm32BackEnd &stm32() { return *m_stm32; }
  FirmwareDownload &download() { return *m_download; }
  const ProgramLocations &locations() const { return m_locations; }
  Notices &notices() { return m_notices; }

  // Services for the back-ends.
  void setStatus(const QString &text);
  void appendLog(const QString &line);
  // ShowNotice with "Fehlercode: $" and the code in two hex digits.
  void noticeWithCode(const QString &message, uint8_t code);
  void setFlags(uint8_t flags) { m_flags |= flags; }
  void clearFlags(uint8_t flags) { m_flags &= static_cast<uint8_t>(~flags); }
  void UpdateFlashControls();
  // LWarten and FlashProgressBar.
  void showWaiting(bool shown);
  void setProgress(int percent);
  // Releases the loaded library and loads `fileName`; "Library nicht gefunden !" or the
  // missing entry point in the status line when that fails.
  bool loadLibrary(FlashBackEnd &backEnd);
  // Runs `work` on a thread of its own, then `done` on the window's thread.
  void runOffThread(std::function<void()> work, std::function<void()> done);

signals:
  void statusChanged(const QString &text);
  void logAppended(const QString &line);
  void logCleared();
  void controlsChanged();
  void fileTextChanged(const QString &text);
  void waitingChanged(bool shown);
  void progressChanged(int percent);
  void downloadingChanged(bool running);
  void simulatedChanged(bool simulated);
  // The window should paint now, so the disabled controls show before a long call.
  void repaintRequested();
  // A call off the window's thread ended (tests wait for it).
  void workerFinished();

private:
  FlashBackEnd *backEnd() const;
  void releaseLibrary();
  void setSimulated(bool simulated);
  void setFileTextInternal(const QString &text);
  void downloadFinished(const QString &savedFile, const QString &error);

  ProgramLocations m_locations;
  const Settings &m_settings;
  Notices &m_notices;
  FileChooser &m_files;
  std::unique_ptr<FlashLibrary> m_library;
  std::unique_ptr<C167BackEnd> m_c167;
  std::unique_ptr<St10BackEnd> m_st10;
  std::unique_ptr<Stm32BackEnd> m_stm32;
  FirmwareDownload *m_download;
  std::function<QString()> m_versionText;
  FlashBackEnd *m_bound = nullptr; // the back-end whose library is loaded
  bool m_simulated = false;

  Connection m_connection;
  int m_processor = NoProcessor;
  uint8_t m_flags = 0;
  uint16_t m_sectorEraseMask = 0;
  Controls m_controls;
  QString m_fileText;
  QStringList m_log;
  QString m_status;
  bool m_waiting = false;
  int m_progress = 0;
  QString m_lastFirmwareDir;
  QThread *m_worker = nullptr;
  std::function<void()> m_workerDone;
};
