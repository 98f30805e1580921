/*
 * Turns the panel's clicks into calls on the back-end that m_processor selects. A handler first
 * tests m_flags and m_worker and returns silently when the step is not allowed; the back-end
 * reports through the service methods here, which store a value and emit its signal. loadLibrary()
 * exchanges the flash library, and m_bound remembers which back-end holds its entry points, so
 * that release() comes before unload(). Firmware downloads run beside this and depend on neither
 * the flags nor a chosen processor.
 */
#include "flash/flash_session.h"

#include "app/file_chooser.h"
#include "app/library_call.h"
#include "app/notices.h"
#include "bus/platform_text.h"
#include "flash/c167_back_end.h"
#include "flash/firmware_download.h"
#include "flash/flash_library.h"
#include "flash/st10_back_end.h"
#include "flash/stm32_back_end.h"
#include "flash_abi.h"

#include <QFileInfo>
#include <QThread>

const QString FlashSession::FileFilter = QStringLiteral("Intel Hex (*.h86)|*.h86");
QString FlashSession::simulationWarning() {
  return tr("Achtung: simulierter Chip – kein Byte erreicht die Platine !");
}

// The order must match the Processor enum, because CFlashProzessorChange() stores the list index
// as the processor: index 2 is ProcST10F269.
QStringList FlashSession::processorTexts() {
  return {QStringLiteral("ST10R167"), QStringLiteral("C167CS"), QStringLiteral("ST10F269"),
          QStringLiteral("STM32 Serie")};
}

// The back-ends receive *this while members declared after them, such as m_flags and m_connection,
// are not yet initialized, so their constructors may keep the reference but not use the session's
// state. The settings, notices and file chooser are held by reference and must outlive the
// session.
FlashSession::FlashSession(const ProgramLocations &locations, const Settings &settings, Notices &notices,
                           FileChooser &files, std::unique_ptr<FlashLibrary> library, QObject *parent)
    : QObject(parent), m_locations(locations), m_settings(settings), m_notices(notices), m_files(files),
      m_library(std::move(library)), m_c167(std::make_unique<C167BackEnd>(*this)),
      m_st10(std::make_unique<St10BackEnd>(*this)), m_stm32(std::make_unique<Stm32BackEnd>(*this)),
      m_download(new FirmwareDownload(this)), m_lastFirmwareDir(locations.ProgramDirectory) {
  connect(m_download, &FirmwareDownload::finished, this, &FlashSession::downloadFinished);
  connect(m_download, &FirmwareDownload::runningChanged, this, &FlashSession::downloadingChanged);
  UpdateFlashControls();
}

FlashSession::~FlashSession() { shutDown(); }

void FlashSession::setConnection(const Connection &connection) {
  m_connection = connection;
  UpdateFlashControls();
}

void FlashSession::activate() { m_lastFirmwareDir = m_locations.ProgramDirectory; }

void FlashSession::shutDown() {
  if (m_worker) {
    // The work may still be running inside the library, so it has to end before the unload below.
    // Its `done` step is dropped: the thread's finished signal is queued to this thread, and if
    // its handler still runs later, it finds both members null.
    m_worker->wait();
    delete m_worker;
    m_worker = nullptr;
    m_workerDone = nullptr;
  }
  releaseLibrary();
}

bool FlashSession::downloading() const { return m_download->running(); }

FlashBackEnd *FlashSession::backEnd() const {
  switch (m_processor) {
  case ProcST10R167:
  case ProcC167CS:
    return m_c167.get();
  case ProcST10F269:
    return m_st10.get();
  case ProcSTM32:
    return m_stm32.get();
  default:
    return nullptr;
  }
}

void FlashSession::releaseLibrary() {
  // The back-end holds function pointers into the library, which would dangle after unload().
  if (m_bound)
    m_bound->release();
  m_bound = nullptr;
  m_library->unload();
  setSimulated(false);
}

void FlashSession::setSimulated(bool simulated) {
  // Releasing when nothing was simulated stays silent; reloading a simulating library emits false,
  // then true.
  if (simulated == m_simulated)
    return;
  m_simulated = simulated;
  emit simulatedChanged(simulated);
}

