#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The yes/no question (AskYesNo). "&Nein" is the default button; closing the window or
// pressing Escape answers No. exec() gives QDialog::Accepted for "&Ja".
//
// The updater links this dialog alone: keep it free of everything but Qt and the header-only
// sizing rules.
class THinweisJa : public QDialog {
  Q_OBJECT
public:
  explicit THinweisJa(QWidget *parent = nullptr);

  // Sets both lines and sizes the dialog to them.
  void setLines(const QString &line1, const QString &line2);
  // Asks and waits: true for "&Ja".
  bool ask(const QString &line1, const QString &line2);

  // Tavrin moves the focus to "&Nein" whenever the dialog becomes active; the updater does not,
  // so there the focus starts on the first control, "&Ja", while Enter still answers "&Nein".
  void setFocusNoOnActivate(bool focus);

protected:
  void showEvent(QShowEvent *event) override;
  void changeEvent(QEvent *event) override;

private:
  void layoutControls();

  QLabel *m_line1;
  QLabel *m_line2;
  QPushButton *m_yes;
  QPushButton *m_no;
  bool m_focusNoOnActivate = true;
};
