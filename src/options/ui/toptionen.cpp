/*
 * Runs the options dialog on the session's settings. Each time it is shown, the load methods copy
 * the settings into the pages; edits then stay in the widgets, m_lanes and m_timing until
 * BtnOkClick checks the time port, writes the values back, opens the adapter and saves. Some
 * buttons act earlier: BtnSuchenClick opens the adapter with the entered values, which reject()
 * takes back, and BtnZeitAktualisierenClick stores the time server before it asks for a sync. The
 * lane fields show one lane at a time and are stored through m_shownLane before another lane
 * appears.
 */
#include "options/ui/toptionen.h"

#include "app/clock.h"
#include "app/language.h"
#include "app/notices.h"
#include "app/secret_store.h"
#include "app/session.h"
#include "app/ui/dialog_placement.h"
#include "bus/bus_pump.h"
#include "bus/connection_model.h"
#include "bus/ui/can_timing_dialog.h"
#include "monitor/command_file.h"
#include "monitor/command_library.h"
#include "monitor/ui/tbefehle.h"
#include "options/adapter_choice.h"
#include "options/hex_field.h"
#include "options/ui/twerte.h"
#include "ui_toptionen.h"

#include <QButtonGroup>
#include <QProcessEnvironment>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <algorithm>
#include <limits>
#include <optional>
#include <tuple>

namespace {

// Item data of a tree node holding its Page value, which is used unchanged as the index into
// PageControl. The order of the Page values and of the pages in the form must therefore agree.
constexpr int PageRole = Qt::UserRole + 1;

// A digits-only field: its number, or `previous` when it is empty or does not fit.
int32_t numberOr(const QLineEdit *field, int32_t previous) {
  bool ok = false;
  const int value = field->text().trimmed().toInt(&ok);
  return ok && value >= 0 ? value : previous;
}

// Four digits at most, so the value fits 16 bits and the cast loses nothing. An empty field yields
// `previous`, not 0.
uint16_t identifierIn(const QLineEdit *field, uint16_t previous) {
  return uint16_t(ParseHexDigits(field->text(), 4).value_or(previous));
}

// The time server's port: 1..65535; an empty field keeps `previous`, anything else is no port.
std::optional<int> timePortIn(const QLineEdit *field, int previous) {
  const QString text = field->text().trimmed();
  if (text.isEmpty())
    return previous;
  bool ok = false;
  const int port = text.toInt(&ok);
  // The field's validator lets five digits through, so 70000 can be typed and has to be refused
  // here.
  if (!ok || port < 1 || port > 65535)
    return std::nullopt;
  return port;
}

// A text that no entry carries gives findText -1, which leaves the list without a selection.
void selectText(QComboBox *list, const QString &text) { list->setCurrentIndex(list->findText(text)); }

// An editable list shows a stored number even where no entry carries it.
void showNumber(QComboBox *list, int value) {
  // The entry is selected first because changing the index of an editable list also replaces its
  // text; the other way round, an unlisted number would be wiped.
  selectText(list, QString::number(value));
  list->setEditText(QString::number(value));
}

template <typename T> T numberInList(const QComboBox *list, T fallback) {
  bool ok = false;
  const qlonglong value = list->currentText().trimmed().toLongLong(&ok);
  // The range is tested on the 64-bit number before the cast. For uint8_t, "8" is taken, while
  // "300", "0" and an empty text give `fallback`.
  return ok && value > 0 && value <= std::numeric_limits<T>::max() ? T(value) : fallback;
}

} // namespace

