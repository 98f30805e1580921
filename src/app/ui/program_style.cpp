/*
 * Answers the style's requests for the two tool bar extension icons with a freshly painted pixmap
 * in the palette's button text colour, and passes other icons to the base style.
 */
#include "app/ui/program_style.h"

#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QWidget>

namespace {
// Two chevrons pointing right (horizontal bar) or down (vertical bar), in the text colour.
QIcon overflowArrow(Qt::Orientation orientation, const QColor &colour) {
  constexpr int Size = 16;
  QPixmap picture(Size, Size);
  // A new pixmap holds undefined pixels, so it is cleared before painting.
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(colour, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  // Each chevron is 3.5 deep: the tips lie at 7.5 and 12.5, inside the 16-pixel square.
  for (const qreal at : {4.0, 9.0}) {
    QPainterPath chevron;
    if (orientation == Qt::Horizontal) {
      chevron.moveTo(at, 4);
      chevron.lineTo(at + 3.5, 8);
      chevron.lineTo(at, 12);
    } else {
      chevron.moveTo(4, at);
      chevron.lineTo(8, at + 3.5);
      chevron.lineTo(12, at);
    }
    painter.drawPath(chevron);
  }
  return QIcon(picture);
}
} // namespace

QIcon ProgramStyle::standardIcon(StandardPixmap which, const QStyleOption *option,
                                 const QWidget *widget) const {
  if (which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton) {
    // The widget is optional; without one the style's own palette supplies the colour.
    const QPalette palette = widget ? widget->palette() : standardPalette();
    return overflowArrow(which == SP_ToolBarHorizontalExtensionButton ? Qt::Horizontal : Qt::Vertical,
                         palette.color(QPalette::ButtonText));
  }
  return QProxyStyle::standardIcon(which, option, widget);
}
