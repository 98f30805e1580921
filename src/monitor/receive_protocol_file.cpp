#include "monitor/receive_protocol_file.h"

#include "app/atomic_file.h"
#include "app/windows_1252.h"
#include "monitor/log_texts.h"


namespace {
constexpr char Hex[] = "0123456789ABCDEF";

void appendHexByte(QByteArray &out, uint8_t value) {
  const char digits[2] = {Hex[value >> 4], Hex[value & 0xF]};
  out.append(digits, 2);
}

void appendDecimal(QByteArray &out, uint64_t value) {
  char buffer[24];
  int at = sizeof buffer;
  do {
    buffer[--at] = char('0' + value % 10);
    value /= 10;
  } while (value != 0);
  out.append(buffer + at, static_cast<qsizetype>(sizeof buffer) - at);
}

void appendPadded(QByteArray &out, uint64_t value, int width) {
  char buffer[8];
  for (int i = width - 1; i >= 0; --i) {
    buffer[i] = char('0' + value % 10);
    value /= 10;
  }
  out.append(buffer, width);
}
} // namespace

void DatLineWriter::appendTime(QByteArray &out, const ReceiveFrame &frame) {
  // The rows of one receive tick share their time; the text is built once for them.
  if (!m_haveTime || frame.time != m_timeValue || frame.flags != m_timeFlags) {
    m_haveTime = true;
    m_timeValue = frame.time;
    m_timeFlags = frame.flags;
    const QString text = frame.timeStamped()
                             ? TimeStampText(frame.time)
                             : LongTimeText(QTime::fromMSecsSinceStartOfDay(static_cast<int>(frame.time)));
    m_timeText = EncodeWindows1252(text);
  }
  out += m_timeText;
}

void DatLineWriter::append(QByteArray &out, const ReceiveFrame &frame, const QString &description) {
  appendTime(out, frame);
  // The rest of the line is built in one buffer and appended once: a million lines are saved at
  // about the speed of writing the bytes.
  char line[96];
  char *p = line;
  auto hexByte = [&p](uint8_t value) {
    *p++ = Hex[value >> 4];
    *p++ = Hex[value & 0xF];
  };
  auto identifier = [&p](uint32_t id) {
    int digits = 4;
    while (digits < 8 && (id >> (4 * digits)) != 0)
      ++digits;
    *p++ = '$';
    for (int i = digits - 1; i >= 0; --i)
      *p++ = Hex[(id >> (4 * i)) & 0xF];
  };
  *p++ = ';';
  *p++ = char('0' + frame.length);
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
    if (k < frame.length)
      hexByte(frame.data[static_cast<size_t>(k)]);
  }
  *p++ = ';';
  identifier(frame.id);
  *p++ = ';';
  *p++ = '$';
  hexByte(frame.data[0]);
  for (int k = 1; k < 8; ++k) {
    *p++ = ';';
    if (k < frame.length)
      hexByte(frame.data[static_cast<size_t>(k)]);
  }
  if (frame.lane != 0) {
    *p++ = ';';
    if (frame.lane >= 10)
      *p++ = char('0' + frame.lane / 10);
    *p++ = char('0' + frame.lane % 10);
  }
  *p++ = ';';
  out.append(line, p - line);
  if (!description.isEmpty()) {
    if (description != m_description) {
      m_description = description;
      m_descriptionBytes = EncodeWindows1252(description);
    }
    out += m_descriptionBytes;
  }
  out.append("\r\n", 2);
}

bool SaveReceiveProtocol(const QString &path, const ReceiveLog &log, QString *error) {
  AtomicFile file(path);
  bool ok = file.open();
  DatLineWriter writer;
  QByteArray chunk;
  constexpr qsizetype ChunkSize = 1 << 20;
  chunk.reserve(ChunkSize + 4096);
  const int rows = log.rowCount();
  for (int row = 0; ok && row < rows; ++row) {
    const ReceiveFrame &frame = log.frame(row);
    writer.append(chunk, frame, log.descriptionText(frame));
    if (chunk.size() >= ChunkSize) {
      ok = file.write(chunk);
      chunk.resize(0);
    }
  }
  if (ok && !chunk.isEmpty())
    ok = file.write(chunk);
  if (!ok || !file.commit()) {
    if (error)
      *error = file.errorString();
    return false;
  }
  return true;
}

void AppendCandumpLine(QByteArray &out, const ReceiveFrame &frame, const QDateTime &received) {
  const qint64 ms = received.toMSecsSinceEpoch();
  out += '(';
  appendDecimal(out, static_cast<uint64_t>(qMax<qint64>(0, ms / 1000)));
  out += '.';
  appendPadded(out, static_cast<uint64_t>(qMax<qint64>(0, ms % 1000)) * 1000, 6);
  out += ") can0 ";
  if (frame.id > 0x7FF) {
    // An extended identifier takes eight digits.
    for (int i = 7; i >= 0; --i)
      out += Hex[(frame.id >> (4 * i)) & 0xF];
  } else {
    for (int i = 2; i >= 0; --i)
      out += Hex[(frame.id >> (4 * i)) & 0xF];
  }
  out += '#';
  for (int k = 0; k < frame.length; ++k)
    appendHexByte(out, frame.data[static_cast<size_t>(k)]);
  out += '\n';
}
