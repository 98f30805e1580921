/*
 * Builds the fixed-size main window and turns its buttons and menus into steps on the session. The
 * constructor makes the widgets, then FormCreate starts the session and ties its signals to the
 * labels; the destructor shuts it down. Navigation to a work panel ends in bringToFront, which
 * makes the panel at its first use, shows it and tells the session which one is active. The
 * receive log is a window of its own beside the CAN panel: m_receiveLogShown remembers that the
 * user wants it while other panels hide it. Close box, button and menu entry share the exit
 * question in BtnProgrammEndeClick.
 */
#include "app/ui/main_window.h"

#include "app/clock.h"
#include "app/notices.h"
#include "app/session.h"
#include "app/settings.h"
#include "app/shell.h"
#include "app/ui/built_in_picture.h"
#include "app/ui/clickable_label.h"
#include "app/ui/field_labels.h"
#include "app/ui/tool_bar_keys.h"
#include "backup/ui/tanlage_sicherung.h"
#include "bus/bus_pump.h"
#include "bus/connection_model.h"
#include "bus/ui/connection_panel.h"
#include "dialogs/ui/device_dialogs.h"
#include "flash/flash_session.h"
#include "flash/ui/panel_flash.h"
#include "mail/ui/temail_senden.h"
#include "monitor/bus_monitor.h"
#include "monitor/command_library.h"
#include "monitor/ui/panel_can.h"
#include "monitor/ui/receive_log_window.h"
#include "monitor/ui/tbefehle.h"
#include "options/ui/toptionen.h"
#include "protocol/device_controller.h"
#include "protocol/test_controller.h"
#include "protocol/ui/panel_device.h"
#include "protocol/ui/panel_test.h"
#include "timesync/zeit_modul.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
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
// The size inside the frame, as setFixedSize counts it. receiveLogPlace holds the offsets 137 and
// 95 that follow from these numbers, so a change here has to be carried over there.
constexpr int ClientWidth = 750;
constexpr int ClientHeight = 578;

// The values index the tables edits and keys in createMenus, and the loop there runs from EditCut
// to EditDelete, so a new operation needs its place in both tables and a case in editField.
enum EditOperation { EditCut, EditCopy, EditPaste, EditDelete };

// The toolbar's pictures are built in (packaging/icons): a theme lookup for each cost the start-up
// more than building the rest of the window. The style's own icon only for a picture that is
// missing (a program built without them).
QIcon toolbarIcon(const char *name, QStyle::StandardPixmap fallback) {
  const QPixmap picture = BuiltInPicture(QStringLiteral("toolbar/") + QLatin1String(name));
  return picture.isNull() ? qApp->style()->standardIcon(fallback) : QIcon(picture);
}
} // namespace

TMain::TMain(Session &session, QWidget *parent) : QMainWindow(parent), m_session(session) {
  setObjectName(QStringLiteral("TMain"));
  setWindowTitle(QStringLiteral("Tavrin"));
  // A system menu and a close box, but no minimise or maximise box.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::CustomizeWindowHint);

  createToolBar();
  createMenus();
  createCentralArea();
  createStatusBar();

  setFixedSize(ClientWidth, ClientHeight);
  // rect() is final only once the size is fixed. On an area of 1920 x 1080 at 0/0 the centre is
  // 959/539; less the window's own centre 374/288 this puts the window at 585/251.
  if (const QScreen *screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());

  // Last, because it writes to LDatum, LVersion and LStatus and switches BtnCanEmpfangen, all made
  // by the steps above.
  FormCreate();
}

// Runs before Qt deletes the child widgets, so the panels and the log still exist while the
// session shuts down. The session is held by reference and has to outlive the window.
TMain::~TMain() { FormDestroy(); }

