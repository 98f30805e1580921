#pragma once

#include "backup/backup_file.h"
#include "backup/installation_run.h"

#include <QObject>

class BusPump;
class Clock;
struct ProgramLocations;
struct Settings;

// Backup, comparison and restore of the whole installation, one task at a time: the same code
// for the window's three menu entries and for tavrin-cli's commands. Every task reads the
// controllers the settings describe; the results are kept until the next task starts.
class InstallationBackup : public QObject {
  Q_OBJECT
public:
  enum class Task { None, Backup, Compare, Restore };

  InstallationBackup(BusPump &pump, const Settings &settings, const ProgramLocations &locations,
                     const Clock &clock, QObject *parent = nullptr);

  // The controllers of this PC unit's installation, from the settings.
  QList<InstallationController> controllers() const;

  // Reads every controller and saves the backup to `path` once all are done (crash-safe: a
  // cancelled or failed run leaves an existing file as it was).
  bool startBackup(const QString &path);
  // Reads every controller and compares with `saved`.
  bool startCompare(const BackupFile &saved);
  // Programs the saved values back into the controllers named (all of the backup when empty),
  // with the sequences and rules of "Programmieren"; the controllers' clocks run on.
  bool startRestore(const BackupFile &saved, const QStringList &names, bool dryRun, bool verify);
  void cancel() { m_run.cancel(); }
  bool running() const { return m_run.running(); }

  // Reads a backup file; false with a reason naming the file.
  static bool load(const QString &path, BackupFile &backup, QString &error);

  void setTimeouts(int quietMs, int timeoutMs);
  Task task() const { return m_task; }
  const InstallationRun &run() const { return m_run; }
  // After a backup or comparison: what was read, as a backup.
  const BackupFile &reading() const { return m_reading; }
  // After a comparison.
  const QStringList &differences() const { return m_differences; }
  // The same, each without the controller's name, in the program's language (for the window).
  const QStringList &shownDifferences() const { return m_shownDifferences; }
  // After a backup: the file was written; otherwise why not (empty when cancelled).
  bool saved() const { return m_saved; }
  const QString &saveError() const { return m_saveError; }

signals:
  void progress(int done, int total, const QString &controller);
  void finished();

private:
  bool startReading(Task task);
  void runFinished();

  BusPump &m_pump;
  const Settings &m_settings;
  const ProgramLocations &m_locations;
  const Clock &m_clock;
  InstallationRun m_run;
  InstallationRun::Options m_options;
  Task m_task = Task::None;
  QString m_path;
  BackupFile m_savedBackup;
  BackupFile m_reading;
  QStringList m_differences;
  QStringList m_shownDifferences;
  bool m_saved = false;
  QString m_saveError;
};
