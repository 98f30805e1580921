#pragma once

#include <QTreeWidget>

// The tree of the version-list dialog: one root (the family) and its versions. A version can be
// dragged to another place among its siblings; the root cannot be dragged.
class VersionTree : public QTreeWidget {
  Q_OBJECT
public:
  explicit VersionTree(QWidget *parent = nullptr);

  QTreeWidgetItem *root() const { return topLevelItem(0); }
  // The node the dialog's commands act on: the current node when it is selected, otherwise the
  // first selected one.
  QTreeWidgetItem *selectedNode() const;

  // Where a dragged version lands: on the root it becomes the first version, on the last version
  // the last, on any other version it follows that version; `target` null is the empty area
  // below the nodes, which makes it the last. Returns whether it moved.
  bool dropVersion(QTreeWidgetItem *version, QTreeWidgetItem *target);

signals:
  // A mouse button went down in the tree.
  void mousePressed();
  // A version was moved by drag and drop.
  void versionMoved();
  // A double click anywhere in the tree, on a node or on the empty area below them.
  void treeDoubleClicked();

protected:
  void mousePressEvent(QMouseEvent *event) override;
  void mouseDoubleClickEvent(QMouseEvent *event) override;
  void startDrag(Qt::DropActions supportedActions) override;
  void dragMoveEvent(QDragMoveEvent *event) override;
  void dropEvent(QDropEvent *event) override;

private:
  QTreeWidgetItem *m_dragged = nullptr;
};
