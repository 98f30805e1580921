#pragma once

#include "monitor/receive_display.h"

#include <QWidget>
#include <array>

class BusMonitor;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
class QTreeWidget;

// The work panel "CAN Bus testen": send block, send log, receive display, lane tree.
class PanelCan : public QWidget {
  Q_OBJECT
public:
  explicit PanelCan(QWidget *parent = nullptr);

  QTreeWidget *TreeBahn = nullptr;
  QComboBox *CBefehl = nullptr;
  QToolButton *EBefehl = nullptr;
  QLineEdit *EAdresse = nullptr;
  std::array<QLineEdit *, 8> EDaten{};
  QLineEdit *EBezeichnung = nullptr;
  QPushButton *BtnCanSenden = nullptr;
  QPushButton *BtnSendenLoeschen = nullptr;
  QLabel *LSendStatus = nullptr;
  QLabel *LRecordStatus = nullptr;
  QLabel *LEmpfAdresse = nullptr;
  std::array<QLabel *, 8> LEmpfDaten{};
  QLabel *LEmpfArt1 = nullptr;
  QLabel *LEmpfArt2 = nullptr;
  QTableView *GridSenden = nullptr;

  // Binds the panel to the bus monitor: the send log, the receive display, the name of the
  // messages sent and whether the adapter can send.
  void setMonitor(BusMonitor *monitor);
  void clearReceiveDisplay();

private:
  void showReceiveDisplay(const ReceiveDisplay &display);
};