TOptionen::TOptionen(Session &session, QWidget *parent)
    : QDialog(parent), m_session(session), ui(std::make_unique<Ui::TOptionen>()) {
  ui->setupUi(this);
  setFixedSize(714, 398);
  setModal(true);
  m_portBoxes = new QButtonGroup(this);
  m_mailBoxes = new QButtonGroup(this);
  // The tree and the lists are filled before the signals below are connected, so filling them does
  // not run the change handlers on settings that are not loaded yet.
  buildTree();
  setUpFields();

  connect(ui->TreeOptionen, &QTreeWidget::itemClicked, this, &TOptionen::TreeOptionenClick);
  // The keyboard walks the tree as well as the mouse.
  connect(ui->TreeOptionen, &QTreeWidget::currentItemChanged, this, &TOptionen::TreeOptionenClick);
  connect(ui->BtnOk, &QPushButton::clicked, this, &TOptionen::BtnOkClick);
  connect(ui->BtnAbbrechen, &QPushButton::clicked, this, &TOptionen::BtnAbbrechenClick);

  // `toggled` comes only when the state changes, so loadProgramm also sets the group's visibility
  // itself.
  connect(ui->CBSeriell, &QCheckBox::toggled, ui->GroupSchnittstelle, &QWidget::setVisible);
  connect(ui->CSprache, &QComboBox::currentIndexChanged, this, &TOptionen::CSpracheChange);

  connect(ui->BtnEmailPortStandard, &QPushButton::clicked, this,
          [this] { ui->EEmailPort->setText(QStringLiteral("25")); });
  connect(ui->BtnTimePortStandard, &QPushButton::clicked, this,
          [this] { ui->ETimePort->setText(QStringLiteral("37")); });
  connect(ui->BtnZeitAktualisieren, &QPushButton::clicked, this, &TOptionen::BtnZeitAktualisierenClick);
  connect(ui->BtnZeitEinstellen, &QPushButton::clicked, this, &TOptionen::BtnZeitEinstellenClick);
  connect(ui->BtnDatumEinstellen, &QPushButton::clicked, this, &TOptionen::BtnDatumEinstellenClick);

  connect(ui->CCanBusKarte, &QComboBox::currentIndexChanged, this, &TOptionen::CCanBusKarteChange);
  // `activated` is sent only for a choice by the user. Setting the index in loadAllgemein
  // therefore does not replace the stored timing bytes in m_timing with those of the speed table.
  connect(ui->CCanBusTakt, &QComboBox::activated, this, &TOptionen::CCanBusTaktChange);
  connect(ui->BtnTiming, &QPushButton::clicked, this, &TOptionen::BtnTimingClick);
  connect(ui->BtnSuchen, &QPushButton::clicked, this, &TOptionen::BtnSuchenClick);

  // A default-constructed AcceptanceSettings supplies the standard codes and masks. The slots
  // below capture it and the helper by value, because both are locals that are gone when the
  // constructor returns.
  const AcceptanceSettings standard;
  auto acceptanceStandard = [this](QLineEdit *code, QLineEdit *mask, int32_t codeValue, int32_t maskValue) {
    code->setText(HexDigits(uint32_t(codeValue), 8));
    mask->setText(HexDigits(uint32_t(maskValue), 8));
  };
  connect(ui->BtnAccStandardTQ, &QPushButton::clicked, this, [=, this] {
    acceptanceStandard(ui->EAccCodeTQ, ui->EAccMaskTQ, standard.AccCodeTQ, standard.AccMaskTQ);
  });
  connect(ui->BtnAccStandardMasch, &QPushButton::clicked, this, [=, this] {
    acceptanceStandard(ui->EAccCodeMasch, ui->EAccMaskMasch, standard.AccCodeMasch, standard.AccMaskMasch);
  });
  connect(ui->BtnAccStandardWQ, &QPushButton::clicked, this, [=, this] {
    acceptanceStandard(ui->EAccCodeWQ, ui->EAccMaskWQ, standard.AccCodeWQ, standard.AccMaskWQ);
  });
  // The validator also accepts short input while typing, so a field is completed or put back when
  // it is left.
  for (QLineEdit *field :
       {ui->EAccCodeTQ, ui->EAccMaskTQ, ui->EAccCodeMasch, ui->EAccMaskMasch, ui->EAccCodeWQ, ui->EAccMaskWQ})
    connect(field, &QLineEdit::editingFinished, this, [this, field] { normaliseAcceptance(field); });

  connect(ui->CBahn, &QComboBox::currentIndexChanged, this, &TOptionen::CBahnChange);
  connect(ui->CPcEinheit, &QComboBox::currentIndexChanged, this, &TOptionen::CPcEinheitChange);
  connect(ui->BtnStandardBahn, &QPushButton::clicked, this, &TOptionen::BtnStandardBahnClick);
  connect(ui->BtnStandardMaschine, &QPushButton::clicked, this, &TOptionen::BtnStandardMaschineClick);
  // The order must be that of LaneTableEditor::LaneFields, since the index `i` picks the fallback
  // value for a field.
  const std::array<QLineEdit *, 4> laneFields = {ui->ETQIn, ui->ETQOut, ui->EWQIn, ui->EWQOut};
  for (size_t i = 0; i < laneFields.size(); ++i) {
    QLineEdit *field = laneFields[i];
    // The lane is looked up when the signal arrives, not when it is connected, so the fallback
    // belongs to the lane shown at that moment.
    connect(field, &QLineEdit::editingFinished, this,
            [this, field, i] { normaliseIdentifier(field, m_lanes.lane(m_shownLane)[i]); });
  }
  // The machine identifiers do not depend on the lane; their fallback is the stored setting, not
  // the working copy in m_lanes.
  connect(ui->EMaschIn, &QLineEdit::editingFinished, this,
          [this] { normaliseIdentifier(ui->EMaschIn, m_session.settings().Adressen.MessageMaschIn); });
  connect(ui->EMaschOut, &QLineEdit::editingFinished, this,
          [this] { normaliseIdentifier(ui->EMaschOut, m_session.settings().Adressen.MessageMaschOut); });

  connect(ui->EVersionWQ4700, &QToolButton::clicked, this, &TOptionen::EVersionWQ4700InitPopup);
  connect(ui->EVersionWQ4702, &QToolButton::clicked, this, &TOptionen::EVersionWQ4702InitPopup);
  connect(ui->EVersionQuendal, &QToolButton::clicked, this, &TOptionen::EVersionQuendalInitPopup);

  connect(ui->EBefehl, &QToolButton::clicked, this, &TOptionen::EBefehlInitPopup);
  connect(ui->CBefehl, &QComboBox::currentIndexChanged, this, &TOptionen::CBefehlChange);
  CommandLibrary &commands = m_session.commands();
  // The library is a model that can change while the page is open, for example through the editor
  // opened by EBefehlInitPopup. Any of these changes rebuilds the name list, which then stands on
  // its first entry again.
  connect(&commands, &QAbstractItemModel::modelReset, this, &TOptionen::fillCommandNames);
  connect(&commands, &QAbstractItemModel::rowsInserted, this, &TOptionen::fillCommandNames);
  connect(&commands, &QAbstractItemModel::rowsRemoved, this, &TOptionen::fillCommandNames);
  connect(&commands, &QAbstractItemModel::dataChanged, this, &TOptionen::fillCommandNames);
}

// Defined here because the unique_ptr can delete Ui::TOptionen only where the type is complete,
// and ui_toptionen.h is included in this file.
TOptionen::~TOptionen() = default;

// QT_TR_NOOP only marks the texts for translation; tr() looks them up when the nodes are made. The
// group nodes get no PageRole data, and TreeOptionenClick recognises them by that.
void TOptionen::buildTree() {
  QTreeWidget *tree = ui->TreeOptionen;
  const struct {
    const char *parent;
    QList<std::pair<const char *, Page>> nodes;
  } groups[] = {
      {QT_TR_NOOP("Optionen"),
       {{QT_TR_NOOP("Programm"), Programm},
        {QT_TR_NOOP("Device"), Device},
        {QT_TR_NOOP("eMail"), Email},
        {QT_TR_NOOP("Time"), Time}}},
      {QT_TR_NOOP("CAN Bus"),
       {{QT_TR_NOOP("Allgemein"), Allgemein},
        {QT_TR_NOOP("Acceptance"), Acceptance},
        {QT_TR_NOOP("Adressen"), Adressen},
        {QT_TR_NOOP("Befehle"), Befehle}}},
  };
  for (const auto &group : groups) {
    auto *parent = new QTreeWidgetItem(tree, {tr(group.parent)});
    for (const auto &[text, page] : group.nodes) {
      auto *node = new QTreeWidgetItem(parent, {tr(text)});
      node->setData(0, PageRole, int(page));
    }
  }
  tree->expandAll();
}

