/*
 * Frames become text in a memory buffer, and flush() writes that buffer to the file in one piece.
 * The open file is itself the recording state: start() opens it, stop() or a failed write closes
 * it, and record() and flush() return at once while it is closed.
 */
#include "monitor/receive_recorder.h"

#include "monitor/file_error_text.h"

ReceiveRecorder::ReceiveRecorder(QObject *parent) : QObject(parent) {}

ReceiveRecorder::~ReceiveRecorder() { stop(); }

ReceiveRecorder::Format ReceiveRecorder::formatForPath(const QString &path) {
  return path.endsWith(QStringLiteral(".dat"), Qt::CaseInsensitive) ? Format::Dat : Format::Candump;
}

bool ReceiveRecorder::start(const QString &path, Format format, QString *error) {
  stop();
  m_file.setFileName(path);
  if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    if (error)
      *error = FileErrorText(m_file);
    return false;
  }
  m_format = format;
  m_datWriter = DatLineWriter();
  m_frames = 0;
  m_buffer.clear();
  emit recordingChanged(true);
  return true;
}

void ReceiveRecorder::stop() {
  if (!m_file.isOpen())
    return;
  flush();
  // flush() may have closed the file after a failed write and sent the signal already; asking
  // again avoids sending it twice.
  if (m_file.isOpen()) {
    m_file.close();
    emit recordingChanged(false);
  }
}

void ReceiveRecorder::record(const ReceiveFrame &frame, const QString &description,
                             const QDateTime &received) {
  if (!m_file.isOpen())
    return;
  if (m_format == Format::Dat)
    m_datWriter.append(m_buffer, frame, description);
  else
    AppendCandumpLine(m_buffer, frame, received);
  ++m_frames;
}

void ReceiveRecorder::flush() {
  if (!m_file.isOpen() || m_buffer.isEmpty())
    return;
  const bool ok = m_file.write(m_buffer) == m_buffer.size() && m_file.flush();
  // Emptied after a failed write too, so no old bytes reach the next file.
  m_buffer.resize(0);
  if (!ok) {
    const QString error = FileErrorText(m_file);
    m_file.close();
    emit recordingChanged(false);
    emit failed(error);
  }
}
