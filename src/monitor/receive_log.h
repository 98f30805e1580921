#pragma once

#include "bus/bus_message.h"
#include "monitor/log_table.h"

#include <QHash>
#include <QStringList>
#include <QTime>
#include <cstdint>
#include <deque>
#include <vector>

// The receive protocol: one row per received message. A busy bus fills it with millions of rows,
// so each row is kept as a compact record and its cell texts are built when a view asks.
class ReceiveLog : public LogTable {
  Q_OBJECT
public:
  enum Column {
    ColZeit = 0,
    ColByte = 1,
    ColCode = 2,
    ColAdresse = 3,
    ColCode1 = 4, // .. ColCode8 = 11
    ColBahn = 12,
    ColBez = 13,
    ColumnCount = 14,
  };
  static const LogColumn &column(int column);

  explicit ReceiveLog(QObject *parent = nullptr);

  // Appends the row for `message` (Id, Length, data bytes; TimeStamp in time-stamp mode).
  // `lane` 1..16 or 0 for none; `pcTime` is the time column outside time-stamp mode.
  void append(const BusMessage &message, int lane, const QString &description, bool timeStampMode,
              QTime pcTime);

  // Rows appended between these two reach the views as one insertion (a receive tick may take
  // hundreds of messages); rowCount() counts them only from endBatch() on.
  void beginBatch();
  void endBatch();

  QVariant cell(int row, int column) const override;
  // The row as a line of the ".dat" file: the fourteen cells joined by ";", a cell without value
  // skipped together with its separator.
  QString saveLine(int row) const;

protected:
  int storedRows() const override { return static_cast<int>(m_frames.size()); }
  void eraseRows(int first, int count) override;
  void eraseAllRows() override;
  void eraseRanges(const std::vector<std::pair<int, int>> &ranges) override;

private:
  struct Frame {
    uint32_t time; // TimeStamp in microseconds, or milliseconds since midnight
    uint32_t id;
    uint32_t description; // index into m_texts
    uint8_t length;
    uint8_t lane; // 0: none
    uint8_t flags;
    uint8_t reserved;
    std::array<uint8_t, 8> data;
  };
  static_assert(sizeof(Frame) == 24);
  static constexpr uint8_t FlagTimeStamp = 1;

  uint32_t internText(const QString &text);
  QString dataText(const Frame &frame, int byte) const;

  std::deque<Frame> m_frames;
  std::vector<Frame> m_pending;
  bool m_batching = false;
  // Descriptions repeat endlessly (one per library entry), so each distinct text is kept once.
  QStringList m_texts;
  QHash<QString, uint32_t> m_textIndex;
};
