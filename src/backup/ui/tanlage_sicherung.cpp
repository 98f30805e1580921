/*
 * Runs the windows for backing up, comparing and restoring an installation. start() obtains the
 * file and, unless a new backup is written, loads it before any dialog exists. begin() hands the
 * job to the session's InstallationBackup, whose progress and finished signals come back to
 * showProgress() and showResult(). That object belongs to the session, so m_running marks a run as
 * this dialog's own, and both handlers ignore signals while it is false. Backup and Compare begin
 * at once; Restore waits for a selection and a confirmation.
 */
#include "backup/ui/tanlage_sicherung.h"

#include "app/clock.h"
#include "app/file_chooser.h"
#include "app/notices.h"
#include "app/session.h"
#include "backup/installation_backup.h"
#include "ui_tanlage_sicherung.h"

#include <QDir>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>

namespace {

// Only marked for translation here; tr(Filter) looks it up at run time, so the context named in
// the macro must stay the class name.
const char *const Filter =
    QT_TRANSLATE_NOOP("TAnlageSicherung", "Anlagensicherung (*.anlage);;Alle Dateien (*)");

QString title(TAnlageSicherung::Mode mode) {
  switch (mode) {
  case TAnlageSicherung::Mode::Backup:
    return TAnlageSicherung::tr("Anlage sichern");
  case TAnlageSicherung::Mode::Compare:
    return TAnlageSicherung::tr("Anlage vergleichen");
  case TAnlageSicherung::Mode::Restore:
    return TAnlageSicherung::tr("Anlage wiederherstellen");
  }
  // Reached only with a value outside Mode; the switch has no default, so compilers can warn when
  // a new mode lacks a title.
  return {};
}

QString yesNo(bool yes) { return yes ? TAnlageSicherung::tr("ja") : TAnlageSicherung::tr("nein"); }

} // namespace

// Returns null when no dialog was opened. Otherwise the pointer is good only until the window
// closes, because the dialog then deletes itself.
TAnlageSicherung *TAnlageSicherung::start(Session &session, Mode mode, QWidget *parent) {
  InstallationBackup &installation = session.installation();
  // Tested before the file chooser, so nobody picks a file in vain. begin() still handles a
  // refusal, since another run can start while the chooser or the Restore window is open.
  if (installation.running()) {
    session.notices().showNotice(tr("Die Anlage wird gerade gelesen."),
                                 tr("Bitte warten, bis das fertig ist."));
    return nullptr;
  }
  const QString folder = session.locations().DataDirectory;
  QString path;
  BackupFile backup;
  if (mode == Mode::Backup) {
    // The suggested name carries the session clock's time with a hyphen, 14:07 as 14-07, because
    // Windows allows no colon in file names.
    path = session.files().saveFile(
        title(mode), folder, tr(Filter),
        QStringLiteral("Anlage %1.anlage")
            .arg(session.clock().now().toString(QStringLiteral("yyyy-MM-dd HH-mm"))));
    if (path.isEmpty())
      return nullptr;
  } else {
    path = session.files().openFile(title(mode), folder, tr(Filter));
    if (path.isEmpty())
      return nullptr;
    QString error;
    if (!InstallationBackup::load(path, backup, error)) {
      session.notices().showNotice(tr("Die Sicherung lässt sich nicht lesen."), error);
      return nullptr;
    }
  }
  auto *dialog = new TAnlageSicherung(session, mode, path, std::move(backup), parent);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->open();
  // Restore sends nothing yet: its begin() is called from BtnWiederherstellenClick() after the
  // question is answered with yes.
  if (mode != Mode::Restore)
    dialog->begin();
  return dialog;
}

