/*
 * Holds a table of presets, the one entry being edited, a one-entry clipboard and a copy of the
 * rows as last opened, loaded or saved. An edit starts with beginNew, beginPaste or beginChange
 * and ends with editorOk or editorCancel. A new entry has its blank row in the table from the
 * start, so cancelling has to take that row out and the comparison with the saved copy has to skip
 * it. Finished edits stay in the table until save writes them to the file or uebernehmen puts them
 * into the slots; neither does the other's work.
 */
#include "dialogs/throw_preset_model.h"

#include "app/atomic_file.h"
#include "app/notices.h"
#include "dialogs/preset_table_stream.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>

namespace {
const QString FileName = QStringLiteral("Wurfvorwahl.dat");

// Text that is no number gives no value, which keeps an unset cell apart from one that holds 0.
std::optional<int> cellNumber(const QString &text) {
  bool ok = false;
  const int value = text.trimmed().toInt(&ok, 10);
  return ok ? std::optional<int>(value) : std::nullopt;
}
} // namespace

// m_sort is built from m_table, so the class has to declare m_table first: members are constructed
// in declaration order, whatever the order in this list.
ThrowPresetModel::ThrowPresetModel(ThrowPresets &presets, Notices &notices, QString dataDirectory,
                                   QObject *parent)
    : QObject(parent), m_presets(presets), m_notices(notices), m_dataDirectory(std::move(dataDirectory)),
      m_table(this), m_sort(m_table, this) {
  connect(&m_table, &PresetTable::countChanged, this, &ThrowPresetModel::statusChanged);
  connect(&m_sort, &PresetSort::sortChanged, this, &ThrowPresetModel::statusChanged);
}

QString ThrowPresetModel::filePath() const { return QDir(m_dataDirectory).filePath(FileName); }

void ThrowPresetModel::open() {
  m_table.setRows(PresetTable::fromThrowPresets(m_presets));
  m_sort.reset();
  // The refill has already dropped the row of an unfinished entry, so the state is cleared
  // directly; editorCancel would have no row to remove.
  m_editing = Editing::None;
  m_edited = QPersistentModelIndex();
  m_savedRows = m_table.rows();
  m_clipboard = {};
  emit statusChanged();
}

int ThrowPresetModel::beginNew(int beforeRow) {
  // Only one new entry can be open. Its blank row would stay in the table if the next one started
  // without this cancel.
  if (m_editing == Editing::New)
    editorCancel();
  // With 4 rows, -1, 4 and 9 all give 4, which appends.
  const int at = beforeRow < 0 || beforeRow > m_table.rowCount() ? m_table.rowCount() : beforeRow;
  m_table.insertRow(at);
  m_editing = Editing::New;
  // Taken after the insert: before it, this position named the row that has now moved down, or no
  // row at all when appending.
  m_edited = QPersistentModelIndex(m_table.index(at, 0));
  m_entry = {};
  return at;
}

int ThrowPresetModel::beginPaste(int beforeRow) {
  const int at = beginNew(beforeRow);
  // An empty clipboard leaves the blank entry from beginNew. Only the editor's fields are filled
  // here; the table row stays blank until editorOk writes it.
  if (m_clipboard.filled) {
    m_entry.bezeichnung = m_clipboard.nummer;
    m_entry.volle = QString::number(m_clipboard.volle);
    m_entry.abraeumen = QString::number(m_clipboard.abraeumen);
    m_entry.wurfzeit = QString::number(m_clipboard.wurfzeit);
    m_entry.saetze = int(SaetzeTexts().indexOf(m_clipboard.saetze));
    m_entry.punktespiel = m_clipboard.punktespiel;
  }
  return at;
}

bool ThrowPresetModel::beginChange(int row) {
  if (m_editing == Editing::New)
    editorCancel();
  if (row < 0 || row >= m_table.rowCount())
    return false;
  m_editing = Editing::Change;
  m_edited = QPersistentModelIndex(m_table.index(row, 0));
  m_entry = entryFrom(m_table.row(row));
  return true;
}

