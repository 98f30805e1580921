/*
 * Shows the connection settings held by a ConnectionModel and passes the user's changes on to it.
 * User input goes straight from the widgets to the model's slots; the model answers with
 * viewChanged, and syncFromModel then redraws every list, the timing text and the visibility of
 * the CAN and serial groups. The panel keeps no settings of its own, so the model remains the
 * single source. Signals are blocked while a list is being filled, which keeps a redraw from
 * coming back to the model as input. The fine timing takes a detour through the TCanTiming dialog.
 */
#include "bus/ui/connection_panel.h"

#include "app/notices.h"
#include "bus/connection_list.h"
#include "bus/ui/can_timing_dialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// NoInsert keeps text typed into an editable list from being added as an entry on Return; the
// entries come from the model alone.
QComboBox *namedList(QWidget *parent, const char *name, bool editable = false) {
  auto *box = new QComboBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setEditable(editable);
  box->setInsertPolicy(QComboBox::NoInsert);
  return box;
}

QPushButton *namedButton(QWidget *parent, const char *name, const QString &caption, const QString &hint) {
  auto *button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setToolTip(hint);
  button->setStatusTip(hint);
  button->setMinimumWidth(100);
  return button;
}

// The three groups share one label width so their fields line up.
constexpr int LabelWidth = 110;
constexpr int ShortFieldWidth = 180;

QFormLayout *formLayout() {
  auto *form = new QFormLayout;
  form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  form->setHorizontalSpacing(12);
  return form;
}

// A fieldWidth of 0 means that the field takes the remaining width of the row; a positive value
// fixes it in pixels.
void addRow(QFormLayout *form, const QString &caption, QWidget *field, int fieldWidth = 0) {
  auto *label = new QLabel(caption);
  label->setFixedWidth(LabelWidth);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label->setBuddy(field);
  if (fieldWidth > 0)
    field->setFixedWidth(fieldWidth);
  else
    field->setSizePolicy(QSizePolicy::Expanding, field->sizePolicy().verticalPolicy());
  form->addRow(label, field);
}

// The prefix is added after toUpper, so its x stays small: 28 gives "0x1C" and 5 gives "0x05".
QString hexByte(uint8_t value) {
  return QStringLiteral("0x") + QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

} // namespace

