#include "monitor/ui/panel_can.h"

#include "monitor/bus_monitor.h"
#include "monitor/send_log.h"
#include "monitor/ui/log_view.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
template <typename W> W *named(W *widget, const QString &name) {
  widget->setObjectName(name);
  return widget;
}
} // namespace

PanelCan::PanelCan(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("PanelCan"));
  auto *outer = new QHBoxLayout(this);

  TreeBahn = named(new QTreeWidget(this), QStringLiteral("TreeBahn"));
  TreeBahn->setHeaderHidden(true);
  TreeBahn->setFixedWidth(140);
  TreeBahn->setToolTip(QStringLiteral("Bahnadresse einstellen"));
  TreeBahn->setStatusTip(TreeBahn->toolTip());
  const QIcon laneIcon = style()->standardIcon(QStyle::SP_DirIcon);
  for (int lane = 1; lane <= 16; ++lane)
    new QTreeWidgetItem(TreeBahn, {QStringLiteral("Bahn%1").arg(lane)});
  for (int i = 0; i < TreeBahn->topLevelItemCount(); ++i)
    TreeBahn->topLevelItem(i)->setIcon(0, laneIcon);
  outer->addWidget(TreeBahn);

  auto *right = new QVBoxLayout;
  outer->addLayout(right, 1);

  auto *send = new QGroupBox(QStringLiteral("Senden:"), this);
  auto *grid = new QGridLayout(send);
  const QRegularExpression hex2(QStringLiteral("[0-9A-Fa-f]{1,2}"));

  grid->addWidget(new QLabel(QStringLiteral("Befehl:"), send), 0, 0);
  auto *commandRow = new QHBoxLayout;
  CBefehl = named(new QComboBox(send), QStringLiteral("CBefehl"));
  CBefehl->setToolTip(QStringLiteral("Befehl zum Senden auswählen"));
  CBefehl->setMinimumContentsLength(20);
  EBefehl = named(new QToolButton(send), QStringLiteral("EBefehl"));
  EBefehl->setText(QStringLiteral("…"));
  EBefehl->setFixedWidth(22);
  EBefehl->setToolTip(QStringLiteral("Befehlsliste bearbeiten"));
  commandRow->addWidget(CBefehl, 1);
  commandRow->addWidget(EBefehl);
  grid->addLayout(commandRow, 0, 1, 1, 8);

  grid->addWidget(new QLabel(QStringLiteral("Adresse:"), send), 1, 0);
  EAdresse = named(new QLineEdit(send), QStringLiteral("EAdresse"));
  EAdresse->setToolTip(QStringLiteral("Adresse als Hexcode"));
  EAdresse->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Fa-f]{0,8}")), EAdresse));
  EAdresse->setMaximumWidth(90);
  grid->addWidget(EAdresse, 1, 1, 1, 2);

  grid->addWidget(new QLabel(QStringLiteral("Daten:"), send), 2, 0);
  for (int i = 0; i < 8; ++i) {
    EDaten[i] = named(new QLineEdit(send), QStringLiteral("EDaten%1").arg(i + 1));
    EDaten[i]->setValidator(new QRegularExpressionValidator(hex2, EDaten[i]));
    EDaten[i]->setMaxLength(2);
    EDaten[i]->setFixedWidth(32);
    grid->addWidget(EDaten[i], 2, 1 + i);
  }
  EDaten[0]->setToolTip(QStringLiteral("Byte hexadezimal"));

  grid->addWidget(new QLabel(QStringLiteral("Bezeichnung:"), send), 3, 0);
  EBezeichnung = named(new QLineEdit(send), QStringLiteral("EBezeichnung"));
  EBezeichnung->setToolTip(QStringLiteral("Bezeichnung des Sendebefehls"));
  grid->addWidget(EBezeichnung, 3, 1, 1, 8);

  auto *buttons = new QHBoxLayout;
  BtnCanSenden = named(new QPushButton(QStringLiteral("&Senden"), send), QStringLiteral("BtnCanSenden"));
  BtnCanSenden->setToolTip(QStringLiteral("Daten senden"));
  BtnSendenLoeschen = named(new QPushButton(QStringLiteral("&Löschen"), send), QStringLiteral("BtnSendenLoeschen"));
  BtnSendenLoeschen->setToolTip(QStringLiteral("Protokoll löschen"));
  LSendStatus = named(new QLabel(send), QStringLiteral("LSendStatus"));
  LRecordStatus = named(new QLabel(send), QStringLiteral("LRecordStatus"));
  buttons->addWidget(BtnCanSenden);
  buttons->addWidget(BtnSendenLoeschen);
  buttons->addWidget(LSendStatus, 1);
  buttons->addWidget(LRecordStatus);
  grid->addLayout(buttons, 4, 0, 1, 10);
  grid->setColumnStretch(9, 1); // the fields keep their size; the room is left on the right
  right->addWidget(send);

  auto *receive = new QGroupBox(QStringLiteral("Empfangen:"), this);
  auto *receiveGrid = new QGridLayout(receive);
  LEmpfAdresse = named(new QLabel(receive), QStringLiteral("LEmpfAdresse"));
  LEmpfAdresse->setMinimumWidth(50);
  receiveGrid->addWidget(LEmpfAdresse, 0, 0);
  for (int i = 0; i < 8; ++i) {
    LEmpfDaten[i] = named(new QLabel(receive), QStringLiteral("LEmpfDaten%1").arg(i + 1));
    LEmpfDaten[i]->setMinimumWidth(26);
    receiveGrid->addWidget(LEmpfDaten[i], 0, 1 + i);
  }
  LEmpfArt1 = named(new QLabel(receive), QStringLiteral("LEmpfArt1"));
  LEmpfArt2 = named(new QLabel(receive), QStringLiteral("LEmpfArt2"));
  receiveGrid->addWidget(LEmpfArt1, 1, 0, 1, 3);
  receiveGrid->addWidget(LEmpfArt2, 1, 3, 1, 6);
  right->addWidget(receive);

  GridSenden = named(new QTableView(this), QStringLiteral("GridSenden"));
  GridSenden->setSelectionBehavior(QAbstractItemView::SelectRows);
  GridSenden->setSelectionMode(QAbstractItemView::ExtendedSelection);
  GridSenden->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GridSenden->verticalHeader()->hide();
  right->addWidget(GridSenden, 1);

  CBefehl->setCurrentIndex(-1);
  clearReceiveDisplay();
}

