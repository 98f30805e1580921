#pragma once

#include "bus/connection_model.h"

#include <QWidget>
#include <functional>

class Notices;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class TCanTiming;
struct ConnectionList;

// The connection panel PanelVerbindung: port kind, controller, lane or unit and layout
// version, with the CAN sub-panel (bit rate, timing) and the serial sub-panel. It mirrors
// the lists of its ConnectionModel and hands every choice to it.
class ConnectionPanel : public QWidget {
  Q_OBJECT
public:
  // `timingDialog` is the program's one TCanTiming; without one the panel makes its own.
  // `notices` shows a failed save; it may be null.
  explicit ConnectionPanel(ConnectionModel &model, Notices *notices = nullptr,
                           TCanTiming *timingDialog = nullptr, QWidget *parent = nullptr);

  ConnectionModel *model() const { return m_model; }
  TCanTiming *timingDialog() const { return m_timingDialog; }

  // Shows the timing dialog and tells whether it was closed with "&Ok" (default: exec).
  std::function<bool(TCanTiming &)> showTimingDialog;

  void BtnTimingClick();

private:
  void syncFromModel();
  static void showList(QComboBox *box, const ConnectionList &list);

  ConnectionModel *m_model;
  Notices *m_notices;
  TCanTiming *m_timingDialog;

  QComboBox *m_schnittstelle;
  QComboBox *m_anschluss;
  QComboBox *m_bahn;
  QComboBox *m_layoutVersion;
  QGroupBox *m_panelCanBus;
  QComboBox *m_canBusTakt;
  QLabel *m_timingPair;
  QPushButton *m_timing;
  QPushButton *m_uebernehmen;
  QGroupBox *m_panelSeriell;
  QComboBox *m_baud;
  QComboBox *m_datenbit;
  QComboBox *m_stopbit;
  QComboBox *m_parity;
  QComboBox *m_mode;
  QPushButton *m_uebernSeriell;
};
