#include "app/ui/dialog_placement.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

void CentreOnParentWindow(QWidget *dialog) {
  QRect reference;
  QWidget *parent = dialog->parentWidget();
  if (parent && parent->window()->isVisible())
    reference = parent->window()->frameGeometry();
  else if (QScreen *screen = dialog->screen())
    reference = screen->availableGeometry();
  if (reference.isValid())
    dialog->move(reference.center() - QPoint(dialog->width() / 2, dialog->height() / 2));
}

void DropDownBelow(QWidget *popup, QWidget *host, int height) {
  // Large fonts may need more room than the usual height; the form is never squeezed.
  height = std::max(height, popup->minimumSizeHint().height());
  const int width = std::max(host->width(), popup->sizeHint().width());
  QPoint at = host->mapToGlobal(QPoint(0, host->height()));
  if (const QScreen *screen = host->screen()) {
    const QRect room = screen->availableGeometry();
    // Above the field when there is no room below it.
    if (at.y() + height > room.bottom())
      at.setY(host->mapToGlobal(QPoint(0, 0)).y() - height);
    at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - width)));
  }
  popup->setGeometry(at.x(), at.y(), width, height);
  popup->show();
  popup->raise();
  popup->activateWindow();
}
