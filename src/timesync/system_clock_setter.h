#pragma once

#include "timesync/clock_setter.h"

#include <QObject>
#include <memory>

// The real clock: set directly when the program holds the privilege to (CAP_SYS_TIME), otherwise
// through systemd-timedated on the system bus (the module libtavrin_timedated.so, loaded at the
// first such change), which asks the user for authorisation (polkit). A refusal leaves the clock
// as it was.
class SystemClockSetter : public QObject, public ClockSetter {
  Q_OBJECT
public:
  explicit SystemClockSetter(QObject *parent = nullptr);
  ~SystemClockSetter() override;
  void shiftClock(qint64 milliseconds, Done done) override;

private:
  void shiftThroughTimedated(qint64 milliseconds, Done done);
  std::unique_ptr<ClockSetter> m_timedated;
};

inline constexpr char TimedatedModuleFile[] = "libtavrin_timedated.so";
inline constexpr char TimedatedModuleEntry[] = "tavrin_timedated_clock_setter_1";