TAnlageSicherung::TAnlageSicherung(Session &session, Mode mode, QString path, BackupFile backup,
                                   QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TAnlageSicherung>()), m_session(session), m_mode(mode),
      m_path(std::move(path)), m_backup(std::move(backup)) {
  m_ui->setupUi(this);
  setWindowTitle(title(mode));
  // Uses m_path and m_backup, not the parameters, which the initialiser list has already moved
  // from.
  m_ui->LDatei->setText(mode == Mode::Backup
                            ? tr("Sicherung: %1").arg(QDir::toNativeSeparators(m_path))
                            : tr("Sicherung vom %1: %2")
                                  .arg(m_backup.written.toString(QStringLiteral("dd.MM.yyyy HH:mm")),
                                       QDir::toNativeSeparators(m_path)));
  m_ui->TableErgebnis->horizontalHeader()->setStretchLastSection(true);
  m_ui->TableErgebnis->verticalHeader()->hide();
  const bool restore = mode == Mode::Restore;
  m_ui->LSteuerungen->setVisible(restore);
  m_ui->ListSteuerungen->setVisible(restore);
  m_ui->BtnWiederherstellen->setVisible(restore);
  m_ui->BtnAbbrechen->setEnabled(false);
  if (restore) {
    // Only what the backup holds values for can go back.
    for (const BackupController &c : m_backup.controllers) {
      const QString name = ShownControllerName(c.name);
      auto *item = new QListWidgetItem(c.answered ? name : tr("%1 (in der Sicherung ohne Antwort)").arg(name),
                                       m_ui->ListSteuerungen);
      // The row's text may be translated or carry a suffix, so the backup's own name is kept as
      // data; begin() passes that one to startRestore().
      item->setData(Qt::UserRole, c.name);
      // A controller that did not answer is neither enabled nor checkable. Its box therefore stays
      // unchecked, and both the count and the names for the restore pass over it.
      item->setFlags(c.answered ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable
                                : Qt::ItemIsSelectable);
      item->setCheckState(c.answered ? Qt::Checked : Qt::Unchecked);
    }
    m_ui->ListSteuerungen->setCurrentRow(0);
    m_ui->BtnWiederherstellen->setDefault(true);
    m_ui->LStatus->setText(tr("Steuerungen wählen, dann \"Wiederherstellen\"."));
  }
  connect(m_ui->BtnWiederherstellen, &QPushButton::clicked, this,
          &TAnlageSicherung::BtnWiederherstellenClick);
  connect(m_ui->BtnAbbrechen, &QPushButton::clicked, this, &TAnlageSicherung::BtnAbbrechenClick);
  // Escape and the title bar's close button also end in reject(), so every way of closing cancels
  // a run still going.
  connect(m_ui->BtnSchliessen, &QPushButton::clicked, this, &TAnlageSicherung::reject);
  InstallationBackup &installation = m_session.installation();
  // The sender outlives this window; with the dialog as receiver, Qt drops both connections when
  // it is destroyed, and a late finished() reaches nothing.
  connect(&installation, &InstallationBackup::progress, this, &TAnlageSicherung::showProgress);
  connect(&installation, &InstallationBackup::finished, this, &TAnlageSicherung::showResult);
}

// Defined here because the header only declares Ui::TAnlageSicherung, and unique_ptr needs the
// complete type to delete it.
TAnlageSicherung::~TAnlageSicherung() = default;

void TAnlageSicherung::begin() {
  InstallationBackup &installation = m_session.installation();
  bool started = false;
  if (m_mode == Mode::Backup) {
    started = installation.startBackup(m_path);
  } else if (m_mode == Mode::Compare) {
    started = installation.startCompare(m_backup);
  } else {
    QStringList names;
    for (int row = 0; row < m_ui->ListSteuerungen->count(); ++row) {
      const QListWidgetItem *item = m_ui->ListSteuerungen->item(row);
      if (item->checkState() == Qt::Checked)
        names.append(item->data(Qt::UserRole).toString());
    }
    started = installation.startRestore(m_backup, names, false, true);
  }
  // On refusal the controls are left as they were, so a restore can be tried again with the same
  // selection.
  if (!started) {
    m_ui->LStatus->setText(tr("Die Anlage wird gerade gelesen; bitte warten, bis das fertig ist."));
    return;
  }
  m_running = installation.running();
  m_ui->BtnAbbrechen->setEnabled(m_running);
  // The button and the list are not enabled again after the run: one window does one restore.
  m_ui->BtnWiederherstellen->setEnabled(false);
  m_ui->ListSteuerungen->setEnabled(false);
  m_ui->TableErgebnis->setRowCount(0);
  m_ui->ProgressSteuerungen->setValue(0);
  m_ui->LStatus->setText(tr("Die Steuerungen werden gelesen …"));
  if (m_running)
    m_ui->BtnAbbrechen->setFocus();
}

void TAnlageSicherung::BtnWiederherstellenClick() {
  int chosen = 0;
  // Each comparison adds 1 or 0, so three rows with two checked give 2, the number the question
  // names.
  for (int row = 0; row < m_ui->ListSteuerungen->count(); ++row)
    chosen += m_ui->ListSteuerungen->item(row)->checkState() == Qt::Checked;
  if (chosen == 0) {
    m_ui->LStatus->setText(tr("Keine Steuerung angehakt."));
    return;
  }
  const Notices::Answer answer = m_session.notices().askYesNo(
      tr("Die gesicherten Werte in %n Steuerung(en) programmieren ?", nullptr, chosen),
      tr("Sicherung vom %1; die Uhren der Steuerungen bleiben, wie sie sind.")
          .arg(m_backup.written.toString(QStringLiteral("dd.MM.yyyy HH:mm"))));
  if (answer != Notices::Answer::Yes)
    return;
  begin();
}

void TAnlageSicherung::BtnAbbrechenClick() {
  // This only asks for the end. m_running stays true until finished() arrives, so showResult()
  // still lists what each controller did.
  m_session.installation().cancel();
  m_ui->BtnAbbrechen->setEnabled(false);
  m_ui->LStatus->setText(tr("Wird abgebrochen …"));
}

