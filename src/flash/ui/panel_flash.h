#pragma once

#include "bus/connection.h"

#include <QWidget>
#include <memory>

class FlashSession;
class QAction;
class QMenu;

namespace Ui {
class PanelFlash;
}

// The work panel "Platine programmieren": a view of the flash session. Every rule lives in
// FlashSession; the panel mirrors its state and hands the user's actions to it.
class PanelFlash : public QWidget {
  Q_OBJECT
public:
  explicit PanelFlash(QWidget *parent = nullptr);
  ~PanelFlash() override;

  void setSession(FlashSession *session);
  void setConnection(const Connection &connection);

private:
  void CFlashProzessorChange(int entry);
  void showControls();
  void showDownloading(bool running);
  void showSimulated(bool simulated);

  std::unique_ptr<Ui::PanelFlash> m_ui;
  QMenu *PopupFlash;
  QAction *MAlle;
  QAction *MBenoetigte;
  FlashSession *m_session = nullptr;
  bool m_waitCursor = false;
};
