/*
 * Keeps received messages as compact frames in a deque and builds their texts on request. append()
 * turns a message into a frame, stores its description as an index into m_texts, and puts the
 * frame into m_frames or, during a batch, into m_pending. After each insertion dropOldest() trims
 * the front to the row limit and reports the running total. Frames hold bare indexes, so the text
 * list may grow but must not be reordered or shortened while frames refer to it.
 */
#include "monitor/receive_log.h"

#include <algorithm>
#include <limits>

namespace {
constexpr auto Columns = LogColumns(119, 130);
static_assert(Columns.size() == ReceiveLog::ColumnCount);
} // namespace

const LogColumn &ReceiveLog::column(int column) { return Columns[qBound(0, column, ColumnCount - 1)]; }

// eraseAllRows() also puts the empty text at index 0, which descriptionText() and internText()
// rely on from the first row.
ReceiveLog::ReceiveLog(QObject *parent) : LogTable(Columns, parent) { eraseAllRows(); }

ReceiveFrame ReceiveLog::makeFrame(const BusMessage &message, int lane, bool timeStampMode, QTime pcTime) {
  ReceiveFrame frame;
  frame.time =
      timeStampMode ? message.TimeStamp : static_cast<uint32_t>(qMax(0, pcTime.msecsSinceStartOfDay()));
  frame.id = message.Id;
  frame.description = 0;
  frame.length = qMin<uint8_t>(message.Length, 8);
  // A lane outside 1..16 is stored as 0, which cell() shows as no value.
  frame.lane = static_cast<uint8_t>(lane >= 1 && lane <= 16 ? lane : 0);
  frame.flags = timeStampMode ? ReceiveFrame::FlagTimeStamp : 0;
  frame.reserved = 0;
  frame.data = message.Data;
  return frame;
}

void ReceiveLog::append(const BusMessage &message, int lane, const QString &description, bool timeStampMode,
                        QTime pcTime) {
  ReceiveFrame frame = makeFrame(message, lane, timeStampMode, pcTime);
  // Done before the batch test, so pending frames already carry their final index.
  frame.description = internText(description);
  if (m_batching) {
    m_pending.push_back(frame);
    return;
  }
  const int row = rowCount();
  beginInsertRows(QModelIndex(), row, row);
  m_frames.push_back(frame);
  endInsertRows();
  // Called after endInsertRows(), since the removal announces its own change and the two must not
  // nest.
  dropOldest();
}

void ReceiveLog::setRowLimit(qint64 limit) {
  // Row numbers are ints, and append() holds one row above the limit until dropOldest() runs;
  // hence the maximum minus one. The lower bound keeps at least the newest row.
  m_rowLimit = qBound(qint64(1), limit, qint64(std::numeric_limits<int>::max() - 1));
  dropOldest();
}

void ReceiveLog::dropOldest() {
  const qint64 excess = static_cast<qint64>(m_frames.size()) - m_rowLimit;
  if (excess <= 0)
    return;
  // The last row is inclusive: with a limit of 1000 and 1030 frames the excess is 30, and rows
  // 0..29 go.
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
  // An empty batch has to leave here, as the insertion below would announce a last row before its
  // first.
  if (m_pending.empty())
    return;
  const int first = rowCount();
  beginInsertRows(QModelIndex(), first, first + static_cast<int>(m_pending.size()) - 1);
  m_frames.insert(m_frames.end(), m_pending.begin(), m_pending.end());
  endInsertRows();
  m_pending.clear();
  // Small buffers are kept for the next batch; the memory of an unusually large one is given back.
  if (m_pending.capacity() > 4096)
    m_pending.shrink_to_fit();
  dropOldest();
}

QString ReceiveLog::dataText(const ReceiveFrame &frame, int byte) const {
  if (byte == 0)
    return ByteText(frame.data[0], true);
  // Bytes past the length give an empty text rather than no value, so saveLine() still writes
  // their separators.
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
  // Identifier 0x123 with the bytes 01 A4 gives "$0123  $01 A4" and six trailing blanks, one for
  // each unused byte.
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
    // Within the log this happens for lane 0 alone, so such a line has thirteen fields and the
    // description moves up by one.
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
  // One pass that moves the kept rows down over the deleted ones, instead of shifting the log once
  // per range; the ranges come highest first.
  if (ranges.empty())
    return;
  // `to` is the next free slot. With ten rows and the ranges 7..7 and 2..3 it starts at 2; rows
  // 4..6 move to 2..4, rows 8..9 to 5..6, and the tail from 7 is cut off.
  size_t to = static_cast<size_t>(ranges.back().first);
  for (auto it = ranges.crbegin(); it != ranges.crend(); ++it) {
    const auto next = it + 1;
    const size_t from = static_cast<size_t>(it->second) + 1;
    const size_t until = next != ranges.crend() ? static_cast<size_t>(next->first) : m_frames.size();
    to = static_cast<size_t>(std::move(m_frames.begin() + static_cast<qsizetype>(from),
                                       m_frames.begin() + static_cast<qsizetype>(until),
                                       m_frames.begin() + static_cast<qsizetype>(to)) -
                             m_frames.begin());
  }
  m_frames.erase(m_frames.begin() + static_cast<qsizetype>(to), m_frames.end());
}

void ReceiveLog::eraseAllRows() {
  std::deque<ReceiveFrame>().swap(m_frames);
  if (m_dropped != 0) {
    m_dropped = 0;
    emit droppedRowsChanged(0);
  }
  // Pending frames must go together with the texts, or endBatch() would insert frames whose
  // indexes point into the old list.
  m_pending.clear();
  m_texts = QStringList{QStringLiteral("")};
  m_textIndex.clear();
  m_textIndex.insert(m_texts.first(), 0);
}

// Returns the index of `text`, adding it on first sight. Removing rows leaves its entry in place,
// so the list shrinks only when the whole log is emptied.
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
