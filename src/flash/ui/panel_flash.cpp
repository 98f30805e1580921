#include "flash/ui/panel_flash.h"

#include <QLabel>
#include <QVBoxLayout>

PanelFlash::PanelFlash(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("PanelFlash"));
  auto *layout = new QVBoxLayout(this);
  LFlashAnschluss = new QLabel(this);
  LFlashAnschluss->setObjectName(QStringLiteral("LFlashAnschluss"));
  QFont bold = LFlashAnschluss->font();
  bold.setBold(true);
  LFlashAnschluss->setFont(bold);
  layout->addWidget(LFlashAnschluss);
  layout->addStretch(1);
}

void PanelFlash::setConnection(const Connection &connection) { LFlashAnschluss->setText(connection.caption); }
