/*
 * Builds the program's working objects, wires them together and runs them from start to shutdown.
 * Received messages go from the pump to the monitor and the two controllers, and the controllers
 * send by queue callbacks that lead back into the pump. Connection changes reach the controllers
 * and the flash session by signal. Both start methods meet in startWith, which puts the settings
 * in place before the adapter is opened. The mail password takes its own path between settings and
 * secret store, with m_storedPassword as the record of what the store holds.
 */
#include "app/session.h"

#include "app/clock.h"
#include "app/ini_file.h"
#include "app/notices.h"
#include "app/secret_store.h"
#include "backup/installation_backup.h"
#include "bus/bus_pump.h"
#include "bus/connection_model.h"
#include "flash/flash_library.h"
#include "flash/flash_session.h"
#include "mail/outgoing_mail.h"
#include "monitor/bus_monitor.h"
#include "monitor/command_file.h"
#include "monitor/command_library.h"
#include "monitor/receive_log.h"
#include "protocol/device_controller.h"
#include "protocol/test_controller.h"

#include "timesync/zeit_modul.h"
#include <QFileInfo>

#include <QTimer>

// Members are initialised in the order the header declares them, not the order written here.
// m_settings, m_pump, m_commands and m_deviceData must stay declared ahead of the objects built
// from them. The clock, notices and files seams are dereferenced here, so they must not be null.
Session::Session(const ProgramLocations &locations, const SessionSeams &seams, AdapterFamilies families,
                 QObject *parent)
    : QObject(parent), m_locations(locations), m_seams(seams), m_pump(new BusPump(this)),
      m_connection(new ConnectionModel(m_settings, this)), m_commands(new CommandLibrary(this)),
      m_monitor(new BusMonitor(*m_pump, m_settings.Adressen, *m_commands, *seams.clock, this)),
      m_deviceData(std::make_unique<DeviceData>()),
      m_device(std::make_unique<DeviceController>(*m_deviceData, *seams.clock)),
      m_test(std::make_unique<TestController>()),
      m_flash(new FlashSession(m_locations, m_settings, *seams.notices, *seams.files,
                               std::make_unique<SystemFlashLibrary>(), this)),
      m_installation(new InstallationBackup(*m_pump, m_settings, m_locations, *seams.clock, this)),
      m_outgoingMail(std::make_unique<OutgoingMail>()),
      m_timeModule(new TZeitModul(m_settings, *seams.clock, seams.clockSetter, this)) {
  m_pump->setFamilies(std::move(families));
  m_connection->setSettingsFile(m_locations.settingsFile());

  connect(m_pump, &BusPump::cardReadyChanged, m_connection, &ConnectionModel::setAdapterReady);

  // The link is worked out at each call, so it follows the connection and the front panel without
  // being told of changes.
  m_device->setLink(
      [this] { return DeviceLink::of(m_connection->connection(), m_activePanel == WorkPanel::Device); });
  m_device->setQueue([this](uint32_t id, uint8_t length, const std::array<uint8_t, 8> &data) {
    m_pump->QueueMessage(id, length, data);
  });
  m_device->setNotices(seams.notices);
  connect(m_connection, &ConnectionModel::connectionChanged, &m_device->panel(),
          &DevicePanelModel::setConnection);
  // The signal reports later changes only, so the present connection is handed over once by hand.
  // The test controller and flash session get the same below.
  m_device->panel().setConnection(m_connection->connection());

  m_test->setLink(
      [this] { return TestLink::of(m_connection->connection(), m_activePanel == WorkPanel::Test); });
  m_test->setQueue([this](uint32_t id, uint8_t length, const std::array<uint8_t, 8> &data) {
    m_pump->QueueMessage(id, length, data);
  });
  connect(m_connection, &ConnectionModel::connectionChanged, this,
          [this](const Connection &connection) { m_test->setConnection(connection); });
  m_test->setConnection(m_connection->connection());
  connect(m_connection, &ConnectionModel::connectionChanged, m_flash, &FlashSession::setConnection);
  m_flash->setConnection(m_connection->connection());
  m_flash->setVersionText([this] { return m_connection->layoutVersion().text(); });

  m_pump->addListener(m_monitor);
  m_pump->addListener(m_device.get());
  m_pump->addListener(m_test.get());
}

Session::~Session() {
  shutDown();
  // Both controllers are destroyed with the members, before QObject's destructor deletes the pump
  // as a child. Without this the pump would still hold pointers to them.
  m_pump->removeListener(m_device.get());
  m_pump->removeListener(m_test.get());
}