void TAnlageSicherung::reject() {
  // Closing the window ends the run as "Abbrechen" does; what is being programmed finishes.
  if (m_running)
    m_session.installation().cancel();
  QDialog::reject();
}

void TAnlageSicherung::showProgress(int done, int total, const QString &controller) {
  if (!m_running)
    return;
  // The maximum goes first, as QProgressBar ignores a value above it: with an old maximum of 2, a
  // value of 3 would be lost.
  m_ui->ProgressSteuerungen->setMaximum(total);
  m_ui->ProgressSteuerungen->setValue(done);
  if (!controller.isEmpty())
    m_ui->LStatus->setText(tr("%1 …").arg(ShownControllerName(controller)));
}

void TAnlageSicherung::addRow(const QString &controller, const QString &answered, const QString &result) {
  QTableWidget *table = m_ui->TableErgebnis;
  // The old row count is the index of the new last row. The table takes ownership of the items.
  const int row = table->rowCount();
  table->insertRow(row);
  table->setItem(row, 0, new QTableWidgetItem(ShownControllerName(controller)));
  table->setItem(row, 1, new QTableWidgetItem(answered));
  table->setItem(row, 2, new QTableWidgetItem(result));
}

void TAnlageSicherung::showResult() {
  if (!m_running)
    return;
  // Cleared first, so closing the window no longer cancels anything and later runs of the session
  // leave this table alone.
  m_running = false;
  m_ui->BtnAbbrechen->setEnabled(false);
  m_ui->BtnSchliessen->setDefault(true);
  m_ui->BtnSchliessen->setFocus();
  const InstallationBackup &installation = m_session.installation();
  const InstallationRun &run = installation.run();
  m_ui->ProgressSteuerungen->setValue(run.doneCount());
  m_ui->TableErgebnis->setRowCount(0);
  if (m_mode == Mode::Restore) {
    for (const InstallationRun::Item &item : run.items()) {
      // A refusal counts as answered; only silence, skipping and cancelling show "nein".
      const bool answered = item.outcome != InstallationRun::Outcome::NoAnswer &&
                            item.outcome != InstallationRun::Outcome::Skipped &&
                            item.outcome != InstallationRun::Outcome::Cancelled;
      addRow(item.controller.name, yesNo(answered),
             InstallationRun::shownOutcomeText(item.outcome) +
                 (item.shownDetail.isEmpty() ? QString() : QStringLiteral(" – ") + item.shownDetail));
    }
    m_ui->LStatus->setText(run.shownSummary());
  } else {
    const QStringList &differences = installation.differences();
    const QStringList &shownDifferences = installation.shownDifferences();
    int answered = 0;
    for (const BackupController &c : installation.reading().controllers) {
      answered += c.answered;
      QString result;
      if (m_mode == Mode::Backup) {
        // One arg() call fills all three places together, so a percent sign in the version text is
        // not taken for a place marker.
        result = c.answered ? tr("%1%2, Version %3")
                                  .arg(ControllerKindName(c.kind),
                                       c.kindKnown ? QString() : tr(" (angenommen)"), c.version)
                            : tr("keine Antwort");
      } else {
        QStringList mine;
        // Both lists run in parallel: the German line is matched, the translated one at the same
        // index is shown. The colon and space make the whole name match, not just its beginning.
        for (qsizetype i = 0; i < differences.size(); ++i)
          if (differences[i].startsWith(c.name + QStringLiteral(": ")))
            mine.append(shownDifferences.value(i));
        result = mine.isEmpty() ? tr("keine Unterschiede") : mine.join(QStringLiteral("; "));
      }
      addRow(c.name, yesNo(c.answered), result);
    }
    // Adds a row for each controller that only the backup knows. The test needs the exact German
    // wording, and the name is the part before the first colon.
    for (const QString &line : differences)
      if (line.endsWith(QStringLiteral(": fehlt in der Anlage (nur in der Sicherung)")))
        addRow(line.section(u':', 0, 0), yesNo(false), tr("fehlt in der Anlage (nur in der Sicherung)"));
    const int total = int(installation.reading().controllers.size());
    // Cancelling is tested first, so it takes precedence over save errors and difference counts.
    // Otherwise, with four of five controllers answering, a saved backup reports "4 von 5".
    if (run.cancelled())
      m_ui->LStatus->setText(m_mode == Mode::Backup ? tr("Abgebrochen, nichts gespeichert.")
                                                    : tr("Abgebrochen."));
    else if (m_mode == Mode::Backup)
      m_ui->LStatus->setText(installation.saved()
                                 ? tr("%1 von %2 Steuerungen gesichert.").arg(answered).arg(total)
                                 : installation.saveError());
    else
      m_ui->LStatus->setText(differences.isEmpty()
                                 ? tr("Keine Unterschiede zur Sicherung.")
                                 : tr("%n Unterschied(e) zur Sicherung.", nullptr, int(differences.size())));
  }
  m_ui->TableErgebnis->resizeColumnsToContents();
}
