#include "protocol/ui/panel_test.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
QFrame *subPanel(QWidget *parent, const char *name, const QString &title) {
  auto *frame = new QFrame(parent);
  frame->setObjectName(QString::fromLatin1(name));
  frame->setFrameShape(QFrame::StyledPanel);
  auto *layout = new QVBoxLayout(frame);
  layout->addWidget(new QLabel(title, frame));
  layout->addStretch(1);
  return frame;
}

QLabel *dipShape(QWidget *parent, const QString &name, bool on) {
  auto *shape = new QLabel(parent);
  shape->setObjectName(name);
  shape->setFixedSize(14, 24);
  shape->setFrameShape(QFrame::Box);
  // A palette, not a style sheet: style sheets on 32 small widgets slow the start-up.
  QPalette palette = shape->palette();
  palette.setColor(QPalette::Window, on ? QColor(0x2e, 0x7d, 0x32) : QColor(0xf0, 0xf0, 0xf0));
  palette.setColor(QPalette::WindowText, QColor(0x1b, 0x1b, 0x1b));
  shape->setPalette(palette);
  shape->setAutoFillBackground(true);
  return shape;
}
} // namespace

PanelTest::PanelTest(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("PanelTest"));
  auto *layout = new QVBoxLayout(this);
  LTestAnschluss = new QLabel(this);
  LTestAnschluss->setObjectName(QStringLiteral("LTestAnschluss"));
  QFont bold = LTestAnschluss->font();
  bold.setBold(true);
  LTestAnschluss->setFont(bold);
  layout->addWidget(LTestAnschluss);

  auto *subPanels = new QHBoxLayout;
  PanelTableau = subPanel(this, "PanelTableau", QStringLiteral("Tableausteuerung"));
  PanelMaschine = subPanel(this, "PanelMaschine", QStringLiteral("Maschinensteuerung"));
  PanelWettkst = subPanel(this, "PanelWettkst", QStringLiteral("Wettkampfsteuerung"));
  subPanels->addWidget(PanelTableau);
  subPanels->addWidget(PanelMaschine);
  subPanels->addWidget(PanelWettkst);
  layout->addLayout(subPanels, 1);

  auto *dips = new QGroupBox(QStringLiteral("DIP-Schalter"), this);
  auto *dipLayout = new QGridLayout(dips);
  for (int i = 0; i < 16; ++i) {
    auto *cell = new QWidget(dips);
    auto *stack = new QVBoxLayout(cell);
    stack->setContentsMargins(0, 0, 0, 0);
    m_dipOn[i] = dipShape(cell, QStringLiteral("ShapeDipOn%1").arg(i + 1), true);
    m_dipOff[i] = dipShape(cell, QStringLiteral("ShapeDipOff%1").arg(i + 1), false);
    stack->addWidget(m_dipOn[i]);
    stack->addWidget(m_dipOff[i]);
    dipLayout->addWidget(cell, 0, i, Qt::AlignHCenter);
    dipLayout->addWidget(new QLabel(QString::number(i + 1), dips), 1, i, Qt::AlignHCenter);
  }
  layout->addWidget(dips);
  setAllDipSwitchesOff();
  hideSubPanels();
}

void PanelTest::setConnection(const Connection &connection) {
  LTestAnschluss->setText(connection.caption);
  if (connection.portKind != m_connection.portKind || connection.kind != m_connection.kind ||
      connection.lane != m_connection.lane)
    hideSubPanels();
  m_connection = connection;
}

void PanelTest::showSubPanels() { showSubPanelsFor(m_connection.kind); }

void PanelTest::showSubPanelsFor(std::optional<ControllerKind> kind) {
  const int entry = kind ? controllerKindEntry(*kind) : -1;
  const bool all = entry < 0 || entry > 4;
  PanelTableau->setVisible(entry == 0 || all);
  PanelMaschine->setVisible(entry == 1 || entry == 2 || all);
  PanelWettkst->setVisible(entry == 3 || all);
}

void PanelTest::hideSubPanels() {
  PanelTableau->hide();
  PanelMaschine->hide();
  PanelWettkst->hide();
}

void PanelTest::setDipSwitch(int index, bool on) {
  if (index < 0 || index >= 16)
    return;
  m_dipOn[index]->setVisible(on);
  m_dipOff[index]->setVisible(!on);
}

void PanelTest::setAllDipSwitchesOff() {
  for (int i = 0; i < 16; ++i)
    setDipSwitch(i, false);
}

bool PanelTest::dipSwitchOn(int index) const {
  return index >= 0 && index < 16 && !m_dipOn[index]->isHidden();
}
