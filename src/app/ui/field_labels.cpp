/*
 * Walks the form, grid and row layouts under a root and offers each label with the widget next to
 * it to pair(), which decides whether to link them. Whatever is not a label and a field is refused
 * there, so the loops may pass on nulls and mismatches.
 */
#include "app/ui/field_labels.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QWidget>

namespace {

// Something a person types into or chooses in; buttons and check boxes carry their own text.
bool isField(const QWidget *w) {
  // Frames and plain containers take no Tab focus and drop out here.
  return w && !qobject_cast<const QLabel *>(w) && !qobject_cast<const QAbstractButton *>(w) &&
         (w->focusPolicy() & Qt::TabFocus);
}

QString withoutMnemonic(QString text) {
  // "&&" is a literal ampersand, a single one marks the key.
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  // The placeholder character keeps a doubled ampersand alive through this removal: "&Ein && Aus"
  // becomes "Ein & Aus".
  text.remove(QLatin1Char('&'));
  text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  return text;
}

void pair(QLabel *label, QWidget *field, const QList<QLabel *> &labels) {
  if (!label || !isField(field) || label->buddy() || !field->accessibleName().isEmpty() ||
      label->text().trimmed().isEmpty())
    return;
  // A label knows its buddy but a field does not know its label, so the labels are searched.
  for (const QLabel *other : labels)
    if (other->buddy() == field)
      return;
  label->setBuddy(field);
  // Readers look for the buddy among the field's siblings only.
  if (label->parentWidget() != field->parentWidget())
    field->setAccessibleName(withoutMnemonic(label->text()).trimmed());
}

QWidget *widgetAt(QLayoutItem *item) { return item ? item->widget() : nullptr; }

} // namespace

void LabelFieldsForReaders(QWidget *root) {
  if (!root)
    return;
  const QList<QLabel *> labels = root->findChildren<QLabel *>();
  QList<QLayout *> layouts = root->findChildren<QLayout *>();
  if (root->layout() && !layouts.contains(root->layout()))
    layouts.prepend(root->layout());
  for (QLayout *layout : std::as_const(layouts)) {
    if (auto *form = qobject_cast<QFormLayout *>(layout)) {
      for (int row = 0; row < form->rowCount(); ++row)
        pair(qobject_cast<QLabel *>(widgetAt(form->itemAt(row, QFormLayout::LabelRole))),
             widgetAt(form->itemAt(row, QFormLayout::FieldRole)), labels);
    } else if (auto *grid = qobject_cast<QGridLayout *>(layout)) {
      for (int i = 0; i < grid->count(); ++i) {
        auto *label = qobject_cast<QLabel *>(widgetAt(grid->itemAt(i)));
        if (!label)
          continue;
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
        // A label in column 0 spanning two columns is paired with column 2; past the last column
        // there is no item and pair() refuses the null.
        pair(label, widgetAt(grid->itemAtPosition(row, column + columnSpan)), labels);
      }
    } else if (auto *box = qobject_cast<QBoxLayout *>(layout)) {
      // In a vertical box the next widget is below, not beside.
      if (box->direction() != QBoxLayout::LeftToRight && box->direction() != QBoxLayout::RightToLeft)
        continue;
      for (int i = 0; i + 1 < box->count(); ++i)
        pair(qobject_cast<QLabel *>(widgetAt(box->itemAt(i))), widgetAt(box->itemAt(i + 1)), labels);
    }
  }
}
