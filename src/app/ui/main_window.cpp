#include "app/ui/main_window.h"

#include "app/clock.h"
#include "app/notices.h"
#include "app/shell.h"
#include "app/ui/clickable_label.h"
#include "bus/adapter_families.h"
#include "bus/bus_pump.h"
#include "bus/connection_model.h"
#include "bus/ui/connection_panel.h"
#include "monitor/command_library.h"
#include "monitor/receive_log.h"
#include "monitor/send_log.h"
#include "flash/ui/panel_flash.h"
#include "monitor/ui/panel_can.h"
#include "monitor/ui/receive_log_window.h"
#include "protocol/device_controller.h"
#include "protocol/ui/panel_device.h"
#include "protocol/ui/panel_test.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int ClientWidth = 750;
constexpr int ClientHeight = 578;

enum EditOperation { EditCut, EditCopy, EditPaste, EditDelete };

QIcon themedIcon(const char *themeName, QStyle::StandardPixmap fallback) {
  // The style's own icon only where the theme has none: drawing it costs start-up time.
  QIcon icon = QIcon::fromTheme(QString::fromLatin1(themeName));
  return icon.isNull() ? qApp->style()->standardIcon(fallback) : icon;
}
} // namespace

TMain::TMain(const ProgramLocations &locations, const MainServices &services, QWidget *parent)
    : QMainWindow(parent), m_locations(locations), m_services(services) {
  setObjectName(QStringLiteral("TMain"));
  setWindowTitle(QStringLiteral("Tavrin"));
  // A system menu and a close box, but no minimise or maximise box.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::CustomizeWindowHint);

  m_commandLibrary = new CommandLibrary(this);
  m_pump = new BusPump(m_settings.CanBus, m_settings.Adressen, *m_services.clock, this);
  m_pump->setFamilies(MakeAdapterFamilies());
  m_pump->setCommandLibrary(m_commandLibrary);

  createToolBar();
  createMenus();
  createCentralArea();
  createStatusBar();

  setFixedSize(ClientWidth, ClientHeight);
  if (const QScreen *screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());

  FormCreate();
}

TMain::~TMain() { FormDestroy(); }

void TMain::createToolBar() {
  PSchalter = new QToolBar(QStringLiteral("Schalter"), this);
  PSchalter->setObjectName(QStringLiteral("PSchalter"));
  PSchalter->setMovable(false);
  PSchalter->setFloatable(false);
  PSchalter->setIconSize(QSize(24, 24));
  PSchalter->setToolButtonStyle(Qt::ToolButtonIconOnly);
  addToolBar(Qt::TopToolBarArea, PSchalter);

  auto button = [this](const char *name, const QString &hint, const QIcon &icon, void (TMain::*handler)()) {
    auto *b = new QToolButton(PSchalter);
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(icon);
    b->setText(hint);
    b->setToolTip(hint);
    b->setStatusTip(hint);
    b->setAutoRaise(true);
    PSchalter->addWidget(b);
    if (handler)
      connect(b, &QToolButton::clicked, this, handler);
    return b;
  };
  button("BtnVerbindung", QStringLiteral("Verbindung zur Platine"), themedIcon("network-wired", QStyle::SP_DriveNetIcon),
         &TMain::BtnVerbindungClick);
  button("BtnRtc", QStringLiteral("RTC programmieren"), themedIcon("document-properties", QStyle::SP_FileDialogDetailedView),
         &TMain::BtnRtcClick);
  button("BtnFlash", QStringLiteral("Platine programmieren"), themedIcon("system-software-update", QStyle::SP_DriveFDIcon),
         &TMain::BtnFlashClick);
  button("BtnDevicetest", QStringLiteral("Anlage testen"), themedIcon("system-run", QStyle::SP_DialogApplyButton),
         &TMain::BtnDevicetestClick);
  PSchalter->addSeparator();
  button("BtnCan", QStringLiteral("CAN Bus testen"), themedIcon("network-transmit-receive", QStyle::SP_ComputerIcon),
         &TMain::BtnCanClick);
  BtnCanEmpfangen = button("BtnCanEmpfangen", QStringLiteral("CAN Nachricht empfangen"),
                           themedIcon("network-receive", QStyle::SP_ArrowDown), &TMain::BtnCanEmpfangenClick);
  button("BtnExcelExport", QStringLiteral("nach Excel exportieren"), themedIcon("x-office-spreadsheet", QStyle::SP_DialogSaveButton),
         &TMain::BtnExcelExportClick);
  PSchalter->addSeparator();
  button("BtnEmail", QStringLiteral("eMail senden"), themedIcon("mail-send", QStyle::SP_DialogOpenButton),
         &TMain::BtnEmailClick);
  button("BtnDrucker", QStringLiteral("Drucken"), themedIcon("document-print", QStyle::SP_FileIcon), nullptr);
  button("BtnFormular", QStringLiteral("Druckformular"), themedIcon("document-page-setup", QStyle::SP_FileDialogContentsView),
         nullptr);
  PSchalter->addSeparator();
  button("BtnOptionen", QStringLiteral("Optionen"), themedIcon("preferences-system", QStyle::SP_FileDialogInfoView),
         &TMain::BtnOptionenClick);
  button("BtnWeb", QStringLiteral("Morvel Webseite"), themedIcon("web-browser", QStyle::SP_DirHomeIcon), &TMain::BtnWebClick);
  button("BtnInfo", QStringLiteral("Info"), themedIcon("help-about", QStyle::SP_MessageBoxInformation), &TMain::BtnInfoClick);
  PSchalter->addSeparator();
  button("BtnProgrammEnde", QStringLiteral("Programm beenden"), themedIcon("application-exit", QStyle::SP_DialogCloseButton),
         &TMain::BtnProgrammEndeClick);
}

