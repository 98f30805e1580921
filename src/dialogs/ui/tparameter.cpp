/*
 * Shows the machine parameters in a modal dialog and stores them on Ok. prepare runs before each
 * showing, first enabling the controls that suit the controller kind and then loading the values.
 * BtnOkClick goes the opposite way, from the controls through a ParameterValues into DeviceData;
 * Abbrechen writes nothing.
 */
#include "dialogs/ui/tparameter.h"

#include "dialogs/parameter_values.h"
#include "dialogs/ui/centre_on_screen.h"
#include "ui_tparameter.h"

#include <QCheckBox>
#include <QComboBox>

// data is kept by reference and has to outlive the dialog.
TParameter::TParameter(DeviceData &data, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TParameter>()), m_data(data) {
  ui->setupUi(this);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  connect(ui->BtnOk, &QPushButton::clicked, this, &TParameter::BtnOkClick);
  connect(ui->BtnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
  // "IP Adresse" has nothing to set yet on these controllers; the button stays for the layout.
}

TParameter::~TParameter() = default;

void TParameter::prepare(std::optional<ControllerKind> kind) {
  // The dialog can be shown again for another kind, so each of these controls is set both ways,
  // not just disabled. CBDurchl, CBUebertr, CBWurfzeit and CBWurffehler are not among them and do
  // not depend on the kind.
  const ParameterEnabling e = ParameterEnabling::forKind(kind);
  for (QWidget *w : {static_cast<QWidget *>(ui->CZentrierzeit), static_cast<QWidget *>(ui->CStopfunktion),
                     static_cast<QWidget *>(ui->CKegelauslauf), static_cast<QWidget *>(ui->CStellzeit),
                     static_cast<QWidget *>(ui->CAnlaufzeit)})
    w->setEnabled(e.steps);
  ui->CEurozeit->setEnabled(e.laneSettings);
  ui->CWurferkennung->setEnabled(e.laneSettings);
  ui->CSektion->setEnabled(e.laneSettings);
  ui->CBNoZero->setEnabled(e.noZero);
  ui->CBAutostop->setEnabled(e.autostop);
  ui->CBBande->setEnabled(e.machineFlags);
  ui->CBRundl->setEnabled(e.machineFlags);
  ui->CBTimerab->setEnabled(e.machineFlags);
  ui->CBSound->setEnabled(e.sound);
  ui->CBDruckerEin->setEnabled(e.druckerEin);

  // Values are loaded into disabled controls as well, so they show what is stored and Ok reads it
  // back from them.
  const ParameterValues v = ParameterValues::load(m_data);
  // The position in this array is the index into v.steps. BtnOkClick repeats the same order, and
  // the two have to change together, or Ok would store one list's choice under another. StepCount
  // must not exceed the seven entries.
  QComboBox *const lists[] = {ui->CZentrierzeit, ui->CStopfunktion, ui->CKegelauslauf, ui->CStellzeit,
                              ui->CAnlaufzeit,   ui->CEurozeit,     ui->CWurferkennung};
  for (int s = 0; s < ParameterValues::StepCount; ++s)
    lists[s]->setCurrentIndex(v.steps[s]);
  ui->CSektion->setCurrentIndex(v.sektion);
  ui->CBNoZero->setChecked(v.NoZero);
  ui->CBAutostop->setChecked(v.Autostop);
  ui->CBDurchl->setChecked(v.DurchlaeuferEin);
  ui->CBBande->setChecked(v.BandeEin);
  ui->CBUebertr->setChecked(v.UebertrittEin);
  ui->CBWurfzeit->setChecked(v.WurfzeitEin);
  ui->CBWurffehler->setChecked(v.WurffehlerEin);
  ui->CBRundl->setChecked(v.Rundlaeufer);
  ui->CBTimerab->setChecked(v.Timerabschaltung);
  ui->CBSound->setChecked(v.Sound);
  ui->CBDruckerEin->setChecked(v.DruckerEin);
  ui->BtnOk->setFocus();
}

int TParameter::run(std::optional<ControllerKind> kind) {
  prepare(kind);
  adjustSize();
  // Centring uses the dialog's size, so it comes after adjustSize.
  CentreOnScreen(this);
  return exec();
}

void TParameter::BtnOkClick() {
  // Starts from defaults rather than from the stored values, so each member has to be filled from
  // its control; one left out would reach writeBack with its default.
  ParameterValues v;
  QComboBox *const lists[] = {ui->CZentrierzeit, ui->CStopfunktion, ui->CKegelauslauf, ui->CStellzeit,
                              ui->CAnlaufzeit,   ui->CEurozeit,     ui->CWurferkennung};
  for (int s = 0; s < ParameterValues::StepCount; ++s)
    v.steps[s] = lists[s]->currentIndex();
  v.sektion = ui->CSektion->currentIndex();
  v.NoZero = ui->CBNoZero->isChecked();
  v.Autostop = ui->CBAutostop->isChecked();
  v.DurchlaeuferEin = ui->CBDurchl->isChecked();
  v.BandeEin = ui->CBBande->isChecked();
  v.UebertrittEin = ui->CBUebertr->isChecked();
  v.WurfzeitEin = ui->CBWurfzeit->isChecked();
  v.WurffehlerEin = ui->CBWurffehler->isChecked();
  v.Rundlaeufer = ui->CBRundl->isChecked();
  v.Timerabschaltung = ui->CBTimerab->isChecked();
  v.Sound = ui->CBSound->isChecked();
  v.DruckerEin = ui->CBDruckerEin->isChecked();
  // Stored before accept(), which ends the exec() in run, so the caller of run finds the new
  // values in place.
  v.writeBack(m_data);
  accept();
}
