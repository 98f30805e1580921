#include "dialogs/ui/preset_row_indicator.h"

#include <QItemSelectionModel>
#include <QPainter>

PresetRowIndicator::PresetRowIndicator(QWidget *parent) : QHeaderView(Qt::Vertical, parent) {
  setObjectName(QStringLiteral("RowIndicator"));
  setSectionResizeMode(QHeaderView::Fixed);
  setSectionsClickable(true);
  setHighlightSections(true); // repaints a row's cell when its selection changes
}

QSize PresetRowIndicator::sizeHint() const {
  QSize size = QHeaderView::sizeHint();
  size.setWidth(Width);
  return size;
}

QRect PresetRowIndicator::cellRect(const QRect &section) { return section.adjusted(2, 1, -2, -1); }

void PresetRowIndicator::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const {
  if (!rect.isValid())
    return;
  const bool selected = selectionModel() && selectionModel()->isRowSelected(logicalIndex, rootIndex());
  const QRect cell = cellRect(rect);
  painter->save();
  painter->fillRect(rect, palette().window());
  painter->fillRect(cell, selected ? StyleHeaderSel : StyleHeader);
  // The four borders of a header cell: light on top and left, dark at the bottom and right.
  painter->setPen(StyleHeader.lighter(140));
  painter->drawLine(cell.topLeft(), cell.topRight());
  painter->drawLine(cell.topLeft(), cell.bottomLeft());
  painter->setPen(StyleHeaderSel.darker(150));
  painter->drawLine(cell.bottomLeft(), cell.bottomRight());
  painter->drawLine(cell.topRight(), cell.bottomRight());
  painter->restore();
}
