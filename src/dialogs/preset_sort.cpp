#include "dialogs/preset_sort.h"

#include "dialogs/preset_table.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <string_view>
#include <utility>

namespace {
// Texts compare by their UTF-16 code units, so "100" comes before "20".
int compareTexts(const QString &a, const QString &b) {
  const auto view = [](const QString &t) {
    return std::u16string_view(reinterpret_cast<const char16_t *>(t.utf16()), size_t(t.size()));
  };
  return view(a).compare(view(b));
}
int compareValues(const QString &a, const QString &b) { return compareTexts(a, b); }
template <typename T> int compareValues(T a, T b) { return a < b ? -1 : (b < a ? 1 : 0); }

// Empty cells come before every value.
template <typename T> int compareCells(const std::optional<T> &a, const std::optional<T> &b) {
  if (!a || !b)
    return int(a.has_value()) - int(b.has_value());
  return compareValues(*a, *b);
}

// A number that sorts as the value does: numbers keep their order, a text its first four code
// units (texts that agree in them are settled by compareTexts afterwards).
quint64 sortKey(int value) { return quint32(value) ^ 0x80000000u; }
quint64 sortKey(bool value) { return value ? 1 : 0; }
quint64 sortKey(const QString &text) {
  quint64 key = 0;
  const char16_t *units = reinterpret_cast<const char16_t *>(text.utf16());
  for (qsizetype i = 0; i < 4; ++i)
    key = key << 16 | (i < text.size() ? units[i] : 0u);
  return key;
}

using Keyed = std::vector<std::pair<quint64, int>>;

// Least significant byte first, each pass stable: equal keys keep their order. A table of ten
// thousand rows sorts in a few passes over an array where comparisons would cost it several
// times as much; a byte that all keys share costs no pass.
void sortByKey(Keyed &items) {
  std::array<std::array<int, 256>, 8> counts{};
  for (const auto &item : items)
    for (int d = 0; d < 8; ++d)
      ++counts[d][(item.first >> (8 * d)) & 0xFF];
  Keyed buffer(items.size());
  for (int d = 0; d < 8; ++d) {
    std::array<int, 256> &count = counts[d];
    if (std::find(count.begin(), count.end(), int(items.size())) != count.end())
      continue;
    int sum = 0;
    for (int &c : count)
      sum += std::exchange(c, sum);
    for (const auto &item : items)
      buffer[size_t(count[(item.first >> (8 * d)) & 0xFF]++)] = item;
    items.swap(buffer);
  }
}

// Calls f with the member of PresetRow that a column shows.
template <typename F> decltype(auto) withCell(int column, F &&f) {
  switch (column) {
  case ColVolle:
    return f(&PresetRow::Volle);
  case ColAbr:
    return f(&PresetRow::Abraeumen);
  case ColWurfzeit:
    return f(&PresetRow::Wurfzeit);
  case ColSaetze:
    return f(&PresetRow::Saetze);
  case ColPunktespiel:
    return f(&PresetRow::Punktespiel);
  default:
    return f(&PresetRow::Bezeichnung);
  }
}
} // namespace

