#pragma once

#include <QWidget>

class ReceiveLog;
class QLabel;
class QTableView;

// The receive protocol window "Empfangen": the received bus messages, one row each.
// It stays on top of the main window and is shown and hidden, never destroyed.
class TProtokoll : public QWidget {
  Q_OBJECT
public:
  explicit TProtokoll(QWidget *parent = nullptr);

  void setLogModel(ReceiveLog *log);

  QTableView *GridEmpf = nullptr;
  QLabel *LAnzahl = nullptr;

private:
  void updateCount();
};
