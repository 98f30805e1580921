#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The exit confirmation "Programm wirklich beenden ?", always on top. exec() gives Accepted for
// "&Ja"; "&Nein", Escape and the close box leave the program running.
class TProgende : public QDialog {
  Q_OBJECT
public:
  explicit TProgende(QWidget *parent = nullptr);
  // The line under the question naming what the exit would lose; empty hides it.
  void setUnsaved(const QString &text);

protected:
  void showEvent(QShowEvent *event) override;

private:
  QLabel *m_text;
  QLabel *m_unsaved;
  QPushButton *m_yes;
  QPushButton *m_no;
};
