#pragma once

#include <QObject>
#include <QPersistentModelIndex>
#include <QPointer>
#include <functional>

class QAbstractItemModel;
class QWidget;

// The entry an open entry editor works on, shared by the list dialogs (command library, address
// book, throw presets). The editor refers to its row by a persistent index, so rows inserted or
// removed elsewhere never make "Ok" write into another entry.
//
// One rule for every editor: whatever would change the rows while the editor is open (delete,
// cut, paste, new, import, load, apply, sort, closing the window, a click anywhere outside the
// editor) first ends the edit as "Abbrechen" does — a new entry is dropped, a changed entry keeps
// its old values — and then acts on the rows as they are. Should the held row vanish all the
// same (the rows replaced from outside), the editor closes the same way.
class HeldEntry : public QObject {
  Q_OBJECT
public:
  // `cancel` is the dialog's "Abbrechen": it calls release() and closes its editor; it drops a
  // new entry's row when row() still names one. `window` is where a press outside `panel` ends
  // the edit.
  HeldEntry(QWidget *window, QWidget *panel, std::function<void()> cancel, QObject *parent = nullptr);
  ~HeldEntry() override;

  // The editor opened on `index` (a row of the dialog's own model, not of a sorted view).
  void hold(const QModelIndex &index, bool newEntry);
  // The editor closed: nothing is held any more.
  void release();

  bool isOpen() const { return m_open; }
  bool isNew() const { return m_open && m_new; }
  // The held row, or -1 when the editor is closed or its row is gone.
  int row() const;

  // Called first by every action that changes the rows: ends an open edit as "Abbrechen".
  void endBeforeChange();

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void rowsGoing(const QModelIndex &parent, int first, int last);
  void rowsReplaced();
  void watchModel(const QAbstractItemModel *model);

  QPointer<QWidget> m_window;
  QPointer<QWidget> m_panel;
  std::function<void()> m_cancel;
  QPersistentModelIndex m_index;
  const QAbstractItemModel *m_model = nullptr;
  bool m_open = false;
  bool m_new = false;
  bool m_ending = false;
};