void TMain::createMenus() {
  QMenuBar *bar = menuBar();
  bar->setObjectName(QStringLiteral("MenueBar"));
  auto action = [this](QMenu *menu, const char *name, const QString &text, void (TMain::*handler)()) {
    QAction *a = menu->addAction(text);
    a->setObjectName(QString::fromLatin1(name));
    if (handler)
      connect(a, &QAction::triggered, this, handler);
    return a;
  };

  QMenu *datei = bar->addMenu(QStringLiteral("Aktuell"));
  datei->setObjectName(QStringLiteral("PopupDatei"));
  action(datei, "MFormular", QStringLiteral("Formular..."), nullptr);
  action(datei, "MDrucken", QStringLiteral("Drucken..."), nullptr);
  datei->addSeparator();
  action(datei, "MBeenden", QStringLiteral("Beenden"), &TMain::BtnProgrammEndeClick);

  QMenu *bearbeiten = bar->addMenu(QStringLiteral("Bearbeiten"));
  bearbeiten->setObjectName(QStringLiteral("PopupBearbeiten"));
  const std::pair<const char *, QString> edits[] = {{"MAusschneiden", QStringLiteral("&Ausschneiden")},
                                                    {"MKopieren", QStringLiteral("&Kopieren")},
                                                    {"MEinfuegen", QStringLiteral("&Einfügen")},
                                                    {"MLoeschen", QStringLiteral("&Löschen")}};
  const QKeySequence keys[] = {QKeySequence::Cut, QKeySequence::Copy, QKeySequence::Paste, QKeySequence::Delete};
  for (int op = EditCut; op <= EditDelete; ++op) {
    QAction *a = action(bearbeiten, edits[op].first, edits[op].second, nullptr);
    a->setShortcut(keys[op]);
    a->setShortcutContext(Qt::WidgetShortcut); // the fields handle their own keys
    connect(a, &QAction::triggered, this, [this, op] { editFocused(op); });
  }

  QMenu *extras = bar->addMenu(QStringLiteral("Extras"));
  extras->setObjectName(QStringLiteral("PopupExtras"));
  action(extras, "MOptionen", QStringLiteral("Optionen"), &TMain::BtnOptionenClick);
  action(extras, "MProtokollStart", QStringLiteral("Protokoll start"), nullptr);
  action(extras, "MProtokollStop", QStringLiteral("Protokoll stop"), nullptr);
  action(extras, "MProtokollEmail", QStringLiteral("Protokoll mit eMail senden..."), nullptr);
  action(extras, "MProtokollExport", QStringLiteral("Protokoll exportieren..."), &TMain::BtnExcelExportClick);

  QMenu *ansicht = bar->addMenu(QStringLiteral("Ansicht"));
  ansicht->setObjectName(QStringLiteral("PopupAnsicht"));
  action(ansicht, "MVerbindung", QStringLiteral("Verbindung"), &TMain::BtnVerbindungClick);
  action(ansicht, "MRtc", QStringLiteral("RTC programmieren"), &TMain::BtnRtcClick);
  action(ansicht, "MFlash", QStringLiteral("Flash programmieren"), &TMain::BtnFlashClick);
  action(ansicht, "MDevicetest", QStringLiteral("Devicetest"), &TMain::BtnDevicetestClick);
  action(ansicht, "MCantest", QStringLiteral("Cantest"), &TMain::BtnCanClick);
  action(ansicht, "MEmpfangsprotokoll", QStringLiteral("Empfangsprotokoll"), &TMain::BtnCanEmpfangenClick);

  QMenu *hilfe = bar->addMenu(QStringLiteral("Hilfe"));
  hilfe->setObjectName(QStringLiteral("PopupHilfe"));
  action(hilfe, "MInfo", QStringLiteral("Inf&o ..."), &TMain::BtnInfoClick);
}