void TOptionen::setUpFields() {
  // The ids are the values of Settings::Schnittstelle, so loading compares them directly and
  // BtnOkClick stores checkedId(). The value 0 has no box and means that none is checked.
  m_portBoxes->addButton(ui->CBSeriell, 1);
  m_portBoxes->addButton(ui->CBCanBus, 2);
  m_portBoxes->addButton(ui->CBUsb, 3);
  m_mailBoxes->addButton(ui->CBMorvelVersand, 0);
  m_mailBoxes->addButton(ui->CBStandardmailer, 1);

  ui->CPort->addItems(ConnectionModel::serialPortTexts());
  ui->CBaud->addItems(ConnectionModel::baudTexts());
  ui->CDatenbit->addItems(ConnectionModel::datenbitTexts());
  ui->CStopbit->addItems(ConnectionModel::stopbitTexts());
  ui->CParity->addItems(ConnectionModel::parityTexts());
  ui->CMode->addItems(ConnectionModel::modeTexts());
  // One validator serves several fields and belongs to the dialog. It admits an empty text, so the
  // code that reads these fields needs a fallback; six digits at most always fit an int.
  const auto *digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,6}")), this);
  // lineEdit() is null for a list that is not editable, so these three have to stay editable in
  // the form.
  for (QComboBox *list : {ui->CBaud, ui->CDatenbit, ui->CStopbit})
    list->lineEdit()->setValidator(digits);
  for (QLineEdit *field : {ui->EEmailPort, ui->EZeitUpdate})
    field->setValidator(digits);
  ui->ETimePort->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,5}")), ui->ETimePort));

  ui->CCanBusKarte->addItems(CardTypeEntries());
  ui->CCanBusEinheit->addItems(UnitEntries());
  ui->CCanBusMem->addItems(MemoryEntries());
  ui->CCanBusIrq->addItems(InterruptEntries());
  ui->CCanBusTakt->addItems(BusSpeedEntries());
  ui->CCanBusGeraet->lineEdit()->setPlaceholderText(tr("Standard der Karte"));

  // Fewer than eight digits must pass while the user is typing; CompleteAcceptanceField sorts out
  // what is left behind.
  const auto *hex8 =
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Fa-f]{0,8}")), this);
  for (QLineEdit *field :
       {ui->EAccCodeTQ, ui->EAccMaskTQ, ui->EAccCodeMasch, ui->EAccMaskMasch, ui->EAccCodeWQ, ui->EAccMaskWQ})
    field->setValidator(hex8);
  const auto *hex4 =
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Fa-f]{0,4}")), this);
  for (QLineEdit *field : {ui->ETQIn, ui->ETQOut, ui->EWQIn, ui->EWQOut, ui->EMaschIn, ui->EMaschOut})
    field->setValidator(hex4);
  // The number shown is one more than the number stored: "PC 1" is entry 0 and PCEinheit 0.
  for (int unit = 1; unit <= 4; ++unit)
    ui->CPcEinheit->addItem(tr("PC %1").arg(unit));
  // Lanes are counted from 0 in the table and from 1 on the page, so "Bahn 16" is index 15.
  for (int lane = 1; lane <= LaneTableEditor::Lanes; ++lane)
    ui->CBahn->addItem(tr("Bahn %1").arg(lane));

  // The three "links" look like links and are buttons for the keyboard.
  for (QPushButton *link : {ui->BtnEmailPortStandard, ui->BtnTimePortStandard, ui->BtnZeitAktualisieren}) {
    link->setCursor(Qt::PointingHandCursor);
    link->setStyleSheet(
        QStringLiteral("QPushButton { color: palette(link); text-decoration: underline; "
                       "border: none; padding: 2px; } QPushButton:disabled { color: palette(mid); }"));
  }
}

// exec() shows the dialog, which leads through showEvent to FormActivate, so the pages are loaded
// on every call. It returns once the dialog has been closed.
void TOptionen::showModal() {
  CentreOnParentWindow(this);
  exec();
}

void TOptionen::showEvent(QShowEvent *event) {
  // A spontaneous event comes from the window system, for example when a minimised window is
  // restored. Loading the pages then would throw away what the user has entered.
  if (!event->spontaneous())
    FormActivate();
  QDialog::showEvent(event);
}

// The dialog object can be shown more than once, so the state of the previous round is reset here:
// both flags, and the Ok button that BtnOkClick left disabled. Loading discards any edits that
// were cancelled.
void TOptionen::FormActivate() {
  m_accepted = false;
  m_searched = false;
  ui->BtnOk->setEnabled(true);
  loadProgramm();
  loadDevice();
  loadEmail();
  loadTime();
  loadAllgemein();
  loadAcceptance();
  loadAdressen();
  fillCommandNames();
  showPage(Programm);
}

int TOptionen::currentPage() const { return ui->PageControl->currentIndex(); }

void TOptionen::showPage(int page) {
  ui->PageControl->setCurrentIndex(page);
  QTreeWidget *tree = ui->TreeOptionen;
  for (int i = 0; i < tree->topLevelItemCount(); ++i) {
    QTreeWidgetItem *parent = tree->topLevelItem(i);
    for (int j = 0; j < parent->childCount(); ++j)
      if (parent->child(j)->data(0, PageRole).toInt() == page && tree->currentItem() != parent->child(j)) {
        // Without the blocker, setCurrentItem would send currentItemChanged and come back here
        // through TreeOptionenClick. The node has to follow because BtnOkClick also changes the
        // page without a click in the tree.
        const QSignalBlocker quiet(tree);
        tree->setCurrentItem(parent->child(j));
      }
  }
}

void TOptionen::TreeOptionenClick(QTreeWidgetItem *item) {
  // The two parent nodes have no page of their own.
  if (item && item->data(0, PageRole).isValid())
    showPage(item->data(0, PageRole).toInt());
}

// --- Programm ---------------------------------------------------------------------------