// Without a timingDialog the panel creates one as its own child; one passed in keeps its parent.
// The model is kept as a plain pointer and must stay alive while the panel uses it, whereas
// notices may be null.
ConnectionPanel::ConnectionPanel(ConnectionModel &model, Notices *notices, TCanTiming *timingDialog,
                                 QWidget *parent)
    : QWidget(parent), m_model(&model), m_notices(notices),
      m_timingDialog(timingDialog ? timingDialog : new TCanTiming(this)) {
  setObjectName(QStringLiteral("PanelVerbindung"));

  // Port, controller, lane and version.
  auto *connection = new QGroupBox(tr("Verbindung zur Platine"), this);
  connection->setObjectName(QStringLiteral("GroupVerbindung"));
  m_schnittstelle = namedList(connection, "CSchnittstelle");
  m_schnittstelle->setToolTip(tr("Kommunikation mit der Platine"));
  m_schnittstelle->setStatusTip(m_schnittstelle->toolTip());
  m_anschluss = namedList(connection, "CAnschluss");
  // Together with the size policy below, this sets the width by a count of characters, so a long
  // entry does not widen the list.
  m_anschluss->setMinimumContentsLength(34);
  m_anschluss->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  m_bahn = namedList(connection, "CBahn");
  m_layoutVersion = namedList(connection, "CLayoutVersion");
  auto *connectionForm = formLayout();
  addRow(connectionForm, tr("Schnittstelle:"), m_schnittstelle);
  addRow(connectionForm, tr("Anschluss:"), m_anschluss);
  addRow(connectionForm, tr("Bahn / Einheit:"), m_bahn);
  addRow(connectionForm, tr("Layoutversion:"), m_layoutVersion);
  connection->setLayout(connectionForm);

  // CAN: bit rate and its fine timing.
  m_panelCanBus = new QGroupBox(tr("CAN Bus"), this);
  m_panelCanBus->setObjectName(QStringLiteral("PanelCanBus"));
  m_canBusTakt = namedList(m_panelCanBus, "CCanBusTakt");
  m_timingPair = new QLabel(m_panelCanBus);
  m_timingPair->setObjectName(QStringLiteral("LTimingPaar"));
  m_timing = namedButton(m_panelCanBus, "BtnTiming", QStringLiteral("Timing"), tr("Timing Feinabstimmung"));
  m_uebernehmen = namedButton(m_panelCanBus, "BtnUebernehmen", tr("Übernehmen"),
                              tr("Bustakt in den Einstellungen speichern"));
  auto *canForm = formLayout();
  addRow(canForm, tr("CAN Bustakt:"), m_canBusTakt, ShortFieldWidth);
  addRow(canForm, tr("Bit-Timing:"), m_timingPair);
  auto *canButtons = new QHBoxLayout;
  canButtons->addStretch(1);
  canButtons->addWidget(m_timing);
  canButtons->addWidget(m_uebernehmen);
  auto *canLayout = new QVBoxLayout(m_panelCanBus);
  canLayout->addLayout(canForm);
  canLayout->addLayout(canButtons);

  // Serial line.
  m_panelSeriell = new QGroupBox(tr("Serielle Schnittstelle"), this);
  m_panelSeriell->setObjectName(QStringLiteral("PanelSeriell"));
  m_baud = namedList(m_panelSeriell, "CBaud", true);
  m_datenbit = namedList(m_panelSeriell, "CDatenbit", true);
  m_stopbit = namedList(m_panelSeriell, "CStopbit", true);
  m_parity = namedList(m_panelSeriell, "CParity");
  m_mode = namedList(m_panelSeriell, "CMode");
  m_uebernSeriell = namedButton(m_panelSeriell, "BtnUebernSeriell", tr("Übernehmen"),
                                tr("serielle Einstellungen speichern"));
  auto *serialForm = formLayout();
  addRow(serialForm, tr("Baud:"), m_baud, ShortFieldWidth);
  addRow(serialForm, tr("Datenbit:"), m_datenbit, ShortFieldWidth);
  addRow(serialForm, tr("Stopbit:"), m_stopbit, ShortFieldWidth);
  addRow(serialForm, tr("Parity:"), m_parity, ShortFieldWidth);
  addRow(serialForm, tr("Mode:"), m_mode, ShortFieldWidth);
  auto *serialButtons = new QHBoxLayout;
  serialButtons->addStretch(1);
  serialButtons->addWidget(m_uebernSeriell);
  auto *serialLayout = new QVBoxLayout(m_panelSeriell);
  serialLayout->addLayout(serialForm);
  serialLayout->addLayout(serialButtons);

  // One column of fixed width at the top left; the work area is much wider than needed.
  auto *column = new QVBoxLayout;
  column->setSpacing(12);
  column->addWidget(connection);
  column->addWidget(m_panelCanBus);
  column->addWidget(m_panelSeriell);
  column->addStretch(1);
  auto *outer = new QHBoxLayout(this);
  outer->setContentsMargins(16, 16, 16, 16);
  outer->addLayout(column, 0);
  outer->addStretch(1);
  for (QGroupBox *box : {connection, m_panelCanBus, m_panelSeriell})
    box->setFixedWidth(460);

  // The default way to show the dialog, kept in a member so that it can be replaced. The result
  // says whether the fields are to be taken over.
  showTimingDialog = [](TCanTiming &dialog) { return dialog.exec() == QDialog::Accepted; };

  // activated is emitted only when the user chooses an entry, not when the program sets the index.
  connect(m_schnittstelle, &QComboBox::activated, m_model, &ConnectionModel::CSchnittstelleChange);
  connect(m_anschluss, &QComboBox::activated, m_model, &ConnectionModel::CAnschlussChange);
  connect(m_bahn, &QComboBox::activated, m_model, &ConnectionModel::CBahnChange);
  connect(m_layoutVersion, &QComboBox::activated, m_model, &ConnectionModel::CLayoutVersionChange);
  connect(m_canBusTakt, &QComboBox::activated, m_model, &ConnectionModel::CCanBusTaktChange);
  // Unlike activated, editTextChanged is also emitted when the program sets the text, and while
  // typing it comes with each change. showList therefore has to block the signals of the box.
  connect(m_baud, &QComboBox::editTextChanged, m_model, &ConnectionModel::setBaudText);
  connect(m_datenbit, &QComboBox::editTextChanged, m_model, &ConnectionModel::setDatenbitText);
  connect(m_stopbit, &QComboBox::editTextChanged, m_model, &ConnectionModel::setStopbitText);
  connect(m_parity, &QComboBox::activated, m_model, &ConnectionModel::setParityEntry);
  connect(m_mode, &QComboBox::activated, m_model, &ConnectionModel::setModeEntry);
  connect(m_timing, &QPushButton::clicked, this, &ConnectionPanel::BtnTimingClick);
  connect(m_uebernehmen, &QPushButton::clicked, m_model, &ConnectionModel::BtnUebernehmenClick);
  connect(m_uebernSeriell, &QPushButton::clicked, m_model, &ConnectionModel::BtnUebernSeriellClick);
  connect(m_model, &ConnectionModel::viewChanged, this, &ConnectionPanel::syncFromModel);
  // Passing `this` as the context ends the connection together with the panel, so the lambda
  // cannot run on a destroyed one.
  connect(m_model, &ConnectionModel::saveFailed, this, [this](const QString &line1, const QString &line2) {
    if (m_notices)
      m_notices->showNotice(line1, line2);
  });

  // The first fill; from here on viewChanged triggers the redraw.
  syncFromModel();
}

