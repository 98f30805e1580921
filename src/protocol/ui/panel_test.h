#pragma once

#include "bus/connection.h"

#include <QWidget>
#include <array>
#include <optional>

class QFrame;
class QLabel;

// The work panel "Anlage testen": test sub-panels per controller and the 16 DIP switches.
class PanelTest : public QWidget {
  Q_OBJECT
public:
  explicit PanelTest(QWidget *parent = nullptr);

  QLabel *LTestAnschluss = nullptr;
  QFrame *PanelTableau = nullptr;
  QFrame *PanelMaschine = nullptr;
  QFrame *PanelWettkst = nullptr;

  // The connection the panel tests: its caption; another controller, lane or port hides the
  // sub-panels, which show the state of the controller last tested.
  void setConnection(const Connection &connection);
  // Shows the test sub-panels of the connection's controller kind (all three while none is chosen).
  void showSubPanels();
  void showSubPanelsFor(std::optional<ControllerKind> kind);
  void hideSubPanels();
  // DIP switch k (0..15) shown as on or off.
  void setDipSwitch(int index, bool on);
  void setAllDipSwitchesOff();
  bool dipSwitchOn(int index) const;

private:
  Connection m_connection;
  // Each switch has an "on" and an "off" shape; exactly one of them is visible.
  std::array<QLabel *, 16> m_dipOn{};
  std::array<QLabel *, 16> m_dipOff{};
};
