/*
 * Builds the form for a controller's configuration and keeps it in step with a DevicePanelModel.
 * The constructor creates, lays out and wires the widgets; setController() supplies the controller
 * and its model later, so the handlers test their pointer when they run and do nothing while it is
 * null. User input goes from a widget to an edit call on the model, and values come back through
 * changed(), on which refresh() writes the form anew. That loop ends because a value written by
 * refresh() does not count as user input. Dialog buttons and popup arrows are passed on as
 * signals.
 */
#include "protocol/ui/panel_device.h"

#include "protocol/device_controller.h"
#include "protocol/device_panel_model.h"

#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace {
// Returns the widget it was given, with its own type, so that creating, naming and storing it fit
// in one expression. An empty hint leaves the tool tip and status tip untouched.
template <typename W> W *named(W *widget, const char *name, const QString &hint = QString()) {
  widget->setObjectName(QString::fromLatin1(name));
  if (!hint.isEmpty()) {
    widget->setToolTip(hint);
    widget->setStatusTip(widget->toolTip());
  }
  return widget;
}

// Starts hidden, so its grid column takes no room until refresh() shows the image for a badly
// stored time or date.
QLabel *warningImage(QWidget *parent, const char *name, const QString &hint) {
  auto *image = named(new QLabel(parent), name, hint);
  image->setPixmap(parent->style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16));
  image->setFixedSize(18, 18);
  image->hide();
  return image;
}

QComboBox *list(QWidget *parent, const char *name, const QString &hint, const QStringList &texts) {
  auto *combo = named(new QComboBox(parent), name, hint);
  combo->addItems(texts);
  // Filling an empty combo box selects its first entry. Index -1 undoes that, so the list stays
  // blank until the model names an entry.
  combo->setCurrentIndex(-1);
  combo->setMaxVisibleItems(16);
  return combo;
}

// The default of 32767 is QLineEdit's own limit. A smaller one also cuts text set by the program:
// with 10, a text of 12 characters shows its first 10.
QLineEdit *readOnlyField(QWidget *parent, const char *name, const QString &hint, int maxLength = 32767) {
  auto *field = named(new QLineEdit(parent), name, hint);
  field->setReadOnly(true);
  field->setMaxLength(maxLength);
  return field;
}

// A read-only field whose arrow drops down the dialog that edits its value.
QLineEdit *popupField(QWidget *parent, const char *name, const QString &hint, const QIcon &arrowIcon,
                      QAction **arrow) {
  // The arrow action is handed back through the out parameter because the constructor connects it
  // much later, together with the other signals.
  QLineEdit *field = readOnlyField(parent, name, hint);
  *arrow = field->addAction(arrowIcon, QLineEdit::TrailingPosition);
  (*arrow)->setToolTip(field->toolTip());
  return field;
}

QLabel *caption(const QString &text, QWidget *parent) {
  auto *label = new QLabel(text, parent);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return label;
}

// setText() moves the cursor to the end, even for the same text. When an edit comes back from the
// model unchanged, the comparison leaves the field alone, so someone typing in the middle of a
// word keeps their place.
void setTextKeepingCursor(QLineEdit *field, const QString &text) {
  if (field->text() == text)
    return;
  field->setText(text);
  if (field->isReadOnly())
    field->setCursorPosition(0); // long summaries show their beginning
}

// An entry of -1 blanks the list. Setting the index from here does not emit `activated`, the
// signal the constructor listens to, so no edit goes back to the model.
void select(QComboBox *combo, int entry) {
  if (combo->currentIndex() != entry)
    combo->setCurrentIndex(entry);
}
} // namespace

