#pragma once

#include "bus/connection.h"

#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class QCheckBox;
class QFrame;
class QMenu;
class QTimer;
class TestController;
class TestPanelModel;

namespace Ui {
class PanelTest;
}

// The work panel "Anlage testen": the test menu, the test log, the 16 DIP-switch indicators
// and the status sub-panels of scoreboard, machine and competition controller. Everything it
// shows comes from TestPanelModel; the panel keeps no values of its own.
class PanelTest : public QWidget {
  Q_OBJECT
public:
  explicit PanelTest(QWidget *parent = nullptr);
  ~PanelTest() override;

  // Binds the panel to the test logic; until then the menu and buttons do nothing.
  void setController(TestController *controller);
  // The caption LTestAnschluss.
  void setConnection(const Connection &connection);

  // A controller may report faster than anyone reads: after a refresh the panel waits this long
  // before the next and then shows the newest state at once. 0 refreshes on every change.
  static constexpr int DefaultRefreshInterval = 100; // ms
  void setRefreshInterval(int ms);

  // Whether indicator n (0..15, switch n + 1) shows its switch on: its grey lever is up.
  bool dipSwitchOn(int index) const;

  // The positions of the two shapes of a switch indicator.
  static constexpr int LeverUpperTop = 52;
  static constexpr int LeverLowerTop = 60;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void buildMenu();
  void paintSwitchPicture();
  enum Part { Memo = 1, Switches = 2, SubPanels = 4, Status = 8, Everything = 15 };
  void changed(int parts);
  // Shows the waiting `parts` (all when negative).
  void refreshPending(bool throttle, int parts = -1);
  void refreshMemo();
  void refreshSwitches();
  void refreshSubPanels();
  void refreshStatus();

  std::unique_ptr<Ui::PanelTest> m_ui;
  QMenu *m_menu = nullptr;
  TestController *m_controller = nullptr;
  TestPanelModel *m_model = nullptr;
  std::array<QFrame *, 16> m_leverOn{};
  std::array<QFrame *, 16> m_leverOff{};
  std::array<QCheckBox *, 13> m_checks{};
  QTimer *m_refreshTimer = nullptr;
  int m_pending = 0;
  std::optional<std::array<bool, 16>> m_switchesShown;
  // The running numbers of the log lines MemoTest shows: [first, end).
  uint64_t m_memoFirst = 0;
  uint64_t m_memoEnd = 0;
};