void TOptionen::loadProgramm() {
  const Settings &s = m_session.settings();
  // An exclusive group does not let its checked box be unchecked, so exclusiveness is lifted while
  // the stored state is set. Otherwise a stored 0, no box at all, could not be shown after another
  // choice.
  m_portBoxes->setExclusive(false);
  for (QAbstractButton *box : m_portBoxes->buttons())
    box->setChecked(m_portBoxes->id(box) == s.Schnittstelle);
  m_portBoxes->setExclusive(true);
  ui->GroupSchnittstelle->setVisible(ui->CBSeriell->isChecked());

  const SerialSettings &serial = s.Serial;
  // Port, Parity and Mode are stored from 1 while entries count from 0: Port 2 selects entry 1. A
  // number outside the list selects nothing, and BtnOkClick then leaves the stored one as it is.
  ui->CPort->setCurrentIndex(serial.Port >= 1 && serial.Port <= 4 ? serial.Port - 1 : -1);
  showNumber(ui->CBaud, serial.Baud);
  showNumber(ui->CDatenbit, serial.Datenbit);
  showNumber(ui->CStopbit, serial.Stopbit);
  ui->CParity->setCurrentIndex(serial.Parity >= 1 && serial.Parity <= 5 ? serial.Parity - 1 : -1);
  ui->CMode->setCurrentIndex(serial.Mode >= 1 && serial.Mode <= 2 ? serial.Mode - 1 : -1);
  fillDeviceLists();
  ui->CSprache->setCurrentIndex(int(s.Sprache));
  // Called directly because setCurrentIndex sends no signal when the index stays the same, and the
  // restart hint must be right in that case too.
  CSpracheChange(ui->CSprache->currentIndex());
}

// The windows are made in one language at start; another choice takes effect at the next one.
void TOptionen::CSpracheChange(int entry) {
  // The choice is resolved to an actual language before the comparison, so the hint depends on the
  // language that would result and not on whether the entry was changed.
  const ProgramLanguage wanted =
      ResolveLanguage({}, LanguageChoice(entry), QProcessEnvironment::systemEnvironment());
  ui->LabelSpracheNeustart->setVisible(wanted != CurrentLanguage());
}

// Runs on each load and reads the device folders again, so an adapter plugged in since the last
// opening is offered.
void TOptionen::fillDeviceLists() {
  const Settings &s = m_session.settings();
  const QStringList serial = SerialDevices(m_folders);
  const std::array<QComboBox *, 4> ports = {ui->CPortGeraet1, ui->CPortGeraet2, ui->CPortGeraet3,
                                            ui->CPortGeraet4};
  for (size_t i = 0; i < ports.size(); ++i) {
    ports[i]->clear();
    ports[i]->addItems(serial);
    // The placeholder counts from 0: the first port shows /dev/ttyS0 while its setting is empty.
    ports[i]->lineEdit()->setPlaceholderText(QStringLiteral("/dev/ttyS%1").arg(i));
    // The index goes first because it overwrites the text of the list. setEditText then puts back
    // the stored device even if it is not connected now, and BtnOkClick reads that text.
    ports[i]->setCurrentIndex(ports[i]->findText(s.PortGeraet[i]));
    ports[i]->setEditText(s.PortGeraet[i]);
  }
  QComboBox *bus = ui->CCanBusGeraet;
  bus->clear();
  bus->addItems(BusDeviceChoices(m_folders));
  bus->setCurrentIndex(bus->findText(s.CanBus.Geraet));
  bus->setEditText(s.CanBus.Geraet);
}

// --- Device -----------------------------------------------------------------------------

void TOptionen::loadDevice() {
  const QString file = m_session.locations().settingsFile();
  const DeviceVersions &versions = m_session.settings().Device;
  const std::array<std::tuple<QComboBox *, QString, QString>, 3> lists = {{
      {ui->CVersionWQ4700, QStringLiteral("WQ4700"), versions.VersionWQ4700},
      {ui->CVersionWQ4702, QStringLiteral("WQ4702"), versions.VersionWQ4702},
      {ui->CVersionQuendal, QStringLiteral("Quendal"), versions.VersionQuendal},
  }};
  // The lists are read from the settings file on each load, so values saved there since the last
  // opening appear.
  for (const auto &[list, section, current] : lists) {
    list->clear();
    list->addItems(ReadVersionList(file, section));
    // The current version stays in the field even when the list no longer offers it, so "&Ok"
    // never drops it.
    list->setCurrentIndex(list->findText(current));
    list->setEditText(current);
  }
}

// One TWerte serves all three lists, so it has to be given its section, button and list each time
// before it drops down.
void TOptionen::dropVersionList(const QString &section, QToolButton *field, QComboBox *list) {
  TWerte *werte = versionListDialog();
  werte->setHost(section, field, list);
  werte->setUebernehmenVisible(true);
  werte->dropDown();
}

TWerte *TOptionen::versionListDialog() {
  if (!m_werte) {
    // Made on first use and owned by this dialog. The connection below sits in the same branch so
    // that it is made once; made on each call, followSettings would run several times for one
    // acceptance.
    m_werte = new TWerte(m_session.locations().settingsFile(), m_session.notices(), this);
    // The connection panel offers the list as saved, also when this dialog is then cancelled.
    connect(m_werte, &QDialog::accepted, this, [this] { m_session.connection().followSettings(); });
  }
  return m_werte;
}

void TOptionen::EVersionWQ4700InitPopup() {
  // The section name must be the one loadDevice reads for this list, or the popup would edit other
  // values than the list offers.
  dropVersionList(QStringLiteral("WQ4700"), ui->EVersionWQ4700, ui->CVersionWQ4700);
}

void TOptionen::EVersionWQ4702InitPopup() {
  dropVersionList(QStringLiteral("WQ4702"), ui->EVersionWQ4702, ui->CVersionWQ4702);
}

void TOptionen::EVersionQuendalInitPopup() {
  dropVersionList(QStringLiteral("Quendal"), ui->EVersionQuendal, ui->CVersionQuendal);
}

// --- eMail ------------------------------------------------------------------------------

