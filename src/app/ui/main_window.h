#pragma once

#include "app/settings.h"
#include "protocol/device_data.h"

#include <QMainWindow>
#include <functional>
#include <memory>

class BusPump;
class ClickableLabel;
class Clock;
class CommandLibrary;
class ConnectionModel;
class ConnectionPanel;
class DeviceController;
class FileChooser;
class Notices;
class PanelCan;
class PanelDevice;
class PanelFlash;
class PanelTest;
class QAction;
class QLabel;
class QMenu;
class QScrollArea;
class QStackedWidget;
class QToolBar;
class QToolButton;
class Shell;
class TProtokoll;

// The seams the main window and its dialogs work through.
struct MainServices {
  Notices *notices = nullptr;
  FileChooser *files = nullptr;
  Shell *shell = nullptr;
  Clock *clock = nullptr;
};

// The program's one main window: owns the settings, the bus pump and the work panels.
class TMain : public QMainWindow {
  Q_OBJECT
public:
  TMain(const ProgramLocations &locations, const MainServices &services, QWidget *parent = nullptr);
  ~TMain() override;

  // Windows that later parts of the program open from here.
  std::function<void()> showOptionsDialog; // TOptionen, modal
  std::function<void()> showMailComposer;  // TEmailSenden, modal
  std::function<void()> exportSendLog;     // the send log's spreadsheet export

  Settings &settings() { return m_settings; }
  const ProgramLocations &locations() const { return m_locations; }
  BusPump &pump() { return *m_pump; }
  QWidget *activePanel() const { return m_activePanel; }
  bool receiveLogShown() const { return m_receiveLogShown; }
  TProtokoll *receiveLogWindow() const { return m_receiveLog; }

  // Navigation.
  void BtnVerbindungClick();
  void BtnRtcClick();
  void BtnFlashClick();
  void BtnDevicetestClick();
  void BtnCanClick();
  void BtnCanEmpfangenClick();
  void BtnInfoClick();
  void BtnOptionenClick();
  void BtnEmailClick();
  void BtnExcelExportClick();
  void BtnWebClick();
  void BtnProgrammEndeClick();

  // Work panels and status line, for the parts of the program that fill them.
  ConnectionPanel *panelVerbindung() const { return m_panelVerbindung; }
  ConnectionModel *connection() const;
  CommandLibrary *commandLibrary() const { return m_commandLibrary; }
  DeviceController &device() { return *m_device; }
  PanelDevice *panelDevice() const { return m_panelDevice; }
  PanelTest *panelTest() const { return m_panelTest; }
  PanelCan *panelCan() const { return m_panelCan; }
  PanelFlash *panelFlash() const { return m_panelFlash; }
  QLabel *LStatus = nullptr;
  ClickableLabel *LDatum = nullptr;
  QLabel *LVersion = nullptr;
  QScrollArea *ScrollPanel = nullptr;
  QToolButton *BtnCanEmpfangen = nullptr;

protected:
  void closeEvent(QCloseEvent *event) override;
  void changeEvent(QEvent *event) override;

private:
  void createToolBar();
  void createMenus();
  void createCentralArea();
  void createStatusBar();
  void FormCreate();
  void FormActivate();
  void FormDestroy();
  void commonSteps(QWidget *panel);
  void bringToFront(QWidget *panel);
  void hideReceiveLog();
  void showReceiveLogWindow();
  void editFocused(int operation);
  void routeHintsToStatusBar();
  void formCreateBus();
  void formCreateConnection();
  void formCreateDevice();
  void formDestroyBus();
  int controllerEntry() const;

  ProgramLocations m_locations;
  MainServices m_services;
  Settings m_settings;
  BusPump *m_pump = nullptr;
  DeviceData m_deviceData;
  std::unique_ptr<DeviceController> m_device;

  QToolBar *PSchalter = nullptr;
  QStackedWidget *m_panels = nullptr;
  QStackedWidget *m_centre = nullptr;
  QWidget *m_infoArea = nullptr;
  ClickableLabel *ImageAugeGrau = nullptr;
  ClickableLabel *ImageAugeFarbe = nullptr;
  ConnectionPanel *m_panelVerbindung = nullptr;
  CommandLibrary *m_commandLibrary = nullptr;
  PanelDevice *m_panelDevice = nullptr;
  PanelTest *m_panelTest = nullptr;
  PanelCan *m_panelCan = nullptr;
  PanelFlash *m_panelFlash = nullptr;
  TProtokoll *m_receiveLog = nullptr;

  QWidget *m_activePanel = nullptr; // ActivePanel
  bool m_receiveLogShown = false;   // ReceiveLogShown
  bool m_exitConfirmed = false;
  bool m_destroyed = false;
};
