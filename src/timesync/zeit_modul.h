#pragma once

#include "app/settings.h"
#include "timesync/time_client.h"

#include <QDate>
#include <QDeadlineTimer>
#include <QObject>
#include <QString>
#include <QTime>
#include <QTimer>

class ClockSetter;
class Clock;

// The time module: runs the main window's clock label (TimerZeit), keeps the PC clock right from
// the time server at start and periodically (TimerUpdate), and sets the PC's date or time of day
// by hand for the options dialog.
//
// The periodic update keeps its due moment on the monotonic clock and wakes TimerUpdate in steps
// of at most MaxTimerStep, so periods of any length work (a QTimer holds at most about 596
// hours) and setting the PC clock does not move the due moment.
class TZeitModul : public QObject {
  Q_OBJECT
public:
  static constexpr int ClockInterval = 1000; // TimerZeit
  static constexpr qint64 MillisecondsPerHour = 3600000;
  static constexpr int MaxTimerStep = 24 * 3600000; // one day

  // The status texts, in the program's language.
  static QString textConnecting();  // "Verbindung mit Timeserver wird hergestellt"
  static QString textConnected();   // "Verbunden mit Timeserver"
  static QString textFinished();    // "Zeitsynchronistion beendet"
  static QString textNoHost();      // no time server in the settings
  static QString textUnreachable(); // no connection
  static QString textNoAnswer();    // no or no valid answer
  // The clock refused to change: "Rechnerzeit nicht geändert: <reason>".
  static QString textNotSet(const QString &reason);

  // `clockSetter` may be null: the clock is then never changed, and each attempt says so.
  TZeitModul(Settings &settings, const Clock &clock, ClockSetter *clockSetter, QObject *parent = nullptr);

  // The module's creation at start-up: the periodic update is armed from ZeitLastUpdate, the
  // clock synchronised when due or when ZeitUpdateStart asks for it, and TimerZeit started.
  void start();
  // The end of the run: timers stop, a running query is abandoned.
  void stop();

  // The text of LDatum: "dd.mm.yy   hh:mm:ss".
  QString clockText() const;
  // TimerZeit: refreshes LDatum.
  void TimerZeitGo();
  // TimerUpdate is due: the full period again, and a synchronisation.
  void TimerUpdateGo();

  // Synchronises the PC clock with the time server of the settings, or of the options dialog's
  // fields. One query runs at a time; a request during it runs once more after it.
  void SyncClock();
  void SyncClock(const QString &host, int port);
  // The options dialog's "Zeit aktualisieren": as SyncClock, and only when it set the clock from
  // the server's answer does ZeitLastUpdate become that moment; a sync that did not happen (no
  // host, no answer, the clock not changed) is not recorded.
  void SyncClockRecorded(const QString &host, int port);
  // From the connection until the clock was set (or refused).
  bool syncRunning() const { return m_syncBusy; }

  // The options dialog's two "Einstellen": the date with the current time of day, or the time
  // of day (hours and minutes, the seconds kept) on the current date; both in local time.
  void SetPcDate(const QDate &date);
  void SetPcTime(const QTime &time);

  // The options dialog's Ok: with `enabled` the periodic update restarts with the full period of
  // `hours`, otherwise it stops. A period of 0 or fewer hours means no periodic update.
  void rearmUpdate(bool enabled, int hours);

  bool updateActive() const { return m_updateActive; }
  // The wait from the last arming to the next update, in milliseconds.
  qint64 updateInterval() const { return m_updateInterval; }
  QTimer &timerZeit() { return m_timerZeit; }
  QTimer &timerUpdate() { return m_timerUpdate; }
  TimeClient &client() { return m_client; }

signals:
  // New text for LDatum.
  void clockTextChanged(const QString &text);
  // New text for the status line LStatus.
  void statusChanged(const QString &text);
  // A synchronisation ended; `clockSet` when the clock was moved to the server's time.
  void syncFinished(bool clockSet);

private:
  void armUpdate(qint64 milliseconds);
  void stopUpdate();
  void TimerUpdateTimer();
  void startQuery(const QString &host, int port);
  void onClientState(TimeClient::State state);
  void onClientFinished(const TimeClient::Result &result);
  void shiftClock(qint64 milliseconds, bool fromSync);
  void endSync(bool clockSet);

  Settings &m_settings;
  const Clock &m_clock;
  ClockSetter *m_clockSetter;
  TimeClient m_client;
  QTimer m_timerZeit;
  QTimer m_timerUpdate;
  QDeadlineTimer m_updateDue;
  qint64 m_updateInterval = 0;
  bool m_updateActive = false;
  bool m_syncBusy = false;
  bool m_syncPending = false;
  bool m_stopped = false;
  QString m_pendingHost;
  int m_pendingPort = 0;
  bool m_recordRunning = false; // the running query is a SyncClockRecorded
  bool m_recordPending = false;
};
