#pragma once

#include "monitor/receive_log.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <cstdint>

// Lines of the receive protocol file (".dat"): Windows-1252, CR LF, the fourteen cells of a row
// joined by ";", the lane skipped together with its separator when the message matched none.
// Written byte by byte: a saturated bus gives millions of lines.
class DatLineWriter {
public:
  void append(QByteArray &out, const ReceiveFrame &frame, const QString &description);

private:
  void appendTime(QByteArray &out, const ReceiveFrame &frame);

  bool m_haveTime = false;
  uint32_t m_timeValue = 0;
  uint8_t m_timeFlags = 0;
  QByteArray m_timeText;
  QString m_description;
  QByteArray m_descriptionBytes;
};

// The whole log as a ".dat" file, rows in the order they were added, replacing `path` at once.
// False with a German reason in `error`; the log is never changed.
bool SaveReceiveProtocol(const QString &path, const ReceiveLog &log, QString *error);

// One frame in the log format of candump (can-utils), which python-can and other CAN tools read:
// "(seconds.microseconds) can0 012#A40500" with the moment of reception since 1970.
void AppendCandumpLine(QByteArray &out, const ReceiveFrame &frame, const QDateTime &received);
