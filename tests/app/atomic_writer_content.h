/*
 * Builds the test contents from fixed values and the arguments alone, so two processes get equal
 * bytes without exchanging them.
 */
#pragma once

#include "app/settings.h"

#include <QByteArray>
#include <array>

// What the killed writer saves, shared by the writer and the test that checks its file.
inline QByteArray WriterContent(char fill, qsizetype size) {
  QByteArray bytes;
  bytes.reserve(size);
  for (qsizetype line = 0; bytes.size() < size; ++line)
    bytes += QByteArray::number(line) + ' ' + QByteArray(60, fill) + "\r\n";
  return bytes;
}

inline std::array<Settings, 2> SettingsPair() {
  std::array<Settings, 2> pair;
  for (int i = 0; i < 2; ++i) {
    Settings &s = pair[i];
    s.Time.ZeitLastUpdate = QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53));
    s.Mail.EmailHost = i ? QStringLiteral("mail.kegelbahn.de") : QStringLiteral("smtp.example.org");
    s.Time.TimeHost = i ? QStringLiteral("ptbtime1.ptb.de") : QString();
    s.Adressen = LaneAddressTable::standard(i ? 3 : 0);
    s.CanBus.Takt = i ? 2 : 5;
  }
  return pair;
}
