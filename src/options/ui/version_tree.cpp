/*
 * Lets versions be reordered by mouse below a single root and reports presses, double clicks and
 * moves by signals. startDrag notes the dragged node, and dropEvent passes it with the node under
 * the pointer to dropVersion, which places it.
 */
#include "options/ui/version_tree.h"

#include <QDropEvent>
#include <QMouseEvent>

VersionTree::VersionTree(QWidget *parent) : QTreeWidget(parent) {
  setDragEnabled(true);
  setAcceptDrops(true);
  setDropIndicatorShown(true);
  setDragDropMode(QAbstractItemView::InternalMove);
  setDefaultDropAction(Qt::MoveAction);
}

QTreeWidgetItem *VersionTree::selectedNode() const {
  QTreeWidgetItem *current = currentItem();
  if (current && current->isSelected())
    return current;
  const QList<QTreeWidgetItem *> selected = selectedItems();
  return selected.isEmpty() ? nullptr : selected.first();
}

bool VersionTree::dropVersion(QTreeWidgetItem *version, QTreeWidgetItem *target) {
  QTreeWidgetItem *family = root();
  if (!family || !version || version->parent() != family || version == target)
    return false;
  if (target && target != family && target->parent() != family)
    return false;
  const int count = family->childCount();
  int position = count - 1; // the empty area and the last version
  if (target == family)
    position = 0;
  else if (target && family->indexOfChild(target) < count - 1) {
    const int from = family->indexOfChild(version);
    const int at = family->indexOfChild(target);
    // The position counts after the version is taken out. In A B C D, A dropped on C gives 2 and B
    // C A D; D dropped on B gives 1 + 1 = 2 and A B D C.
    position = from < at ? at : at + 1;
  }
  family->takeChild(family->indexOfChild(version));
  family->insertChild(position, version);
  setCurrentItem(version);
  return true;
}

void VersionTree::mousePressEvent(QMouseEvent *event) {
  QTreeWidget::mousePressEvent(event);
  // Sent after the base handler, so receivers see the new selection.
  emit mousePressed();
}

void VersionTree::mouseDoubleClickEvent(QMouseEvent *event) {
  // itemDoubleClicked comes only for a node; the dialog takes the list over from anywhere.
  QTreeWidget::mouseDoubleClickEvent(event);
  if (event->button() == Qt::LeftButton)
    emit treeDoubleClicked();
}

void VersionTree::startDrag(Qt::DropActions supportedActions) {
  QTreeWidgetItem *node = selectedNode();
  if (!node || node == root())
    return; // the family stays where it is
  m_dragged = node;
  // Returns only when the drag is over, so a drop in between finds m_dragged set.
  QTreeWidget::startDrag(supportedActions);
  m_dragged = nullptr;
}

void VersionTree::dragMoveEvent(QDragMoveEvent *event) {
  if (event->source() != this) {
    event->ignore();
    return;
  }
  QTreeWidget::dragMoveEvent(event);
  event->acceptProposedAction();
}

// QAbstractItemView removes the dragged rows after a drag that ends as a move; the ignore action
// prevents that, as the item already sits in its new place.
void VersionTree::dropEvent(QDropEvent *event) {
  // The move is done here by the rules above, not by the view's own placement.
  event->setDropAction(Qt::IgnoreAction);
  event->accept();
  if (event->source() != this || !m_dragged)
    return;
  QTreeWidgetItem *target = itemAt(event->position().toPoint());
  if (dropVersion(m_dragged, target))
    emit versionMoved();
}