void TMain::createToolBar() {
  PSchalter = new QToolBar(tr("Schalter"), this);
  PSchalter->setObjectName(QStringLiteral("PSchalter"));
  PSchalter->setMovable(false);
  PSchalter->setFloatable(false);
  PSchalter->setIconSize(QSize(24, 24));
  PSchalter->setToolButtonStyle(Qt::ToolButtonIconOnly);
  addToolBar(Qt::TopToolBarArea, PSchalter);

  // Makes one button whose hint serves as text, tooltip and status tip; the text is not drawn in
  // the icon-only style but still names the button. A null handler leaves the button unconnected
  // for the caller to grey out.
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
  button("BtnVerbindung", tr("Verbindung zur Platine"), toolbarIcon("network-wired", QStyle::SP_DriveNetIcon),
         &TMain::BtnVerbindungClick);
  button("BtnRtc", tr("RTC programmieren"),
         toolbarIcon("document-properties", QStyle::SP_FileDialogDetailedView), &TMain::BtnRtcClick);
  button("BtnFlash", tr("Platine programmieren"),
         toolbarIcon("system-software-update", QStyle::SP_DriveFDIcon), &TMain::BtnFlashClick);
  button("BtnAnlageTesten", tr("Anlage testen"), toolbarIcon("system-run", QStyle::SP_DialogApplyButton),
         &TMain::BtnDevicetestClick);
  PSchalter->addSeparator();
  button("BtnCan", tr("CAN Bus testen"), toolbarIcon("network-transmit-receive", QStyle::SP_ComputerIcon),
         &TMain::BtnCanClick);
  // The one button kept in a member, since navigation switches it: on with the CAN panel, off with
  // the others.
  BtnCanEmpfangen =
      button("BtnCanEmpfangen", tr("CAN Nachricht empfangen"),
             toolbarIcon("network-receive", QStyle::SP_ArrowDown), &TMain::BtnCanEmpfangenClick);
  button("BtnExcelExport", tr("nach Excel exportieren"),
         toolbarIcon("x-office-spreadsheet", QStyle::SP_DialogSaveButton), &TMain::BtnExcelExportClick);
  PSchalter->addSeparator();
  button("BtnEmail", tr("eMail senden"), toolbarIcon("mail-send", QStyle::SP_DialogOpenButton),
         &TMain::BtnEmailClick);
  // Printing from the main window has no function yet: shown, but greyed out.
  button("BtnDrucker", tr("Drucken"), toolbarIcon("document-print", QStyle::SP_FileIcon), nullptr)
      ->setEnabled(false);
  button("BtnFormular", tr("Druckformular"),
         toolbarIcon("document-page-setup", QStyle::SP_FileDialogContentsView), nullptr)
      ->setEnabled(false);
  PSchalter->addSeparator();
  button("BtnOptionen", tr("Optionen"), toolbarIcon("preferences-system", QStyle::SP_FileDialogInfoView),
         &TMain::BtnOptionenClick);
  button("BtnWeb", tr("Morvel Webseite"), toolbarIcon("web-browser", QStyle::SP_DirHomeIcon),
         &TMain::BtnWebClick);
  button("BtnInfo", tr("Info"), toolbarIcon("help-about", QStyle::SP_MessageBoxInformation),
         &TMain::BtnInfoClick);
  PSchalter->addSeparator();
  button("BtnProgrammEnde", tr("Programm beenden"),
         toolbarIcon("application-exit", QStyle::SP_DialogCloseButton), &TMain::BtnProgrammEndeClick);
  new ToolBarKeys(PSchalter);
}