void TMain::createCentralArea() {
  m_centre = new QStackedWidget(this);
  setCentralWidget(m_centre);

  // Information area, visible while no work panel is shown.
  m_infoArea = new QWidget(m_centre);
  m_infoArea->setObjectName(QStringLiteral("PanelInfo"));
  auto *info = new QVBoxLayout(m_infoArea);
  info->addStretch(1);
  auto *title = new QLabel(QStringLiteral("Tavrin"), m_infoArea);
  QFont big = title->font();
  big.setPointSize(big.pointSize() * 2);
  big.setBold(true);
  title->setFont(big);
  title->setAlignment(Qt::AlignCenter);
  info->addWidget(title);
  auto *subtitle = new QLabel(QStringLiteral("Service für Kegelbahnsteuerungen"), m_infoArea);
  subtitle->setAlignment(Qt::AlignCenter);
  info->addWidget(subtitle);
  auto *versionRow = new QHBoxLayout;
  versionRow->addStretch(1);
  versionRow->addWidget(new QLabel(QStringLiteral("Version:"), m_infoArea));
  LVersion = new QLabel(QStringLiteral(TAVRIN_VERSION_TEXT), m_infoArea);
  LVersion->setObjectName(QStringLiteral("LVersion"));
  versionRow->addWidget(LVersion);
  versionRow->addStretch(1);
  info->addLayout(versionRow);

  // The eye: grey until the mouse is over it, then its coloured twin opens the web site.
  auto *eyeRow = new QHBoxLayout;
  eyeRow->addStretch(1);
  auto *eyes = new QStackedWidget(m_infoArea);
  eyes->setFixedSize(48, 48);
  ImageAugeGrau = new ClickableLabel(eyes);
  ImageAugeGrau->setObjectName(QStringLiteral("ImageAugeGrau"));
  ImageAugeGrau->setPixmap(themedIcon("web-browser", QStyle::SP_DirHomeIcon).pixmap(40, 40, QIcon::Disabled));
  ImageAugeFarbe = new ClickableLabel(eyes);
  ImageAugeFarbe->setObjectName(QStringLiteral("ImageAugeFarbe"));
  ImageAugeFarbe->setPixmap(themedIcon("web-browser", QStyle::SP_DirHomeIcon).pixmap(40, 40));
  ImageAugeFarbe->setToolTip(QStringLiteral("Website aufrufen"));
  ImageAugeFarbe->setCursor(Qt::PointingHandCursor);
  eyes->addWidget(ImageAugeGrau);
  eyes->addWidget(ImageAugeFarbe);
  connect(ImageAugeGrau, &ClickableLabel::entered, this, [eyes, this] { eyes->setCurrentWidget(ImageAugeFarbe); });
  connect(ImageAugeFarbe, &ClickableLabel::left, this, [eyes, this] { eyes->setCurrentWidget(ImageAugeGrau); });
  connect(ImageAugeFarbe, &ClickableLabel::clicked, this, &TMain::BtnWebClick);
  eyeRow->addWidget(eyes);
  eyeRow->addStretch(1);
  info->addLayout(eyeRow);
  info->addStretch(2);
  m_centre->addWidget(m_infoArea);

  ScrollPanel = new QScrollArea(m_centre);
  ScrollPanel->setObjectName(QStringLiteral("ScrollPanel"));
  ScrollPanel->setWidgetResizable(true);
  ScrollPanel->setFrameShape(QFrame::NoFrame);
  m_panels = new QStackedWidget;
  // An empty page stays in front until the first navigation, so no work panel is laid out
  // and polished while the information area is shown.
  m_panels->addWidget(new QWidget(m_panels));
  m_panelVerbindung = new ConnectionPanel(m_settings, m_services.notices, nullptr, m_panels);
  m_panelDevice = new PanelDevice(m_panels);
  m_panelTest = new PanelTest(m_panels);
  m_panelCan = new PanelCan(m_panels);
  m_panelFlash = new PanelFlash(m_panels);
  for (QWidget *panel : {static_cast<QWidget *>(m_panelVerbindung), static_cast<QWidget *>(m_panelDevice),
                         static_cast<QWidget *>(m_panelTest), static_cast<QWidget *>(m_panelCan),
                         static_cast<QWidget *>(m_panelFlash)})
    m_panels->addWidget(panel);
  ScrollPanel->setWidget(m_panels);
  m_centre->addWidget(ScrollPanel);
  ScrollPanel->hide();
  m_centre->setCurrentWidget(m_infoArea);
}

