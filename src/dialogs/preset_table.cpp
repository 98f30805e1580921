/*
 * Holds the throw presets as a flat Qt table model and converts them between device slots and rows
 * whose cells may be empty. Rows come from fromThrowPresets() or another source through setRows(),
 * are shown through data(), and go back to the slots through applyTo(). Each mutator brackets its
 * change to m_rows with the matching model signals, which a proxy such as PresetSort relies on to
 * keep its permutation in step. The ones that can change the number of rows also emit
 * countChanged(), after the model is consistent again.
 */
#include "dialogs/preset_table.h"

#include <algorithm>

namespace {
// Counts outside a byte (a hand-made file may hold anything) are held at the byte's limits
// rather than wrapped.
uint8_t countByte(const std::optional<int> &cell) {
  // An empty cell counts as 0; 300 becomes 255 and -4 becomes 0.
  return static_cast<uint8_t>(std::clamp(cell.value_or(0), 0, 255));
}

std::optional<int> presetNumber(const std::optional<QString> &text) {
  if (!text)
    return std::nullopt;
  bool ok = false;
  // Surrounding blanks and leading zeros are accepted, so " 05 " gives 5, while "0", "256" and
  // "abc" give no number. With base 10 fixed, "010" is ten and not an octal value.
  const int number = text->trimmed().toInt(&ok, 10);
  return ok && number >= 1 && number <= 255 ? std::optional<int>(number) : std::nullopt;
}
} // namespace

QString PresetTable::caption(int column) {
  switch (column) {
  case ColBezeichnung:
    return tr("Bezeichnung");
  case ColVolle:
    return tr("Volle");
  case ColAbr:
    return tr("Abräumen");
  case ColWurfzeit:
    return tr("Wurfzeit");
  case ColSaetze:
    return tr("Sätze");
  case ColPunktespiel:
    return tr("Punktespiel");
  default:
    return {};
  }
}

int PresetTable::rowCount(const QModelIndex &parent) const {
  // A cell has no children, so a valid parent must report 0 or views would see a tree.
  return parent.isValid() ? 0 : int(m_rows.size());
}

int PresetTable::columnCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : PresetColumnCount;
}

QVariant PresetTable::data(const QModelIndex &index, int role) const {
  if (!index.isValid() || index.row() >= m_rows.size())
    return {};
  const PresetRow &row = m_rows.at(index.row());
  const auto number = [](const std::optional<int> &cell) { return cell ? QVariant(*cell) : QVariant(); };
  const auto text = [](const std::optional<QString> &cell) { return cell ? QVariant(*cell) : QVariant(); };
  // The flag is drawn as a check box: an empty cell looks unchecked, and the edit value alone
  // tells it from a stored false. No display text is returned, so no "true" or "false" appears
  // beside the box.
  if (index.column() == ColPunktespiel) {
    if (role == Qt::CheckStateRole)
      return row.Punktespiel.value_or(false) ? Qt::Checked : Qt::Unchecked;
    if (role == Qt::EditRole)
      return row.Punktespiel ? QVariant(*row.Punktespiel) : QVariant();
    return {};
  }
  if (role == Qt::TextAlignmentRole)
    return index.column() == ColBezeichnung || index.column() == ColSaetze
               ? QVariant(int(Qt::AlignLeft | Qt::AlignVCenter))
               : QVariant(int(Qt::AlignRight | Qt::AlignVCenter));
  if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::AccessibleTextRole)
    return {};
  switch (index.column()) {
  case ColBezeichnung:
    return text(row.Bezeichnung);
  case ColVolle:
    return number(row.Volle);
  case ColAbr:
    return number(row.Abraeumen);
  case ColWurfzeit:
    return number(row.Wurfzeit);
  case ColSaetze:
    // The edit value stays the German text the file keeps.
    if (role != Qt::EditRole && row.Saetze)
      return ShownSaetzeText(*row.Saetze);
    return text(row.Saetze);
  default:
    return {};
  }
}

