/*
 * Follows one row while an editor is open on it and ends the edit when that row goes or the user
 * presses elsewhere in the window. hold() starts the watch on the model and on the application's
 * mouse presses; the forced endings meet in endBeforeChange(), which runs the dialog's cancel and
 * then release().
 */
#include "app/ui/held_entry.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

HeldEntry::HeldEntry(QWidget *window, QWidget *panel, std::function<void()> cancel, QObject *parent)
    : QObject(parent), m_window(window), m_panel(panel), m_cancel(std::move(cancel)) {}

HeldEntry::~HeldEntry() {
  if (m_open)
    qApp->removeEventFilter(this);
}

void HeldEntry::watchModel(const QAbstractItemModel *model) {
  if (model == m_model)
    return;
  if (m_model)
    disconnect(m_model, nullptr, this, nullptr);
  m_model = model;
  if (!model)
    return;
  connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, &HeldEntry::rowsGoing);
  connect(model, &QAbstractItemModel::modelAboutToBeReset, this, &HeldEntry::rowsReplaced);
}

void HeldEntry::hold(const QModelIndex &index, bool newEntry) {
  watchModel(index.model());
  m_index = QPersistentModelIndex(index);
  // The filter is already installed when a second row is held without a release between.
  if (!m_open)
    qApp->installEventFilter(this);
  m_open = true;
  m_new = newEntry;
}

void HeldEntry::release() {
  if (m_open)
    qApp->removeEventFilter(this);
  m_open = false;
  m_new = false;
  m_index = QPersistentModelIndex();
}

int HeldEntry::row() const { return m_open && m_index.isValid() ? m_index.row() : -1; }

void HeldEntry::endBeforeChange() {
  if (!m_open || m_ending)
    return;
  // The cancel may remove the new row, whose signal comes back to rowsGoing; the flag stops a
  // second cancel.
  m_ending = true;
  m_cancel();
  m_ending = false;
  release(); // also when the dialog's cancel forgot to
}

void HeldEntry::rowsGoing(const QModelIndex &parent, int first, int last) {
  if (!m_open || m_ending || parent.isValid() || !m_index.isValid())
    return;
  // Held row 3 ends with a removal of rows 2 to 4; removing 0 to 1 only moves it to 1.
  if (m_index.row() >= first && m_index.row() <= last)
    rowsReplaced();
}

void HeldEntry::rowsReplaced() {
  if (!m_open || m_ending)
    return;
  // The row goes with the change under way: nothing left for the editor to write into, and
  // nothing for it to remove.
  m_index = QPersistentModelIndex();
  m_new = false;
  endBeforeChange();
}

bool HeldEntry::eventFilter(QObject *watched, QEvent *event) {
  if (m_open && !m_ending &&
      (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
    auto *target = qobject_cast<QWidget *>(watched);
    // Popups and other dialogs are windows of their own, so a press there leaves the edit open.
    if (target && m_window && m_panel && target->window() == m_window->window() && target != m_panel &&
        !m_panel->isAncestorOf(target))
      endBeforeChange(); // a click elsewhere; the click itself then does what it does
  }
  return QObject::eventFilter(watched, event);
}
