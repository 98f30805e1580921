#pragma once

#include "bus/connection.h"

#include <QWidget>

class QLabel;

// The work panel "Platine programmieren": writing firmware into a controller board.
class PanelFlash : public QWidget {
  Q_OBJECT
public:
  explicit PanelFlash(QWidget *parent = nullptr);
  QLabel *LFlashAnschluss = nullptr;

  void setConnection(const Connection &connection);
};