void TOptionen::loadEmail() {
  const MailSettings &mail = m_session.settings().Mail;
  // As with the port boxes, exclusiveness is lifted so that both can be unchecked. A stored value
  // other than 0 or 1 checks neither, and BtnOkClick then keeps it.
  m_mailBoxes->setExclusive(false);
  ui->CBMorvelVersand->setChecked(mail.EmailStandard == 0);
  ui->CBStandardmailer->setChecked(mail.EmailStandard == 1);
  m_mailBoxes->setExclusive(true);
  ui->EEmailHost->setText(mail.EmailHost);
  ui->EEmailPort->setText(QString::number(mail.EmailPort));
  ui->CBEmailSSL->setChecked(mail.EmailSSLVerschl);
  ui->CBEmailAuthent->setChecked(mail.EmailAuthent);
  ui->EEmailKontoname->setText(mail.EmailKontoname);
  ui->EEmailKennung->setText(mail.EmailKennung);
  // Where the password goes: the desktop's keyring, or nowhere (then asked for when sending).
  const QString storage = MailPasswordStorageNote(m_session.secretStoreAvailable());
  ui->EEmailKennung->setToolTip(storage);
  ui->EEmailKennung->setAccessibleDescription(storage);
  ui->EEmailVon->setText(mail.EmailVon);
  ui->EEmailAbsender->setText(mail.EmailAbsender);
}

// --- Time -------------------------------------------------------------------------------

void TOptionen::loadTime() {
  const TimeSettings &time = m_session.settings().Time;
  ui->ETimeHost->setText(time.TimeHost);
  // A port no server can have (a hand-edited file) is shown as the protocol's own.
  ui->ETimePort->setText(QString::number(time.TimePort >= 1 && time.TimePort <= 65535 ? time.TimePort : 37));
  ui->CBZeitUpdateStart->setChecked(time.ZeitUpdateStart);
  ui->CBZeitUpdate->setChecked(time.ZeitUpdate);
  ui->EZeitUpdate->setText(QString::number(time.ZeitUpdateInterv));
  // Results of a sync from an earlier opening are removed, and the fields for setting the clock
  // start at the present time.
  ui->LZeit->clear();
  ui->LTimeStatus->clear();
  const QDateTime now = m_session.clock().now();
  ui->EZeitEinstellen->setTime(now.time());
  ui->EDatumEinstellen->setDate(now.date());
}

// The range belongs in the text for the status label. BtnOkClick leaves it out because its notice
// names the range in a second text.
QString TOptionen::timePortError(bool withRange) const {
  const QString port = ui->ETimePort->text().trimmed();
  return withRange ? tr("Ungültiger Port für den Timeserver: %1 (1 bis 65535)").arg(port)
                   : tr("Ungültiger Port für den Timeserver: %1").arg(port);
}

void TOptionen::BtnZeitAktualisierenClick() {
  TimeSettings &time = m_session.settings().Time;
  const std::optional<int> port = timePortIn(ui->ETimePort, time.TimePort);
  if (!port) {
    ui->LTimeStatus->setText(timePortError(true));
    ui->ETimePort->setFocus();
    ui->ETimePort->selectAll();
    return;
  }
  // The button stays disabled while the signal is handled, so a second click cannot ask for
  // another sync in between.
  ui->BtnZeitAktualisieren->setEnabled(false);
  // The signal below carries no host or port, so the entered values go into the settings before it
  // is sent.
  time.TimeHost = ui->ETimeHost->text().trimmed();
  time.TimePort = *port;
  // The time module records ZeitLastUpdate once the clock was really set.
  emit syncClockRequested();
  ui->LTimeStatus->clear();
  const QDateTime now = m_session.clock().now();
  ui->LZeit->setText(now.toString(QStringLiteral("hh:mm")));
  ui->BtnZeitAktualisieren->setEnabled(true);
}

// The dialog sets no clock itself; it passes the chosen time on, and BtnDatumEinstellenClick does
// the same with the date.
void TOptionen::BtnZeitEinstellenClick() { emit pcTimeRequested(ui->EZeitEinstellen->time()); }

void TOptionen::BtnDatumEinstellenClick() { emit pcDateRequested(ui->EDatumEinstellen->date()); }

// --- Allgemein --------------------------------------------------------------------------

void TOptionen::loadAllgemein() {
  const TCanState &live = m_session.pump().canState();
  const CanBusSettings &stored = m_session.settings().CanBus;
  // This copy is what reject() opens again after a search. It has to be taken now, before
  // BtnSuchenClick can change the state of the pump.
  m_restoreState = live;
  m_activationTakt = stored.Takt;
  // The stored bytes are taken as they are, because they may come from the timing dialog and match
  // no row of the speed table.
  m_timing = {stored.Takt0, stored.Takt1};
  {
    // The handler is kept quiet here and called once at the end, when the other adapter fields are
    // filled. The direct call also covers an unchanged index, which sends no signal.
    const QSignalBlocker quiet(ui->CCanBusKarte);
    ui->CCanBusKarte->setCurrentIndex(
        stored.Karte >= 0 && stored.Karte < ui->CCanBusKarte->count() ? stored.Karte : -1);
  }
  // The adapter number decides the default bus device, so it is shown as stored.
  ui->CCanBusEinheit->setCurrentIndex(stored.Einheit >= 0 && stored.Einheit < 4 ? stored.Einheit : -1);
  ui->CCanBusMem->setCurrentIndex(MemoryEntryFor(stored.Mem));
  ui->CCanBusIrq->setCurrentIndex(InterruptEntryFor(stored.Irq));
  ui->CCanBusTakt->setCurrentIndex(stored.Takt < BusSpeedTable.size() ? stored.Takt : -1);
  // The state is shown before CCanBusKarteChange runs, because that method clears the state text
  // when no card is chosen. The other order would bring the text back.
  showAdapterState();
  CCanBusKarteChange(ui->CCanBusKarte->currentIndex());
}

void TOptionen::showAdapterState() {
  const BusPump &pump = m_session.pump();
  ui->LCanBusState->setText(pump.canState().Status);
  // The name is shown only while the card is ready, so a failed open does not look like a working
  // adapter; the status text beside it gives the outcome.
  ui->LStateKarte->setText(pump.CardReady() ? pump.canState().Name : QString());
}

