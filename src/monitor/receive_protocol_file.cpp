/*
 * Writes received frames as text, either as ".dat" lines in Windows-1252 or as candump lines.
 * SaveReceiveProtocol() opens the target and passes its write function as the sink to
 * WriteReceiveProtocol(), which collects lines in a buffer and hands them on in blocks.
 * DatLineWriter formats each line and remembers the last time text. A failed sink call ends the
 * run before commit(). AppendCandumpLine() stands apart and takes its time from the caller, not
 * from the frame.
 */
#include "monitor/receive_protocol_file.h"

#include "app/atomic_file.h"
#include "app/windows_1252.h"
#include "monitor/log_texts.h"

#include <cstring>
#include <functional>
#include <vector>

namespace {
constexpr char Hex[] = "0123456789ABCDEF";

void appendHexByte(QByteArray &out, uint8_t value) {
  const char digits[2] = {Hex[value >> 4], Hex[value & 0xF]};
  out.append(digits, 2);
}

void appendDecimal(QByteArray &out, uint64_t value) {
  char buffer[24];
  int at = sizeof buffer;
  // Digits are filled in from the back; the loop runs at least once, so 0 gives "0".
  do {
    buffer[--at] = char('0' + value % 10);
    value /= 10;
  } while (value != 0);
  out.append(buffer + at, static_cast<qsizetype>(sizeof buffer) - at);
}

// `width` may be at most 8, the size of the buffer; digits beyond it are cut off at the left.
void appendPadded(QByteArray &out, uint64_t value, int width) {
  char buffer[8];
  for (int i = width - 1; i >= 0; --i) {
    buffer[i] = char('0' + value % 10);
    value /= 10;
  }
  out.append(buffer, width);
}
} // namespace

const QByteArray &DatLineWriter::timeText(const ReceiveFrame &frame) {
  // The flags belong to the key because they set the unit: 1000 means one millisecond with a time
  // stamp, but one second after midnight without. The returned reference holds its text until a
  // call with another time.
  if (!m_haveTime || frame.time != m_timeValue || frame.flags != m_timeFlags) {
    m_haveTime = true;
    m_timeValue = frame.time;
    m_timeFlags = frame.flags;
    const QString text = frame.timeStamped()
                             ? TimeStampText(frame.time)
                             : LongTimeText(QTime::fromMSecsSinceStartOfDay(static_cast<int>(frame.time)));
    m_timeText = EncodeWindows1252(text);
  }
  return m_timeText;
}

// Writes the same cells as ReceiveLog::saveLine(), plus the line end, so both must change
// together. Nothing here checks the space: `p` needs room for MaxFixedBytes and both texts.
// Returns the position after the last byte.
char *DatLineWriter::write(char *p, const ReceiveFrame &frame, const QByteArray &time,
                           const QByteArray &description) {
  auto bytes = [&p](const QByteArray &text) {
    std::memcpy(p, text.constData(), static_cast<size_t>(text.size()));
    p += text.size();
  };
  auto hexByte = [&p](uint8_t value) {
    p[0] = Hex[value >> 4];
    p[1] = Hex[value & 0xF];
    p += 2;
  };
  auto identifier = [&p](uint32_t id) {
    int digits = 4;
    while (digits < 8 && (id >> (4 * digits)) != 0)
      ++digits;
    *p++ = '$';
    for (int i = digits - 1; i >= 0; --i)
      *p++ = Hex[(id >> (4 * i)) & 0xF];
  };
  // The cap keeps the length to one digit and the indexes inside the data array.
  const int length = qMin<int>(frame.length, 8);
  bytes(time);
  *p++ = ';';
  *p++ = char('0' + length);
  *p++ = ';';
  // The code text: identifier, two spaces, "$" and byte 0, then a space before each further
  // byte, also before the emptied ones.
  identifier(frame.id);
  *p++ = ' ';
  *p++ = ' ';
  *p++ = '$';
  hexByte(frame.data[0]);
  for (int k = 1; k < 8; ++k) {
    *p++ = ' ';
    if (k < length)
      hexByte(frame.data[static_cast<size_t>(k)]);
  }
  *p++ = ';';
  identifier(frame.id);
  *p++ = ';';
  *p++ = '$';
  hexByte(frame.data[0]);
  for (int k = 1; k < 8; ++k) {
    *p++ = ';';
    if (k < length)
      hexByte(frame.data[static_cast<size_t>(k)]);
  }
  // Lane 0 omits the field with its separator; lane 12 gives ";12" and lane 5 gives ";5".
  if (frame.lane != 0) {
    *p++ = ';';
    if (frame.lane >= 10)
      *p++ = char('0' + frame.lane / 10 % 10);
    *p++ = char('0' + frame.lane % 10);
  }
  *p++ = ';';
  bytes(description);
  *p++ = '\r';
  *p++ = '\n';
  return p;
}