void TMain::createStatusBar() {
  QStatusBar *bar = statusBar();
  bar->setObjectName(QStringLiteral("StatusBar"));
  LStatus = new QLabel(bar);
  LStatus->setObjectName(QStringLiteral("LStatus"));
  LStatus->setMinimumWidth(260);
  LDatum = new ClickableLabel(bar);
  LDatum->setObjectName(QStringLiteral("LDatum"));
  LDatum->setToolTip(QStringLiteral("Platine programmieren"));
  connect(LDatum, &ClickableLabel::clicked, this, &TMain::BtnFlashClick);
  bar->addPermanentWidget(LStatus);
  bar->addPermanentWidget(LDatum);
}

void TMain::routeHintsToStatusBar() {
  // Every control's hint appears in the status bar while the mouse is over it.
  const auto widgets = findChildren<QWidget *>();
  for (QWidget *w : widgets)
    if (!w->toolTip().isEmpty() && w->statusTip().isEmpty())
      w->setStatusTip(w->toolTip());
}

void TMain::FormCreate() {
  routeHintsToStatusBar();
  statusBar()->clearMessage();
  LStatus->clear();

  const QDateTime started = m_services.clock->now();
  LDatum->setText(started.toString(QStringLiteral("dd.MM.yy")) + QStringLiteral("   ") +
                  started.toString(QStringLiteral("hh:mm:ss")));
  LVersion->setText(QStringLiteral(TAVRIN_VERSION_TEXT));

  m_settings = LoadSettings(m_locations.settingsFile(), started);
  DeriveTimingPair(m_settings.CanBus);
  formCreateBus();

  // Read the user's default locale formats: every time text of the logs uses them.
  QLocale::setDefault(QLocale::system());

  BtnCanEmpfangen->setEnabled(false);
  m_panelCan->CBefehl->setCurrentIndex(-1);

  formCreateConnection();
  formCreateDevice();

  m_panelDevice->ImageNoTime->hide();
  m_panelDevice->ImageNoDate->hide();
  m_panelTest->hideSubPanels();
}

void TMain::changeEvent(QEvent *event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow())
    FormActivate();
}

void TMain::commonSteps(QWidget *panel) {
  hideReceiveLog();
  BtnCanEmpfangen->setEnabled(false);
  bringToFront(panel);
}

void TMain::bringToFront(QWidget *panel) {
  m_centre->setCurrentWidget(ScrollPanel);
  ScrollPanel->show();
  m_panels->setCurrentWidget(panel);
  m_activePanel = panel;
}

