#include "dialogs/ui/trtc.h"

#include "app/ui/dialog_placement.h"
#include "protocol/device_panel_model.h"
#include "ui_trtc.h"

#include <QKeyEvent>

TRtc::TRtc(DevicePanelModel &panel, QWidget *parent)
    : QFrame(parent, Qt::Popup), ui(std::make_unique<Ui::TRtc>()), m_panel(panel) {
  ui->setupUi(this);
  connect(ui->EEingabe, &QLineEdit::textEdited, &m_stepper, &CalibrationStepper::setText);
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
}

void TRtc::dropDown(QWidget *host) {
  load();
  DropDownBelow(this, host, DropDownHeight);
  ui->EEingabe->setFocus();
  ui->EEingabe->selectAll();
}

void TRtc::BtnOkClick() {
  m_panel.editCal(ui->EEingabe->text());
  close();
}

void TRtc::BtnAbbrechenClick() { close(); }

void TRtc::keyPressEvent(QKeyEvent *event) {
  switch (event->key()) {
  case Qt::Key_Return:
  case Qt::Key_Enter:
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
