#include "timesync/system_clock_setter.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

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
  if (target.tv_nsec < 0) {
    target.tv_nsec += 1000000000L;
    target.tv_sec -= 1;
  }
  return clock_settime(CLOCK_REALTIME, &target) == 0;
}

ClockSetter::Result resultOf(const QDBusMessage &reply) {
  if (reply.type() != QDBusMessage::ErrorMessage)
    return {ClockSetter::Outcome::Set, {}};
  const QString error = reply.errorName();
  if (error == QLatin1String("org.freedesktop.DBus.Error.AccessDenied") ||
      error == QLatin1String("org.freedesktop.DBus.Error.InteractiveAuthorizationRequired") ||
      error == QLatin1String("org.freedesktop.PolicyKit1.Error.NotAuthorized") ||
      error == QLatin1String("org.freedesktop.PolicyKit1.Error.Cancelled"))
    return {ClockSetter::Outcome::Refused, QStringLiteral("keine Berechtigung")};
  if (error == QLatin1String("org.freedesktop.timedate1.AutomaticTimeSyncEnabled"))
    return {ClockSetter::Outcome::Refused,
            QStringLiteral("die automatische Zeitsynchronisation des Systems ist eingeschaltet")};
  if (error == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") ||
      error == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner") ||
      error == QLatin1String("org.freedesktop.DBus.Error.Spawn.ChildExited"))
    return {ClockSetter::Outcome::Failed, QStringLiteral("Zeitdienst des Systems nicht verfügbar")};
  if (error == QLatin1String("org.freedesktop.DBus.Error.NoReply") ||
      error == QLatin1String("org.freedesktop.DBus.Error.Timeout"))
    return {ClockSetter::Outcome::Refused, QStringLiteral("keine Bestätigung erhalten")};
  return {ClockSetter::Outcome::Failed, QStringLiteral("Zeitdienst des Systems meldet einen Fehler")};
}

} // namespace

SystemClockSetter::SystemClockSetter(QObject *parent) : QObject(parent) {}

void SystemClockSetter::shiftClock(qint64 milliseconds, Done done) {
  if (shiftDirectly(milliseconds)) {
    done({Outcome::Set, {}});
    return;
  }
  if (errno != EPERM) {
    done({Outcome::Failed, QStringLiteral("die Uhr lässt sich nicht stellen")});
    return;
  }
  shiftThroughTimedated(milliseconds, std::move(done));
}

void SystemClockSetter::shiftThroughTimedated(qint64 milliseconds, Done done) {
  QDBusConnection bus = QDBusConnection::systemBus();
  if (!bus.isConnected()) {
    done({Outcome::Failed, QStringLiteral("Zeitdienst des Systems nicht verfügbar")});
    return;
  }
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.timedate1"), QStringLiteral("/org/freedesktop/timedate1"),
      QStringLiteral("org.freedesktop.timedate1"), QStringLiteral("SetTime"));
  // SetTime(usec_utc, relative, interactive): relative adds the amount to the clock as it is then.
  call << qint64(milliseconds * 1000) << true << true;
  call.setInteractiveAuthorizationAllowed(true);
  auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, AuthorisationTimeout), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this,
          [done = std::move(done)](QDBusPendingCallWatcher *w) {
            w->deleteLater();
            done(resultOf(w->reply()));
          });
}
