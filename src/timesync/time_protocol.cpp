#include "timesync/time_protocol.h"

#include <QtEndian>

namespace {
// Seconds from 1900-01-01 to 1970-01-01.
constexpr qint64 SecondsFrom1900To1970 = 2208988800LL;
// Nothing earlier can be right: this program did not exist before it.
const QDateTime EarliestPlausible(QDate(2025, 1, 1), QTime(0, 0), Qt::UTC);
// Nor anything decades past its build: that is a broken server, not the time.
#ifndef TAVRIN_BUILD_YEAR
#define TAVRIN_BUILD_YEAR 2026
#endif
const QDateTime LatestPlausible(QDate(TAVRIN_BUILD_YEAR + 30, 1, 1), QTime(0, 0), Qt::UTC);
} // namespace

QDateTime TimeProtocolMoment(quint32 secondsSince1900) {
  qint64 seconds = secondsSince1900;
  if ((secondsSince1900 & 0x80000000u) == 0)
    seconds += qint64(1) << 32;
  return QDateTime::fromSecsSinceEpoch(seconds - SecondsFrom1900To1970, Qt::UTC);
}

quint32 TimeProtocolSeconds(const QByteArray &answer) {
  if (answer.size() < TimeProtocolAnswerSize)
    return 0;
  return qFromBigEndian<quint32>(answer.constData());
}

bool IsPlausibleTimeAnswer(quint32 secondsSince1900) {
  const QDateTime utc = TimeProtocolMoment(secondsSince1900);
  return secondsSince1900 != 0 && utc.isValid() && utc >= EarliestPlausible && utc < LatestPlausible;
}
