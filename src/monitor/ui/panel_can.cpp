/*
 * The constructor builds the widgets of the CAN panel, and setSession() ties them to the bus
 * monitor, the send log and the command library. The command list, the lane tree and the keyboard
 * all fill the same address, data and description fields; the send button reads these fields back,
 * checks them and hands the message to the monitor. Status texts, new log rows and received values
 * arrive through signals. Handlers that need the session test for it first, as the widgets can be
 * used before it is bound.
 */
#include "monitor/ui/panel_can.h"

#include "app/file_chooser.h"
#include "app/notices.h"
#include "app/session.h"
#include "bus/connection_model.h"
#include "monitor/bus_monitor.h"
#include "monitor/command_file.h"
#include "monitor/command_library.h"
#include "monitor/send_block.h"
#include "monitor/send_log.h"
#include "monitor/spreadsheet.h"
#include "monitor/ui/log_view.h"
#include "monitor/ui/tbefehle.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Returns the widget, so that creating, naming and storing it fit into one expression.
template <typename W> W *named(W *widget, const QString &name) {
  widget->setObjectName(name);
  return widget;
}
} // namespace

PanelCan::PanelCan(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("PanelCan"));
  auto *outer = new QHBoxLayout(this);

  TreeBahn = named(new QTreeWidget(this), QStringLiteral("TreeBahn"));
  TreeBahn->setHeaderHidden(true);
  TreeBahn->setFixedWidth(140);
  TreeBahn->setToolTip(tr("Bahnadresse einstellen"));
  TreeBahn->setStatusTip(TreeBahn->toolTip());
  const QIcon laneIcon = style()->standardIcon(QStyle::SP_DirIcon);
  // The items stand in lane order, so the top-level index is the lane number minus one;
  // TreeBahnMouseDown relies on this.
  for (int lane = 1; lane <= 16; ++lane)
    new QTreeWidgetItem(TreeBahn, {tr("Bahn%1").arg(lane)});
  for (int i = 0; i < TreeBahn->topLevelItemCount(); ++i)
    TreeBahn->topLevelItem(i)->setIcon(0, laneIcon);
  outer->addWidget(TreeBahn);
  // A press is reported also for the lane that is already selected, so pressing it again puts its
  // address back after the field was edited.
  connect(TreeBahn, &QTreeWidget::itemPressed, this,
          [this](QTreeWidgetItem *item) { TreeBahnMouseDown(item); });

  auto *right = new QVBoxLayout;
  outer->addLayout(right, 1);

  auto *send = new QGroupBox(tr("Senden:"), this);
  auto *grid = new QGridLayout(send);
  // Empty is allowed: leaving an emptied field must clear the description as well.
  const QRegularExpression hex2(QStringLiteral("[0-9A-Fa-f]{0,2}"));

  auto *befehlLabel = new QLabel(tr("Be&fehl:"), send);
  grid->addWidget(befehlLabel, 0, 0);
  auto *commandRow = new QHBoxLayout;
  CBefehl = named(new QComboBox(send), QStringLiteral("CBefehl"));
  CBefehl->setToolTip(tr("Befehl zum Senden auswählen"));
  CBefehl->setMinimumContentsLength(20);
  // The width follows the minimum length set above and not the longest entry, so a long command
  // name cannot widen the panel.
  CBefehl->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  befehlLabel->setBuddy(CBefehl);
  EBefehl = named(new QToolButton(send), QStringLiteral("EBefehl"));
  EBefehl->setText(QStringLiteral("…"));
  EBefehl->setFixedWidth(22);
  EBefehl->setToolTip(tr("Befehlsliste bearbeiten"));
  commandRow->addWidget(CBefehl, 1);
  commandRow->addWidget(EBefehl);
  grid->addLayout(commandRow, 0, 1, 1, 8);

  auto *adresseLabel = new QLabel(tr("A&dresse:"), send);
  grid->addWidget(adresseLabel, 1, 0);
  EAdresse = named(new QLineEdit(send), QStringLiteral("EAdresse"));
  EAdresse->setToolTip(tr("Adresse als Hexcode"));
  // Eight digits still fit into 32 bits but may exceed what the bus accepts; the range is checked
  // when sending, in BtnCanSendenClick.
  EAdresse->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Fa-f]{0,8}")), EAdresse));
  EAdresse->setMaximumWidth(90);
  adresseLabel->setBuddy(EAdresse);
  grid->addWidget(EAdresse, 1, 1, 1, 2);

  auto *datenLabel = new QLabel(tr("Da&ten:"), send);
  grid->addWidget(datenLabel, 2, 0);
  for (int i = 0; i < 8; ++i) {
    // Object names count from 1 and the array from 0: EDaten[0] is named "EDaten1".
    EDaten[i] = named(new QLineEdit(send), QStringLiteral("EDaten%1").arg(i + 1));
    EDaten[i]->setValidator(new QRegularExpressionValidator(hex2, EDaten[i]));
    EDaten[i]->setMaxLength(2);
    EDaten[i]->setFixedWidth(32);
    EDaten[i]->setAccessibleName(tr("Datenbyte %1").arg(i + 1));
    grid->addWidget(EDaten[i], 2, 1 + i);
    // Emitted when Enter is pressed or the field loses the focus; the captured index tells
    // EDatenExit which field it was.
    connect(EDaten[i], &QLineEdit::editingFinished, this, [this, i] { EDatenExit(i); });
  }
  datenLabel->setBuddy(EDaten[0]);
  EDaten[0]->setToolTip(tr("Byte hexadezimal"));

  auto *bezeichnungLabel = new QLabel(tr("Be&zeichnung:"), send);
  grid->addWidget(bezeichnungLabel, 3, 0);
  EBezeichnung = named(new QLineEdit(send), QStringLiteral("EBezeichnung"));
  EBezeichnung->setToolTip(tr("Bezeichnung des Sendebefehls"));
  bezeichnungLabel->setBuddy(EBezeichnung);
  grid->addWidget(EBezeichnung, 3, 1, 1, 8);

  auto *buttons = new QHBoxLayout;
  BtnCanSenden = named(new QPushButton(tr("&Senden"), send), QStringLiteral("BtnCanSenden"));
  BtnCanSenden->setToolTip(tr("Daten senden"));
  BtnSendenLoeschen = named(new QPushButton(tr("&Löschen"), send), QStringLiteral("BtnSendenLoeschen"));
  BtnSendenLoeschen->setToolTip(tr("Protokoll löschen"));
  LSendStatus = named(new QLabel(send), QStringLiteral("LSendStatus"));
  LRecordStatus = named(new QLabel(send), QStringLiteral("LRecordStatus"));
  buttons->addWidget(BtnCanSenden);
  buttons->addWidget(BtnSendenLoeschen);
  buttons->addWidget(LSendStatus, 1);
  buttons->addWidget(LRecordStatus);
  grid->addLayout(buttons, 4, 0, 1, 10);
  grid->setColumnStretch(9, 1); // the fields keep their size; the room is left on the right
  right->addWidget(send);

  auto *receive = new QGroupBox(tr("Empfangen:"), this);
  auto *receiveGrid = new QGridLayout(receive);
  LEmpfAdresse = named(new QLabel(receive), QStringLiteral("LEmpfAdresse"));
  LEmpfAdresse->setMinimumWidth(50);
  receiveGrid->addWidget(LEmpfAdresse, 0, 0);
  for (int i = 0; i < 8; ++i) {
    LEmpfDaten[i] = named(new QLabel(receive), QStringLiteral("LEmpfDaten%1").arg(i + 1));
    LEmpfDaten[i]->setMinimumWidth(26);
    receiveGrid->addWidget(LEmpfDaten[i], 0, 1 + i);
  }
  LEmpfArt1 = named(new QLabel(receive), QStringLiteral("LEmpfArt1"));
  LEmpfArt2 = named(new QLabel(receive), QStringLiteral("LEmpfArt2"));
  receiveGrid->addWidget(LEmpfArt1, 1, 0, 1, 3);
  receiveGrid->addWidget(LEmpfArt2, 1, 3, 1, 6);
  right->addWidget(receive);

  GridSenden = named(new QTableView(this), QStringLiteral("GridSenden"));
  GridSenden->setSelectionBehavior(QAbstractItemView::SelectRows);
  GridSenden->setSelectionMode(QAbstractItemView::ExtendedSelection);
  GridSenden->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GridSenden->verticalHeader()->hide();
  right->addWidget(GridSenden, 1);

  CBefehl->setCurrentIndex(-1);
  clearReceiveDisplay();

  // Hints are also what assistive technology reads.
  for (QWidget *w : findChildren<QWidget *>())
    if (!w->toolTip().isEmpty() && w->accessibleDescription().isEmpty())
      w->setAccessibleDescription(w->toolTip());

  connect(BtnCanSenden, &QPushButton::clicked, this, &PanelCan::BtnCanSendenClick);
  connect(BtnSendenLoeschen, &QPushButton::clicked, this, &PanelCan::BtnSendenLoeschenClick);
  connect(CBefehl, &QComboBox::activated, this, &PanelCan::CBefehlCloseUp);
  connect(EBefehl, &QToolButton::clicked, this, &PanelCan::EBefehlInitPopup);
}