void DatLineWriter::append(QByteArray &out, const ReceiveFrame &frame, const QString &description) {
  if (description != m_description) {
    m_description = description;
    m_descriptionBytes = EncodeWindows1252(description);
  }
  const QByteArray &time = timeText(frame);
  const qsizetype at = out.size();
  // Grows to the largest size the line can need and is cut back to the written end below. The
  // pointer is fetched after this step because resizing may move the buffer.
  out.resize(at + MaxFixedBytes + time.size() + m_descriptionBytes.size());
  char *begin = out.data();
  out.truncate(write(begin + at, frame, time, m_descriptionBytes) - begin);
}

bool WriteReceiveProtocol(const ReceiveLog &log, const std::function<bool(const char *, qsizetype)> &sink) {
  // Each distinct description is encoded once; rows refer to them by index.
  std::vector<QByteArray> descriptions;
  // The order of the list must be kept, as a frame's description number is used directly as the
  // index.
  for (const QString &text : log.descriptionTexts())
    descriptions.push_back(EncodeWindows1252(text));
  const QByteArray none;
  DatLineWriter writer;
  // Lines are formatted straight into one buffer that goes out a few megabytes at a time.
  constexpr qsizetype ChunkSize = 4 << 20;
  QByteArray chunk(ChunkSize, Qt::Uninitialized);
  char *const begin = chunk.data();
  char *const end = begin + ChunkSize;
  char *p = begin;
  const int rows = log.rowCount();
  for (int row = 0; row < rows; ++row) {
    const ReceiveFrame &frame = log.frame(row);
    const QByteArray &time = writer.timeText(frame);
    const QByteArray &description =
        frame.description < descriptions.size() ? descriptions[frame.description] : none;
    const qsizetype needed = DatLineWriter::MaxFixedBytes + time.size() + description.size();
    // The check uses the upper bound, so a block may go out slightly short of full but never
    // splits a line.
    if (end - p < needed) {
      if (p != begin && !sink(begin, p - begin))
        return false;
      p = begin;
      if (ChunkSize < needed) {
        // A description longer than the whole buffer gets a line of its own.
        QByteArray line(needed, Qt::Uninitialized);
        if (!sink(line.constData(),
                  DatLineWriter::write(line.data(), frame, time, description) - line.data()))
          return false;
        continue;
      }
    }
    p = DatLineWriter::write(p, frame, time, description);
  }
  // Sends the rest; an empty log succeeds without calling the sink.
  return p == begin || sink(begin, p - begin);
}

bool SaveReceiveProtocol(const QString &path, const ReceiveLog &log, QString *error) {
  AtomicFile file(path);
  const bool ok = file.open() && WriteReceiveProtocol(log, [&file](const char *data, qsizetype size) {
                    return file.write(QByteArrayView(data, size));
                  });
  // commit() runs only after every block was accepted, and the error text is read while `file`
  // still exists.
  if (!ok || !file.commit()) {
    if (error)
      *error = file.errorString();
    return false;
  }
  return true;
}

// At 1700000000123 ms, identifier 0x123 with the bytes 01 A4 gives "(1700000000.123000) can0
// 123#01A4". Milliseconds are multiplied by 1000 to fill the six places, and times before 1970 are
// written as zero.
void AppendCandumpLine(QByteArray &out, const ReceiveFrame &frame, const QDateTime &received) {
  const qint64 ms = received.toMSecsSinceEpoch();
  out += '(';
  appendDecimal(out, static_cast<uint64_t>(qMax<qint64>(0, ms / 1000)));
  out += '.';
  appendPadded(out, static_cast<uint64_t>(qMax<qint64>(0, ms % 1000)) * 1000, 6);
  out += ") can0 ";
  // The value alone decides the form: 0x7FF is written as "7FF", 0x800 as "00000800".
  if (frame.id > 0x7FF) {
    // An extended identifier takes eight digits.
    for (int i = 7; i >= 0; --i)
      out += Hex[(frame.id >> (4 * i)) & 0xF];
  } else {
    for (int i = 2; i >= 0; --i)
      out += Hex[(frame.id >> (4 * i)) & 0xF];
  }
  out += '#';
  // Unlike the ".dat" line, a frame of length 0 shows no byte and ends at "#". The loop relies on
  // makeFrame() having capped the length at 8.
  for (int k = 0; k < frame.length; ++k)
    appendHexByte(out, frame.data[static_cast<size_t>(k)]);
  out += '\n';
}
