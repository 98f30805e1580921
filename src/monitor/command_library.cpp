/*
 * Holds the named commands in a vector, presents them to Qt views as a table and finds the row for
 * a received command byte. Changes end in insert, replace, remove or setEntries, which tell the
 * views and mark the byte lookup stale; findByCode rebuilds it at its next call. A new way of
 * changing the rows must do both. Cells are reached by column number through the entry itself,
 * which stores the joined Code text apart from the eight single codes.
 */
#include "monitor/command_library.h"

#include "monitor/log_texts.h"
#include "monitor/spreadsheet.h"

QString CommandEntry::cell(int column) const {
  switch (column) {
  case CommandLibrary::ColName:
    return Name;
  case CommandLibrary::ColBezeichnung:
    return Bezeichnung;
  case CommandLibrary::ColCode:
    return Code;
  default:
    // Column 3 is Codes[0] and column 10 is Codes[7]; a column outside the table gives a null
    // text.
    if (column >= CommandLibrary::ColCode1 && column < CommandLibrary::ColumnCount)
      return Codes[static_cast<size_t>(column - CommandLibrary::ColCode1)];
    return QString();
  }
}

// Sets just the one cell: changing a single code doesn't rebuild Code, nor the reverse. A column
// outside the table is ignored.
void CommandEntry::setCell(int column, const QString &text) {
  switch (column) {
  case CommandLibrary::ColName:
    Name = text;
    break;
  case CommandLibrary::ColBezeichnung:
    Bezeichnung = text;
    break;
  case CommandLibrary::ColCode:
    Code = text;
    break;
  default:
    if (column >= CommandLibrary::ColCode1 && column < CommandLibrary::ColumnCount)
      Codes[static_cast<size_t>(column - CommandLibrary::ColCode1)] = text;
    break;
  }
}

// There are seven separators whatever the codes hold, so eight two-digit codes give 23 characters
// and eight empty ones give seven spaces.
QString CommandEntry::joinCodes(const std::array<QString, 8> &codes) {
  QString joined = codes[0];
  for (size_t i = 1; i < codes.size(); ++i)
    joined += QChar(u' ') + codes[i];
  return joined;
}

CommandLibrary::CommandLibrary(QObject *parent) : QAbstractTableModel(parent) {}

// A valid parent means a cell, and cells have no children in a flat table.
int CommandLibrary::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : count(); }

int CommandLibrary::columnCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : ColumnCount;
}

QVariant CommandLibrary::data(const QModelIndex &index, int role) const {
  if (!index.isValid() || index.row() >= count() || (role != Qt::DisplayRole && role != Qt::EditRole))
    return QVariant();
  const QString text = m_rows[static_cast<size_t>(index.row())].cell(index.column());
  // A null text becomes an invalid QVariant, while an empty text that isn't null is passed on as a
  // string.
  return text.isNull() ? QVariant() : QVariant(text);
}

QVariant CommandLibrary::headerData(int section, Qt::Orientation orientation, int role) const {
  static const char *const captions[] = {QT_TR_NOOP("Name"), QT_TR_NOOP("Bezeichnung"), QT_TR_NOOP("Code")};
  // Captions exist for the first three columns; Code1 to Code8 have none, and the check also keeps
  // the index inside the array.
  if (orientation != Qt::Horizontal || section < ColName || section > ColCode)
    return QVariant();
  const char *caption = captions[section];
  // An export keeps the German captions in the file.
  if (role == SheetCaptionRole)
    return QString::fromUtf8(caption);
  return role == Qt::DisplayRole ? QVariant(tr(caption)) : QVariant();
}

void CommandLibrary::append(const CommandEntry &entry) { insert(count(), entry); }

void CommandLibrary::insert(int row, const CommandEntry &entry) {
  if (row < 0 || row > count())
    row = count();
  // Qt requires this announcement before the rows change and its counterpart after, or views and
  // proxies keep wrong indexes.
  beginInsertRows(QModelIndex(), row, row);
  m_rows.insert(m_rows.begin() + row, entry);
  invalidate();
  endInsertRows();
}

void CommandLibrary::replace(int row, const CommandEntry &entry) {
  if (row < 0 || row >= count())
    return;
  m_rows[static_cast<size_t>(row)] = entry;
  invalidate();
  emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

void CommandLibrary::remove(int row) {
  if (row < 0 || row >= count())
    return;
  beginRemoveRows(QModelIndex(), row, row);
  m_rows.erase(m_rows.begin() + row);
  invalidate();
  endRemoveRows();
}

void CommandLibrary::clear() { setEntries({}); }

void CommandLibrary::setEntries(std::vector<CommandEntry> entries) {
  beginResetModel();
  m_rows = std::move(entries);
  invalidate();
  endResetModel();
}

QStringList CommandLibrary::names() const {
  QStringList list;
  list.reserve(count());
  for (const CommandEntry &e : m_rows)
    list.append(e.Name);
  return list;
}

int CommandLibrary::findByCodeText(const QString &codeText) const {
  for (int row = 0; row < count(); ++row) {
    if (m_rows[static_cast<size_t>(row)].Codes[0] == codeText)
      return row;
  }
  return -1;
}

int CommandLibrary::findByCode(uint8_t code) const {
  if (!m_cacheValid) {
    // Only a Code1 text of exactly two upper-case hex digits can ever match a received byte.
    m_firstByCode.fill(-1);
    // Runs from the last row to the first so that the lowest row wins: if rows 2 and 5 both hold
    // "1A", slot 26 gets 5 and then 2.
    for (int row = count() - 1; row >= 0; --row) {
      const QString &text = m_rows[static_cast<size_t>(row)].Codes[0];
      if (text.size() != 2)
        continue;
      bool ok = false;
      const uint value = text.toUInt(&ok, 16);
      // Converting the value back and comparing rejects spellings that parse but differ from a
      // received byte's text, such as "1a".
      if (ok && value < 256 && ByteText(static_cast<uint8_t>(value)) == text)
        m_firstByCode[value] = row;
    }
    m_cacheValid = true;
  }
  return m_firstByCode[code];
}
