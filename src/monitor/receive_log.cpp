#include "monitor/receive_log.h"

#include <limits>

namespace {
const LogColumn Columns[ReceiveLog::ColumnCount] = {
    {"Zeit", true, 57},  {"Byte", false, 0},
    {"Code", true, 119}, {"", false, 0},
    {"", false, 0},      {"", false, 0},
    {"", false, 0},      {"", false, 0},
    {"", false, 0},      {"", false, 0},
    {"", false, 0},      {"", false, 0},
    {"Bahn", false, 0},  {"Bezeichnung", true, 130},
};
} // namespace

const LogColumn &ReceiveLog::column(int column) { return Columns[qBound(0, column, ColumnCount - 1)]; }

ReceiveLog::ReceiveLog(QObject *parent) : LogTable(Columns, parent) { eraseAllRows(); }

ReceiveFrame ReceiveLog::makeFrame(const BusMessage &message, int lane, bool timeStampMode, QTime pcTime) {
  ReceiveFrame frame;
  frame.time =
      timeStampMode ? message.TimeStamp : static_cast<uint32_t>(qMax(0, pcTime.msecsSinceStartOfDay()));
  frame.id = message.Id;
  frame.description = 0;
  frame.length = qMin<uint8_t>(message.Length, 8);
  frame.lane = static_cast<uint8_t>(lane >= 1 && lane <= 16 ? lane : 0);
  frame.flags = timeStampMode ? ReceiveFrame::FlagTimeStamp : 0;
  frame.reserved = 0;
  frame.data = message.Data;
  return frame;
}

void ReceiveLog::append(const BusMessage &message, int lane, const QString &description, bool timeStampMode,
                        QTime pcTime) {
  ReceiveFrame frame = makeFrame(message, lane, timeStampMode, pcTime);
  frame.description = internText(description);
  if (m_batching) {
    m_pending.push_back(frame);
    return;
  }
  const int row = rowCount();
  beginInsertRows(QModelIndex(), row, row);
  m_frames.push_back(frame);
  endInsertRows();
  dropOldest();
}

void ReceiveLog::setRowLimit(qint64 limit) {
  m_rowLimit = qBound(qint64(1), limit, qint64(std::numeric_limits<int>::max() - 1));
  dropOldest();
}

void ReceiveLog::dropOldest() {
  const qint64 excess = static_cast<qint64>(m_frames.size()) - m_rowLimit;
  if (excess <= 0)
    return;
  beginRemoveRows(QModelIndex(), 0, static_cast<int>(excess) - 1);
  m_frames.erase(m_frames.begin(), m_frames.begin() + excess);
  endRemoveRows();
  m_dropped += excess;
  emit droppedRowsChanged(m_dropped);
}

const QString &ReceiveLog::descriptionText(const ReceiveFrame &frame) const {
  const auto index = static_cast<qsizetype>(frame.description);
  return index < m_texts.size() ? m_texts[index] : m_texts.first();
}

void ReceiveLog::beginBatch() { m_batching = true; }

void ReceiveLog::endBatch() {
  m_batching = false;
  if (m_pending.empty())
    return;
  const int first = rowCount();
  beginInsertRows(QModelIndex(), first, first + static_cast<int>(m_pending.size()) - 1);
  m_frames.insert(m_frames.end(), m_pending.begin(), m_pending.end());
  endInsertRows();
  m_pending.clear();
  if (m_pending.capacity() > 4096)
    m_pending.shrink_to_fit();
  dropOldest();
}

QString ReceiveLog::dataText(const ReceiveFrame &frame, int byte) const {
  if (byte == 0)
    return ByteText(frame.data[0], true);
  return byte < frame.length ? ByteText(frame.data[static_cast<size_t>(byte)]) : QStringLiteral("");
}

QVariant ReceiveLog::cell(int row, int column) const {
  if (row < 0 || row >= rowCount())
    return QVariant();
  const ReceiveFrame &frame = m_frames[static_cast<size_t>(row)];
  switch (column) {
  case ColZeit:
    return frame.timeStamped() ? TimeStampText(frame.time)
                               : LongTimeText(QTime::fromMSecsSinceStartOfDay(static_cast<int>(frame.time)));
  case ColByte:
    return int(frame.length);
  case ColCode: {
    QString code = IdentifierText(frame.id) + QStringLiteral("  ");
    code += dataText(frame, 0);
    for (int k = 1; k < 8; ++k)
      code += QChar(u' ') + dataText(frame, k);
    return code;
  }
  case ColAdresse:
    return IdentifierText(frame.id);
  case ColBahn:
    return frame.lane ? QVariant(int(frame.lane)) : QVariant();
  case ColBez:
    return m_texts.value(static_cast<qsizetype>(frame.description), QStringLiteral(""));
  default:
    if (column >= ColCode1 && column < ColCode1 + 8)
      return dataText(frame, column - ColCode1);
    return QVariant();
  }
}

QString ReceiveLog::saveLine(int row) const {
  QString line;
  bool first = true;
  for (int c = 0; c < ColumnCount; ++c) {
    const QVariant value = cell(row, c);
    if (!value.isValid())
      continue;
    if (!first)
      line += QChar(u';');
    line += value.toString();
    first = false;
  }
  return line;
}

void ReceiveLog::eraseRows(int first, int count) {
  m_frames.erase(m_frames.begin() + first, m_frames.begin() + first + count);
}

void ReceiveLog::eraseRanges(const std::vector<std::pair<int, int>> &ranges) {
  // One pass instead of shifting the log once per range.
  std::deque<ReceiveFrame> kept;
  size_t next = ranges.size();
  for (size_t i = 0; i < m_frames.size(); ++i) {
    while (next > 0 && static_cast<int>(i) > ranges[next - 1].second)
      --next;
    if (next > 0 && static_cast<int>(i) >= ranges[next - 1].first)
      continue;
    kept.push_back(m_frames[i]);
  }
  m_frames.swap(kept);
}

void ReceiveLog::eraseAllRows() {
  std::deque<ReceiveFrame>().swap(m_frames);
  if (m_dropped != 0) {
    m_dropped = 0;
    emit droppedRowsChanged(0);
  }
  m_pending.clear();
  m_texts = QStringList{QStringLiteral("")};
  m_textIndex.clear();
  m_textIndex.insert(m_texts.first(), 0);
}

uint32_t ReceiveLog::internText(const QString &text) {
  if (text.isEmpty())
    return 0;
  const auto it = m_textIndex.constFind(text);
  if (it != m_textIndex.constEnd())
    return it.value();
  const auto index = static_cast<uint32_t>(m_texts.size());
  m_texts.append(text);
  m_textIndex.insert(text, index);
  return index;
}
