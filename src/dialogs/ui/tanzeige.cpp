/*
 * Shows the display settings in a modal dialog and stores them on Ok. run calls prepare for each
 * showing, which reloads the controls from DeviceData, so edits dropped with Abbrechen do not
 * return the next time. Until BtnOkClick the edits live in the controls only.
 */
#include "dialogs/ui/tanzeige.h"

#include "dialogs/display_values.h"
#include "dialogs/ui/centre_on_screen.h"
#include "ui_tanzeige.h"

TAnzeige::TAnzeige(DeviceData &data, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TAnzeige>()), m_data(data) {
  ui->setupUi(this);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  connect(ui->BtnOk, &QPushButton::clicked, this, &TAnzeige::BtnOkClick);
  connect(ui->BtnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
  // clicked is emitted for the user's clicks but not by setChecked, so these handlers do not run
  // while prepare fills the boxes.
  connect(ui->CBMaAnzeige, &QCheckBox::clicked, this, &TAnzeige::CBMaAnzeigeClick);
  connect(ui->CBNaAnzeige, &QCheckBox::clicked, this, &TAnzeige::CBNaAnzeigeClick);
}

// Defined here, where Ui::TAnzeige is a complete type; the unique_ptr needs that to delete it.
TAnzeige::~TAnzeige() = default;

void TAnzeige::prepare(std::optional<ControllerKind> kind) {
  const DisplayPanels panels = DisplayPanels::forKind(kind);
  ui->Panel1->setVisible(panels.panel1);
  ui->Panel2->setVisible(panels.panel2);

  const DisplayValues v = DisplayValues::load(m_data);
  ui->CBMaAnzeige->setChecked(v.MaAnzeige);
  ui->CMaAnzahl->setCurrentIndex(v.maAnzahl);
  ui->CMaStellen->setCurrentIndex(v.maStellen);
  ui->CBNaAnzeige->setChecked(v.NaAnzeige);
  ui->CNaStellen->setCurrentIndex(v.naStellen);
  ui->CBNaSaP->setChecked(v.NaSaP);
  ui->CBSaPWechsel->setChecked(v.SaPWechsel);
  // The enabling follows the loaded boxes; loading never clears the set points.
  ui->CMaAnzahl->setEnabled(v.teamListsEnabled());
  ui->CMaStellen->setEnabled(v.teamListsEnabled());
  ui->CNaStellen->setEnabled(v.nameControlsEnabled());
  ui->CBNaSaP->setEnabled(v.nameControlsEnabled());
  ui->BtnOk->setFocus();
}

int TAnzeige::run(std::optional<ControllerKind> kind) {
  prepare(kind);
  // The size is fitted after prepare has shown or hidden the panels and before centring, which
  // uses the dialog's size.
  adjustSize();
  CentreOnScreen(this);
  return exec();
}

void TAnzeige::CBMaAnzeigeClick() {
  const bool on = ui->CBMaAnzeige->isChecked();
  ui->CMaAnzahl->setEnabled(on);
  ui->CMaStellen->setEnabled(on);
}

void TAnzeige::CBNaAnzeigeClick() {
  // A scratch value that carries only the name settings. NaSaP goes in before setNaAnzeige and is
  // read back afterwards, so a change made there reaches the box.
  DisplayValues v;
  v.NaSaP = ui->CBNaSaP->isChecked();
  v.setNaAnzeige(ui->CBNaAnzeige->isChecked());
  ui->CBNaSaP->setChecked(v.NaSaP);
  ui->CNaStellen->setEnabled(v.nameControlsEnabled());
  ui->CBNaSaP->setEnabled(v.nameControlsEnabled());
}

void TAnzeige::BtnOkClick() {
  DisplayValues v;
  // The controls of a hidden panel are read too; they still hold what prepare loaded.
  v.MaAnzeige = ui->CBMaAnzeige->isChecked();
  v.maAnzahl = ui->CMaAnzahl->currentIndex();
  v.maStellen = ui->CMaStellen->currentIndex();
  v.NaAnzeige = ui->CBNaAnzeige->isChecked();
  v.naStellen = ui->CNaStellen->currentIndex();
  v.NaSaP = ui->CBNaSaP->isChecked();
  v.SaPWechsel = ui->CBSaPWechsel->isChecked();
  v.writeBack(m_data);
  accept();
}
