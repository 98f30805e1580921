#pragma once

#include "mail/mail_form.h"

#include <QDialog>
#include <functional>

namespace Ui {
class TFormularDesigner;
}

// The small layout editor of the mail form: the page as rich text with the report variables in
// {{ }}, the margins and the orientation.
class TFormularDesigner : public QDialog {
  Q_OBJECT
public:
  explicit TFormularDesigner(QWidget *parent = nullptr);
  ~TFormularDesigner() override;

  void setForm(const MailForm &form);
  MailForm form() const;
  // Shows the page filled with the sample values.
  std::function<void(const MailForm &)> preview;

  void BtnVariableClick();
  void BtnVorschauClick();

private:
  Ui::TFormularDesigner *ui;
  QString m_title;
};
