#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The three-way question of the editors ("speichern ?", "... wirklich löschen ?").
// exec() gives one of Result; closing the window or Escape is Cancel.
class THinweisMulti : public QDialog {
  Q_OBJECT
public:
  enum Result { Cancel = QDialog::Rejected, Yes = 1, No = 2 };

  explicit THinweisMulti(QWidget *parent = nullptr);

  // Sets the question and sizes the dialog to it.
  void setQuestion(const QString &question);

protected:
  void showEvent(QShowEvent *event) override;
  void changeEvent(QEvent *event) override;

private:
  void layoutControls();

  QLabel *m_question;
  QPushButton *m_yes;
  QPushButton *m_no;
  QPushButton *m_cancel;
};
