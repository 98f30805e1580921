#pragma once

#include <QDialog>
#include <memory>

namespace updater {

namespace Ui {
class TBeenden;
}

// The closing dialog: how the installation went. "&Schließen" ends the updater; the close box
// returns to the main window.
class TBeenden : public QDialog {
  Q_OBJECT
public:
  explicit TBeenden(QWidget *parent = nullptr);
  ~TBeenden() override;

  // Sets LInfo to the outcome and the detail line below it (hidden when empty).
  void setOutcome(const QString &text, const QString &detail);
  QString info() const;
  QString detail() const;

private:
  void BtnBeendenClick();

  std::unique_ptr<Ui::TBeenden> m_ui;
};

} // namespace updater