void TOptionen::CCanBusKarteChange(int entry) {
  const CardControls controls = CardControlsFor(entry);
  ui->CCanBusEinheit->setEnabled(controls.einheit);
  ui->CCanBusMem->setEnabled(controls.speicher);
  ui->CCanBusIrq->setEnabled(controls.interrupt);
  for (QWidget *w : std::initializer_list<QWidget *>{ui->CCanBusTakt, ui->BtnTiming, ui->BtnSuchen})
    w->setEnabled(controls.bustakt);
  // The bus device is not part of CardControls: it can be chosen for every real card type.
  ui->CCanBusGeraet->setEnabled(entry > CardNone);
  if (entry <= CardNone)
    ui->LCanBusState->clear();
}

void TOptionen::CCanBusTaktChange(int entry) {
  // Entry -1, no speed selected, leaves the timing pair unchanged.
  if (entry >= 0 && entry < int(BusSpeedTable.size()))
    m_timing = {BusSpeedTable[size_t(entry)].btr0, BusSpeedTable[size_t(entry)].btr1};
}

void TOptionen::BtnTimingClick() {
  // Made on first use, then kept and owned by this dialog.
  if (!m_timingDialog)
    m_timingDialog = new TCanTiming(this);
  m_timingDialog->editPair(m_timing, showTimingDialog);
}

// Starts from `base` and replaces what the page can supply, so `base` decides which values survive
// where a list has no usable entry. BtnOkClick passes the stored settings, BtnSuchenClick the
// present state of the pump.
CanBusSettings TOptionen::adapterFromPage(const CanBusSettings &base, bool forSearch) const {
  CanBusSettings s = base;
  // A card type the list does not offer (a hand edit) stays as stored.
  if (ui->CCanBusKarte->currentIndex() >= 0)
    s.Karte = ui->CCanBusKarte->currentIndex();
  s.Einheit = ui->CCanBusEinheit->currentIndex();
  // A list without a readable entry (a hand-edited value it does not offer) keeps that value.
  s.Mem = uint16_t(NumberInEntry(ui->CCanBusMem->currentText(), 0xFFFF).value_or(base.Mem));
  // The limit matches the type, so the cast cannot cut anything off: "300" is over 0xFF and leaves
  // base.Irq in place.
  s.Irq = uint8_t(NumberInEntry(ui->CCanBusIrq->currentText(), 0xFF).value_or(base.Irq));
  // A search keeps the speed index that was stored when the page was loaded; the timing bytes
  // below still come from m_timing, so a newly chosen speed reaches the adapter through them.
  if (forSearch)
    s.Takt = m_activationTakt;
  else if (ui->CCanBusTakt->currentIndex() >= 0)
    s.Takt = uint8_t(ui->CCanBusTakt->currentIndex());
  s.Takt0 = m_timing.Btr0;
  s.Takt1 = m_timing.Btr1;
  s.Geraet = ui->CCanBusGeraet->currentText().trimmed();
  return s;
}

void TOptionen::BtnSuchenClick() {
  // A pair of zeros means that no timing is set yet, so the bytes are taken from the selected
  // speed. Without a selection they remain zero.
  if (m_timing.Btr0 == 0 && m_timing.Btr1 == 0)
    CCanBusTaktChange(ui->CCanBusTakt->currentIndex());
  BusPump &pump = m_session.pump();
  pump.OpenAdapter(adapterFromPage(pump.canState(), true), BusPump::NoCard::ClearCardReady);
  // Set whatever the outcome of the open, because the previous adapter has been replaced in any
  // case and reject() must restore it.
  m_searched = true;
  ui->LStateKarte->setText(pump.canState().Name);
  ui->LCanBusState->setText(pump.canState().Status);
}

// --- Acceptance -------------------------------------------------------------------------

void TOptionen::loadAcceptance() {
  const AcceptanceSettings &acc = m_session.settings().Acceptance;
  // Codes and masks are stored signed but shown as unsigned bits, so a stored -1 appears as
  // FFFFFFFF.
  ui->EAccCodeTQ->setText(HexDigits(uint32_t(acc.AccCodeTQ), 8));
  ui->EAccMaskTQ->setText(HexDigits(uint32_t(acc.AccMaskTQ), 8));
  ui->EAccCodeMasch->setText(HexDigits(uint32_t(acc.AccCodeMasch), 8));
  ui->EAccMaskMasch->setText(HexDigits(uint32_t(acc.AccMaskMasch), 8));
  ui->EAccCodeWQ->setText(HexDigits(uint32_t(acc.AccCodeWQ), 8));
  ui->EAccMaskWQ->setText(HexDigits(uint32_t(acc.AccMaskWQ), 8));
}

void TOptionen::normaliseAcceptance(QLineEdit *field) {
  const AcceptanceSettings &acc = m_session.settings().Acceptance;
  // Pairs each field with its own setting, so an incomplete entry gets back the value of that
  // field. A field missing from this table would stay as typed.
  const std::pair<QLineEdit *, int32_t> stored[] = {
      {ui->EAccCodeTQ, acc.AccCodeTQ},       {ui->EAccMaskTQ, acc.AccMaskTQ},
      {ui->EAccCodeMasch, acc.AccCodeMasch}, {ui->EAccMaskMasch, acc.AccMaskMasch},
      {ui->EAccCodeWQ, acc.AccCodeWQ},       {ui->EAccMaskWQ, acc.AccMaskWQ}};
  for (const auto &[f, value] : stored)
    if (f == field)
      field->setText(CompleteAcceptanceField(field->text(), uint32_t(value)));
}

// --- Adressen ---------------------------------------------------------------------------

void TOptionen::loadAdressen() {
  const LaneAddressTable &table = m_session.settings().Adressen;
  m_lanes.load(table);
  {
    // The blockers matter: CBahnChange would first store the lane fields, which still show the
    // previous opening, into the table that has just been loaded. showLane(0) below fills the
    // fields instead.
    const QSignalBlocker quietUnit(ui->CPcEinheit);
    const QSignalBlocker quietLane(ui->CBahn);
    ui->CPcEinheit->setCurrentIndex(table.PCEinheit >= 0 && table.PCEinheit < 4 ? table.PCEinheit : -1);
    ui->CBahn->setCurrentIndex(0);
  }
  showLane(0);
  ui->EMaschIn->setText(HexDigits(table.MessageMaschIn, 4));
  ui->EMaschOut->setText(HexDigits(table.MessageMaschOut, 4));
}