bool FlashSession::loadLibrary(FlashBackEnd &backEnd) {
  releaseLibrary();
  if (!m_library->load(backEnd.libraryFile())) {
    setStatus(tr("Library nicht gefunden !"));
    return false;
  }
  const QString missing = backEnd.bind(*m_library);
  if (!missing.isEmpty()) {
    setStatus(tr("Funktion %1 fehlt in %2 !").arg(missing, backEnd.libraryFile()));
    // m_bound is not set yet, so releaseLibrary() would not reach this back-end; it has to forget
    // the entry points it already took here.
    backEnd.release();
    m_library->unload();
    return false;
  }
  m_bound = &backEnd;
  // Our libraries learn which device stands behind "COM1".."COM4"; vendor libraries lack this.
  auto setDevice = reinterpret_cast<TavrinSetSerialDeviceFn>(m_library->symbol(TavrinSetSerialDeviceName));
  for (int n = 0; n < int(m_settings.PortGeraet.size()); ++n) {
    // The array counts from 0 and the ports from 1, so entry 0 is "COM1". The named QByteArray
    // keeps the characters alive during the call.
    const QByteArray device = SerialPortDevice(m_settings, n + 1).toLocal8Bit();
    GuardedCall<int32_t>(0, setDevice, int32_t(n + 1), device.constData());
  }
  // A technician must never take a simulated flash for a real one: said at every connect.
  auto simulatedCall = reinterpret_cast<TavrinFlashSimulatedFn>(m_library->symbol(TavrinFlashSimulatedName));
  if (GuardedCall<int32_t>(0, simulatedCall) != 0) {
    auto describe = reinterpret_cast<TavrinFlashLibraryTextFn>(m_library->symbol(TavrinFlashLibraryTextName));
    const char *text = GuardedCall<const char *>(nullptr, describe);
    appendLog(
        simulationWarning() +
        (text ? QStringLiteral(" (%1)").arg(PlatformText::translate(LibraryText(text, 256))) : QString()));
    setSimulated(true);
  }
  return true;
}

// Only one worker may exist at a time, since m_worker and m_workerDone would be overwritten; the
// handlers therefore refuse to act while m_worker is set.
void FlashSession::runOffThread(std::function<void()> work, std::function<void()> done) {
  m_workerDone = std::move(done);
  m_worker = QThread::create(std::move(work));
  connect(m_worker, &QThread::finished, this, [this] {
    QThread *worker = m_worker;
    m_worker = nullptr;
    if (worker)
      worker->deleteLater();
    // Both members are emptied before the call, so `done` may itself start the next
    // runOffThread().
    auto done = std::move(m_workerDone);
    m_workerDone = nullptr;
    if (done)
      done();
    emit workerFinished();
  });
  m_worker->start();
}

void FlashSession::setStatus(const QString &text) {
  m_status = text;
  emit statusChanged(text);
}

void FlashSession::appendLog(const QString &line) {
  m_log.append(line);
  emit logAppended(line);
}

void FlashSession::noticeWithCode(const QString &message, uint8_t code) {
  // Code 10 is shown as "$0A"; only the digits are put in upper case, not the label.
  m_notices.showNotice(
      message, tr("Fehlercode: $%1").arg(QStringLiteral("%1").arg(code, 2, 16, QLatin1Char('0')).toUpper()));
}

void FlashSession::showWaiting(bool shown) {
  m_waiting = shown;
  emit waitingChanged(shown);
}

void FlashSession::setProgress(int percent) {
  m_progress = std::clamp(percent, 0, 100);
  emit progressChanged(m_progress);
}

void FlashSession::setFileTextInternal(const QString &text) {
  m_fileText = text;
  emit fileTextChanged(text);
}

// Derives the controls anew from the flags, the port kind and the processor. Changing flags does
// not call this, so whoever sets or clears them must. Busy or a port that is not serial disables
// everything in Controls. With Connected and FileLoaded (0x06) all but the processor list and the
// connect button are enabled; adding Programmed (0x16) takes only `prog` away.
void FlashSession::UpdateFlashControls() {
  Controls c;
  const bool usable = !(m_flags & Busy) && m_connection.portKind == Connection::PortSerial;
  if (usable) {
    if (m_flags == 0) {
      c.prozessor = true;
      c.verbinden = m_processor != NoProcessor;
    } else {
      c.trennen = true;
    }
    if (m_flags & Connected) {
      c.programm = true;
      c.loeschen = true;
    }
    if (m_flags & FileLoaded) {
      c.prog = !(m_flags & Programmed);
      c.benoetigte = true;
    }
  }
  m_controls = c;
  emit controlsChanged();
}

