#pragma once

#include "bus/bus_message.h"
#include "monitor/log_table.h"

#include <QString>
#include <QTime>
#include <cstdint>
#include <vector>

// The send log of the CAN panel: one row per message the adapter accepted, whichever panel queued it.
class SendLog : public LogTable {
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

  // `lane` 1..16 or 0 for none; `name` is the text of EBezeichnung when the message left.
  void append(const BusMessage &message, int lane, const QString &name, QTime sentAt);

  QVariant cell(int row, int column) const override;

protected:
  int storedRows() const override { return static_cast<int>(m_rows.size()); }
  void eraseRows(int first, int count) override;
  void eraseAllRows() override { m_rows.clear(); }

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