void TOptionen::showLane(int lane) {
  // Remembers which lane the four fields belong to. storeShownLane relies on it, since the lane
  // list already stands on the new entry when its signal arrives.
  m_shownLane = lane;
  const LaneTableEditor::LaneFields fields = m_lanes.lane(lane);
  ui->ETQIn->setText(HexDigits(fields[0], 4));
  ui->ETQOut->setText(HexDigits(fields[1], 4));
  ui->EWQIn->setText(HexDigits(fields[2], 4));
  ui->EWQOut->setText(HexDigits(fields[3], 4));
}

void TOptionen::storeShownLane() {
  // The lane's present values serve as fallback, so an emptied field keeps its identifier instead
  // of storing 0.
  const LaneTableEditor::LaneFields previous = m_lanes.lane(m_shownLane);
  m_lanes.storeLane(m_shownLane,
                    {identifierIn(ui->ETQIn, previous[0]), identifierIn(ui->ETQOut, previous[1]),
                     identifierIn(ui->EWQIn, previous[2]), identifierIn(ui->EWQOut, previous[3])});
}

void TOptionen::normaliseIdentifier(QLineEdit *field, uint16_t previous) {
  field->setText(CompleteIdentifierField(field->text(), previous));
}

// The fields of the lane shown are stored before another lane is shown, whether the list was
// changed with the mouse or the keyboard.
void TOptionen::CBahnChange(int entry) {
  // Storing has to come first: showLane changes m_shownLane and overwrites the fields, and the
  // edits to the old lane would be lost.
  storeShownLane();
  showLane(entry);
}

// A new PC unit alone changes no identifiers; the fields are stored and shown again, and
// BtnStandardBahnClick applies the unit's standard values on request.
void TOptionen::CPcEinheitChange(int) {
  storeShownLane();
  showLane(ui->CBahn->currentIndex());
}

void TOptionen::BtnStandardBahnClick() {
  // Without a selected unit the index is -1, and the standard of unit 0 is used.
  m_lanes.applyStandard(std::max(0, ui->CPcEinheit->currentIndex()));
  {
    // Moving the list to lane 0 with its signal active would run CBahnChange, which would store
    // the old field contents over the standard values just applied.
    const QSignalBlocker quiet(ui->CBahn);
    ui->CBahn->setCurrentIndex(0);
  }
  showLane(0);
}

void TOptionen::BtnStandardMaschineClick() {
  // Only the fields change here; the settings follow with BtnOkClick.
  ui->EMaschIn->setText(QStringLiteral("0005"));
  ui->EMaschOut->setText(QStringLiteral("0001"));
}

// --- Befehle ----------------------------------------------------------------------------

void TOptionen::fillCommandNames() {
  QComboBox *list = ui->CBefehl;
  {
    // Clearing and refilling would each send an index change, so the details are updated once, by
    // the direct call at the end. An empty library gives -1, which empties the fields.
    const QSignalBlocker quiet(list);
    list->clear();
    list->addItems(m_session.commands().names());
    list->setCurrentIndex(list->count() > 0 ? 0 : -1);
  }
  CBefehlChange(list->currentIndex());
}

void TOptionen::CBefehlChange(int entry) {
  const CommandLibrary &commands = m_session.commands();
  // The index is checked against the library and not the list, because entry() is called with it
  // below.
  const bool valid = entry >= 0 && entry < commands.count();
  ui->EBezeichnung->setText(valid ? commands.entry(entry).Bezeichnung : QString());
  const std::array<QLineEdit *, 8> bytes = {ui->EDaten1, ui->EDaten2, ui->EDaten3, ui->EDaten4,
                                            ui->EDaten5, ui->EDaten6, ui->EDaten7, ui->EDaten8};
  // Field i shows Codes[i], so the array above must keep the order from EDaten1 to EDaten8.
  for (size_t i = 0; i < bytes.size(); ++i)
    bytes[i]->setText(valid ? commands.entry(entry).Codes[i] : QString());
}

void TOptionen::EBefehlInitPopup() {
  if (!m_commandEditor) {
    // Made on first use with the command file of the program directory, then kept, so closedUp is
    // connected once.
    m_commandEditor = new TBefehle(m_session.commands(), m_session.notices(), m_session.files(),
                                   CommandFilePath(m_session.locations().ProgramDirectory), this);
    // The page follows the library by itself; the CAN panel's list is told.
    connect(m_commandEditor, &TBefehle::closedUp, this, &TOptionen::commandListChanged);
  }
  m_commandEditor->dropDown(ui->EBefehl, ui->CBefehl, false);
}

// --- Ok and Abbrechen -------------------------------------------------------------------

