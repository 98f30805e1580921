#include "app/ui/dialog_placement.h"

#include <QScreen>
#include <QWidget>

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
