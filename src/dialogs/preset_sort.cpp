#include "dialogs/preset_sort.h"

#include "dialogs/preset_table.h"

namespace {
// Empty cells before every value.
template <typename T> int compareCells(const std::optional<T> &a, const std::optional<T> &b) {
  if (!a || !b)
    return int(a.has_value()) - int(b.has_value());
  if constexpr (std::is_same_v<T, QString>)
    return a->compare(*b);
  else
    return *a < *b ? -1 : (*b < *a ? 1 : 0);
}
} // namespace

PresetSort::PresetSort(PresetTable &table, QObject *parent) : QSortFilterProxyModel(parent), m_table(table) {
  setSourceModel(&table);
  setDynamicSortFilter(true);
  apply();
}

void PresetSort::reset() {
  m_column = 0;
  m_state = State::Ascending;
  apply();
}

void PresetSort::headerClicked(int column) {
  const State before = state(column);
  m_column = column;
  switch (before) {
  case State::None:
    m_state = State::Ascending;
    break;
  case State::Ascending:
    m_state = State::Descending;
    break;
  case State::Descending:
    m_state = State::None;
    break;
  }
  apply();
}

QString PresetSort::statusText() const {
  switch (m_state) {
  case State::Ascending:
    return QStringLiteral("aufsteigend sortiert nach ") + PresetTable::caption(m_column);
  case State::Descending:
    return QStringLiteral("absteigend sortiert nach ") + PresetTable::caption(m_column);
  case State::None:
    break;
  }
  return QStringLiteral("unsortiert");
}

bool PresetSort::lessThan(const QModelIndex &left, const QModelIndex &right) const {
  const PresetRow &a = m_table.row(left.row());
  const PresetRow &b = m_table.row(right.row());
  int order = 0;
  switch (left.column()) {
  case ColBezeichnung: // text, so "100" comes before "20"
    order = compareCells(a.Bezeichnung, b.Bezeichnung);
    break;
  case ColVolle:
    order = compareCells(a.Volle, b.Volle);
    break;
  case ColAbr:
    order = compareCells(a.Abraeumen, b.Abraeumen);
    break;
  case ColWurfzeit:
    order = compareCells(a.Wurfzeit, b.Wurfzeit);
    break;
  case ColSaetze:
    order = compareCells(a.Saetze, b.Saetze);
    break;
  case ColPunktespiel:
    order = compareCells(a.Punktespiel, b.Punktespiel);
    break;
  default:
    break;
  }
  return order < 0;
}

void PresetSort::apply() {
  if (m_state == State::None)
    sort(-1); // back to the added order
  else
    sort(m_column, m_state == State::Ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
  emit sortChanged();
}