void TMain::hideReceiveLog() { m_receiveLog->hide(); }

void TMain::showReceiveLogWindow() {
  m_receiveLog->move(595, 180);
  m_receiveLog->show();
  m_receiveLog->raise();
}

void TMain::BtnVerbindungClick() { commonSteps(m_panelVerbindung); }

void TMain::BtnRtcClick() { commonSteps(m_panelDevice); }

void TMain::BtnFlashClick() { commonSteps(m_panelFlash); }

void TMain::BtnDevicetestClick() {
  commonSteps(m_panelTest);
  m_panelTest->showSubPanelsFor(controllerEntry());
  m_panelTest->setAllDipSwitchesOff();
}

void TMain::BtnCanClick() {
  BtnCanEmpfangen->setEnabled(true);
  bringToFront(m_panelCan);
  if (m_receiveLogShown)
    showReceiveLogWindow();
}

void TMain::BtnCanEmpfangenClick() {
  if (m_receiveLog->isVisible()) {
    m_receiveLog->hide();
    m_receiveLogShown = false;
  } else {
    m_receiveLogShown = true;
    showReceiveLogWindow();
  }
}

void TMain::BtnInfoClick() {
  hideReceiveLog();
  BtnCanEmpfangen->setEnabled(false);
  ScrollPanel->hide();
  m_centre->setCurrentWidget(m_infoArea);
}

void TMain::BtnOptionenClick() {
  hideReceiveLog();
  const bool receiveEnabled = BtnCanEmpfangen->isEnabled();
  BtnCanEmpfangen->setEnabled(false);
  if (showOptionsDialog)
    showOptionsDialog();
  BtnCanEmpfangen->setEnabled(receiveEnabled);
  if (m_activePanel == m_panelCan && m_receiveLogShown)
    showReceiveLogWindow();
}

void TMain::BtnEmailClick() {
  if (showMailComposer)
    showMailComposer();
}

void TMain::BtnExcelExportClick() {
  if (m_activePanel == m_panelCan && exportSendLog)
    exportSendLog();
}

void TMain::BtnWebClick() { m_services.shell->open(m_settings.Webseite); }

void TMain::BtnProgrammEndeClick() {
  if (!m_services.notices->confirmExit())
    return;
  m_exitConfirmed = true;
  close();
  QCoreApplication::quit();
}

void TMain::closeEvent(QCloseEvent *event) {
  // The window closes only after the exit question was answered with "Ja".
  if (m_exitConfirmed) {
    event->accept();
    return;
  }
  event->ignore();
  BtnProgrammEndeClick();
}

void TMain::editFocused(int operation) {
  QWidget *focus = QApplication::focusWidget();
  if (auto *combo = qobject_cast<QComboBox *>(focus); combo && combo->lineEdit())
    focus = combo->lineEdit();
  if (auto *line = qobject_cast<QLineEdit *>(focus)) {
    switch (operation) {
    case EditCut: line->cut(); break;
    case EditCopy: line->copy(); break;
    case EditPaste: line->paste(); break;
    case EditDelete: line->del(); break;
    }
  } else if (auto *text = qobject_cast<QTextEdit *>(focus)) {
    switch (operation) {
    case EditCut: text->cut(); break;
    case EditCopy: text->copy(); break;
    case EditPaste: text->paste(); break;
    case EditDelete: text->textCursor().removeSelectedText(); break;
    }
  } else if (auto *plain = qobject_cast<QPlainTextEdit *>(focus)) {
    switch (operation) {
    case EditCut: plain->cut(); break;
    case EditCopy: plain->copy(); break;
    case EditPaste: plain->paste(); break;
    case EditDelete: plain->textCursor().removeSelectedText(); break;
    }
  }
}

void TMain::FormDestroy() {
  if (m_destroyed)
    return;
  m_destroyed = true;
  m_receiveLog->hide();
  formDestroyBus();
}

ConnectionModel *TMain::connection() const { return m_panelVerbindung->model(); }

