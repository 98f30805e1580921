#pragma once

#include <optional>

// The own clipboard of a list dialog's grid: cutting or copying keeps the focused row's entry,
// pasting hands a copy of it to the dialog's editor as a new entry. It lives as long as the dialog
// and never touches the desktop's clipboard.
template <typename Entry> class GridClipboard {
public:
  bool holdsEntry() const { return m_kept.has_value(); }
  // The kept entry, or an empty one while nothing was cut or copied.
  Entry entry() const { return m_kept.value_or(Entry()); }

  // Keeps the entry of `row` (`entryAt(row)`); false and nothing kept when no row is focused (-1).
  template <typename EntryAt> bool copy(int row, EntryAt entryAt) {
    if (row < 0)
      return false;
    m_kept = entryAt(row);
    return true;
  }

  // As copy, then removes the row (`removeAt(row)`).
  template <typename EntryAt, typename RemoveAt> bool cut(int row, EntryAt entryAt, RemoveAt removeAt) {
    if (!copy(row, entryAt))
      return false;
    removeAt(row);
    return true;
  }

private:
  std::optional<Entry> m_kept;
};