// The order matters at the end: the widgets exist before showVolumeField() and the connections use
// them. No model is bound yet, so the form stays blank until setController() is called.
PanelDevice::PanelDevice(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("PanelDevice"));
  auto *layout = new QVBoxLayout(this);

  // Connection caption
  auto *top = new QHBoxLayout;
  top->addWidget(new QLabel(tr("Port:"), this));
  LDevAnschluss = named(new QLabel(tr("Port und Anschluss"), this), "LDevAnschluss");
  QFont bold = LDevAnschluss->font();
  bold.setBold(true);
  LDevAnschluss->setFont(bold);
  LDevAnschluss->setWordWrap(true);
  top->addWidget(LDevAnschluss, 1);
  layout->addLayout(top);

  // Left: clock, installation and firmware
  auto *controllerBox = new QGroupBox(tr("Steuerung"), this);
  auto *left = new QGridLayout(controllerBox);
  left->setColumnStretch(1, 1);
  EDevZeit = named(new QTimeEdit(controllerBox), "EDevZeit");
  EDevZeit->setDisplayFormat(QStringLiteral("HH:mm:ss"));
  EDevZeit->setButtonSymbols(QAbstractSpinBox::NoButtons);
  ImageNoTime = warningImage(controllerBox, "ImageNoTime", tr("Uhrzeit im falschen Format gespeichert"));
  left->addWidget(caption(tr("Zeit:"), controllerBox), 0, 0);
  left->addWidget(EDevZeit, 0, 1);
  left->addWidget(ImageNoTime, 0, 2);

  // Drawn once: the style paints every request anew.
  const QIcon arrowIcon = style()->standardIcon(QStyle::SP_ArrowDown);
  EDevDatum = named(new QLineEdit(controllerBox), "EDevDatum");
  QAction *calendarArrow = EDevDatum->addAction(arrowIcon, QLineEdit::TrailingPosition);
  calendarArrow->setToolTip(QStringLiteral("Kalender"));
  ImageNoDate = warningImage(controllerBox, "ImageNoDate", tr("Datum im falschen Format gespeichert"));
  left->addWidget(caption(tr("Datum:"), controllerBox), 1, 0);
  left->addWidget(EDevDatum, 1, 1);
  left->addWidget(ImageNoDate, 1, 2);

  // Filled in by popupField() and connected at the end of the constructor, like the arrows of the
  // two other popup fields.
  QAction *calArrow = nullptr;
  EDevCal = popupField(controllerBox, "EDevCal", tr("Timer kalibrieren"), arrowIcon, &calArrow);
  left->addWidget(caption(tr("Kalibrierung:"), controllerBox), 2, 0);
  left->addWidget(EDevCal, 2, 1);

  EDevAnlage = named(new QLineEdit(controllerBox), "EDevAnlage", tr("Bahnanlage"));
  // The limit comes from the model, so the field cannot take more characters than the model's
  // constant allows.
  EDevAnlage->setMaxLength(DevicePanelModel::AnlageMaxLength);
  left->addWidget(caption(tr("Anlage:"), controllerBox), 3, 0);
  left->addWidget(EDevAnlage, 3, 1, 1, 2);

  EDevVersion = readOnlyField(controllerBox, "EDevVersion", tr("Versionsnummer der Steuerung"), 10);
  left->addWidget(caption(tr("Version:"), controllerBox), 4, 0);
  left->addWidget(EDevVersion, 4, 1);

  EPasswort = readOnlyField(controllerBox, "EPasswort", tr("Passwort für Touch-Steuerung"), 10);
  left->addWidget(caption(tr("Passwort:"), controllerBox), 5, 0);
  left->addWidget(EPasswort, 5, 1);
  left->setRowStretch(6, 1);

  // Right: bus rates, lines and the lane electronics
  auto *busBox = new QGroupBox(tr("Übertragung und Anzeige"), this);
  auto *right = new QGridLayout(busBox);
  right->setColumnStretch(1, 1);
  const QStringList timings = DevicePanelModel::timingTexts();
  // Both bus lists get the same texts, so a given index means the same rate in either of them.
  CDevTiming1 = list(busBox, "CDevTiming1", tr("Übertragungsrate Bahnvernetzung einstellen"), timings);
  CDevTiming2 = list(busBox, "CDevTiming2", tr("Übertragungsrate zur Maschine einstellen"), timings);
  right->addWidget(caption(tr("CAN1-Timing:"), busBox), 0, 0);
  right->addWidget(CDevTiming1, 0, 1);
  right->addWidget(caption(tr("CAN2-Timing:"), busBox), 1, 0);
  right->addWidget(CDevTiming2, 1, 1);

  // The popup fields sit below their lists: they show the whole line in words.
  QAction *serialArrow = nullptr;
  CDevSeriell1 =
      list(busBox, "CDevSeriell1", tr("Übertragungsrate einstellen"), DevicePanelModel::seriell1Texts());
  EDevSeriell1 =
      popupField(busBox, "EDevSeriell1", tr("Schnittstellenparameter einstellen"), arrowIcon, &serialArrow);
  right->addWidget(caption(tr("serielle Schnittst.:"), busBox), 2, 0);
  right->addWidget(CDevSeriell1, 2, 1);
  right->addWidget(EDevSeriell1, 3, 1);

  QAction *printerArrow = nullptr;
  CDevDrucker =
      list(busBox, "CDevDrucker", tr("verwendeten Drucker wählen"), DevicePanelModel::druckerShownTexts());
  EDevDrucker =
      popupField(busBox, "EDevDrucker", tr("Druckerparameter einstellen"), arrowIcon, &printerArrow);
  right->addWidget(caption(tr("Drucker:"), busBox), 4, 0);
  right->addWidget(CDevDrucker, 4, 1);
  right->addWidget(EDevDrucker, 5, 1);

  CDevHelligkeit = list(busBox, "CDevHelligkeit", tr("Helligkeit am Tableau bzw. Anzeige"),
                        DevicePanelModel::helligkeitTexts());
  right->addWidget(caption(tr("Helligkeit:"), busBox), 6, 0);
  right->addWidget(CDevHelligkeit, 6, 1);

  CDevBahnen =
      list(busBox, "CDevBahnen", tr("Anzahl der Bahnen in der Anlage"), DevicePanelModel::bahnenTexts());
  right->addWidget(caption(tr("Bahnen:"), busBox), 7, 0);
  right->addWidget(CDevBahnen, 7, 1);

  // Volume or start lane: a controller has one or the other, so only one row shows.
  LDevVolume = named(caption(tr("Lautstärke:"), busBox), "LDevVolume");
  CDevVolume = list(busBox, "CDevVolume", QString(), DevicePanelModel::volumeTexts());
  LDevStartbahn = named(caption(tr("Startbahn:"), busBox), "LDevStartbahn");
  EDevStartbahn = named(new QLineEdit(busBox), "EDevStartbahn", tr("Startbahn für diese Einheit"));
  // Accepts nothing, one digit or two: "7" and "12" can be typed, a third digit is refused. Empty
  // must stay allowed, or the field could not be cleared before a new number is typed. The
  // validator belongs to the field and is deleted with it.
  EDevStartbahn->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,2}")), EDevStartbahn));
  EDevStartbahn->setMaximumWidth(EDevStartbahn->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 16);
  // Volume and start lane have a grid row each. The hidden one collapses, so switching between
  // them leaves no gap.
  right->addWidget(LDevVolume, 8, 0);
  right->addWidget(CDevVolume, 8, 1);
  right->addWidget(LDevStartbahn, 9, 0);
  right->addWidget(EDevStartbahn, 9, 1, Qt::AlignLeft);
  right->setRowStretch(10, 1);

  auto *boxes = new QHBoxLayout;
  boxes->addWidget(controllerBox, 4);
  boxes->addWidget(busBox, 5);
  layout->addLayout(boxes, 1);

  // Buttons: the controller on the left, the dialogs on the right
  auto *buttons = new QHBoxLayout;
  BtnDevLesen = named(new QPushButton(tr("Daten lesen"), this), "BtnDevLesen");
  BtnDevProg = named(new QPushButton(tr("Programmieren"), this), "BtnDevProg", tr("Device programmieren"));
  BtnDevParameter =
      named(new QPushButton(tr("Parameter"), this), "BtnDevParameter", tr("sonstige Parameter einstellen"));
  BtnDevAnzeige =
      named(new QPushButton(tr("Anzeige"), this), "BtnDevAnzeige", tr("Anzeigeparameter einstellen"));
  BtnDevWurfvorwahl =
      named(new QPushButton(tr("Wurfvorwahl"), this), "BtnDevWurfvorwahl", tr("Vorwahl einstellen"));
  ProgressDev = named(new QProgressBar(this), "ProgressDev");
  ProgressDev->setRange(0, 0); // no steps to count: the bar only says that something runs
  ProgressDev->setTextVisible(false);
  ProgressDev->setMaximumWidth(ProgressDev->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")));
  ProgressDev->setAccessibleName(tr("Steuerung wird gelesen oder programmiert"));
  ProgressDev->hide();
  LDevStatus = named(new QLabel(this), "LDevStatus");
  LDevStatus->setAccessibleName(tr("Stand der Steuerung"));
  LDevStatus->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
  buttons->addWidget(BtnDevLesen);
  buttons->addWidget(BtnDevProg);
  buttons->addWidget(ProgressDev);
  buttons->addWidget(LDevStatus, 1);
  buttons->addStretch(1);
  buttons->addWidget(BtnDevParameter);
  buttons->addWidget(BtnDevAnzeige);
  buttons->addWidget(BtnDevWurfvorwahl);
  layout->addLayout(buttons);

  // Without this call both rows would be visible until a model is bound.
  showVolumeField(true);

  // Input of the technician goes to the model; `activated` and `textEdited` report only
  // the user's own changes, so a read or a reply never echoes back as an edit.
  connect(EDevZeit, &QTimeEdit::timeChanged, this, [this](const QTime &time) {
    if (m_model)
      m_model->editZeit(time.toString(QStringLiteral("HH:mm:ss")));
  });
  // The date is passed on when editing ends, not with each keystroke, because a half-typed date
  // cannot be parsed.
  connect(EDevDatum, &QLineEdit::editingFinished, this, &PanelDevice::datumEdited);
  connect(calendarArrow, &QAction::triggered, this, &PanelDevice::pickDate);
  connect(EDevAnlage, &QLineEdit::textEdited, this, [this](const QString &text) {
    if (m_model)
      m_model->editAnlage(text);
  });
  connect(EDevStartbahn, &QLineEdit::textEdited, this, [this](const QString &text) {
    if (m_model)
      m_model->editStartbahn(text);
  });
  // The edit call is a plain function pointer, so the lambdas passed below must not capture
  // anything. m_model is read when the user picks an entry, which keeps these connections valid
  // after another controller is bound.
  auto bindList = [this](QComboBox *combo, void (*edit)(DevicePanelModel &, int)) {
    connect(combo, &QComboBox::activated, this, [this, edit](int entry) {
      if (m_model)
        edit(*m_model, entry);
    });
  };
  bindList(CDevTiming1, [](DevicePanelModel &m, int entry) { m.editTiming1(entry); });
  bindList(CDevTiming2, [](DevicePanelModel &m, int entry) { m.editTiming2(entry); });
  bindList(CDevSeriell1, [](DevicePanelModel &m, int entry) { m.CDevSeriell1Change(entry); });
  bindList(CDevDrucker, [](DevicePanelModel &m, int entry) { m.editDrucker(entry); });
  bindList(CDevHelligkeit, [](DevicePanelModel &m, int entry) { m.editHelligkeit(entry); });
  bindList(CDevBahnen, [](DevicePanelModel &m, int entry) { m.editBahnen(entry); });
  bindList(CDevVolume, [](DevicePanelModel &m, int entry) { m.editVolume(entry); });

  // The arrows are tied straight to the panel's own signals; whoever listens opens the dialog.
  connect(calArrow, &QAction::triggered, this, &PanelDevice::EDevCalInitPopup);
  connect(serialArrow, &QAction::triggered, this, &PanelDevice::EDevSeriell1InitPopup);
  connect(printerArrow, &QAction::triggered, this, &PanelDevice::EDruckerInitPopup);

  connect(BtnDevLesen, &QPushButton::clicked, this, [this] {
    if (m_controller)
      m_controller->BtnDevLesenClick();
  });
  connect(BtnDevProg, &QPushButton::clicked, this, [this] {
    if (m_controller)
      m_controller->BtnDevProgClick();
  });
  connect(BtnDevParameter, &QPushButton::clicked, this, &PanelDevice::parameterDialogRequested);
  connect(BtnDevAnzeige, &QPushButton::clicked, this, &PanelDevice::displayDialogRequested);
  connect(BtnDevWurfvorwahl, &QPushButton::clicked, this, &PanelDevice::throwPresetDialogRequested);
}