void TOptionen::BtnOkClick() {
  // Nothing is stored while a value cannot be: the technician corrects it first.
  if (!timePortIn(ui->ETimePort, m_session.settings().Time.TimePort)) {
    showPage(Time);
    m_session.notices().showNotice(timePortError(), tr("Erlaubt sind die Ports 1 bis 65535."));
    ui->ETimePort->setFocus();
    ui->ETimePort->selectAll();
    return;
  }
  // Prevents a second click from starting the pass again while the adapter is being opened or a
  // notice is shown; FormActivate enables the button again.
  ui->BtnOk->setEnabled(false);
  Settings &s = m_session.settings();

  // checkedId() is -1 when no box is checked, and that is stored as 0.
  const int portKind = m_portBoxes->checkedId();
  s.Schnittstelle = portKind > 0 ? portKind : 0;

  SerialSettings &serial = s.Serial;
  // Entry 0 is port 1, the reverse of loadProgramm. Without a selection the stored number stays;
  // parity and mode below work the same way.
  if (ui->CPort->currentIndex() >= 0)
    serial.Port = uint8_t(ui->CPort->currentIndex() + 1);
  serial.Baud = numberInList<uint16_t>(ui->CBaud, 9600);
  serial.Datenbit = numberInList<uint8_t>(ui->CDatenbit, 8);
  serial.Stopbit = numberInList<uint8_t>(ui->CStopbit, 1);
  if (ui->CParity->currentIndex() >= 0)
    serial.Parity = uint8_t(ui->CParity->currentIndex() + 1);
  if (ui->CMode->currentIndex() >= 0)
    serial.Mode = uint8_t(ui->CMode->currentIndex() + 1);
  const std::array<QComboBox *, 4> ports = {ui->CPortGeraet1, ui->CPortGeraet2, ui->CPortGeraet3,
                                            ui->CPortGeraet4};
  for (size_t i = 0; i < ports.size(); ++i)
    s.PortGeraet[i] = ports[i]->currentText().trimmed();
  if (ui->CSprache->currentIndex() >= 0)
    s.Sprache = LanguageChoice(ui->CSprache->currentIndex());

  // The text is stored and not an index, because the field may hold a version that its list does
  // not offer.
  s.Device.VersionWQ4700 = ui->CVersionWQ4700->currentText();
  s.Device.VersionWQ4702 = ui->CVersionWQ4702->currentText();
  s.Device.VersionQuendal = ui->CVersionQuendal->currentText();

  MailSettings &mail = s.Mail;
  if (ui->CBMorvelVersand->isChecked())
    mail.EmailStandard = 0;
  else if (ui->CBStandardmailer->isChecked())
    mail.EmailStandard = 1;
  mail.EmailHost = ui->EEmailHost->text().trimmed();
  mail.EmailPort = numberOr(ui->EEmailPort, 25);
  mail.EmailSSLVerschl = ui->CBEmailSSL->isChecked();
  mail.EmailAuthent = ui->CBEmailAuthent->isChecked();
  mail.EmailKontoname = ui->EEmailKontoname->text();
  mail.EmailKennung = ui->EEmailKennung->text();
  mail.EmailVon = ui->EEmailVon->text();
  mail.EmailAbsender = ui->EEmailAbsender->text().trimmed();

  // An emptied digits-only field keeps its previous value; the rest is saved all the same.
  TimeSettings &time = s.Time;
  time.TimeHost = ui->ETimeHost->text().trimmed();
  // The check at the top has already passed with the same text and fallback, so a port is present
  // here.
  time.TimePort = timePortIn(ui->ETimePort, time.TimePort).value_or(time.TimePort);
  time.ZeitUpdateStart = ui->CBZeitUpdateStart->isChecked();
  time.ZeitUpdate = ui->CBZeitUpdate->isChecked();
  time.ZeitUpdateInterv = numberOr(ui->EZeitUpdate, time.ZeitUpdateInterv);
  // The signal carries no values, so it is sent only after the time settings are complete.
  emit periodicUpdateChanged();

  BusPump &pump = m_session.pump();
  // The stored settings are replaced first and then opened, so this open also takes the place of
  // an adapter left from a search.
  s.CanBus = adapterFromPage(s.CanBus, false);
  pump.OpenAdapter(s.CanBus, BusPump::NoCard::CloseAdapters);
  emit statusText(pump.canState().Status);

  AcceptanceSettings &acc = s.Acceptance;
  const auto acceptance = [](QLineEdit *field) {
    return int32_t(ParseHexDigits(field->text(), 8).value_or(0));
  };
  // Completed once more before reading: a field with five digits takes back its stored value here,
  // so the fallback 0 above does not replace a code or mask.
  for (QLineEdit *field :
       {ui->EAccCodeTQ, ui->EAccMaskTQ, ui->EAccCodeMasch, ui->EAccMaskMasch, ui->EAccCodeWQ, ui->EAccMaskWQ})
    normaliseAcceptance(field);
  acc.AccCodeTQ = acceptance(ui->EAccCodeTQ);
  acc.AccMaskTQ = acceptance(ui->EAccMaskTQ);
  acc.AccCodeMasch = acceptance(ui->EAccCodeMasch);
  acc.AccMaskMasch = acceptance(ui->EAccMaskMasch);
  acc.AccCodeWQ = acceptance(ui->EAccCodeWQ);
  acc.AccMaskWQ = acceptance(ui->EAccMaskWQ);

  // The lane on display may hold edits that exist only in the fields, because lanes are otherwise
  // stored when another one is chosen.
  storeShownLane();
  LaneAddressTable table = m_lanes.table();
  // The working table still carries the unit and the machine identifiers from loading, so they are
  // taken from their own controls before the table replaces the stored one. The fallbacks read
  // s.Adressen and must come before that assignment.
  if (ui->CPcEinheit->currentIndex() >= 0)
    table.PCEinheit = ui->CPcEinheit->currentIndex();
  table.MessageMaschIn = identifierIn(ui->EMaschIn, s.Adressen.MessageMaschIn);
  table.MessageMaschOut = identifierIn(ui->EMaschOut, s.Adressen.MessageMaschOut);
  s.Adressen = table;

  emit commandListChanged();

  QString error;
  if (!m_session.saveSettings(&error))
    m_session.notices().showNotice(tr("Die Einstellungen konnten nicht gespeichert werden !"), error);
  // The connection follows the new identifiers, versions and bit rate.
  m_session.connection().followSettings();
  // Must be set before accept(), which runs done(), where the flag decides whether the status line
  // keeps the text of a failed open.
  m_accepted = true;
  accept();
}

void TOptionen::BtnAbbrechenClick() { reject(); }

// Overridden because Escape and closing the window also end in reject(), not only the button, and
// the adapter has to be restored in those cases too.
void TOptionen::reject() {
  // "Suchen" left the adapter opened with the entered values; the pump would go on sending
  // through a family that no longer matches its state, so the stored adapter is opened again.
  if (m_searched) {
    m_session.pump().OpenAdapter(m_restoreState, BusPump::NoCard::ClearCardReady);
    // Cleared so that another reject() does not open the adapter a second time.
    m_searched = false;
  }
  QDialog::reject();
}

void TOptionen::done(int result) {
  // Both accept() and reject() pass through here, so the status line is settled in one place for
  // either way of closing.
  QDialog::done(result);
  // An adapter that "&Ok" could not open keeps its text in the status line; otherwise it is emptied.
  const BusPump &pump = m_session.pump();
  // After a cancel m_accepted is still false and the line is emptied. The text also goes when no
  // card is configured, since a card that is not ready is then no failure.
  const bool openFailed = m_accepted && pump.canState().Karte != CardNone && !pump.CardReady();
  emit statusText(openFailed ? pump.canState().Status : QString());
}
