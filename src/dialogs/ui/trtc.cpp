/*
 * Shows a popup in which a calibration value from -127 to 127 is typed or stepped, and hands it to
 * the panel model on Ok. dropDown calls load, which fills the stepper and the field from the
 * model; after that the field and m_stepper follow each other through their textChanged signals.
 * Ok checks the text of the field and either stores the number and closes, or shows a hint and
 * stays open.
 */
#include "dialogs/ui/trtc.h"

#include "app/ui/dialog_placement.h"
#include "protocol/device_panel_model.h"
#include "ui_trtc.h"

#include <QKeyEvent>
#include <QLabel>

TRtc::TRtc(DevicePanelModel &panel, QWidget *parent)
    : QFrame(parent, Qt::Popup), ui(std::make_unique<Ui::TRtc>()), m_panel(panel) {
  ui->setupUi(this);
  // Steps go from what the field shows, however the text got there (typed, pasted, set by
  // assistive technology).
  connect(ui->EEingabe, &QLineEdit::textChanged, &m_stepper, &CalibrationStepper::setText);
  connect(ui->EEingabe, &QLineEdit::textChanged, ui->LHinweis, &QLabel::clear);
  ui->LHinweis->hide();
  // The stepper's text is written back only when it differs: setting an equal text would still
  // move the cursor to the end while someone types in the middle.
  connect(&m_stepper, &CalibrationStepper::textChanged, this, [this](const QString &text) {
    if (ui->EEingabe->text() != text)
      ui->EEingabe->setText(text);
  });
  using Direction = CalibrationStepper::Direction;
  connect(ui->EBtnUp, &QToolButton::pressed, this, [this] { m_stepper.press(Direction::Up); });
  connect(ui->EBtnDown, &QToolButton::pressed, this, [this] { m_stepper.press(Direction::Down); });
  connect(ui->EBtnUp, &QToolButton::released, &m_stepper, &CalibrationStepper::release);
  connect(ui->EBtnDown, &QToolButton::released, &m_stepper, &CalibrationStepper::release);
  connect(ui->BtnOk, &QPushButton::clicked, this, &TRtc::BtnOkClick);
  connect(ui->BtnAbbrechen, &QPushButton::clicked, this, &TRtc::BtnAbbrechenClick);
}

TRtc::~TRtc() = default;

void TRtc::load() {
  m_stepper.load(m_panel.cal());
  ui->EEingabe->setText(m_stepper.text());
  // The field emits no textChanged when the loaded text equals the old one, so a hint left from
  // the last opening is cleared here as well.
  ui->LHinweis->clear();
  ui->LHinweis->hide();
}

void TRtc::dropDown(QWidget *host) {
  load();
  DropDownBelow(this, host, DropDownHeight);
  ui->EEingabe->setFocus();
  ui->EEingabe->selectAll();
}

void TRtc::BtnOkClick() {
  const QString text = ui->EEingabe->text();
  const CalibrationStepper::Checked checked = CalibrationStepper::check(text);
  if (!checked.value) {
    showHint(tr("\"%1\" ist keine Zahl: bitte einen Wert von -127 bis 127 eingeben.").arg(text.left(20)));
    return;
  }
  if (checked.limited) {
    // Brought into range: shown first, taken with the next "Ok".
    const QString value = QString::number(*checked.value);
    // Set before the hint is shown, because textChanged clears the label and would wipe the
    // message.
    ui->EEingabe->setText(value);
    showHint(tr("%1 liegt außerhalb von -127 bis 127: auf %2 gesetzt. \"Ok\" übernimmt %2.")
                 .arg(text.trimmed().left(20), value));
    return;
  }
  m_panel.editCal(QString::number(*checked.value));
  close();
}

void TRtc::showHint(const QString &text) {
  ui->LHinweis->setText(text);
  ui->LHinweis->show();
  if (height() < sizeHint().height())
    resize(width(), sizeHint().height());
  ui->EEingabe->setFocus();
  ui->EEingabe->selectAll();
}

void TRtc::BtnAbbrechenClick() { close(); }

void TRtc::keyPressEvent(QKeyEvent *event) {
  switch (event->key()) {
  case Qt::Key_Return:
  case Qt::Key_Enter:
    // With the focus on BtnAbbrechen, Enter must not take the value, so the key goes on to the
    // base class.
    if (!ui->BtnAbbrechen->hasFocus()) {
      BtnOkClick();
      return;
    }
    break;
  case Qt::Key_Escape:
    BtnAbbrechenClick();
    return;
  default:
    break;
  }
  QFrame::keyPressEvent(event);
}

void TRtc::hideEvent(QHideEvent *event) {
  // A popup closed while a step button is held must not go on stepping.
  m_stepper.release();
  QFrame::hideEvent(event);
}
