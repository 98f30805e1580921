/*
 * Edits the serial settings of either the serial interface or the printer line in one popup,
 * chosen by the mode. load remembers the mode and copies a SerialValues into the controls;
 * BtnOkClick builds a new SerialValues from them and applies it to the panel model. Nothing is
 * written before that, so closing in another way drops the changes.
 */
#include "dialogs/ui/tserial.h"

#include "app/ui/dialog_placement.h"
#include "protocol/device_panel_model.h"
#include "ui_tserial.h"

#include <QKeyEvent>
#include <QRegularExpressionValidator>

TSerial::TSerial(DevicePanelModel &panel, QWidget *parent)
    : QFrame(parent, Qt::Popup), ui(std::make_unique<Ui::TSerial>()), m_panel(panel) {
  ui->setupUi(this);
  // The validator only limits the length to three digits and so lets 999 through; the upper limit
  // is applied when the field is left.
  for (QLineEdit *field : {ui->EStartFeed, ui->EPageLength, ui->EEndFeed}) {
    field->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,3}")), field));
    connect(field, &QLineEdit::editingFinished, this, [this, field] { paperFieldExit(field); });
  }
  connect(ui->BtnOk, &QPushButton::clicked, this, &TSerial::BtnOkClick);
  connect(ui->BtnAbbrechen, &QPushButton::clicked, this, &TSerial::BtnAbbrechenClick);
}

TSerial::~TSerial() = default;

void TSerial::load(SerialValues::Mode mode) {
  // Kept because BtnOkClick needs it to write the values back to the line they were loaded from.
  m_mode = mode;
  const SerialValues v = SerialValues::load(mode, m_panel.data());
  ui->CBaud->setCurrentIndex(v.baud);
  ui->CDatenbit->setCurrentIndex(v.datenbit);
  ui->CStopbit->setCurrentIndex(v.stopbit);
  ui->CParity->setCurrentIndex(v.parity);
  ui->CMode->setCurrentIndex(v.handshake);
  ui->GroupPapierformat->setEnabled(SerialValues::paperFormatEnabled(mode));
  ui->EStartFeed->setText(v.startFeed);
  ui->EPageLength->setText(v.pageLength);
  ui->EEndFeed->setText(v.endFeed);
  ui->CBFormFeed->setChecked(v.formFeed);
}

void TSerial::dropDown(SerialValues::Mode mode, QWidget *host) {
  load(mode);
  DropDownBelow(this, host, DropDownHeight);
  ui->CBaud->setFocus();
}

void TSerial::BtnOkClick() {
  // Ok can arrive while a paper field still has the focus and its limit has not been applied, so
  // all three are limited before they are read. A value already in range stays as it is.
  for (QLineEdit *field : {ui->EStartFeed, ui->EPageLength, ui->EEndFeed})
    paperFieldExit(field);
  SerialValues v;
  v.mode = m_mode;
  v.baud = ui->CBaud->currentIndex();
  v.datenbit = ui->CDatenbit->currentIndex();
  v.stopbit = ui->CStopbit->currentIndex();
  v.parity = ui->CParity->currentIndex();
  v.handshake = ui->CMode->currentIndex();
  v.startFeed = ui->EStartFeed->text();
  v.pageLength = ui->EPageLength->text();
  v.endFeed = ui->EEndFeed->text();
  v.formFeed = ui->CBFormFeed->isChecked();
  v.apply(m_panel);
  close();
}

void TSerial::BtnAbbrechenClick() { close(); }

void TSerial::paperFieldExit(QLineEdit *field) {
  const QString limited = SerialValues::limitPaperField(field->text());
  if (limited != field->text())
    field->setText(limited);
}

void TSerial::keyPressEvent(QKeyEvent *event) {
  // A drop-down has no dialog to carry the default button: Enter is Ok, Escape closes.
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
