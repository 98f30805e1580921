#pragma once

#include "backup/backup_file.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TAnlageSicherung;
}
class Session;

// "Anlage sichern…", "Anlage vergleichen…" and "Anlage wiederherstellen…": the file chosen
// first, then a progress bar over the controllers that can be cancelled and a table of what
// each controller did. Restoring shows the controllers of the backup to choose from and asks
// before it sends. The work itself is the session's InstallationBackup, as in tavrin-cli.
class TAnlageSicherung : public QDialog {
  Q_OBJECT
public:
  enum class Mode { Backup, Compare, Restore };

  // Asks for the file and opens the dialog window-modal (it deletes itself when closed);
  // nothing happens when the file chooser is cancelled or the file cannot be read.
  static TAnlageSicherung *start(Session &session, Mode mode, QWidget *parent);

  TAnlageSicherung(Session &session, Mode mode, QString path, BackupFile backup, QWidget *parent = nullptr);
  ~TAnlageSicherung() override;

  // Handlers.
  void BtnWiederherstellenClick();
  void BtnAbbrechenClick();

protected:
  void reject() override;

private:
  void begin();
  void showProgress(int done, int total, const QString &controller);
  void showResult();
  void addRow(const QString &controller, const QString &answered, const QString &result);

  std::unique_ptr<Ui::TAnlageSicherung> m_ui;
  Session &m_session;
  Mode m_mode;
  QString m_path;
  BackupFile m_backup;
  bool m_running = false;
};
