/*
 * Moves the system clock by a relative amount with one SetTime call on the system bus and reports
 * the result through a callback. shiftClock sends the call without waiting; when the reply or an
 * error arrives, a watcher passes it to resultOf, which sorts it into Set, Refused or Failed with
 * a German text for the user. Without a bus connection the callback runs before shiftClock
 * returns, so a caller must cope with both timings. The exported C function hands out a newly
 * allocated setter.
 */
#include "timesync/clock_setter.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QObject>

namespace {

// Sorts by D-Bus error name, since the name is stable where the message text is not. A name not
// listed here ends as Failed with the general text.
ClockSetter::Result resultOf(const QDBusMessage &reply) {
  if (reply.type() != QDBusMessage::ErrorMessage)
    return {ClockSetter::Outcome::Set, {}};
  const QString error = reply.errorName();
  if (error == QLatin1String("org.freedesktop.DBus.Error.AccessDenied") ||
      error == QLatin1String("org.freedesktop.DBus.Error.InteractiveAuthorizationRequired") ||
      error == QLatin1String("org.freedesktop.PolicyKit1.Error.NotAuthorized") ||
      error == QLatin1String("org.freedesktop.PolicyKit1.Error.Cancelled"))
    return {ClockSetter::Outcome::Refused,
            QCoreApplication::translate("TimedatedClockSetter", "keine Berechtigung")};
  if (error == QLatin1String("org.freedesktop.timedate1.AutomaticTimeSyncEnabled"))
    return {
        ClockSetter::Outcome::Refused,
        QCoreApplication::translate("TimedatedClockSetter",
                                    "die automatische Zeitsynchronisation des Systems ist eingeschaltet")};
  if (error == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") ||
      error == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner") ||
      error == QLatin1String("org.freedesktop.DBus.Error.Spawn.ChildExited"))
    return {ClockSetter::Outcome::Failed,
            QCoreApplication::translate("TimedatedClockSetter", "Zeitdienst des Systems nicht verfügbar")};
  // A call that outlasts AuthorisationTimeout also comes back as an error reply of this kind.
  if (error == QLatin1String("org.freedesktop.DBus.Error.NoReply") ||
      error == QLatin1String("org.freedesktop.DBus.Error.Timeout"))
    return {ClockSetter::Outcome::Refused,
            QCoreApplication::translate("TimedatedClockSetter", "keine Bestätigung erhalten")};
  return {ClockSetter::Outcome::Failed,
          QCoreApplication::translate("TimedatedClockSetter", "Zeitdienst des Systems meldet einen Fehler")};
}

// The clock moved by systemd-timedated on the system bus, which asks the user for authorisation
// (polkit). A refusal leaves the clock as it was.
class TimedatedClockSetter : public ClockSetter {
public:
  void shiftClock(qint64 milliseconds, Done done) override;

private:
  // An authorisation dialog may stay open for a while; the relative change stays right meanwhile.
  static constexpr int AuthorisationTimeout = 5 * 60 * 1000;
  QObject m_calls; // parent of the pending calls: they end with the setter
};

void TimedatedClockSetter::shiftClock(qint64 milliseconds, Done done) {
  QDBusConnection bus = QDBusConnection::systemBus();
  if (!bus.isConnected()) {
    done({Outcome::Failed,
          QCoreApplication::translate("TimedatedClockSetter", "Zeitdienst des Systems nicht verfügbar")});
    return;
  }
  // The three arguments must match the D-Bus signature of SetTime: a 64-bit integer, then two
  // booleans. The amount goes out in microseconds, so 1500 ms becomes 1500000; a negative amount
  // moves the clock back.
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.timedate1"), QStringLiteral("/org/freedesktop/timedate1"),
      QStringLiteral("org.freedesktop.timedate1"), QStringLiteral("SetTime"));
  // SetTime(usec_utc, relative, interactive): relative adds the amount to the clock as it is then.
  call << qint64(milliseconds * 1000) << true << true;
  call.setInteractiveAuthorizationAllowed(true);
  // As a child of m_calls the watcher dies with the setter, and `done` is then not called for a
  // call still open.
  auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, AuthorisationTimeout), &m_calls);
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &m_calls,
                   [done = std::move(done)](QDBusPendingCallWatcher *w) {
                     // The watcher is still emitting its signal here, so it must not be deleted
                     // directly; its reply is read on the next line.
                     w->deleteLater();
                     done(resultOf(w->reply()));
                   });
}

} // namespace

extern "C" ClockSetter *tavrin_timedated_clock_setter_1() { return new TimedatedClockSetter; }