void TMain::createMenus() {
  QMenuBar *bar = menuBar();
  bar->setObjectName(QStringLiteral("MenueBar"));
  // "&" marks the Alt key of a menu and the key of an entry within it. An entry without a
  // handler has no function yet and is greyed out.
  auto menu = [bar](const char *name, const QString &title) {
    QMenu *m = bar->addMenu(title);
    m->setObjectName(QString::fromLatin1(name));
    return m;
  };
  auto action = [this](QMenu *menu, const char *name, const QString &text, void (TMain::*handler)()) {
    QAction *a = menu->addAction(text);
    a->setObjectName(QString::fromLatin1(name));
    if (handler)
      connect(a, &QAction::triggered, this, handler);
    else
      a->setEnabled(false);
    return a;
  };

  QMenu *datei = menu("PopupDatei", tr("&Aktuell"));
  action(datei, "MFormular", tr("&Formular..."), nullptr);
  action(datei, "MDrucken", tr("&Drucken..."), nullptr);
  datei->addSeparator();
  action(datei, "MBeenden", tr("&Beenden"), &TMain::BtnProgrammEndeClick);

  QMenu *bearbeiten = menu("PopupBearbeiten", tr("&Bearbeiten"));
  const std::pair<const char *, QString> edits[] = {{"MAusschneiden", tr("&Ausschneiden")},
                                                    {"MKopieren", tr("&Kopieren")},
                                                    {"MEinfuegen", tr("&Einfügen")},
                                                    {"MLoeschen", tr("&Löschen")}};
  const QKeySequence keys[] = {QKeySequence::Cut, QKeySequence::Copy, QKeySequence::Paste,
                               QKeySequence::Delete};
  for (int op = EditCut; op <= EditDelete; ++op) {
    QAction *a = bearbeiten->addAction(edits[op].second);
    a->setObjectName(QString::fromLatin1(edits[op].first));
    a->setShortcut(keys[op]);
    a->setShortcutContext(Qt::WidgetShortcut); // the fields handle their own keys
    connect(a, &QAction::triggered, this, [this, op] { editFocused(op); });
  }

  QMenu *extras = menu("PopupExtras", tr("&Extras"));
  action(extras, "MOptionen", tr("&Optionen"), &TMain::BtnOptionenClick);
  // The whole installation to and from one file (the same work as tavrin-cli backup/compare/restore).
  const std::pair<const char *, TAnlageSicherung::Mode> installation[] = {
      {"MAnlageSichern", TAnlageSicherung::Mode::Backup},
      {"MAnlageVergleichen", TAnlageSicherung::Mode::Compare},
      {"MAnlageWiederherstellen", TAnlageSicherung::Mode::Restore}};
  const QString installationTexts[] = {tr("Anlage s&ichern…"), tr("Anlage &vergleichen…"),
                                       tr("Anlage &wiederherstellen…")};
  for (int i = 0; i < 3; ++i) {
    // action() takes only a plain TMain handler and greys out an entry without one; these need
    // their mode as well, so they are enabled and connected by hand.
    QAction *a = action(extras, installation[i].first, installationTexts[i], nullptr);
    a->setEnabled(true);
    connect(a, &QAction::triggered, this,
            [this, mode = installation[i].second] { TAnlageSicherung::start(m_session, mode, this); });
  }
  action(extras, "MProtokollStart", tr("Protokoll &start"), nullptr);
  action(extras, "MProtokollStop", tr("Protokoll s&top"), nullptr);
  action(extras, "MProtokollEmail", tr("Protokoll mit e&Mail senden..."), nullptr);
  action(extras, "MProtokollExport", tr("Protokoll e&xportieren..."), &TMain::BtnExcelExportClick);

  QMenu *ansicht = menu("PopupAnsicht", tr("A&nsicht"));
  action(ansicht, "MVerbindung", tr("&Verbindung"), &TMain::BtnVerbindungClick);
  action(ansicht, "MRtc", tr("&RTC programmieren"), &TMain::BtnRtcClick);
  action(ansicht, "MFlash", tr("&Flash programmieren"), &TMain::BtnFlashClick);
  action(ansicht, "MDevicetest", tr("&Devicetest"), &TMain::BtnDevicetestClick);
  action(ansicht, "MCantest", tr("&Cantest"), &TMain::BtnCanClick);
  action(ansicht, "MEmpfangsprotokoll", tr("&Empfangsprotokoll"), &TMain::BtnCanEmpfangenClick);

  QMenu *hilfe = menu("PopupHilfe", tr("&Hilfe"));
  action(hilfe, "MInfo", tr("Inf&o ..."), &TMain::BtnInfoClick);
}

