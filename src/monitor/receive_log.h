#pragma once

#include "bus/bus_message.h"
#include "monitor/log_table.h"

#include <QHash>
#include <QStringList>
#include <QTime>
#include <array>
#include <cstdint>
#include <deque>
#include <vector>

// One received message as the receive log keeps it: 24 bytes, the cell texts are built on demand.
struct ReceiveFrame {
  uint32_t time; // TimeStamp in microseconds, or milliseconds since midnight
  uint32_t id;
  uint32_t description; // index of the receive log's description text
  uint8_t length;
  uint8_t lane; // 0: none
  uint8_t flags;
  uint8_t reserved;
  std::array<uint8_t, 8> data;

  static constexpr uint8_t FlagTimeStamp = 1;
  bool timeStamped() const { return flags & FlagTimeStamp; }
};
static_assert(sizeof(ReceiveFrame) == 24);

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

  // The newest rows kept when no other limit is set (about 96 MB).
  static constexpr qint64 DefaultRowLimit = 4000000;

  explicit ReceiveLog(QObject *parent = nullptr);

  // The log keeps the newest `limit` rows; older ones are dropped as new ones arrive.
  void setRowLimit(qint64 limit);
  qint64 rowLimit() const { return m_rowLimit; }
  // Rows dropped for the limit since the log was last emptied.
  qint64 droppedRows() const { return m_dropped; }

  // The frame describing `row` (0 .. rowCount()-1) and its description text.
  const ReceiveFrame &frame(int row) const { return m_frames[static_cast<size_t>(row)]; }
  const QString &descriptionText(const ReceiveFrame &frame) const;
  // Every distinct description, at the index the frames refer to.
  const QStringList &descriptionTexts() const { return m_texts; }
  static ReceiveFrame makeFrame(const BusMessage &message, int lane, bool timeStampMode, QTime pcTime);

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

signals:
  void droppedRowsChanged(qint64 dropped);

protected:
  int storedRows() const override { return static_cast<int>(m_frames.size()); }
  void eraseRows(int first, int count) override;
  void eraseAllRows() override;
  void eraseRanges(const std::vector<std::pair<int, int>> &ranges) override;

private:
  uint32_t internText(const QString &text);
  QString dataText(const ReceiveFrame &frame, int byte) const;

  std::deque<ReceiveFrame> m_frames;
  std::vector<ReceiveFrame> m_pending;
  bool m_batching = false;
  qint64 m_rowLimit = DefaultRowLimit;
  qint64 m_dropped = 0;
  void dropOldest();
  // Descriptions repeat endlessly (one per library entry), so each distinct text is kept once.
  QStringList m_texts;
  QHash<QString, uint32_t> m_textIndex;
};
