#pragma once

#include <QObject>
#include <QPointer>

class QToolBar;
class QToolButton;

// Makes a tool bar one stop of the Tab chain, as in other desktop programs: Tab enters it at the
// button last used there, the arrow keys, Home and End move between its buttons, Tab leaves it.
// Only that one button takes Tab focus; a click on a button never takes the focus from a field.
class ToolBarKeys : public QObject {
public:
  // Takes over the buttons the tool bar holds now; call it after the last one was added.
  explicit ToolBarKeys(QToolBar *bar);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  QList<QToolButton *> reachable() const;
  void makeCurrent(QToolButton *button);
  void keepAStop();
  bool moveFocus(QToolButton *from, int key);

  QToolBar *m_bar;
  QList<QToolButton *> m_buttons; // in the tool bar's order
  QPointer<QToolButton> m_current;
};