void TMain::createCentralArea() {
  // Two stacks, one inside the other: m_centre switches between the information area and the
  // scroll area, m_panels within the scroll area between the work panels.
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
  auto *subtitle = new QLabel(tr("Service für Kegelbahnsteuerungen"), m_infoArea);
  subtitle->setAlignment(Qt::AlignCenter);
  info->addWidget(subtitle);
  auto *versionRow = new QHBoxLayout;
  versionRow->addStretch(1);
  versionRow->addWidget(new QLabel(tr("Version:"), m_infoArea));
  LVersion = new QLabel(QStringLiteral(TAVRIN_VERSION_TEXT), m_infoArea);
  LVersion->setObjectName(QStringLiteral("LVersion"));
  versionRow->addWidget(LVersion);
  versionRow->addStretch(1);
  info->addLayout(versionRow);

  // The eye: grey until the mouse is over it, then its coloured twin opens the web site.
  auto *eyeRow = new QHBoxLayout;
  eyeRow->addStretch(1);
  // Both labels share one place. Entering the grey one brings up the coloured one, which then lies
  // under the mouse and so is the one to report the click and the leaving that brings the grey one
  // back.
  auto *eyes = new QStackedWidget(m_infoArea);
  eyes->setFixedSize(48, 48);
  ImageAugeGrau = new ClickableLabel(eyes);
  ImageAugeGrau->setObjectName(QStringLiteral("ImageAugeGrau"));
  ImageAugeGrau->setPixmap(
      toolbarIcon("web-browser-48", QStyle::SP_DirHomeIcon).pixmap(40, 40, QIcon::Disabled));
  ImageAugeFarbe = new ClickableLabel(eyes);
  ImageAugeFarbe->setObjectName(QStringLiteral("ImageAugeFarbe"));
  ImageAugeFarbe->setPixmap(toolbarIcon("web-browser-48", QStyle::SP_DirHomeIcon).pixmap(40, 40));
  ImageAugeFarbe->setToolTip(tr("Website aufrufen"));
  ImageAugeFarbe->setCursor(Qt::PointingHandCursor);
  eyes->addWidget(ImageAugeGrau);
  eyes->addWidget(ImageAugeFarbe);
  connect(ImageAugeGrau, &ClickableLabel::entered, this,
          [eyes, this] { eyes->setCurrentWidget(ImageAugeFarbe); });
  connect(ImageAugeFarbe, &ClickableLabel::left, this,
          [eyes, this] { eyes->setCurrentWidget(ImageAugeGrau); });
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
  // Tab goes to the panel's controls (the area scrolls to each); the area itself shows no focus.
  ScrollPanel->setFocusPolicy(Qt::NoFocus);
  m_panels = new QStackedWidget;
  // An empty page stays in front until the first navigation; each work panel is made when it
  // is first shown.
  m_panels->addWidget(new QWidget(m_panels));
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
  // The clock only shows the time; the flash panel is reached by its button and menu entry.
  LDatum = new QLabel(bar);
  LDatum->setObjectName(QStringLiteral("LDatum"));
  LDatum->setAccessibleName(tr("Datum und Uhrzeit"));
  // Permanent widgets are not covered by temporary messages, so the hints of prepareControls and
  // the status text can be seen together.
  bar->addPermanentWidget(LStatus);
  bar->addPermanentWidget(LDatum);
}

// Handles only the controls that exist at the time of the call. Windows and panels made later are
// not reached by the call in FormCreate and need one of their own once they are filled, as in
// addPanel and optionsDialog. A status tip set before is kept.
void TMain::prepareControls(QWidget *root) {
  // Every control's hint appears in the status bar while the mouse is over it.
  const auto widgets = root->findChildren<QWidget *>();
  for (QWidget *w : widgets)
    if (!w->toolTip().isEmpty() && w->statusTip().isEmpty())
      w->setStatusTip(w->toolTip());
  LabelFieldsForReaders(root);
}

void TMain::FormCreate() {
  prepareControls(this);
  statusBar()->clearMessage();

  // Fills the label once, so that it is not empty until the time module's first signal. Hours run
  // from 00 to 23 with leading zeros: seven minutes past nine shows as 09:07:00.
  const QDateTime started = m_session.clock().now();
  LDatum->setText(started.toString(QStringLiteral("dd.MM.yy")) + QStringLiteral("   ") +
                  started.toString(QStringLiteral("hh:mm:ss")));
  LVersion->setText(QStringLiteral(TAVRIN_VERSION_TEXT));

  // Started before the label is connected: a status sent during the start would not reach it, so
  // the state is read once here and only later changes come by signal.
  m_session.start();
  LStatus->setText(m_session.pump().canState().Status);
  connect(&m_session.pump(), &BusPump::sendStatusChanged, LStatus, &QLabel::setText);
  connect(&m_session.flash(), &FlashSession::statusChanged, LStatus, &QLabel::setText);
  BtnCanEmpfangen->setEnabled(false);

  // The time module runs the clock label and reports the time server in the status line.
  TZeitModul &time = m_session.timeModule();
  connect(&time, &TZeitModul::clockTextChanged, LDatum, &QLabel::setText);
  // setText only asks for a repaint later; drawing at once makes the text visible even if the
  // sender goes on working without returning to the event loop.
  connect(&time, &TZeitModul::statusChanged, LStatus, [this](const QString &text) {
    LStatus->setText(text);
    LStatus->repaint();
  });
}

void TMain::changeEvent(QEvent *event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow())
    FormActivate();
}

// The way into the panels other than CAN. Hiding the log leaves m_receiveLogShown alone, so
// BtnCanClick can bring it back on the return.
void TMain::commonSteps(WorkPanel panel) {
  hideReceiveLog();
  BtnCanEmpfangen->setEnabled(false);
  bringToFront(panel);
}

