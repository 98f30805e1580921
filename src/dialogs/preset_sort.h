#pragma once

#include <QSortFilterProxyModel>
#include <QString>

class PresetTable;

// The display order of the throw-preset table. A click on a column header clears the other
// columns and moves the clicked one through none -> ascending -> descending -> none. Only the
// display changes: the table keeps its rows in added order.
class PresetSort : public QSortFilterProxyModel {
  Q_OBJECT
public:
  enum class State { None, Ascending, Descending };

  explicit PresetSort(PresetTable &table, QObject *parent = nullptr);

  // Ascending on "Bezeichnung", the state every opening starts with.
  void reset();
  void headerClicked(int column);
  State state(int column) const { return column == m_column ? m_state : State::None; }
  int sortedColumn() const { return m_state == State::None ? -1 : m_column; }

  // Status bar panel 1: "aufsteigend sortiert nach Bezeichnung", "absteigend sortiert nach
  // Volle", "unsortiert".
  QString statusText() const;

signals:
  void sortChanged();

protected:
  bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
  void apply();

  PresetTable &m_table;
  int m_column = 0;
  State m_state = State::Ascending;
};
