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

protected:
  void showEvent(QShowEvent *event) override;

private:
  QLabel *m_text;
  QPushButton *m_yes;
  QPushButton *m_no;
};