void TMain::bringToFront(WorkPanel panel) {
  // May make the panel. The session is told last, so while a panel is being made and set up
  // activePanel() still goes by the one before.
  QWidget *widget = panelWidget(panel);
  m_centre->setCurrentWidget(ScrollPanel);
  ScrollPanel->show();
  m_panels->setCurrentWidget(widget);
  m_session.setActivePanel(panel);
}

QWidget *TMain::panelWidget(WorkPanel panel) {
  switch (panel) {
  case WorkPanel::Verbindung:
    return panelVerbindung();
  case WorkPanel::Device:
    return panelDevice();
  case WorkPanel::Test:
    return panelTest();
  case WorkPanel::Can:
    return panelCan();
  case WorkPanel::Flash:
    return panelFlash();
  case WorkPanel::None:
    break;
  }
  return nullptr;
}

QWidget *TMain::activePanel() const {
  switch (m_session.activePanel()) {
  case WorkPanel::Verbindung:
    return m_panelVerbindung;
  case WorkPanel::Device:
    return m_panelDevice;
  case WorkPanel::Test:
    return m_panelTest;
  case WorkPanel::Can:
    return m_panelCan;
  case WorkPanel::Flash:
    return m_panelFlash;
  case WorkPanel::None:
    break;
  }
  return nullptr;
}

// Called at the end of each panel's making, because prepareControls has to find the finished
// controls. Adding a page does not bring it to the front while the stack already has one; the
// empty first page sees to that.
void TMain::addPanel(QWidget *panel) {
  m_panels->addWidget(panel);
  prepareControls(panel);
}

ConnectionPanel *TMain::panelVerbindung() {
  if (!m_panelVerbindung) {
    m_panelVerbindung = new ConnectionPanel(m_session.connection(), &m_session.notices(), nullptr, m_panels);
    addPanel(m_panelVerbindung);
  }
  return m_panelVerbindung;
}

PanelDevice *TMain::panelDevice() {
  if (!m_panelDevice) {
    m_panelDevice = new PanelDevice(m_panels);
    m_panelDevice->setController(&m_session.device());
    // Made together with the panel and not before; BtnProgrammEndeClick takes the missing object
    // to mean that nothing is unsaved.
    m_deviceDialogs = new DeviceDialogs(m_session, *m_panelDevice, this);
    addPanel(m_panelDevice);
  }
  return m_panelDevice;
}

PanelTest *TMain::panelTest() {
  if (!m_panelTest) {
    m_panelTest = new PanelTest(m_panels);
    m_panelTest->setController(&m_session.test());
    ConnectionModel &connection = m_session.connection();
    // The signal reports changes only, and the connection may have been set long before this panel
    // is made, so the present value is passed by hand first.
    m_panelTest->setConnection(connection.connection());
    connect(&connection, &ConnectionModel::connectionChanged, m_panelTest, &PanelTest::setConnection);
    addPanel(m_panelTest);
  }
  return m_panelTest;
}

PanelCan *TMain::panelCan() {
  if (!m_panelCan) {
    m_panelCan = new PanelCan(m_panels);
    m_panelCan->setSession(&m_session);
    addPanel(m_panelCan);
  }
  return m_panelCan;
}

PanelFlash *TMain::panelFlash() {
  if (!m_panelFlash) {
    m_panelFlash = new PanelFlash(m_panels);
    m_panelFlash->setSession(&m_session.flash());
    ConnectionModel &connection = m_session.connection();
    m_panelFlash->setConnection(connection.connection());
    connect(&connection, &ConnectionModel::connectionChanged, m_panelFlash, &PanelFlash::setConnection);
    addPanel(m_panelFlash);
  }
  return m_panelFlash;
}

TProtokoll *TMain::receiveLogWindow() {
  if (!m_receiveLog) {
    m_receiveLog = new TProtokoll(m_session.monitor(), m_session.notices(), m_session.files(), this);
    prepareControls(m_receiveLog);
    // Hiding saves the place; of these two signals only closedByUser clears the wish to see the
    // log, which is how hiding it for another panel differs from closing it.
    connect(m_receiveLog, &TProtokoll::hidden, this, &TMain::keepReceiveLogPlace);
    connect(m_receiveLog, &TProtokoll::closedByUser, this, [this] { m_receiveLogShown = false; });
  }
  return m_receiveLog;
}