// May be called again with another controller or with null. After null the form keeps the last
// values shown, because refresh() returns early without a model, and the handlers do nothing.
void PanelDevice::setController(DeviceController *controller) {
  // Has to come before m_model is replaced. Otherwise the former model would go on triggering
  // refresh(), and its later destruction would clear the pointers to the new one.
  if (m_model)
    disconnect(m_model, nullptr, this, nullptr);
  m_controller = controller;
  m_model = controller ? &controller->panel() : nullptr;
  if (m_model) {
    connect(m_model, &DevicePanelModel::changed, this, &PanelDevice::refresh);
    // The panel does not own the model. When the model goes away, the controller pointer is
    // dropped with it, so a click on read or program can no longer reach either.
    connect(m_model, &QObject::destroyed, this, [this] {
      m_model = nullptr;
      m_controller = nullptr;
    });
  }
  refresh();
}

// Copies the complete state instead of tracking single changes. This runs after each change, the
// user's own edits included, so the helpers skip lists and text fields that already show the right
// value.
void PanelDevice::refresh() {
  if (!m_model)
    return;
  const DevicePanelModel &m = *m_model;
  LDevAnschluss->setText(m.anschluss());
  CDevBahnen->setEnabled(m.bahnenEnabled());
  showVolumeField(m.volumeFieldShown());
  {
    // Without the blocker, setTime() would send the time back to the model as an edit. An
    // unreadable time such as "25:00:00" is shown as 00:00:00, and the blocker keeps that
    // substitute from replacing the stored text. The braces end the blocking right after the time
    // is set.
    const QSignalBlocker blocker(EDevZeit);
    const QTime time = QTime::fromString(m.zeit(), QStringLiteral("HH:mm:ss"));
    EDevZeit->setTime(time.isValid() ? time : QTime(0, 0));
  }
  setTextKeepingCursor(EDevDatum, m.datum());
  ImageNoDate->setVisible(m.noDateShown());
  ImageNoTime->setVisible(m.noTimeShown());
  setTextKeepingCursor(EDevCal, m.cal());
  setTextKeepingCursor(EDevAnlage, m.anlage());
  select(CDevTiming1, m.timing1());
  select(CDevTiming2, m.timing2());
  select(CDevSeriell1, m.seriell1());
  // The summary is made from the stored line parameters, not from the list entry above it, so it
  // also reflects what a dialog changed there.
  setTextKeepingCursor(EDevSeriell1, DevicePanelModel::lineSummary(m.data().Seriell1));
  select(CDevDrucker, m.drucker());
  setTextKeepingCursor(EDevDrucker, DevicePanelModel::lineSummary(m.data().DruckerParams));
  select(CDevHelligkeit, m.helligkeit());
  select(CDevBahnen, m.bahnen());
  setTextKeepingCursor(EDevStartbahn, m.startbahn());
  select(CDevVolume, m.volume());
  setTextKeepingCursor(EDevVersion, m.version());
  setTextKeepingCursor(EPasswort, m.passwort());
  ProgressDev->setVisible(m.busy());
  LDevStatus->setText(m.activityText());
}

