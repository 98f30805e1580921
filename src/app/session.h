#pragma once

#include "app/settings.h"
#include "bus/adapter_backend.h"

#include <QObject>
#include <memory>

class BusMonitor;
class BusPump;
class Clock;
class ClockSetter;
class CommandLibrary;
class ConnectionModel;
class DeviceController;
class FileChooser;
class FlashSession;
class InstallationBackup;
class MailProgram;
class Notices;
class SecretStore;
class Shell;
class TestController;
class TZeitModul;
struct DeviceData;
struct OutgoingMail;

// The services the program works through; tests put scripted doubles in their place.
struct SessionSeams {
  Notices *notices = nullptr;
  FileChooser *files = nullptr;
  Shell *shell = nullptr;
  const Clock *clock = nullptr;
  MailProgram *mailProgram = nullptr; // the desktop's mail program
  ClockSetter *clockSetter = nullptr; // null: the PC clock is never changed
  SecretStore *secrets = nullptr;     // the desktop's secret store (the mail password)
};

// The work panels; ActivePanel is the one last brought to front.
enum class WorkPanel { None, Verbindung, Device, Test, Can, Flash };

// Everything the program holds while it runs, without a window: the settings and the program's
// folders, the bus pump with its adapter families, the connection, the controller's
// configuration with the device panel's logic, the bus monitor and its logs, the command
// library. The main window builds views of it; tests and benchmarks use it on its own.
//
// The order in which the received messages reach the listeners is fixed here: the bus monitor
// (display and receive log), then the device decoder, then the test decoder.
class Session : public QObject {
  Q_OBJECT
public:
  Session(const ProgramLocations &locations, const SessionSeams &seams, AdapterFamilies families,
          QObject *parent = nullptr);
  ~Session() override;

  // Start-up: loads the settings file, opens the configured adapter, prepares the receive log
  // (time stamps of the IXXAT cards), starts the receive timer and selects the stored port kind.
  // Without `withTimeModule` the PC clock is left alone (the headless twin).
  void start(bool withTimeModule = true);
  // The same on settings given in place of the file's (the headless twin on the simulated
  // installation where there is no Tavrin.inf); nothing is read from the settings file.
  void start(const Settings &settings, bool withTimeModule = true);
  // The main window became active again: the connection refreshes its lists and captions.
  void activate();
  // The end of the run: the IXXAT V2 board is released, the PEAK library unloaded, the timers stop.
  void shutDown();

  const ProgramLocations &locations() const { return m_locations; }
  const SessionSeams &seams() const { return m_seams; }
  Notices &notices() const { return *m_seams.notices; }
  FileChooser &files() const { return *m_seams.files; }
  Shell &shell() const { return *m_seams.shell; }
  const Clock &clock() const { return *m_seams.clock; }

  Settings &settings() { return m_settings; }
  // Writes settings() into Tavrin.inf; keys another program changed meanwhile and this run did
  // not are kept, and settings() takes them over. False with the reason in `error`.
  bool saveSettings(QString *error = nullptr);
  BusPump &pump() { return *m_pump; }
  ConnectionModel &connection() { return *m_connection; }
  DeviceData &deviceData() { return *m_deviceData; }
  DeviceController &device() { return *m_device; }
  TestController &test() { return *m_test; }
  CommandLibrary &commands() { return *m_commands; }
  BusMonitor &monitor() { return *m_monitor; }
  FlashSession &flash() { return *m_flash; }
  // Backup, comparison and restore of the whole installation.
  InstallationBackup &installation() { return *m_installation; }
  // The next mail, shared by the composer and both ways of sending.
  OutgoingMail &outgoingMail() { return *m_outgoingMail; }
  MailProgram &mailProgram() const { return *m_seams.mailProgram; }
  TZeitModul &timeModule() { return *m_timeModule; }
  // The mail password goes to the desktop's secret store, never into Tavrin.inf. Call after the
  // options dialog: a changed password is stored; false when no store took it (it is then
  // kept for this run only and asked for when sending).
  bool storeMailPassword();
  bool secretStoreAvailable() const;

  WorkPanel activePanel() const { return m_activePanel; }
  void setActivePanel(WorkPanel panel);

signals:
  void activePanelChanged(WorkPanel panel);

private:
  void startWith(Settings settings, bool withTimeModule);
  void loadCommands();
  void takeMailPassword();

  ProgramLocations m_locations;
  SessionSeams m_seams;
  Settings m_settings;
  SettingsSnapshot m_settingsSnapshot;
  WorkPanel m_activePanel = WorkPanel::None;
  bool m_shutDown = false;

  BusPump *m_pump;
  ConnectionModel *m_connection;
  CommandLibrary *m_commands;
  BusMonitor *m_monitor;
  std::unique_ptr<DeviceData> m_deviceData;
  std::unique_ptr<DeviceController> m_device;
  std::unique_ptr<TestController> m_test;
  FlashSession *m_flash;
  InstallationBackup *m_installation;
  std::unique_ptr<OutgoingMail> m_outgoingMail;
  TZeitModul *m_timeModule;
  QString m_storedPassword; // what the secret store holds
};
