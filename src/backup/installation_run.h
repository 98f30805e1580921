#pragma once

#include "app/settings.h"
#include "bus/bus_listener.h"
#include "protocol/configuration_file.h"
#include "protocol/controller_generation.h"

#include <QElapsedTimer>
#include <QObject>
#include <memory>
#include <optional>
#include <vector>

class BusPump;
class Clock;
class LaneJob;

// A text of a run twice: in German, as tavrin-cli's report prints it for scripts, and in the
// program's language, as the window shows it.
struct RunText {
  QString german;
  QString shown;
  bool isEmpty() const { return german.isEmpty(); }
};

// One controller of the installation and how it is reached.
struct InstallationController {
  QString name; // "Bahn 3 Tableau", "Bahn 3 Maschine", "Einheit 2", "Maschine"
  int lane = 0; // lane or unit; 0 for the directly attached machine
  ControllerKind kind = ControllerKind::TQ4700; // what its place says, until its version reply tells
  int sendId = 0;
  int replyId = 0;
};

// Every controller the settings describe, in the order of the file: per lane the scoreboard
// and the machine behind it, the competition units 1-4, the directly attached machine. Places
// without identifiers (0) are left out.
QList<InstallationController> InstallationControllers(const LaneAddressTable &table);
// A controller's name ("Bahn 3 Tableau", the section of a backup) in the program's language.
QString ShownControllerName(const QString &name);
// The controller of `kind` at lane or unit `lane` (0 for a direct machine); null when the
// settings give it no identifiers.
std::optional<InstallationController> ControllerAt(const LaneAddressTable &table, ControllerKind kind,
                                                   int lane);

// Reads, and where asked programs, many controllers at once through the one send queue: the
// backup, comparison and restore of an installation and tavrin-cli's `program`. Controllers on
// the same reply identifier (a scoreboard and the machine behind it) take turns, since their
// answers cannot be told apart; all others run side by side, so the queue never waits for a
// slow or silent controller. The run follows the pump's ticks; it ends with finished().
class InstallationRun : public QObject, public BusListener {
  Q_OBJECT
public:
  enum class Outcome { Pending, Read, NoAnswer, Ok, Refused, DryRun, Skipped, Cancelled };

  struct Target {
    InstallationController controller;
    std::optional<ConfigurationFile> program; // with a file: program its values after the read
    RunText skipReason;                       // not empty: nothing is sent to it, said so
    std::optional<ControllerKind> savedKind;  // the kind a backup knew it as (a board swapped since?)
  };
  struct Options {
    bool dryRun = false;
    bool verify = false;
    bool detectKind = true; // take the kind from the version reply where it tells it
    int quietMs = 150;      // a read is over after this much quiet following its last answer
    int timeoutMs = 1000;   // without any answer in this time the controller is missing
    int stallMs = 3000;     // the adapter took nothing queued for this long
  };

  struct Item {
    InstallationController controller;
    ControllerKind kind = ControllerKind::TQ4700; // as found
    bool kindKnown = false;                       // the version reply told it
    Outcome outcome = Outcome::Pending;
    QString detail;      // German, for the report
    QString shownDetail; // the same in the program's language
    QStringList frames;  // dry run: the messages that would be sent, "ID#DATEN"
    int messages = 0;    // programmed: how many were sent
    QString version;
    QString zeit;                              // the controller's clock as read, hh:mm:ss
    QString datum;                             // dd.mm.yyyy
    QList<std::pair<QString, QString>> values; // what the read found, ConfigurationValues()
  };

  InstallationRun(BusPump &pump, const Clock &clock, QObject *parent = nullptr);
  ~InstallationRun() override;

  void setVersionLists(const VersionLists &lists) { m_lists = lists; }
  // Starts a run; false while one is running.
  bool start(const QList<Target> &targets, const Options &options);
  // Controllers not yet begun are left; those being programmed finish their sequence.
  void cancel();
  bool running() const { return m_running; }
  bool cancelled() const { return m_cancelled; }

  const std::vector<Item> &items() const;
  int doneCount() const;
  // Messages this run put on the bus and the milliseconds from the first queued to the last
  // sent one.
  int messagesSent() const { return m_messagesSent; }
  qint64 busMilliseconds() const { return m_busMs; }

  // The German words of the report; shownOutcomeText() the same in the program's language.
  static QString outcomeText(Outcome outcome);
  static QString shownOutcomeText(Outcome outcome);
  // "Bahn 3 Tableau: ok – 31 Nachrichten gesendet; …", the report line of one controller.
  static QString reportLine(const Item &item);
  // "2 von 3 fertig (1 keine Antwort, 2 ok)"; shownSummary() in the program's language.
  QString summary() const;
  QString shownSummary() const;
  // Every controller did what was asked (read, or programmed and checked).
  bool allSucceeded() const;

  void messageReceived(const BusMessage &message) override;
  void messageSent(const BusMessage &message) override;
  void receiveTickFinished() override;
  // A lost adapter ends every read at once and fails every lane still being programmed.
  void adapterLost(const QString &why) override;
  // The run measures quiet spells and time-outs in receive ticks.
  bool awaitsTicks() const override { return m_running; }

signals:
  void progress(int done, int total, const QString &controller);
  void finished();

private:
  struct Work;
  void advance();
  void advance(Work &work);
  void finishItem(Work &work, Outcome outcome);
  QString summary(bool shown) const;
  std::unique_ptr<LaneJob> makeJob(const Work &work);
  void end();

  BusPump &m_pump;
  const Clock &m_clock;
  VersionLists m_lists;
  Options m_options;
  std::vector<std::unique_ptr<Work>> m_work;
  mutable std::vector<Item> m_items;
  bool m_running = false;
  bool m_cancelled = false;
  bool m_ending = false;
  QElapsedTimer m_sinceSent;
  QElapsedTimer m_busTime;
  int m_messagesSent = 0;
  qint64 m_busMs = 0;
};
