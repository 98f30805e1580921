#pragma once

#include "timesync/clock_setter.h"

#include <QObject>

// The real clock: set directly when the program holds the privilege to (CAP_SYS_TIME), otherwise
// through systemd-timedated on the system bus, which asks the user for authorisation (polkit).
// A refusal leaves the clock as it was.
class SystemClockSetter : public QObject, public ClockSetter {
  Q_OBJECT
public:
  explicit SystemClockSetter(QObject *parent = nullptr);
  void shiftClock(qint64 milliseconds, Done done) override;

  // An authorisation dialog may stay open for a while; the relative change stays right meanwhile.
  static constexpr int AuthorisationTimeout = 5 * 60 * 1000;

private:
  void shiftThroughTimedated(qint64 milliseconds, Done done);
};
