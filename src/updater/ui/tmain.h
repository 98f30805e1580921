#pragma once

#include "updater/installation_run.h"
#include "updater/update_control.h"

#include <QDialog>
#include <memory>

class Registry;
class THinweisJa;

namespace updater {

namespace Ui {
class TMain;
}
class TBeenden;
class TEingabe;

// The updater's window: the headline and version from Update.inf, "&Installieren" and
// "&Abbrechen", and the progress of the installation run.
class TMain : public QDialog, private UpdaterPrompts {
  Q_OBJECT
public:
  // `startDirectory` holds Update.inf and the new program parts.
  TMain(const QString &startDirectory, Registry &registry, QWidget *parent = nullptr);
  ~TMain() override;

  const UpdateControl &control() const { return m_control; }
  THinweisJa &question() { return *m_question; }
  TEingabe &eingabe() { return *m_eingabe; }
  TBeenden &beenden() { return *m_beenden; }

  void BtnInstallierenClick();
  void BtnAbbrechenClick();

signals:
  // "&Schließen" of the closing dialog or "&Abbrechen": the updater ends.
  void finished();

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  void FormCreate();
  bool installAnyway() override;
  std::optional<QString> programFolder() override;
  void installing() override;
  void progress(int percent) override;

  std::unique_ptr<Ui::TMain> m_ui;
  QString m_startDirectory;
  Registry &m_registry;
  UpdateControl m_control;
  THinweisJa *m_question;
  TEingabe *m_eingabe;
  TBeenden *m_beenden;
};

} // namespace updater
