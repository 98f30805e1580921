#include "protocol/ui/panel_device.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
template <typename W> W *named(W *widget, const char *name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

QLabel *warningImage(QWidget *parent, const char *name) {
  auto *image = named(new QLabel(parent), name);
  image->setPixmap(parent->style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16));
  image->hide();
  return image;
}
} // namespace

PanelDevice::PanelDevice(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("PanelDevice"));
  auto *layout = new QVBoxLayout(this);
  LDevAnschluss = named(new QLabel(this), "LDevAnschluss");
  QFont bold = LDevAnschluss->font();
  bold.setBold(true);
  LDevAnschluss->setFont(bold);
  layout->addWidget(LDevAnschluss);

  auto *grid = new QGridLayout;
  ImageNoTime = warningImage(this, "ImageNoTime");
  ImageNoDate = warningImage(this, "ImageNoDate");
  grid->addWidget(ImageNoTime, 0, 2);
  grid->addWidget(ImageNoDate, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("Anzahl Bahnen:"), this), 2, 0);
  CDevBahnen = named(new QComboBox(this), "CDevBahnen");
  grid->addWidget(CDevBahnen, 2, 1);
  LDevVolume = named(new QLabel(QStringLiteral("Lautstärke:"), this), "LDevVolume");
  CDevVolume = named(new QComboBox(this), "CDevVolume");
  grid->addWidget(LDevVolume, 3, 0);
  grid->addWidget(CDevVolume, 3, 1);
  LDevStartbahn = named(new QLabel(QStringLiteral("Startbahn:"), this), "LDevStartbahn");
  EDevStartbahn = named(new QLineEdit(this), "EDevStartbahn");
  grid->addWidget(LDevStartbahn, 4, 0);
  grid->addWidget(EDevStartbahn, 4, 1);
  BtnDevAnzeige = named(new QPushButton(QStringLiteral("Anzeige"), this), "BtnDevAnzeige");
  grid->addWidget(BtnDevAnzeige, 5, 1);
  layout->addLayout(grid);
  layout->addStretch(1);
  showVolumeField(true);
}

void PanelDevice::showVolumeField(bool volume) {
  LDevVolume->setVisible(volume);
  CDevVolume->setVisible(volume);
  LDevStartbahn->setVisible(!volume);
  EDevStartbahn->setVisible(!volume);
}
