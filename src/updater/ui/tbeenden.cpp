/*
 * Shows how a run ended; the button accepts the dialog, which the main window takes as the sign to
 * quit, while closing it otherwise rejects.
 */
#include "updater/ui/tbeenden.h"

#include "ui_tbeenden.h"

namespace updater {

TBeenden::TBeenden(QWidget *parent) : QDialog(parent), m_ui(std::make_unique<Ui::TBeenden>()) {
  m_ui->setupUi(this);
  m_ui->LDetail->hide();
  connect(m_ui->BtnBeenden, &QPushButton::clicked, this, &TBeenden::BtnBeendenClick);
}

TBeenden::~TBeenden() = default;

void TBeenden::setOutcome(const QString &text, const QString &detail) {
  m_ui->LInfo->setText(text);
  m_ui->LDetail->setText(detail);
  m_ui->LDetail->setVisible(!detail.isEmpty());
  m_ui->LInfo->setAccessibleDescription(detail);
  // The detail line comes and goes between runs, so the size is fitted anew.
  adjustSize();
}

QString TBeenden::info() const { return m_ui->LInfo->text(); }

QString TBeenden::detail() const { return m_ui->LDetail->text(); }

void TBeenden::BtnBeendenClick() { accept(); }

} // namespace updater
