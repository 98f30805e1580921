#pragma once

#include "monitor/receive_protocol_file.h"

#include <QFile>
#include <QObject>
#include <QString>

// Writes the received messages to a file as they arrive, so that a long session loses nothing
// when the receive log drops its oldest rows. The data reach the file at the end of each receive
// tick.
class ReceiveRecorder : public QObject {
  Q_OBJECT
public:
  enum class Format {
    Candump, // the log format of can-utils' candump
    Dat,     // the lines of the receive protocol file
  };

  explicit ReceiveRecorder(QObject *parent = nullptr);
  ~ReceiveRecorder() override;

  // The format a file name asks for: ".dat" (any case) the protocol lines, anything else candump's.
  static Format formatForPath(const QString &path);

  // Starts a new file (an existing one is replaced). False with a reason for the user in `error`.
  bool start(const QString &path, Format format, QString *error);
  void stop();
  bool isRecording() const { return m_file.isOpen(); }
  QString fileName() const { return m_file.fileName(); }
  qint64 recordedFrames() const { return m_frames; }

  void record(const ReceiveFrame &frame, const QString &description, const QDateTime &received);
  // Hands what was recorded to the file.
  void flush();

signals:
  void recordingChanged(bool recording);
  // The file could not be written any more; recording has stopped.
  void failed(const QString &error);

private:
  QFile m_file;
  Format m_format = Format::Candump;
  DatLineWriter m_datWriter;
  QByteArray m_buffer;
  qint64 m_frames = 0;
};
