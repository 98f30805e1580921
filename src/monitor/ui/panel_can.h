#pragma once

#include "monitor/receive_display.h"

#include <QWidget>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class Session;
class TBefehle;

// The work panel "CAN Bus testen": send block, send log, receive display, lane tree.
class PanelCan : public QWidget {
  Q_OBJECT
public:
  explicit PanelCan(QWidget *parent = nullptr);
  ~PanelCan() override;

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

  // Binds the panel to the session: the bus monitor's send log and receive display, the command
  // library, the connection's controller kind and the lane addresses.
  void setSession(Session *session);
  void clearReceiveDisplay();

  // The handlers of the send block.
  void BtnCanSendenClick();
  void BtnSendenLoeschenClick();
  void CBefehlCloseUp(int index);
  void EDatenExit(int field);
  void TreeBahnMouseDown(QTreeWidgetItem *item);
  void EBefehlInitPopup();
  void EBefehlCloseUp(bool takenOver);
  // "nach Excel exportieren": the send log's shown columns and all rows as a workbook.
  void exportSendLog();

  // The command library's drop-down, made at its first use.
  TBefehle *commandLibraryWindow();

  // Refills CBefehl from the command library, keeping the chosen name.
  void refillCommandNames();

private:
  void showReceiveDisplay(const ReceiveDisplay &display);

  Session *m_session = nullptr;
  TBefehle *m_library = nullptr;
};
