/*
 * Gives a tool bar a single Tab stop that wanders between its buttons. The constructor sets every
 * button to NoFocus and filters its events; from then on makeCurrent() alone changes focus
 * policies, taking the stop from the old button before giving it to the new one. Keys go to
 * moveFocus(), a button that gains the focus becomes the stop, and changes of enabled or visible
 * state go to keepAStop().
 */
#include "app/ui/tool_bar_keys.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QToolBar>
#include <QToolButton>

ToolBarKeys::ToolBarKeys(QToolBar *bar) : QObject(bar), m_bar(bar) {
  // Separators and other widgets that are not a QToolButton are skipped.
  for (QAction *action : bar->actions())
    if (auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(action))) {
      m_buttons.append(button);
      button->setFocusPolicy(Qt::NoFocus);
      button->installEventFilter(this);
      // The tool bar deletes its buttons one after the other.
      connect(button, &QObject::destroyed, this, [this, button] { m_buttons.removeAll(button); });
    }
  keepAStop();
}

QList<QToolButton *> ToolBarKeys::reachable() const {
  QList<QToolButton *> buttons;
  // isVisibleTo() asks whether the button would show if the bar did, so this also works before the
  // window is on screen.
  for (QToolButton *button : m_buttons)
    if (button->isEnabled() && button->isVisibleTo(m_bar))
      buttons.append(button);
  return buttons;
}

void ToolBarKeys::makeCurrent(QToolButton *button) {
  if (m_current == button)
    return;
  if (m_current)
    m_current->setFocusPolicy(Qt::NoFocus);
  m_current = button;
  if (button)
    button->setFocusPolicy(Qt::TabFocus);
}

// The stop moves on when its button is disabled or hidden, and comes back when one is usable again.
void ToolBarKeys::keepAStop() {
  const QList<QToolButton *> buttons = reachable();
  if (m_current && buttons.contains(m_current))
    return;
  if (buttons.isEmpty()) {
    makeCurrent(nullptr);
    return;
  }
  // The nearest usable button after the old stop, else the first.
  const int old = m_current ? int(m_buttons.indexOf(m_current)) : -1;
  // Example with buttons A, B, C, D: if the stop B is disabled, old is 1 and C takes over; if D is
  // disabled, nothing follows it and the first usable button does. A deleted stop has cleared the
  // QPointer, so old is -1 and the first is taken.
  QToolButton *next = buttons.first();
  for (QToolButton *button : buttons)
    if (m_buttons.indexOf(button) > old) {
      next = button;
      break;
    }
  makeCurrent(next);
}

bool ToolBarKeys::moveFocus(QToolButton *from, int key) {
  const QList<QToolButton *> buttons = reachable();
  if (buttons.isEmpty())
    return false;
  const qsizetype at = buttons.indexOf(from);
  const qsizetype count = buttons.size();
  qsizetype to = at < 0 ? 0 : at;
  switch (key) {
  case Qt::Key_Left:
  case Qt::Key_Up:
    // Adding count before the modulo keeps the value from going negative: with 4 buttons, left
    // from 0 gives (0 + 4 - 1) % 4 = 3.
    to = (to + count - 1) % count;
    break;
  case Qt::Key_Right:
  case Qt::Key_Down:
    to = (to + 1) % count;
    break;
  case Qt::Key_Home:
    to = 0;
    break;
  case Qt::Key_End:
    to = count - 1;
    break;
  default:
    return false;
  }
  // Done before setFocus(), so the FocusIn that follows finds the button already current.
  makeCurrent(buttons[to]);
  buttons[to]->setFocus(Qt::OtherFocusReason);
  return true;
}

bool ToolBarKeys::eventFilter(QObject *watched, QEvent *event) {
  auto *button = qobject_cast<QToolButton *>(watched);
  if (!button) // being deleted
    return QObject::eventFilter(watched, event);
  switch (event->type()) {
  case QEvent::KeyPress: {
    const auto *key = static_cast<QKeyEvent *>(event);
    // Arrow keys may carry the keypad modifier; with Ctrl, Shift or Alt the key is left to others.
    if (key->modifiers() & ~Qt::KeypadModifier)
      break;
    if (moveFocus(button, key->key()))
      return true;
    break;
  }
  case QEvent::FocusIn:
    makeCurrent(button);
    break;
  case QEvent::EnabledChange:
  case QEvent::ShowToParent:
  case QEvent::HideToParent:
    keepAStop();
    break;
  default:
    break;
  }
  return QObject::eventFilter(watched, event);
}
