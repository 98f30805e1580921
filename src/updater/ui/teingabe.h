#pragma once

#include <QDialog>
#include <memory>
#include <optional>

namespace updater {

namespace Ui {
class TEingabe;
}

// "Programm nicht gefunden !": asks for the folder of the installed program.
class TEingabe : public QDialog {
  Q_OBJECT
public:
  explicit TEingabe(QWidget *parent = nullptr);
  ~TEingabe() override;

  // Shows the dialog; the entered folder, or nothing for "&Abbrechen" (or the close box).
  std::optional<QString> askFolder();
  QString text() const;

private:
  void BtnOkClick();
  void BtnAbbrechenClick();

  std::unique_ptr<Ui::TEingabe> m_ui;
};

} // namespace updater
