#include "monitor/ui/receive_log_window.h"

#include "monitor/receive_log.h"
#include "monitor/ui/log_view.h"

#include <QAbstractItemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

TProtokoll::TProtokoll(QWidget *parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("TProtokoll"));
  setWindowTitle(QStringLiteral("Empfangen"));
  resize(330, 420);
  auto *layout = new QVBoxLayout(this);
  GridEmpf = new QTableView(this);
  GridEmpf->setObjectName(QStringLiteral("GridEmpf"));
  GridEmpf->setSelectionBehavior(QAbstractItemView::SelectRows);
  GridEmpf->setSelectionMode(QAbstractItemView::ExtendedSelection);
  GridEmpf->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GridEmpf->setShowGrid(false);
  GridEmpf->verticalHeader()->hide();
  layout->addWidget(GridEmpf, 1);
  auto *countRow = new QHBoxLayout;
  countRow->addWidget(new QLabel(QStringLiteral("empfangene Messages:"), this));
  LAnzahl = new QLabel(QStringLiteral("0"), this);
  LAnzahl->setObjectName(QStringLiteral("LAnzahl"));
  countRow->addWidget(LAnzahl);
  countRow->addStretch(1);
  layout->addLayout(countRow);
}

void TProtokoll::setLogModel(ReceiveLog *log) {
  QAbstractItemModel *model = log;
  GridEmpf->setModel(log);
  ShowLogColumns(GridEmpf, &ReceiveLog::column, ReceiveLog::ColumnCount);
  connect(model, &QAbstractItemModel::rowsInserted, this, &TProtokoll::updateCount);
  connect(model, &QAbstractItemModel::rowsRemoved, this, &TProtokoll::updateCount);
  connect(model, &QAbstractItemModel::modelReset, this, &TProtokoll::updateCount);
  updateCount();
}

void TProtokoll::updateCount() {
  const QAbstractItemModel *model = GridEmpf->model();
  const int rows = model ? model->rowCount() : 0;
  LAnzahl->setText(QString::number(rows));
  if (rows > 0 && isVisible())
    GridEmpf->scrollToBottom();
}
