#pragma once

#include <QMainWindow>
#include <functional>

class ClickableLabel;
class ConnectionPanel;
class DeviceDialogs;
class PanelCan;
class PanelDevice;
class PanelFlash;
class PanelTest;
class QLabel;
class QScrollArea;
class QStackedWidget;
class QToolBar;
class QToolButton;
class Session;
class TOptionen;
class TEmailSenden;
class TProtokoll;
enum class WorkPanel;

// The program's one main window: the tool bar, the menus, the work panels, the receive log
// window and the status bar, all of them views of the session. A work panel and the receive
// log window are made when they are first shown.
class TMain : public QMainWindow {
  Q_OBJECT
public:
  // Starts the session (settings, adapter, stored port kind) as the window's creation.
  explicit TMain(Session &session, QWidget *parent = nullptr);
  ~TMain() override;

  // Windows that later parts of the program open from here.
  std::function<void()> showOptionsDialog; // TOptionen, modal
  std::function<void()> showMailComposer;  // TEmailSenden, modal
  std::function<void()> exportSendLog;     // the send log's spreadsheet export

  Session &session() { return m_session; }
  // ActivePanel: the work panel last brought to front, or null.
  QWidget *activePanel() const;
  bool receiveLogShown() const { return m_receiveLogShown; }
  TProtokoll *receiveLogWindow();
  // The options dialog, made at its first use.
  TOptionen *optionsDialog();
  // The mail composer, made at its first use.
  TEmailSenden *mailComposer();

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

  // The work panels, made at the first call.
  ConnectionPanel *panelVerbindung();
  PanelDevice *panelDevice();
  PanelTest *panelTest();
  PanelCan *panelCan();
  PanelFlash *panelFlash();
  // The dialogs of the device panel, made with the panel.
  DeviceDialogs *deviceDialogs() const { return m_deviceDialogs; }

  QLabel *LStatus = nullptr;
  QLabel *LDatum = nullptr;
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
  void commonSteps(WorkPanel panel);
  void bringToFront(WorkPanel panel);
  QWidget *panelWidget(WorkPanel panel);
  void addPanel(QWidget *panel);
  void hideReceiveLog();
  void showReceiveLogWindow();
  QRect receiveLogPlace(const QSize &size) const;
  void keepReceiveLogPlace();
  void editFocused(int operation);
  // Hints into the status bar, labels as the fields' names for screen readers.
  void prepareControls(QWidget *root);

  Session &m_session;

  QToolBar *PSchalter = nullptr;
  QStackedWidget *m_panels = nullptr;
  QStackedWidget *m_centre = nullptr;
  QWidget *m_infoArea = nullptr;
  ClickableLabel *ImageAugeGrau = nullptr;
  ClickableLabel *ImageAugeFarbe = nullptr;
  ConnectionPanel *m_panelVerbindung = nullptr;
  PanelDevice *m_panelDevice = nullptr;
  PanelTest *m_panelTest = nullptr;
  PanelCan *m_panelCan = nullptr;
  PanelFlash *m_panelFlash = nullptr;
  TProtokoll *m_receiveLog = nullptr;
  DeviceDialogs *m_deviceDialogs = nullptr;
  TOptionen *m_optionen = nullptr;
  TEmailSenden *m_mailComposer = nullptr;

  bool m_receiveLogShown = false; // ReceiveLogShown
  bool m_exitConfirmed = false;
  bool m_destroyed = false;
};
