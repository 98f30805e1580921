/*
 * Turns mouse events into signals and then hands them to QLabel; a click counts at the press, not
 * the release.
 */
#include "app/ui/clickable_label.h"

#include <QMouseEvent>

void ClickableLabel::mousePressEvent(QMouseEvent *event) {
  if (event->button() == Qt::LeftButton)
    emit clicked();
  QLabel::mousePressEvent(event);
}

void ClickableLabel::enterEvent(QEnterEvent *event) {
  emit entered();
  QLabel::enterEvent(event);
}

void ClickableLabel::leaveEvent(QEvent *event) {
  emit left();
  QLabel::leaveEvent(event);
}