void TMain::formCreateBus() {
  m_pump->OpenAdapter(m_settings.CanBus);

  PanelCan *can = m_panelCan;
  can->LSendStatus->clear();
  can->LRecordStatus->clear();
  LStatus->setText(m_settings.CanBus.Status);
  can->BtnCanSenden->setVisible(m_pump->CardReady());
  can->clearReceiveDisplay();
  can->setSendLogModel(m_pump->sendLog());

  connect(m_pump, &BusPump::sendStatusChanged, this, [this](const QString &text) {
    m_panelCan->LSendStatus->setText(text);
    LStatus->setText(text);
  });
  connect(m_pump, &BusPump::receiveDisplayChanged, this, [this](const ReceiveDisplay &display) {
    m_panelCan->LEmpfAdresse->setText(display.LEmpfAdresse);
    for (int i = 0; i < 8; ++i)
      m_panelCan->LEmpfDaten[i]->setText(display.LEmpfDaten[i]);
    m_panelCan->LEmpfArt1->setText(display.LEmpfArt1);
    m_panelCan->LEmpfArt2->setText(display.LEmpfArt2);
  });
  connect(m_pump, &BusPump::laneSelectionCleared, m_panelCan->TreeBahn, &QTreeWidget::clearSelection);
  connect(m_pump, &BusPump::cardReadyChanged, m_panelCan->BtnCanSenden, &QWidget::setVisible);
  m_pump->setNameTextProvider([this] { return m_panelCan->EBezeichnung->text(); });
  connect(m_pump->sendLog(), &QAbstractItemModel::rowsInserted, m_panelCan->GridSenden,
          &QAbstractItemView::scrollToBottom);

  // The receive log window comes after the adapter: for IXXAT cards it resets the time stamps.
  m_receiveLog = new TProtokoll(this);
  m_receiveLog->setLogModel(m_pump->receiveLog());
  m_pump->PrepareReceiveLog();
  m_pump->start();
}

void TMain::formCreateConnection() {
  ConnectionModel *model = m_panelVerbindung->model();
  model->setSettingsFile(m_locations.settingsFile());
  auto showCaption = [this](const QString &caption) {
    m_panelDevice->LDevAnschluss->setText(caption);
    m_panelFlash->LFlashAnschluss->setText(caption);
    m_panelTest->LTestAnschluss->setText(caption);
  };
  connect(model, &ConnectionModel::captionsChanged, this, showCaption);
  connect(model, &ConnectionModel::volumeFieldShown, m_panelDevice, &PanelDevice::showVolumeField);
  connect(model, &ConnectionModel::devBahnenEnabled, m_panelDevice->CDevBahnen, &QWidget::setEnabled);
  connect(model, &ConnectionModel::devAnzeigeEnabled, m_panelDevice->BtnDevAnzeige, &QWidget::setEnabled);
  connect(model, &ConnectionModel::hideTestSubPanels, m_panelTest, &PanelTest::hideSubPanels);
  model->selectStoredPortKind();
  showCaption(model->caption());
  m_panelDevice->showVolumeField(model->volumeFieldShownState());
  m_panelDevice->CDevBahnen->setEnabled(model->devBahnenEnabledState());
}

void TMain::FormActivate() {
  if (m_destroyed)
    return;
  m_panelVerbindung->model()->activate();
}

int TMain::controllerEntry() const { return m_panelVerbindung->model()->anschluss().index; }

void TMain::formDestroyBus() {
  if (m_pump)
    m_pump->Shutdown();
}

void TMain::formCreateDevice() {
  m_device = std::make_unique<DeviceController>(m_deviceData, *m_services.clock);
  ConnectionModel *model = m_panelVerbindung->model();
  m_device->setLink([this, model] {
    return DeviceLink{model->portKind(), model->controllerKind(), model->sendId(), model->replyId(),
                      m_activePanel == m_panelDevice};
  });
  m_device->setQueue([this](uint32_t id, uint8_t length, const std::array<uint8_t, 8> &data) {
    m_pump->QueueMessage(id, length, data);
  });
  // The device decoder sees every message first; the test decoder comes after it.
  m_pump->addReceiveHook([this](const BusMessage &message) { m_device->DecodeDeviceReply(message); });
  m_panelDevice->setController(m_device.get());
}