QVariant PresetTable::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && (role == Qt::DisplayRole || role == Qt::AccessibleTextRole))
    return caption(section);
  return {};
}

Qt::ItemFlags PresetTable::flags(const QModelIndex &index) const {
  if (!index.isValid())
    return Qt::NoItemFlags;
  // Read-only cells: entries change through the entry editor only.
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void PresetTable::setRows(QList<PresetRow> rows) {
  beginResetModel();
  m_rows = std::move(rows);
  endResetModel();
  emit countChanged();
}

void PresetTable::insertRow(int before, const PresetRow &row) {
  // A position out of range goes to the nearer end: with 3 rows, 99 appends at 3 and -1 inserts at
  // 0. The clamp has to precede beginInsertRows(), which must announce the real position.
  before = std::clamp(before, 0, int(m_rows.size()));
  beginInsertRows({}, before, before);
  m_rows.insert(before, row);
  endInsertRows();
  emit countChanged();
}

void PresetTable::setRow(int at, const PresetRow &row) {
  if (at < 0 || at >= m_rows.size())
    return;
  m_rows[at] = row;
  // The whole row is reported as changed, so whichever column a PresetSort sorts by lies in the
  // range and the row moves to its place.
  emit dataChanged(index(at, 0), index(at, PresetColumnCount - 1));
}

void PresetTable::removeRowAt(int at) {
  if (at < 0 || at >= m_rows.size())
    return;
  beginRemoveRows({}, at, at);
  m_rows.removeAt(at);
  endRemoveRows();
  emit countChanged();
}

QList<PresetRow> PresetTable::fromThrowPresets(const ThrowPresets &presets) {
  QList<PresetRow> rows;
  for (const ThrowPreset &preset : presets) {
    // Number 0 marks an unused slot. The rows close up over it: with slots 1 and 3 used, the list
    // has rows 0 and 1.
    if (preset.Nummer == 0)
      continue;
    PresetRow row;
    row.Bezeichnung = QString::number(preset.Nummer);
    row.Volle = preset.Volle;
    row.Abraeumen = preset.Abraeumen;
    row.Wurfzeit = preset.Wurfzeit;
    const QString saetze = SaetzeText(preset.Saetze);
    if (!saetze.isEmpty())
      row.Saetze = saetze;
    row.Punktespiel = preset.Punktespiel != 0;
    rows.append(row);
  }
  return rows;
}

void PresetTable::applyTo(ThrowPresets &presets) const {
  const int used = std::min(int(m_rows.size()), ThrowPresetSlots);
  for (int k = 0; k < used; ++k) {
    const PresetRow &row = m_rows.at(k);
    // Checked before the slot is touched, so a row without a valid number leaves all of its slot's
    // fields as they were. The range 1..255 also makes the cast to a byte lossless.
    const std::optional<int> nummer = presetNumber(row.Bezeichnung);
    if (!nummer)
      continue;
    ThrowPreset &slot = presets[k];
    slot.Nummer = static_cast<uint8_t>(*nummer);
    slot.Volle = countByte(row.Volle);
    slot.Abraeumen = countByte(row.Abraeumen);
    slot.Wurfzeit = countByte(row.Wurfzeit);
    if (const std::optional<int> saetze = SaetzeNumber(row.Saetze.value_or(QString())))
      slot.Saetze = static_cast<uint8_t>(*saetze);
    slot.Punktespiel = row.Punktespiel.value_or(false) ? 1 : 0;
  }
}

bool PresetTable::numberUsed(const QString &text) const {
  // A row whose cell is empty never matches, whatever text is asked for.
  return std::any_of(m_rows.cbegin(), m_rows.cend(),
                     [&text](const PresetRow &row) { return row.Bezeichnung && *row.Bezeichnung == text; });
}

QString PresetTable::countText() const {
  const qsizetype count = m_rows.size();
  // German has "0 Eintrag"; English counts with its own plural.
  return count < 2 ? tr("%n Eintrag", "", int(count)) : tr("%n Einträge", "", int(count));
}
