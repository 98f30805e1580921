#pragma once

#include <QAbstractProxyModel>
#include <QString>
#include <vector>

class PresetTable;

// The display order of the throw-preset table. A click on a column header clears the other
// columns and moves the clicked one through none -> ascending -> descending -> none. Only the
// display changes: the table keeps its rows in added order.
//
// The order is a permutation of the table's rows, sorted with direct comparisons of the cells:
// a technician's table holds thousands of rows and every opening or loading sorts it, which
// QSortFilterProxyModel does through model indexes at several times the cost. Equal cells keep
// the added order, in both directions.
class PresetSort : public QAbstractProxyModel {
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

  QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
  QModelIndex parent(const QModelIndex &child) const override;
  int rowCount(const QModelIndex &parent = {}) const override;
  int columnCount(const QModelIndex &parent = {}) const override;
  QModelIndex mapToSource(const QModelIndex &proxyIndex) const override;
  QModelIndex mapFromSource(const QModelIndex &sourceIndex) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
  void sortChanged();

private:
  // Whether table row a is shown before table row b: the sorted column, then the added order.
  bool before(int a, int b) const;
  void apply();
  // Sorts again; views, selection and current row follow.
  void relayout();
  // The permutation for the current state, without telling the views.
  void rebuild();
  void shiftRows(int from, int by);
  void sourceRowsInserted(int first, int last);
  void sourceRowsAboutToBeRemoved(int first, int last);
  void sourceRowsRemoved(int first, int last);
  void sourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles);
  const std::vector<int> &fromSource() const;

  PresetTable &m_table;
  int m_column = 0;
  State m_state = State::Ascending;
  std::vector<int> m_toSource;           // display row -> table row
  mutable std::vector<int> m_fromSource; // table row -> display row, built when asked
  mutable bool m_fromSourceStale = true;
};
