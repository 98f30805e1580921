/*
 * Drives the clock label, the periodic update and changes of the PC clock. A synchronisation
 * passes from SyncClock through startQuery to the TimeClient, whose finished signal leads to
 * shiftClock and from there to endSync, which frees m_syncBusy and starts a waiting request.
 * Changes by hand share shiftClock but bypass endSync. Parts of this chain may run synchronously
 * within the call that starts them, so flags are set before the call that depends on them.
 */
#include "timesync/zeit_modul.h"

#include "app/clock.h"
#include "timesync/clock_setter.h"
#include "timesync/time_protocol.h"

#include <QPointer>
#include <algorithm>

QString TZeitModul::textConnecting() { return tr("Verbindung mit Timeserver wird hergestellt"); }
QString TZeitModul::textConnected() { return tr("Verbunden mit Timeserver"); }
QString TZeitModul::textFinished() { return tr("Zeitsynchronistion beendet"); }
QString TZeitModul::textNoHost() { return tr("Kein Timeserver eingetragen"); }
QString TZeitModul::textUnreachable() { return tr("Timeserver nicht erreichbar"); }
QString TZeitModul::textNoAnswer() { return tr("Keine gültige Zeit vom Timeserver erhalten"); }
QString TZeitModul::textNotSet(const QString &reason) {
  return tr("Rechnerzeit nicht geändert: %1").arg(reason);
}

TZeitModul::TZeitModul(Settings &settings, const Clock &clock, ClockSetter *clockSetter, QObject *parent)
    : QObject(parent), m_settings(settings), m_clock(clock), m_clockSetter(clockSetter), m_client(this),
      m_timerZeit(this), m_timerUpdate(this) {
  m_timerZeit.setObjectName(QStringLiteral("TimerZeit"));
  m_timerZeit.setInterval(ClockInterval);
  m_timerUpdate.setObjectName(QStringLiteral("TimerUpdate"));
  m_timerUpdate.setSingleShot(true);
  m_timerUpdate.setTimerType(Qt::VeryCoarseTimer);
  // Stamps the answer with the same clock that the rest of the module reads.
  m_client.setNow([this] { return m_clock.now(); });
  connect(&m_timerZeit, &QTimer::timeout, this, &TZeitModul::TimerZeitGo);
  connect(&m_timerUpdate, &QTimer::timeout, this, &TZeitModul::TimerUpdateTimer);
  connect(&m_client, &TimeClient::stateChanged, this, &TZeitModul::onClientState);
  connect(&m_client, &TimeClient::finished, this, &TZeitModul::onClientFinished);
}

void TZeitModul::start() {
  m_stopped = false;
  stopUpdate();
  const TimeSettings &time = m_settings.Time;
  if (time.ZeitUpdate && time.ZeitUpdateInterv > 0) {
    const qint64 period = qint64(time.ZeitUpdateInterv) * MillisecondsPerHour;
    const QDateTime now = m_clock.now();
    // Without a recorded update, period + 1 makes the test below true, so the synchronisation
    // counts as overdue. With a period of 24 hours and a last update 20 hours ago, the timer is
    // armed for the remaining 4 hours instead.
    const qint64 since = time.ZeitLastUpdate.isValid() ? time.ZeitLastUpdate.msecsTo(now) : period + 1;
    if (since > period) {
      SyncClock();
      armUpdate(period);
    } else {
      // The exact rest, also below one hour; a last update in the future (a clock that was
      // wrong) waits no longer than one period.
      armUpdate(std::min(period, period - since));
    }
  }
  if (time.ZeitUpdateStart)
    SyncClock();
  m_timerZeit.start();
}

void TZeitModul::stop() {
  // A clock change already handed to the setter is not recalled; when it reports later, this flag
  // keeps endSync from starting another query.
  m_stopped = true;
  m_timerZeit.stop();
  stopUpdate();
  m_syncPending = false;
  m_client.abort();
}

QString TZeitModul::clockText() const {
  const QDateTime now = m_clock.now();
  return now.toString(QStringLiteral("dd'.'MM'.'yy")) + now.toString(QStringLiteral("'   'hh':'mm':'ss"));
}

void TZeitModul::TimerZeitGo() { emit clockTextChanged(clockText()); }

void TZeitModul::TimerUpdateGo() {
  const int hours = m_settings.Time.ZeitUpdateInterv;
  // The period is read afresh, so a changed setting takes effect at the next due moment. Arming
  // before the synchronisation keeps the duration of the query out of the period.
  if (hours > 0)
    armUpdate(qint64(hours) * MillisecondsPerHour);
  else
    stopUpdate();
  SyncClock();
}

void TZeitModul::TimerUpdateTimer() {
  if (!m_updateActive)
    return;
  // The timer also fires at intermediate steps: a period of 60 hours wakes after about 24 and 48
  // hours, and only the wake at 60 finds the deadline expired.
  if (m_updateDue.hasExpired())
    TimerUpdateGo();
  else
    m_timerUpdate.start(int(std::min<qint64>(m_updateDue.remainingTime(), MaxTimerStep)));
}

void TZeitModul::armUpdate(qint64 milliseconds) {
  milliseconds = std::max<qint64>(0, milliseconds);
  m_updateInterval = milliseconds;
  m_updateActive = true;
  m_updateDue.setRemainingTime(milliseconds, Qt::VeryCoarseTimer);
  // The cap also keeps the cast to int in range: 720 hours are 2592000000 ms, more than a 32-bit
  // int holds.
  m_timerUpdate.start(int(std::min<qint64>(milliseconds, MaxTimerStep)));
}

