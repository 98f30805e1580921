#pragma once

#include <QString>
#include <QStringList>

// One list of the connection panel as the model keeps it: its entries, the chosen entry
// (-1 for none), whether it is enabled, and for the lists that accept typed text that text.
struct ConnectionList {
  QStringList items;
  int index = -1;
  bool enabled = true;
  bool editable = false;
  QString editText;

  bool hasEntry(int entry) const { return entry >= 0 && entry < items.size(); }
  // Selects `entry` or nothing when it is out of range; an editable list shows its text.
  void select(int entry) {
    index = hasEntry(entry) ? entry : -1;
    if (editable && index >= 0)
      editText = items.at(index);
  }
  void fill(const QStringList &entries) {
    items = entries;
    index = -1;
  }
  QString text() const {
    if (editable)
      return editText;
    return hasEntry(index) ? items.at(index) : QString();
  }
};