void TMain::keepReceiveLogPlace() {
  // Position with the frame, size without it: the pair that move() and resize() take in
  // showReceiveLogWindow. The frame's size here would make the window grow by its frame at every
  // showing.
  const QRect place(m_receiveLog->pos(), m_receiveLog->size());
  Settings &settings = m_session.settings();
  if (place == settings.EmpfangFenster)
    return;
  // Taken over in memory before the file is written, so a failed save still keeps the place for
  // this run.
  settings.EmpfangFenster = place;
  if (!SaveReceiveLogPlace(m_session.locations().settingsFile(), place))
    LStatus->setText(tr("Die Lage des Empfangsfensters kann nicht gespeichert werden."));
}

// Where the log was last, while that is on a screen. At first beside the CAN panel's send fields
// and below the tool bar, where the screen place 595/180 put it over a main window centred on the
// screens of its time (1024 × 768), and inside the screen.
QRect TMain::receiveLogPlace(const QSize &size) const {
  const QRect kept = m_session.settings().EmpfangFenster;
  // Tests a point 8 pixels below the middle of the top edge, near the title bar: a place at 100/50
  // and 500 wide is tested at 350/58. An invalid rectangle or a screen since removed leads to the
  // first place below.
  if (kept.isValid() && QGuiApplication::screenAt(kept.topLeft() + QPoint(kept.width() / 2, 8)))
    return kept;
  // The place is the frame's; its frame is taken to be as wide as the main window's.
  QRect outer(geometry().topLeft() + QPoint(595 - 137, 180 - 95),
              size + frameGeometry().size() - this->size());
  if (const QScreen *screen = this->screen()) {
    const QRect area = screen->availableGeometry();
    // Right and bottom are pulled in first, left and top last, so a log larger than the screen
    // overhangs at the right and bottom and keeps its title bar in view. With the area ending at
    // 1279, a right edge of 1400 moves the log 121 to the left.
    outer.moveRight(qMin(outer.right(), area.right()));
    outer.moveBottom(qMin(outer.bottom(), area.bottom()));
    outer.moveTopLeft(QPoint(qMax(outer.left(), area.left()), qMax(outer.top(), area.top())));
  }
  return QRect(outer.topLeft(), size);
}

TOptionen *TMain::optionsDialog() {
  if (!m_optionen) {
    m_optionen = new TOptionen(m_session, this);
    connect(m_optionen, &TOptionen::statusText, LStatus, &QLabel::setText);
    connect(m_optionen, &TOptionen::commandListChanged, this, [this] {
      if (m_panelCan)
        m_panelCan->refillCommandNames();
    });
    TZeitModul &time = m_session.timeModule();
    // A reference into the session's settings, as time is to its module: the handlers below
    // outlive this function and read the values that hold when the signal comes, not those of the
    // dialog's making.
    const TimeSettings &settings = m_session.settings().Time;
    connect(m_optionen, &TOptionen::syncClockRequested, &time,
            [&time, &settings] { time.SyncClockRecorded(settings.TimeHost, settings.TimePort); });
    connect(m_optionen, &TOptionen::pcDateRequested, &time, &TZeitModul::SetPcDate);
    connect(m_optionen, &TOptionen::pcTimeRequested, &time, &TZeitModul::SetPcTime);
    connect(m_optionen, &TOptionen::periodicUpdateChanged, &time,
            [&time, &settings] { time.rearmUpdate(settings.ZeitUpdate, settings.ZeitUpdateInterv); });
    prepareControls(m_optionen);
  }
  return m_optionen;
}

void TMain::hideReceiveLog() {
  if (m_receiveLog)
    m_receiveLog->hide();
}

void TMain::showReceiveLogWindow() {
  TProtokoll *window = receiveLogWindow();
  const QRect place = receiveLogPlace(window->size());
  window->resize(place.size());
  window->move(place.topLeft());
  window->show();
  window->raise();
}

void TMain::BtnVerbindungClick() { commonSteps(WorkPanel::Verbindung); }

void TMain::BtnRtcClick() { commonSteps(WorkPanel::Device); }

void TMain::BtnFlashClick() { commonSteps(WorkPanel::Flash); }

void TMain::BtnDevicetestClick() {
  commonSteps(WorkPanel::Test);
  // After commonSteps, which has made the panel and given it this controller; it runs at each
  // press, also when the panel is already in front.
  m_session.test().enterPanel();
}