void TZeitModul::stopUpdate() {
  m_updateActive = false;
  m_updateInterval = 0;
  m_timerUpdate.stop();
}

void TZeitModul::rearmUpdate(bool enabled, int hours) {
  if (enabled && hours > 0)
    armUpdate(qint64(hours) * MillisecondsPerHour);
  else
    stopUpdate();
}

void TZeitModul::SyncClock() { SyncClock(m_settings.Time.TimeHost, m_settings.Time.TimePort); }

void TZeitModul::SyncClock(const QString &host, int port) {
  if (m_stopped)
    return;
  // There is one waiting place only: a further request replaces the host and port of the one
  // before it.
  if (m_syncBusy) {
    m_syncPending = true;
    m_pendingHost = host;
    m_pendingPort = port;
    return;
  }
  startQuery(host, port);
}

void TZeitModul::SyncClockRecorded(const QString &host, int port) {
  if (m_stopped)
    return;
  // The wish to record belongs to this request, not to the query now running, so it waits in its
  // own flag until endSync starts the waiting request.
  if (m_syncBusy)
    m_recordPending = true;
  else
    m_recordRunning = true;
  SyncClock(host, port);
}

void TZeitModul::startQuery(const QString &host, int port) {
  // Set before the query, since an empty host finishes inside query() and reaches endSync, which
  // clears the flag again.
  m_syncBusy = true;
  // A port the settings cannot mean is taken as the protocol's own.
  const quint16 p = port > 0 && port <= 65535 ? quint16(port) : TimeProtocolDefaultPort;
  m_client.query(host, p);
}

void TZeitModul::onClientState(TimeClient::State state) {
  switch (state) {
  case TimeClient::State::Connecting:
    emit statusChanged(textConnecting());
    break;
  case TimeClient::State::Connected:
    emit statusChanged(textConnected());
    break;
  case TimeClient::State::Disconnected:
    emit statusChanged(textFinished());
    break;
  }
}

void TZeitModul::onClientFinished(const TimeClient::Result &result) {
  switch (result.failure) {
  case TimeClient::Failure::None:
    // The difference is an offset: received at 12:00:05 with a server time of 12:00:02 gives -3000
    // ms. Returns without the endSync below, because shiftClock calls it once the outcome is
    // known.
    shiftClock(result.receivedAt.msecsTo(result.serverTime), true);
    return;
  case TimeClient::Failure::NoHost:
    emit statusChanged(textNoHost());
    break;
  case TimeClient::Failure::Unreachable:
    emit statusChanged(textUnreachable());
    break;
  case TimeClient::Failure::NoValidAnswer:
    emit statusChanged(textNoAnswer());
    break;
  case TimeClient::Failure::NoNetwork:
    emit statusChanged(tr("Timeserver nicht erreichbar: %1").arg(result.reason));
    break;
  }
  endSync(false);
}

void TZeitModul::shiftClock(qint64 milliseconds, bool fromSync) {
  if (!m_clockSetter) {
    emit statusChanged(textNotSet(tr("keine Berechtigung")));
    if (fromSync)
      endSync(false);
    return;
  }
  // `done` may run much later, after the user has answered the authorisation, and this object may
  // be gone by then.
  QPointer<TZeitModul> self(this);
  m_clockSetter->shiftClock(milliseconds, [self, fromSync](const ClockSetter::Result &result) {
    if (!self)
      return;
    const bool set = result.outcome == ClockSetter::Outcome::Set;
    if (!set)
      emit self->statusChanged(textNotSet(result.reason));
    // A change by hand only refreshes the label, so it cannot end a synchronisation that happens
    // to be running.
    if (fromSync)
      self->endSync(set);
    else
      self->TimerZeitGo();
  });
}

void TZeitModul::endSync(bool clockSet) {
  m_syncBusy = false;
  // Read after the shift, so the recorded moment is one of the corrected clock.
  if (clockSet && m_recordRunning)
    m_settings.Time.ZeitLastUpdate = m_clock.now();
  m_recordRunning = false;
  TimerZeitGo();
  emit syncFinished(clockSet);
  if (m_syncPending && !m_stopped) {
    m_syncPending = false;
    // The flags move on before startQuery, because a query that ends at once comes back into
    // endSync and reads them there.
    m_recordRunning = m_recordPending;
    m_recordPending = false;
    startQuery(m_pendingHost, m_pendingPort);
  }
}

void TZeitModul::SetPcDate(const QDate &date) {
  if (!date.isValid())
    return;
  const QDateTime now = m_clock.now();
  // The entered date at the present time of day, both local: the shift keeps them exact also
  // where the local and the universal date differ.
  shiftClock(now.msecsTo(QDateTime(date, now.time())), false);
}

void TZeitModul::SetPcTime(const QTime &time) {
  if (!time.isValid())
    return;
  const QDateTime now = m_clock.now();
  const QTime current = now.time();
  // Keeps seconds and milliseconds: at 14:07:42.300 an entry of 15:30 aims at 15:30:42.300, a
  // shift of 4980000 ms on a day without a clock change.
  const QTime target(time.hour(), time.minute(), current.second(), current.msec());
  shiftClock(now.msecsTo(QDateTime(now.date(), target)), false);
}