// Text that does not parse as a date goes to the model exactly as typed, so the input is not lost
// and the model can judge it.
void PanelDevice::datumEdited() {
  if (!m_model)
    return;
  // A date typed without leading zeros is shown in the field's own format.
  const QDate date = m_model->parseDate(EDevDatum->text());
  m_model->editDatum(date.isValid() ? m_model->formatDate(date) : EDevDatum->text());
}

// Opens the calendar on the date in the field, or on today if that text is not a date. popup()
// returns at once; the choice arrives later through the handler connected in makeCalendar().
void PanelDevice::pickDate() {
  if (!m_calendar)
    makeCalendar();
  if (m_model) {
    const QDate shown = m_model->parseDate(EDevDatum->text());
    m_calendar->setSelectedDate(shown.isValid() ? shown : QDate::currentDate());
  }
  // The point (0, height) is the field's lower left corner, so the menu drops down directly
  // beneath it.
  m_calendarMenu->popup(EDevDatum->mapToGlobal(QPoint(0, EDevDatum->height())));
}

// Label and field are switched together, and the two pairs always oppositely, so exactly one row
// is enabled to show.
void PanelDevice::showVolumeField(bool volume) {
  LDevVolume->setVisible(volume);
  CDevVolume->setVisible(volume);
  LDevStartbahn->setVisible(!volume);
  EDevStartbahn->setVisible(!volume);
}

// Runs once, from pickDate(), which takes a null m_calendar as the sign that neither menu nor
// calendar exists yet.
void PanelDevice::makeCalendar() {
  // Made at the first use of the date popup: a calendar is costly to build at start-up.
  m_calendarMenu = new QMenu(EDevDatum);
  m_calendar = new QCalendarWidget(m_calendarMenu);
  m_calendar->setGridVisible(true);
  // A menu holds actions, not widgets, so the calendar is wrapped in one. The action takes
  // ownership of it and is itself a child of the menu, which goes away with the date field.
  auto *calendarAction = new QWidgetAction(m_calendarMenu);
  calendarAction->setDefaultWidget(m_calendar);
  m_calendarMenu->addAction(calendarAction);
  // A click on a day stays inside the embedded calendar and does not close the menu, so that is
  // done by hand. The date then takes the same path as a typed one: formatted by the model and
  // stored with editDatum().
  connect(m_calendar, &QCalendarWidget::clicked, this, [this](const QDate &date) {
    m_calendarMenu->close();
    if (m_model)
      m_model->editDatum(m_model->formatDate(date));
  });
}
