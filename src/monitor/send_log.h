#pragma once

#include "bus/bus_message.h"
#include "monitor/log_texts.h"

#include <QAbstractTableModel>
#include <QString>
#include <QTime>
#include <cstdint>
#include <vector>

// The send log of the CAN panel: one row per message the adapter accepted, whichever panel queued it.
class SendLog : public QAbstractTableModel {
  Q_OBJECT
public:
  enum Column {
    ColSendenZeit = 0,
    ColSendenByte = 1,
    ColSendenCode = 2,
    ColSendenAdresse = 3,
    ColSendenCode1 = 4, // .. ColSendenCode8 = 11
    ColSendenBahn = 12,
    ColSendenBez = 13,
    ColumnCount = 14,
  };
  static const LogColumn &column(int column);

  explicit SendLog(QObject *parent = nullptr);

  int rowCount(const QModelIndex &parent = QModelIndex()) const override;
  int columnCount(const QModelIndex &parent = QModelIndex()) const override;
  // Text columns give QString; "Byte" gives an int; "Bahn" an int or no value.
  QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

  // `lane` 1..16 or 0 for none; `name` is the text of EBezeichnung when the message left.
  void append(const BusMessage &message, int lane, const QString &name, QTime sentAt);

  QVariant cell(int row, int column) const;
  QString cellText(int row, int column) const;

  void removeRowList(const QList<int> &rows);
  void clear();

private:
  struct Row {
    uint32_t time; // milliseconds since midnight
    uint32_t id;
    uint8_t length;
    uint8_t lane;
    std::array<uint8_t, 8> data;
    QString name;
  };
  std::vector<Row> m_rows;
};