// All checks return before any state changes, so a refused entry leaves the editor and its row as
// they were. For a new entry "7" fails the pattern and "012" passes it, while "300" passes the
// pattern and is then refused by numberRejected.
ThrowPresetModel::OkResult ThrowPresetModel::editorOk(const PresetEntry &entry) {
  // A new number has two or three digits, as its field's pattern asks; a kept entry keeps the
  // number it came with.
  static const QRegularExpression complete(QStringLiteral("^\\d\\d\\d?$"));
  if (entry.bezeichnung.isEmpty() ||
      (m_editing == Editing::New && !complete.match(entry.bezeichnung).hasMatch()))
    return OkResult::NumberMissing;
  // Asked for new entries only: the number of a changed entry already stands in its own row and
  // would count as used.
  if (m_editing == Editing::New && numberRejected(entry.bezeichnung))
    return OkResult::NumberRejected;
  m_entry = entry;
  // A row gone meanwhile takes nothing: the entry never lands in another row.
  if (m_editing != Editing::None && editedRow() >= 0)
    m_table.setRow(editedRow(), rowFrom(entry));
  // Cleared only after the row is written, because editedRow() reads m_edited.
  m_editing = Editing::None;
  m_edited = QPersistentModelIndex();
  emit statusChanged();
  return OkResult::Closed;
}

void ThrowPresetModel::editorCancel() {
  // Row and kind are read before the state is cleared, and the state is cleared before the row
  // goes, so code that reacts to the removal finds no entry being edited. A cancelled change needs
  // no undoing, since editorOk alone writes the row.
  const int row = editedRow();
  const bool newEntry = m_editing == Editing::New;
  m_editing = Editing::None;
  m_edited = QPersistentModelIndex();
  if (newEntry && row >= 0)
    m_table.removeRowAt(row);
  emit statusChanged();
}

bool ThrowPresetModel::numberRejected(const QString &text) const {
  const std::optional<int> number = cellNumber(text);
  // The limit applies only to text that is a number: "256" is refused even when unused, "255" only
  // when the table already has it.
  return m_table.numberUsed(text) || (number && *number >= NumberLimit);
}

void ThrowPresetModel::copy(int row) {
  if (row < 0 || row >= m_table.rowCount())
    return;
  const PresetRow &r = m_table.row(row);
  m_clipboard.nummer = r.Bezeichnung.value_or(QString());
  m_clipboard.volle = r.Volle.value_or(0);
  m_clipboard.abraeumen = r.Abraeumen.value_or(0);
  m_clipboard.wurfzeit = r.Wurfzeit.value_or(0);
  m_clipboard.saetze = r.Saetze.value_or(QString());
  m_clipboard.punktespiel = r.Punktespiel.value_or(false);
  m_clipboard.filled = true;
}

void ThrowPresetModel::cut(int row) {
  if (row < 0 || row >= m_table.rowCount())
    return;
  // Copied first, while the row still exists under this number.
  copy(row);
  m_table.removeRowAt(row);
}

// Works from the back of the list. Yes removes the row, No only takes it off the list, and any
// other answer stops with the row just asked about still selected.
QList<int> ThrowPresetModel::deleteOneByOne(QList<int> selected) {
  while (!selected.isEmpty()) {
    const int row = selected.last();
    // A row number outside the table is dropped without a question.
    if (row < 0 || row >= m_table.rowCount()) {
      selected.removeLast();
      continue;
    }
    const Notices::Answer answer = m_notices.askYesNoCancel(
        tr("Wurfvorwahl %1 wirklich löschen ?").arg(m_table.row(row).Bezeichnung.value_or(QString())));
    if (answer == Notices::Answer::Yes) {
      selected.removeLast();
      m_table.removeRowAt(row);
      // Rows behind the removed one move up by one, and the remaining numbers follow: from {1, 4,
      // 2}, Yes to row 2 leaves {1, 3}.
      for (int &other : selected)
        if (other > row)
          --other;
    } else if (answer == Notices::Answer::No) {
      selected.removeLast();
    } else {
      break;
    }
  }
  return selected;
}

QList<int> ThrowPresetModel::deleteAll(const QList<int> &selected) {
  if (selected.isEmpty())
    return selected;
  if (m_notices.askYesNo(tr("ausgewählte Datensätze wirklich löschen ?"), QString()) != Notices::Answer::Yes)
    return selected;
  QList<int> rows = selected;
  // Removing from the highest row down keeps the numbers still to come valid. Duplicates have to
  // go, as a repeated number would remove the row that moved into the gap: {2, 5, 2} becomes {5,
  // 2}.
  std::sort(rows.begin(), rows.end(), std::greater<int>());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  for (int row : rows)
    m_table.removeRowAt(row);
  return {};
}