// The fields are children and are destroyed by the base class, after the PanelCan part is gone. A
// focus change at that point would otherwise run EDatenExit on a half-destroyed panel.
PanelCan::~PanelCan() {
  // The window closing takes the focus from a byte field; the panel is no more to hear of it.
  for (QLineEdit *field : EDaten)
    disconnect(field, nullptr, this, nullptr);
}

// `session` must not be null and has to outlive the panel, which keeps the pointer. Meant to be
// called once: a second call with the same session would connect the lambda-free slots again and
// each signal would arrive twice.
void PanelCan::setSession(Session *session) {
  m_session = session;
  BusMonitor *monitor = &session->monitor();
  SendLog *log = &monitor->sendLog();
  // Comes before ShowLogColumns, which needs the header sections of the model. It also creates the
  // selection model that BtnSendenLoeschenClick asks for.
  GridSenden->setModel(log);
  ShowLogColumns(GridSenden, &SendLog::column, SendLog::ColumnCount);
  // The newest row stays in view whenever a row is added or changed.
  connect(log, &QAbstractItemModel::rowsInserted, GridSenden, &QAbstractItemView::scrollToBottom);
  connect(log, &QAbstractItemModel::dataChanged, GridSenden, &QAbstractItemView::scrollToBottom);
  // The signal connected next reports later changes only, so the present state is set by hand.
  BtnCanSenden->setVisible(monitor->adapterReady());
  connect(monitor, &BusMonitor::adapterReadyChanged, BtnCanSenden, &QWidget::setVisible);
  connect(monitor, &BusMonitor::sendStatusChanged, LSendStatus, &QLabel::setText);
  connect(monitor, &BusMonitor::receiveDisplayChanged, this, &PanelCan::showReceiveDisplay);
  connect(monitor, &BusMonitor::laneSelectionCleared, TreeBahn, &QTreeWidget::clearSelection);
  refillCommandNames();
  CBefehl->setCurrentIndex(-1);
}