// The dialog is filled from the model each time, so entries left over from a cancelled visit or
// from another user of the same dialog do not show up. If showTimingDialog is empty or returns
// false, the model stays untouched.
void ConnectionPanel::BtnTimingClick() {
  m_timingDialog->setFields(m_model->timingFields());
  if (showTimingDialog && showTimingDialog(*m_timingDialog))
    m_model->applyTimingFields(m_timingDialog->fields());
}

void ConnectionPanel::syncFromModel() {
  showList(m_schnittstelle, m_model->schnittstelle());
  showList(m_anschluss, m_model->anschluss());
  showList(m_bahn, m_model->bahn());
  showList(m_layoutVersion, m_model->layoutVersion());
  showList(m_canBusTakt, m_model->canBusTakt());
  showList(m_baud, m_model->baud());
  showList(m_datenbit, m_model->datenbit());
  showList(m_stopbit, m_model->stopbit());
  showList(m_parity, m_model->parity());
  showList(m_mode, m_model->mode());
  const CanTimingPair pair = m_model->timingPair();
  // Both values go into one arg call, which replaces the two placeholders in a single pass. The
  // bytes 0 and 28 are shown as "BTR0 = 0x00    BTR1 = 0x1C".
  m_timingPair->setText(QStringLiteral("BTR0 = %1    BTR1 = %2").arg(hexByte(pair.Btr0), hexByte(pair.Btr1)));
  // Hidden explicitly so the state holds whether or not the panel itself is shown yet.
  m_panelCanBus->setVisible(m_model->panelCanBusVisible());
  m_panelSeriell->setVisible(m_model->panelSeriellVisible());
}

// Brings one box into line with its list in a fixed order: entries, selection, typed text, enabled
// state. Each of the first three steps can overwrite what a later one sets, so the order matters.
void ConnectionPanel::showList(QComboBox *box, const ConnectionList &list) {
  // Holds until the function returns. Without it, setting the text of the baud list would call
  // setBaudText on the model in the middle of a redraw.
  const QSignalBlocker blocker(box);
  QStringList shown;
  for (int i = 0; i < box->count(); ++i)
    shown.append(box->itemText(i));
  // The entries are rebuilt only if their texts differ, so a change of selection alone leaves them
  // in place.
  if (shown != list.items) {
    box->clear();
    box->addItems(list.items);
  }
  // Needed even after a rebuild, because adding entries to an empty box selects the first one. An
  // index of -1 selects nothing.
  box->setCurrentIndex(list.index);
  // Has to follow setCurrentIndex, which writes the text of the selected entry into the edit
  // field. A typed value that is no entry is put back here.
  if (list.editable && box->currentText() != list.editText)
    box->setEditText(list.editText);
  box->setEnabled(list.enabled);
}