PresetSort::PresetSort(PresetTable &table, QObject *parent) : QAbstractProxyModel(parent), m_table(table) {
  setSourceModel(&table);
  connect(&table, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
  connect(&table, &QAbstractItemModel::modelReset, this, [this] {
    rebuild();
    endResetModel();
  });
  // The table never reorders itself; should it ever, the display starts again from its order.
  connect(&table, &QAbstractItemModel::layoutAboutToBeChanged, this, [this] { beginResetModel(); });
  connect(&table, &QAbstractItemModel::layoutChanged, this, [this] {
    rebuild();
    endResetModel();
  });
  connect(&table, &QAbstractItemModel::rowsInserted, this,
          [this](const QModelIndex &, int first, int last) { sourceRowsInserted(first, last); });
  connect(&table, &QAbstractItemModel::rowsAboutToBeRemoved, this,
          [this](const QModelIndex &, int first, int last) { sourceRowsAboutToBeRemoved(first, last); });
  connect(&table, &QAbstractItemModel::rowsRemoved, this,
          [this](const QModelIndex &, int first, int last) { sourceRowsRemoved(first, last); });
  connect(&table, &QAbstractItemModel::dataChanged, this, &PresetSort::sourceDataChanged);
  connect(&table, &QAbstractItemModel::headerDataChanged, this, &QAbstractItemModel::headerDataChanged);
  rebuild();
}

void PresetSort::reset() {
  if (m_column == ColBezeichnung && m_state == State::Ascending) {
    // Already in that order: the table's reset sorted it.
    emit sortChanged();
    return;
  }
  m_column = ColBezeichnung;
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
    return tr("aufsteigend sortiert nach %1").arg(PresetTable::caption(m_column));
  case State::Descending:
    return tr("absteigend sortiert nach %1").arg(PresetTable::caption(m_column));
  case State::None:
    break;
  }
  return tr("unsortiert");
}

QModelIndex PresetSort::index(int row, int column, const QModelIndex &parent) const {
  if (parent.isValid() || row < 0 || row >= int(m_toSource.size()) || column < 0 || column >= columnCount())
    return {};
  return createIndex(row, column);
}

QModelIndex PresetSort::parent(const QModelIndex &) const { return {}; }

int PresetSort::rowCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : int(m_toSource.size());
}

int PresetSort::columnCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : m_table.columnCount();
}

QModelIndex PresetSort::mapToSource(const QModelIndex &proxyIndex) const {
  if (!proxyIndex.isValid() || proxyIndex.model() != this || proxyIndex.row() >= int(m_toSource.size()))
    return {};
  return m_table.index(m_toSource[proxyIndex.row()], proxyIndex.column());
}

QModelIndex PresetSort::mapFromSource(const QModelIndex &sourceIndex) const {
  if (!sourceIndex.isValid() || sourceIndex.model() != &m_table)
    return {};
  const std::vector<int> &shown = fromSource();
  if (sourceIndex.row() >= int(shown.size()) || shown[sourceIndex.row()] < 0)
    return {};
  return index(shown[sourceIndex.row()], sourceIndex.column());
}

QVariant PresetSort::headerData(int section, Qt::Orientation orientation, int role) const {
  // Column captions also when the table is empty; a row's header is its table row's.
  if (orientation == Qt::Vertical && section >= 0 && section < int(m_toSource.size()))
    section = m_toSource[section];
  return m_table.headerData(section, orientation, role);
}

bool PresetSort::before(int a, int b) const {
  if (m_state != State::None) {
    const PresetRow &ra = m_table.row(a);
    const PresetRow &rb = m_table.row(b);
    const int order = withCell(m_column, [&](auto cell) { return compareCells(ra.*cell, rb.*cell); });
    if (order != 0)
      return m_state == State::Ascending ? order < 0 : order > 0;
  }
  return a < b;
}

void PresetSort::rebuild() {
  m_toSource.resize(size_t(m_table.rowCount()));
  std::iota(m_toSource.begin(), m_toSource.end(), 0);
  m_fromSourceStale = true;
  if (m_state == State::None)
    return;
  // Empty cells first (last when descending), in added order; then the values by key, the row
  // deciding between equal values so that they keep the added order both ways.
  const QList<PresetRow> &rows = m_table.rows();
  const bool ascending = m_state == State::Ascending;
  withCell(m_column, [&](auto cell) {
    std::vector<int> empty;
    Keyed keyed;
    keyed.reserve(m_toSource.size());
    for (int row = 0; row < int(rows.size()); ++row) {
      if (const auto &value = rows[row].*cell)
        keyed.emplace_back(ascending ? sortKey(*value) : ~sortKey(*value), row);
      else
        empty.push_back(row);
    }
    sortByKey(keyed);
    if constexpr (std::is_same_v<std::remove_reference_t<decltype(*(rows.front().*cell))>, const QString>) {
      // Texts that agree in their first four units: settled by the whole text.
      const auto text = [&](const auto &k) -> const QString & { return *(rows[k.second].*cell); };
      for (auto run = keyed.begin(); run != keyed.end();) {
        const auto end = std::find_if(run, keyed.end(), [&](const auto &k) { return k.first != run->first; });
        const qsizetype size = text(*run).size();
        if (std::any_of(run, end, [&](const auto &k) { return text(k).size() != size || size > 4; }))
          std::stable_sort(run, end, [&](const auto &a, const auto &b) {
            const int order = compareTexts(text(a), text(b));
            return ascending ? order < 0 : order > 0;
          });
        run = end;
      }
    }
    auto out = m_toSource.begin();
    if (ascending)
      out = std::copy(empty.begin(), empty.end(), out);
    for (const auto &k : keyed)
      *out++ = k.second;
    if (!ascending)
      std::copy(empty.begin(), empty.end(), out);
  });
}