// Does not go through commonSteps, as that would hide the log and switch its button off.
void TMain::BtnCanClick() {
  BtnCanEmpfangen->setEnabled(true);
  bringToFront(WorkPanel::Can);
  if (m_receiveLogShown)
    showReceiveLogWindow();
}

void TMain::BtnCanEmpfangenClick() {
  if (m_receiveLog && m_receiveLog->isVisible()) {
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
  // Remembered because the button is off while the options are open and has to come back as it
  // was, which differs from panel to panel.
  const bool receiveEnabled = BtnCanEmpfangen->isEnabled();
  BtnCanEmpfangen->setEnabled(false);
  // A function set here takes the place of the dialog, which is then not made; showMailComposer
  // and exportSendLog work the same way.
  if (showOptionsDialog)
    showOptionsDialog();
  else
    optionsDialog()->showModal();
  m_session.storeMailPassword();
  BtnCanEmpfangen->setEnabled(receiveEnabled);
  if (m_session.activePanel() == WorkPanel::Can && m_receiveLogShown)
    showReceiveLogWindow();
}

void TMain::BtnEmailClick() {
  if (showMailComposer)
    showMailComposer();
  else
    mailComposer()->openFromMainWindow();
}

TEmailSenden *TMain::mailComposer() {
  if (!m_mailComposer) {
    m_mailComposer = new TEmailSenden(m_session, this);
    connect(m_mailComposer, &TEmailSenden::mainStatus, LStatus, &QLabel::setText);
  }
  return m_mailComposer;
}

void TMain::BtnExcelExportClick() {
  // The menu entry can be chosen from any panel, but the send log is exported by the CAN panel;
  // the check also keeps panelCan() from making a panel just for this.
  if (m_session.activePanel() != WorkPanel::Can)
    return;
  if (exportSendLog)
    exportSendLog();
  else
    panelCan()->exportSendLog();
}

void TMain::BtnWebClick() { m_session.shell().open(m_session.settings().Webseite); }

void TMain::BtnProgrammEndeClick() {
  if (!m_session.notices().confirmExit(m_deviceDialogs ? m_deviceDialogs->unsavedText() : QString()))
    return;
  // Set before close(), because closeEvent would otherwise refuse and ask again.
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
  // Refused first, so that "Nein" leaves the window as it is; "Ja" then ends the program by the
  // same path as the button and the menu.
  event->ignore();
  BtnProgrammEndeClick();
}

namespace {
// Cut, copy, paste or delete in a text field: a line edit, a rich or a plain text edit.
template <typename Field> void editField(Field *field, int operation) {
  switch (operation) {
  case EditCut:
    field->cut();
    break;
  case EditCopy:
    field->copy();
    break;
  case EditPaste:
    field->paste();
    break;
  case EditDelete:
    // Of the three classes only QLineEdit has del(), which takes the character after the cursor
    // when nothing is selected; the other two remove just a selection. The branch is chosen at
    // compile time, as a line edit has no textCursor().
    if constexpr (std::is_same_v<Field, QLineEdit>)
      field->del();
    else
      field->textCursor().removeSelectedText();
    break;
  }
}
} // namespace

void TMain::editFocused(int operation) {
  QWidget *focus = QApplication::focusWidget();
  // The focus may be on the box while the text is in its line edit. A box without one is left as
  // it is and matches none of the casts below.
  if (auto *combo = qobject_cast<QComboBox *>(focus); combo && combo->lineEdit())
    focus = combo->lineEdit();
  // Date and time fields keep their text in a line edit of their own.
  if (auto *spin = qobject_cast<QAbstractSpinBox *>(focus))
    focus = spin->findChild<QLineEdit *>();
  if (auto *line = qobject_cast<QLineEdit *>(focus))
    editField(line, operation);
  else if (auto *text = qobject_cast<QTextEdit *>(focus))
    editField(text, operation);
  else if (auto *plain = qobject_cast<QPlainTextEdit *>(focus))
    editField(plain, operation);
}

void TMain::FormDestroy() {
  if (m_destroyed)
    return;
  // Set before the rest, so that an activation of the window caused by hiding the log no longer
  // reaches the session through FormActivate.
  m_destroyed = true;
  hideReceiveLog();
  m_session.shutDown();
}

void TMain::FormActivate() {
  if (!m_destroyed)
    m_session.activate();
}
