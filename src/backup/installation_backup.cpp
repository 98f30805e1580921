/*
 * Carries out backup, comparison and restore of an installation as runs of one InstallationRun,
 * and turns the items of that run into the result. The controllers come from the address settings:
 * backup and comparison read them with targets that carry no program, while restore gives its
 * targets the saved values. The start methods only set the run going. The result is put together
 * in runFinished(), where m_task, set at the start, decides what is done with it, and the finished
 * signal of this class follows after that.
 */
#include "backup/installation_backup.h"

#include "app/atomic_file.h"
#include "app/clock.h"
#include "app/settings.h"

#include <QFile>

namespace {
constexpr qint64 LargestBackup = 4 * 1024 * 1024; // 21 controllers take some 25 KB

// Why a controller gets nothing: German for the report, translated for the window.
RunText skipped(const char *source) { return {QString::fromUtf8(source), InstallationBackup::tr(source)}; }
} // namespace

InstallationBackup::InstallationBackup(BusPump &pump, const Settings &settings,
                                       const ProgramLocations &locations, const Clock &clock, QObject *parent)
    : QObject(parent), m_pump(pump), m_settings(settings), m_locations(locations), m_clock(clock),
      m_run(pump, clock) {
  connect(&m_run, &InstallationRun::progress, this, &InstallationBackup::progress);
  // Goes through runFinished() instead of straight to the outer signal, so the results are in
  // place before a listener hears of the end.
  connect(&m_run, &InstallationRun::finished, this, &InstallationBackup::runFinished);
}

QList<InstallationController> InstallationBackup::controllers() const {
  return InstallationControllers(m_settings.Adressen);
}

void InstallationBackup::setTimeouts(int quietMs, int timeoutMs) {
  m_options.quietMs = quietMs;
  m_options.timeoutMs = timeoutMs;
}

bool InstallationBackup::startReading(Task task) {
  if (m_run.running())
    return false;
  m_task = task;
  m_reading = {};
  m_differences.clear();
  m_shownDifferences.clear();
  m_saved = false;
  m_saveError.clear();
  QList<InstallationRun::Target> targets;
  for (const InstallationController &controller : controllers())
    targets.append({controller, std::nullopt, {}, std::nullopt});
  // Loaded again for each start, so a run uses the lists as the settings file has them at that
  // moment.
  m_run.setVersionLists(VersionLists::fromSettingsFile(m_locations.settingsFile()));
  // A copy, so the switches set here don't stick in m_options, which keeps the timeouts for later
  // tasks.
  InstallationRun::Options options = m_options;
  options.dryRun = false;
  options.verify = false;
  return m_run.start(targets, options);
}

bool InstallationBackup::startBackup(const QString &path) {
  m_path = path;
  return startReading(Task::Backup);
}

bool InstallationBackup::startCompare(const BackupFile &saved) {
  m_savedBackup = saved;
  return startReading(Task::Compare);
}

bool InstallationBackup::startRestore(const BackupFile &saved, const QStringList &names, bool dryRun,
                                      bool verify) {
  // Checked before any member changes, because runFinished() still needs them for the task under
  // way.
  if (m_run.running())
    return false;
  m_task = Task::Restore;
  m_savedBackup = saved;
  m_reading = {};
  m_differences.clear();
  m_shownDifferences.clear();
  const QList<InstallationController> installation = controllers();
  QList<InstallationRun::Target> targets;
  // Targets follow the order of the backup, and a name the backup doesn't hold adds no target.
  for (const BackupController &c : saved.controllers) {
    if (!names.isEmpty() && !names.contains(c.name))
      continue;
    InstallationRun::Target target;
    // Matched by name, so the identifiers used are those of the present settings.
    const auto here = std::find_if(installation.begin(), installation.end(),
                                   [&](const InstallationController &i) { return i.name == c.name; });
    if (here == installation.end()) {
      target.controller.name = c.name;
      target.skipReason = skipped(QT_TRANSLATE_NOOP(
          "InstallationBackup", "in den Einstellungen hat sie keine Kennungen, nichts gesendet"));
    } else {
      target.controller = *here;
      if (!c.answered)
        target.skipReason = skipped(
            QT_TRANSLATE_NOOP("InstallationBackup", "in der Sicherung ohne Antwort, nichts gesendet"));
      else
        target.program = c.configuration();
      // A kind only assumed from the controller's place is not passed on; otherwise the run could
      // report a change of kind that no version reply had shown.
      if (c.kindKnown)
        target.savedKind = c.kind;
    }
    targets.append(target);
  }
  m_run.setVersionLists(VersionLists::fromSettingsFile(m_locations.settingsFile()));
  InstallationRun::Options options = m_options;
  options.dryRun = dryRun;
  options.verify = verify;
  return m_run.start(targets, options);
}

void InstallationBackup::runFinished() {
  if (m_task == Task::Restore) {
    emit finished();
    return;
  }
  m_reading.written = m_clock.now();
  // PCEinheit counts from 0 and pcUnit from 1: 2 becomes 3, while a value outside 0..3, such as 7,
  // becomes 1.
  m_reading.pcUnit = m_settings.Adressen.PCEinheit >= 0 && m_settings.Adressen.PCEinheit <= 3
                         ? m_settings.Adressen.PCEinheit + 1
                         : 1;
  m_reading.program = QStringLiteral("Tavrin %1").arg(QStringLiteral(TAVRIN_VERSION_TEXT));
  for (const InstallationRun::Item &item : m_run.items()) {
    BackupController c;
    c.name = item.controller.name;
    c.kind = item.kind;
    c.kindKnown = item.kindKnown;
    c.answered = item.outcome == InstallationRun::Outcome::Read;
    if (c.answered) {
      // As the file will read them back: a line's value loses its outer blanks.
      c.version = item.version.trimmed();
      c.zeit = item.zeit;
      c.datum = item.datum;
      for (const auto &[name, value] : item.values)
        c.values.append({name, value.trimmed()});
    }
    // Controllers that gave no answer are added too, with their name and `answered` false; a later
    // restore skips them by that flag.
    m_reading.controllers.append(c);
  }
  if (m_run.cancelled()) {
    // Half an installation is no backup: an older file stays as it was.
  } else if (m_task == Task::Backup) {
    m_saved = SaveFileAtomically(m_path, BackupText(m_reading), &m_saveError);
  } else if (m_task == Task::Compare) {
    m_differences = CompareBackups(m_savedBackup, m_reading, &m_shownDifferences);
  }
  emit finished();
}

bool InstallationBackup::load(const QString &path, BackupFile &backup, QString &error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    error = tr("%1 lässt sich nicht lesen: %2").arg(path, file.errorString());
    return false;
  }
  if (file.size() > LargestBackup) {
    error = tr("%1 ist keine Sicherung von Tavrin (zu groß)").arg(path);
    return false;
  }
  QString why;
  // The read has its own bound, one byte over the limit, because the size is only a snapshot: a
  // file still growing can't fill the memory.
  if (!ParseBackup(file.read(LargestBackup + 1), backup, why)) {
    error = QStringLiteral("%1: %2").arg(path, why);
    return false;
  }
  return true;
}
