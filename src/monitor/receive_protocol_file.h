#pragma once

#include "monitor/receive_log.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>

// Lines of the receive protocol file (".dat"): Windows-1252, CR LF, the fourteen cells of a row
// joined by ";", the lane skipped together with its separator when the message matched none.
// Written byte by byte into a caller's buffer: a saturated bus gives millions of lines.
class DatLineWriter {
public:
  // The longest line leaves this much room besides its time and description bytes.
  static constexpr qsizetype MaxFixedBytes = 96;

  void append(QByteArray &out, const ReceiveFrame &frame, const QString &description);

  // The time cell of `frame` in Windows-1252; rows of one receive tick share it, so the text is
  // built once for them.
  const QByteArray &timeText(const ReceiveFrame &frame);
  // Writes the line (CR LF included) at `at`, which must hold MaxFixedBytes plus the sizes of
  // `time` and `description`; returns the end of the line.
  static char *write(char *at, const ReceiveFrame &frame, const QByteArray &time,
                     const QByteArray &description);

private:
  bool m_haveTime = false;
  uint32_t m_timeValue = 0;
  uint8_t m_timeFlags = 0;
  QByteArray m_timeText;
  QString m_description;
  QByteArray m_descriptionBytes;
};

// The whole log as ".dat" lines, handed to `sink` in blocks of a few megabytes in row order; false
// as soon as the sink refuses a block.
bool WriteReceiveProtocol(const ReceiveLog &log, const std::function<bool(const char *, qsizetype)> &sink);

// The whole log as a ".dat" file, rows in the order they were added, replacing `path` at once.
// False with a reason for the user in `error`; the log is never changed.
bool SaveReceiveProtocol(const QString &path, const ReceiveLog &log, QString *error);

// One frame in the log format of candump (can-utils), which python-can and other CAN tools read:
// "(seconds.microseconds) can0 012#A40500" with the moment of reception since 1970.
void AppendCandumpLine(QByteArray &out, const ReceiveFrame &frame, const QDateTime &received);
