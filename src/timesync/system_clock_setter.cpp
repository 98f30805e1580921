/*
 * Moves the system clock by an offset: first directly, and when the process lacks the right to do
 * so, through a setter taken from a module, which is loaded once and then kept. A direct change or
 * an early failure calls `done` before shiftClock returns.
 */
#include "timesync/system_clock_setter.h"

#include "app/back_end_module.h"

#include <cerrno>
#include <ctime>

namespace {
// Directly, when the process may set the clock: false with errno EPERM when it may not.
bool shiftDirectly(qint64 milliseconds) {
  timespec now{};
  if (clock_gettime(CLOCK_REALTIME, &now) != 0)
    return false;
  const qint64 nanoseconds = qint64(now.tv_sec) * 1000000000LL + now.tv_nsec + milliseconds * 1000000LL;
  timespec target{};
  target.tv_sec = time_t(nanoseconds / 1000000000LL);
  target.tv_nsec = long(nanoseconds % 1000000000LL);
  // Division truncates toward zero, so a target before 1970 leaves a negative remainder: -1.5 s
  // gives -1 s and -500000000 ns, normalised here to -2 s and +500000000 ns.
  if (target.tv_nsec < 0) {
    target.tv_nsec += 1000000000L;
    target.tv_sec -= 1;
  }
  return clock_settime(CLOCK_REALTIME, &target) == 0;
}

} // namespace

SystemClockSetter::SystemClockSetter(QObject *parent) : QObject(parent) {}
SystemClockSetter::~SystemClockSetter() = default;

void SystemClockSetter::shiftClock(qint64 milliseconds, Done done) {
  if (shiftDirectly(milliseconds)) {
    done({Outcome::Set, {}});
    return;
  }
  // Tests the errno left by the failed clock call, so no other call may come between the two.
  if (errno != EPERM) {
    done({Outcome::Failed, tr("die Uhr lässt sich nicht stellen")});
    return;
  }
  shiftThroughTimedated(milliseconds, std::move(done));
}

void SystemClockSetter::shiftThroughTimedated(qint64 milliseconds, Done done) {
  if (!m_timedated) {
    QString reason;
    m_timedated =
        MakeFromModule<ClockSetter>(QString::fromLatin1(TimedatedModuleFile), TimedatedModuleEntry, &reason);
    if (!m_timedated) {
      done({Outcome::Failed, reason});
      return;
    }
  }
  m_timedated->shiftClock(milliseconds, std::move(done));
}
