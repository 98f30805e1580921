/*
 * Moves a widget so that its middle meets the middle of the screen's usable area.
 */
#include "dialogs/ui/centre_on_screen.h"

#include <QScreen>
#include <QWidget>

void CentreOnScreen(QWidget *dialog) {
  if (const QScreen *screen = dialog->screen())
    dialog->move(screen->availableGeometry().center() - dialog->rect().center());
}
