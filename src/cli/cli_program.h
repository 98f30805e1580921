#pragma once

#include "app/clock.h"
#include "backup/backup_file.h"
#include "bus/bus_listener.h"
#include "cli/console_notices.h"
#include "cli/refusing_file_chooser.h"
#include "cli/silent_shell.h"
#include "protocol/configuration_file.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QStringList>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

class InstallationBackup;
class InstallationRun;
class LaneJob;
class Session;

// Exit codes a script can act on (docs/cli.md).
enum CliExit : int {
  ExitOk = 0,
  ExitFailed = 1,  // a lane did not answer, refused, or a message did not leave
  ExitUsage = 2,   // bad command line, unknown lane
  ExitNoBus = 3,   // the CAN adapter did not open
  ExitBadFile = 4, // the configuration file cannot be read or is malformed
};

// tavrin-cli: the session of the program without a window, driven by one command of the
// command line (read, program, backup, compare, restore, monitor, send). run() returns the exit code.
class CliProgram : public BusListener {
  Q_DECLARE_TR_FUNCTIONS(CliProgram)

public:
  CliProgram(QStringList arguments, std::FILE *out = stdout, std::FILE *err = stderr);
  ~CliProgram() override;

  int run();

  // What the last `program` run put on the bus: messages sent, and the milliseconds from the
  // first queued message to the last one sent.
  int messagesSent() const { return m_messagesSent; }
  qint64 busMilliseconds() const { return m_busMs; }

  void receiveTickFinished() override;
  void messageReceived(const BusMessage &message) override;
  void messageSent(const BusMessage &message) override;

private:
  struct Options;

  int parse(Options &options);
  bool startSession(const Options &options, int &exitCode);
  bool targets(const Options &options, QList<int> &lanes, int &exitCode);
  std::unique_ptr<LaneJob> makeJob(int lane);
  void addJob(LaneJob *job);
  void runLoop();
  void quit() { m_loop.quit(); }

  int runRead(const Options &options);
  int runProgram(const Options &options);
  int runBackup(const Options &options);
  int runCompare(const Options &options);
  int runRestore(const Options &options);
  // Runs one task of the installation backup to its end; false (said) when it was cancelled.
  bool runInstallation(const std::function<bool(InstallationBackup &)> &start);
  // The report lines of a run and its summary; the exit code.
  int report(const InstallationRun &run);
  int runMonitor(const Options &options);
  int runSend(const Options &options);

  void print(const QString &text);
  void printError(const QString &text);
  // Where a lane job works, as the messages on standard error name it (the INI output keeps the
  // German "Ort").
  static QString shownPlace(ControllerKind kind, int lane);

  QStringList m_arguments;
  std::FILE *m_out;
  std::FILE *m_err;
  ConsoleNotices m_notices;
  RefusingFileChooser m_files;
  SilentShell m_shell;
  SystemClock m_clock;
  std::unique_ptr<Session> m_session;
  std::unique_ptr<Options> m_options;
  std::vector<LaneJob *> m_listening;
  ConfigurationFile m_file;
  BackupFile m_backup;
  QEventLoop m_loop;
  std::function<void()> m_onTick;
  std::function<void(const BusMessage &)> m_onReceived;
  std::function<void(const BusMessage &)> m_onSent;
  QElapsedTimer m_sinceSent; // stall detection: the adapter takes nothing
  int m_messagesSent = 0;
  qint64 m_busMs = 0;
};