void PanelCan::showReceiveDisplay(const ReceiveDisplay &display) {
  LEmpfAdresse->setText(display.LEmpfAdresse);
  for (int i = 0; i < 8; ++i)
    LEmpfDaten[i]->setText(display.LEmpfDaten[i]);
  LEmpfArt1->setText(display.LEmpfArt1);
  LEmpfArt2->setText(display.LEmpfArt2);
}

void PanelCan::clearReceiveDisplay() {
  LEmpfAdresse->clear();
  for (auto *label : LEmpfDaten)
    label->clear();
  LEmpfArt1->clear();
  LEmpfArt2->clear();
}

// The checks run from missing fields over the parsing to the range of the identifier, and each
// refusal returns before the monitor sees anything. Address "12" with the bytes "A4" and "05" is
// sent as identifier 0x12, length 2 and data A4 05 followed by zeros.
void PanelCan::BtnCanSendenClick() {
  if (!m_session)
    return;
  std::array<QString, 8> bytes;
  for (size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = EDaten[i]->text();
  // ComposeMessage refuses the same cases but cannot say why. Testing here names the missing field
  // and moves the focus to it; the address comes first when both are empty.
  if (EAdresse->text().isEmpty() || bytes[0].isEmpty()) {
    LSendStatus->setText(EAdresse->text().isEmpty() ? tr("Nicht gesendet: keine Adresse.")
                                                    : tr("Nicht gesendet: kein Datenbyte."));
    (EAdresse->text().isEmpty() ? EAdresse : EDaten[0])->setFocus();
    return;
  }
  // After the test above, only an address that is not readable as hexadecimal gives nothing here.
  const auto message = ComposeMessage(EAdresse->text(), bytes);
  if (!message)
    return;
  // No adapter family of the program sends extended frames: every identifier is 11 bits.
  if (const QString refused = IdentifierRefusal(message->id, false); !refused.isEmpty()) {
    m_session->notices().showNotice(tr("Nicht gesendet"), refused);
    EAdresse->setFocus();
    // With the whole text selected, the next digit typed replaces the refused address.
    EAdresse->selectAll();
    return;
  }
  // The panel adds no log row of its own; it shows what the monitor reports through
  // sendStatusChanged and what the send log inserts.
  m_session->monitor().send(message->id, message->length, message->data, EBezeichnung->text());
}

void PanelCan::EDatenExit(int field) {
  QLineEdit *edit = EDaten[static_cast<size_t>(field)];
  // The flag is set by typing and reset by setText(). Passing through a field that CBefehlCloseUp
  // filled therefore changes nothing and keeps the description.
  if (!edit->isModified())
    return;
  edit->setModified(false);
  // "c" becomes "0C", while an emptied field stays empty and so ends the message before it.
  edit->setText(CompleteByteText(edit->text()));
  // The bytes no longer match the library entry they came from.
  EBezeichnung->clear();
}

// The position in the list serves as the position in the library, so the list must hold the names
// in the library's order. The address field is left alone: an entry supplies only the description
// and the bytes.
void PanelCan::CBefehlCloseUp(int index) {
  if (!m_session || index < 0 || index >= m_session->commands().count())
    return;
  const CommandEntry &entry = m_session->commands().entry(index);
  EBezeichnung->setText(entry.Bezeichnung);
  // setText() also resets the modified flag, so leaving these fields later does not clear the
  // description set above.
  for (size_t i = 0; i < EDaten.size(); ++i)
    EDaten[i]->setText(entry.Codes[i]);
}

void PanelCan::TreeBahnMouseDown(QTreeWidgetItem *item) {
  if (!m_session || !item)
    return;
  item->setSelected(true);
  // Counts from 0 as LaneAddressText expects: the third item, "Bahn3", gives 2.
  const int lane = TreeBahn->indexOfTopLevelItem(item);
  // A controller kind without lane addresses yields nothing, and the typed address stays.
  if (const auto address =
          LaneAddressText(m_session->connection().connection().kind, m_session->settings().Adressen, lane))
    EAdresse->setText(*address);
}

void PanelCan::BtnSendenLoeschenClick() {
  if (m_session) {
    QItemSelectionModel *selection = GridSenden->selectionModel();
    // Kept in a variable so that the deletion below follows the question the user answered. The
    // selection model is tested because a view without a model has none.
    const bool anySelected = selection && selection->hasSelection();
    const QString question =
        anySelected ? tr("Ausgewählte Zeilen löschen ?") : tr("Wirklich alles löschen ?");
    if (m_session->notices().askYesNo(question, QString()) == Notices::Answer::Yes) {
      SendLog &log = m_session->monitor().sendLog();
      if (anySelected) {
        // Row numbers are gathered before anything is removed, since removing rows changes the
        // selection they come from.
        QList<int> rows;
        for (const QModelIndex &index : selection->selectedRows())
          rows.append(index.row());
        log.removeRowList(rows);
      } else {
        log.clear();
      }
      clearReceiveDisplay();
    }
  }
  // Both status texts are cleared even when the user answers no or there is no session; the
  // receive display is cleared only after a yes.
  LSendStatus->clear();
  LRecordStatus->clear();
}

// Returns null as long as there is no session, so callers have to test the result. Once made, the
// window belongs to the panel as its child and is reused.
TBefehle *PanelCan::commandLibraryWindow() {
  if (!m_library && m_session) {
    m_library = new TBefehle(m_session->commands(), m_session->notices(), m_session->files(),
                             CommandFilePath(m_session->locations().ProgramDirectory), this);
    // Connected once, together with the creation, so reopening the window does not multiply the
    // calls.
    connect(m_library, &TBefehle::closedUp, this, &PanelCan::EBefehlCloseUp);
    // The entry taken over is the one to send: its bytes and description fill the send block,
    // also when it already was the chosen name.
    connect(m_library, &TBefehle::entryTakenOver, this, [this] { CBefehlCloseUp(CBefehl->currentIndex()); });
  }
  return m_library;
}

void PanelCan::EBefehlInitPopup() {
  if (TBefehle *library = commandLibraryWindow())
    library->dropDown(EBefehl, CBefehl, true);
}

void PanelCan::EBefehlCloseUp(bool takenOver) {
  // "Übernehmen" has refilled the list already.
  if (!takenOver)
    refillCommandNames();
}

// Needs a session. The choice is remembered by its text because its position may have changed: a
// name that moved from row 2 to row 4 is found at 4, and one that is gone leaves nothing chosen.
// The data fields keep their contents, as CBefehlCloseUp is tied to `activated`, which a change
// from code does not emit.
void PanelCan::refillCommandNames() {
  const QString current = CBefehl->currentText();
  const int index = CBefehl->currentIndex();
  CBefehl->clear();
  CBefehl->addItems(m_session->commands().names());
  // Needed even when nothing was chosen: adding items to an empty combo box selects the first one
  // by itself.
  CBefehl->setCurrentIndex(index >= 0 ? CBefehl->findText(current, Qt::MatchExactly | Qt::MatchCaseSensitive)
                                      : -1);
}

void PanelCan::exportSendLog() {
  if (!m_session)
    return;
  // An empty path means that no file was chosen, and the export ends without a message.
  const QString path = m_session->files().saveFile(tr("Liste exportieren"), QString(), SpreadsheetFilter());
  if (path.isEmpty())
    return;
  // Holds model column numbers in ascending order, so hidden columns are skipped without leaving
  // gaps in the sheet.
  QList<int> columns;
  for (int c = 0; c < SendLog::ColumnCount; ++c)
    if (SendLog::column(c).shown)
      columns.append(c);
  QString error;
  // The table reads the log through a reference while the file is written; both last until the
  // call returns.
  if (!ExportSpreadsheet(path, ModelTable(m_session->monitor().sendLog(), columns), &error))
    m_session->notices().showNotice(tr("Export nicht möglich"), error);
}