void PanelCan::setMonitor(BusMonitor *monitor) {
  SendLog *log = &monitor->sendLog();
  GridSenden->setModel(log);
  ShowLogColumns(GridSenden, &SendLog::column, SendLog::ColumnCount);
  connect(log, &QAbstractItemModel::rowsInserted, GridSenden, &QAbstractItemView::scrollToBottom);
  BtnCanSenden->setVisible(monitor->adapterReady());
  connect(monitor, &BusMonitor::adapterReadyChanged, BtnCanSenden, &QWidget::setVisible);
  connect(monitor, &BusMonitor::sendStatusChanged, LSendStatus, &QLabel::setText);
  connect(monitor, &BusMonitor::receiveDisplayChanged, this, &PanelCan::showReceiveDisplay);
  connect(monitor, &BusMonitor::laneSelectionCleared, TreeBahn, &QTreeWidget::clearSelection);
  monitor->setBezeichnung(EBezeichnung->text());
  connect(EBezeichnung, &QLineEdit::textChanged, monitor, &BusMonitor::setBezeichnung);
}

void PanelCan::showReceiveDisplay(const ReceiveDisplay &display) {
  LEmpfAdresse->setText(display.LEmpfAdresse);
  for (int i = 0; i < 8; ++i)
    LEmpfDaten[i]->setText(display.LEmpfDaten[i]);
  LEmpfArt1->setText(display.LEmpfArt1);
  LEmpfArt2->setText(display.LEmpfArt2);
}

void PanelCan::clearReceiveDisplay() {
  LEmpfAdresse->clear();
  for (auto *label : LEmpfDaten)
    label->clear();
  LEmpfArt1->clear();
  LEmpfArt2->clear();
}
