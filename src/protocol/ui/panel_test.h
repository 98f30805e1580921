#pragma once

#include <QWidget>
#include <array>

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

  // Shows the test sub-panels for a controller list entry (-1: none chosen).
  void showSubPanelsFor(int controllerEntry);
  void hideSubPanels();
  // DIP switch k (0..15) shown as on or off.
  void setDipSwitch(int index, bool on);
  void setAllDipSwitchesOff();
  bool dipSwitchOn(int index) const;

private:
  // Each switch has an "on" and an "off" shape; exactly one of them is visible.
  std::array<QLabel *, 16> m_dipOn{};
  std::array<QLabel *, 16> m_dipOff{};
};