void FlashSession::CFlashProzessorChange(int entry) {
  if (m_flags != 0 || m_worker)
    return; // the list is disabled while a session is open
  // An entry outside the list, such as -1 or 4, means no processor, and backEnd() then returns
  // null.
  m_processor = entry >= 0 && entry < processorTexts().size() ? entry : NoProcessor;
  releaseLibrary();
  UpdateFlashControls();
}

void FlashSession::BtnFlashVerbindenClick() {
  FlashBackEnd *backEnd = this->backEnd();
  if (!backEnd || (m_flags & Busy) || m_worker)
    return;
  setStatus(tr("Suche Device"));
  backEnd->connectDevice(m_connection.portKind == Connection::PortSerial ? m_connection.serialPort : -1);
}

void FlashSession::EFlashProgrammButtonClick() {
  FlashBackEnd *backEnd = this->backEnd();
  const QString start = m_fileText.isEmpty() ? m_lastFirmwareDir : m_fileText;
  const QString chosen = m_files.openFile(QString(), start, FileFilter);
  if (!chosen.isEmpty()) {
    setFileTextInternal(chosen);
    m_lastFirmwareDir = QFileInfo(chosen).absolutePath();
  }
  // Tested only after the dialog, so a file can be picked without a processor or a connection. A
  // cancelled dialog keeps the old text, which is then loaded again if it passes the suffix test.
  if (!backEnd || (m_flags & Busy) || m_worker)
    return;
  if (QFileInfo(m_fileText).suffix().compare(QStringLiteral("h86"), Qt::CaseInsensitive) == 0)
    backEnd->loadFile(m_fileText);
}

void FlashSession::MAlleClick() {
  FlashBackEnd *backEnd = this->backEnd();
  // MAlle is always enabled, so this test alone keeps an erase from starting without a connection.
  if (!backEnd || (m_flags & Busy) || !(m_flags & Connected) || m_worker)
    return;
  setStatus(tr("Flash löschen"));
  m_sectorEraseMask = 0;
  backEnd->eraseAll();
}

void FlashSession::MBenoetigteClick() {
  FlashBackEnd *backEnd = this->backEnd();
  if (!backEnd || (m_flags & Busy) || !(m_flags & FileLoaded) || m_worker)
    return;
  setStatus(tr("Flash löschen"));
  m_sectorEraseMask = 0;
  backEnd->eraseNeeded();
}

void FlashSession::BtnFlashProgClick() {
  FlashBackEnd *backEnd = this->backEnd();
  // Without a loaded file there is nothing to program (a failed load dropped the last one).
  if (!backEnd || (m_flags & (Programmed | Busy)) || !(m_flags & FileLoaded) || m_worker)
    return;
  backEnd->program();
}

void FlashSession::BtnFlashTrennenClick() {
  FlashBackEnd *backEnd = this->backEnd();
  if (!backEnd || (m_flags & Busy) || m_worker)
    return;
  // On failure the flags, file text and log stay untouched, and the user can try again.
  if (!backEnd->disconnectDevice())
    return;
  setStatus(tr("Verbindung getrennt"));
  setFileTextInternal(QString());
  m_log.clear();
  emit logCleared();
  m_flags = 0;
  UpdateFlashControls();
}

void FlashSession::EFlashWebButtonClick() {
  // Tested before the question, because start() would silently ignore the answer during a running
  // download.
  if (m_download->running())
    return;
  const Notices::FirmwareChoice choice = m_notices.askFirmwareKind();
  if (!choice.ok)
    return;
  const QString name =
      FirmwareDownload::firmwareFileName(choice.kind, m_versionText ? m_versionText() : QString());
  m_download->start(m_settings.Flash.UpdateServer, name, m_locations.DataDirectory);
}

void FlashSession::downloadFinished(const QString &savedFile, const QString &error) {
  if (!error.isEmpty()) {
    m_notices.showNotice(tr("Flashimage holen nicht möglich !"), error);
    return;
  }
  Q_UNUSED(savedFile);
  // The user picks the image in the data folder, and the choice only fills the file field; handing
  // it to the back-end is left to EFlashProgrammButtonClick().
  const QString chosen = m_files.openFile(QString(), m_locations.DataDirectory, FileFilter);
  if (chosen.isEmpty())
    return;
  setFileTextInternal(chosen);
  m_lastFirmwareDir = QFileInfo(chosen).absolutePath();
}