void PresetSort::apply() {
  relayout();
  emit sortChanged();
}

void PresetSort::relayout() {
  // Selection and current row follow their table rows to the new places.
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  const QModelIndexList shownBefore = persistentIndexList();
  std::vector<QModelIndex> inTable;
  inTable.reserve(size_t(shownBefore.size()));
  for (const QModelIndex &index : shownBefore)
    inTable.push_back(mapToSource(index));
  rebuild();
  QModelIndexList shownAfter;
  shownAfter.reserve(shownBefore.size());
  for (const QModelIndex &index : inTable)
    shownAfter.append(mapFromSource(index));
  changePersistentIndexList(shownBefore, shownAfter);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void PresetSort::shiftRows(int from, int by) {
  for (int &row : m_toSource)
    if (row >= from)
      row += by;
  m_fromSourceStale = true;
}

void PresetSort::sourceRowsInserted(int first, int last) {
  shiftRows(first, last - first + 1);
  for (int row = first; row <= last; ++row) {
    const auto at = std::lower_bound(m_toSource.begin(), m_toSource.end(), row,
                                     [this](int shown, int added) { return before(shown, added); });
    const int position = int(at - m_toSource.begin());
    beginInsertRows({}, position, position);
    m_toSource.insert(at, row);
    m_fromSourceStale = true;
    endInsertRows();
  }
}

void PresetSort::sourceRowsAboutToBeRemoved(int first, int last) {
  std::vector<int> positions;
  const std::vector<int> &shown = fromSource();
  for (int row = first; row <= last && row < int(shown.size()); ++row)
    if (shown[row] >= 0)
      positions.push_back(shown[row]);
  // From the bottom up, so the positions still to go stay where they are.
  std::sort(positions.begin(), positions.end(), std::greater<>());
  for (int position : positions) {
    beginRemoveRows({}, position, position);
    m_toSource.erase(m_toSource.begin() + position);
    m_fromSourceStale = true;
    endRemoveRows();
  }
}

void PresetSort::sourceRowsRemoved(int first, int last) { shiftRows(last + 1, -(last - first + 1)); }

void PresetSort::sourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                   const QList<int> &roles) {
  if (!topLeft.isValid() || !bottomRight.isValid())
    return;
  if (m_state != State::None && m_column >= topLeft.column() && m_column <= bottomRight.column()) {
    relayout(); // a changed entry moves to its place in the order
  }
  for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
    const QModelIndex left = mapFromSource(m_table.index(row, topLeft.column()));
    if (left.isValid())
      emit dataChanged(left, index(left.row(), bottomRight.column()), roles);
  }
}

const std::vector<int> &PresetSort::fromSource() const {
  if (m_fromSourceStale) {
    m_fromSource.assign(size_t(m_table.rowCount()), -1);
    for (size_t shown = 0; shown < m_toSource.size(); ++shown)
      if (m_toSource[shown] >= 0 && m_toSource[shown] < int(m_fromSource.size()))
        m_fromSource[size_t(m_toSource[shown])] = int(shown);
    m_fromSourceStale = false;
  }
  return m_fromSource;
}