void Session::start(bool withTimeModule) {
  Settings settings = LoadSettings(m_locations.settingsFile(), m_seams.clock->now(), &m_settingsSnapshot);
  startWith(std::move(settings), withTimeModule);
}

void Session::start(const Settings &settings, bool withTimeModule) {
  // Clears the snapshot of an earlier load, since these settings did not come from the file.
  m_settingsSnapshot = {};
  startWith(settings, withTimeModule);
}

void Session::startWith(Settings settings, bool withTimeModule) {
  m_settings = std::move(settings);
  m_monitor->receiveLog().setRowLimit(m_settings.EmpfangMaxZeilen);
  loadCommands();
  // Runs after m_settings is filled, because it reads the login flag and may fill in the password
  // there.
  takeMailPassword();
  m_pump->OpenAdapter(m_settings.CanBus);
  // The receive log follows the adapter: for IXXAT cards it resets the time stamps.
  m_pump->PrepareReceiveLog();
  m_pump->start();
  m_connection->selectStoredPortKind();
  // The time module is made after the main window: it starts once the window has shown the
  // adapter's status, so its own texts follow that one.
  if (withTimeModule)
    QTimer::singleShot(0, m_timeModule, &TZeitModul::start);
}

void Session::loadCommands() {
  // The command library of Befehle.dat; without the file it stays empty.
  const QString path = CommandFilePath(m_locations.ProgramDirectory);
  QString error;
  // A missing file passes silently; only one that exists and fails to import raises the notice.
  if (QFileInfo::exists(path) && !ImportCommandText(path, *m_commands, &error))
    m_seams.notices->showNotice(tr("Befehlsliste nicht geladen"), error);
}

void Session::activate() {
  if (m_shutDown)
    return;
  m_connection->activate();
  m_flash->activate();
}

void Session::shutDown() {
  if (m_shutDown)
    return;
  // Set before the steps below, so a call that arrives during them returns at once. From here on
  // activate() does nothing either.
  m_shutDown = true;
  m_flash->shutDown();
  m_timeModule->stop();
  m_pump->Shutdown();
}

void Session::setActivePanel(WorkPanel panel) {
  if (m_activePanel == panel)
    return;
  // Changed before the signal, so a slot that asks for the panel or a controller's link sees the
  // new one.
  m_activePanel = panel;
  emit activePanelChanged(panel);
}

bool Session::secretStoreAvailable() const { return m_seams.secrets && m_seams.secrets->available(); }

// Leaves m_storedPassword equal to the password only when the store gave or took it; otherwise it
// stays empty. storeMailPassword compares against it later.
void Session::takeMailPassword() {
  QString &password = m_settings.Mail.EmailKennung;
  m_storedPassword.clear();
  // Without a login there is nothing to fetch, and start-up need not wait for the store.
  if (password.isEmpty() && !m_settings.Mail.EmailAuthent)
    return;
  if (!secretStoreAvailable())
    return; // a password from an older file is used as it is
  if (password.isEmpty()) {
    // If the lookup finds nothing, both texts stay empty, which means nothing is known to be
    // stored.
    password = m_seams.secrets->lookup(QString::fromLatin1(MailPasswordKey)).value_or(QString());
    m_storedPassword = password;
    return;
  }
  // An older file's scrambled password: into the store, then out of the file.
  if (!m_seams.secrets->store(QString::fromLatin1(MailPasswordKey), password))
    return;
  m_storedPassword = password;
  IniFile ini;
  // Reached only after the store took the password, so a refusal leaves the file's copy in place.
  // The entry is emptied only where it exists; a file without one is not rewritten.
  if (ini.load(m_locations.settingsFile()) &&
      ini.find(QStringLiteral("email"), QStringLiteral("EmailKennung"))) {
    ini.setValue(QStringLiteral("email"), QStringLiteral("EmailKennung"), QString());
    ini.save(m_locations.settingsFile());
  }
}

bool Session::saveSettings(QString *error) {
  return SaveSettings(m_locations.settingsFile(), m_settings, m_settingsSnapshot, error);
}

bool Session::storeMailPassword() {
  const QString &password = m_settings.Mail.EmailKennung;
  // An unchanged password is not sent again, but the answer still depends on the store: with both
  // texts empty and no store the result is false.
  if (password == m_storedPassword)
    return secretStoreAvailable();
  if (!secretStoreAvailable() || !m_seams.secrets->store(QString::fromLatin1(MailPasswordKey), password))
    return false;
  // Updated only on success, so a password the store refused is tried again at the next call.
  m_storedPassword = password;
  return true;
}