void ThrowPresetModel::load() {
  const QString path = filePath();
  QFile file(path);
  if (!file.exists())
    return;
  if (!file.open(QIODevice::ReadOnly)) {
    m_notices.showNotice(tr("Die Datei Wurfvorwahl.dat kann nicht gelesen werden."), file.errorString());
    return;
  }
  // A table of presets is a few hundred kilobytes at most; anything far larger is not one,
  // and is not read into memory.
  if (file.size() > MaxFileSize) {
    m_notices.showNotice(PresetStreamMessage(PresetStreamResult::Status::Damaged),
                         QDir::toNativeSeparators(path));
    return;
  }
  const QByteArray bytes = file.readAll();
  // The bytes are parsed in full before the table is touched, so a failure leaves both the rows
  // and an open entry alone. The question about unsaved rows comes only once the file has proved
  // readable.
  PresetStreamResult result = ReadPresetTable(bytes);
  if (!result.ok()) {
    m_notices.showNotice(PresetStreamMessage(result.status), QDir::toNativeSeparators(path));
    return;
  }
  if (hasUnsavedRows() &&
      m_notices.askYesNo(tr("Die Tabelle hat ungespeicherte Einträge."),
                         tr("Trotzdem laden und die Einträge verwerfen ?")) != Notices::Answer::Yes)
    return;
  // An open entry ends before the rows are replaced, so a new entry's blank row is taken from the
  // old table and never looked up in the new one.
  editorCancel();
  m_table.setRows(std::move(result.rows));
  m_savedRows = m_table.rows();
}

bool ThrowPresetModel::save() {
  QString error;
  if (!SaveFileAtomically(filePath(), WritePresetTable(m_table.rows()), &error)) {
    m_notices.showNotice(tr("Die Datei Wurfvorwahl.dat kann nicht gespeichert werden."), error);
    return false;
  }
  // Reached only after a successful write; after a failed one the rows still count as unsaved.
  m_savedRows = m_table.rows();
  // The saved copy leaves out the blank row of an entry still being typed, because hasUnsavedRows
  // leaves it out too.
  if (m_editing == Editing::New && editedRow() >= 0)
    m_savedRows.removeAt(editedRow());
  return true;
}

bool ThrowPresetModel::hasUnsavedRows() const {
  if (m_editing != Editing::New || editedRow() < 0)
    return m_table.rows() != m_savedRows;
  // The blank row is removed from a copy, so the rows behind it line up with the saved ones again:
  // saved A, B and a table of A, blank, B compare as equal.
  QList<PresetRow> rows = m_table.rows();
  rows.removeAt(editedRow());
  return rows != m_savedRows;
}

void ThrowPresetModel::uebernehmen() { m_table.applyTo(m_presets); }

// Fields without a number and a sets choice outside the list leave their cells unset rather than
// storing 0 or a wrong text.
PresetRow ThrowPresetModel::rowFrom(const PresetEntry &entry) const {
  PresetRow row;
  row.Bezeichnung = entry.bezeichnung;
  row.Volle = cellNumber(entry.volle);
  row.Abraeumen = cellNumber(entry.abraeumen);
  row.Wurfzeit = cellNumber(entry.wurfzeit);
  const QStringList saetze = SaetzeTexts();
  if (entry.saetze >= 0 && entry.saetze < saetze.size())
    row.Saetze = saetze.at(entry.saetze);
  row.Punktespiel = entry.punktespiel;
  return row;
}

// Not an exact inverse of rowFrom: an unset count is shown as "0", which rowFrom turns into the
// value 0.
PresetEntry ThrowPresetModel::entryFrom(const PresetRow &row) {
  PresetEntry entry;
  entry.bezeichnung = row.Bezeichnung.value_or(QString());
  entry.volle = QString::number(row.Volle.value_or(0));
  entry.abraeumen = QString::number(row.Abraeumen.value_or(0));
  entry.wurfzeit = QString::number(row.Wurfzeit.value_or(0));
  entry.saetze = int(SaetzeTexts().indexOf(row.Saetze.value_or(QString())));
  entry.punktespiel = row.Punktespiel.value_or(false);
  return entry;
}
