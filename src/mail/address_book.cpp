/*
 * Reads and writes the address book file and offers its entries as a table model. load() turns the
 * bytes into entries through decode() and ParseAddressBook(), and save() goes back through
 * SerializeAddressBook(). Edits change only the list in memory until save() is called. A book that
 * could not be read is marked so, and save() then refuses to touch its file.
 */
#include "mail/address_book.h"

#include "app/atomic_file.h"
#include "app/windows_1252.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringDecoder>

namespace {

const QByteArray Utf8Bom("\xEF\xBB\xBF");

// Tries the strictest reading first: a mark, then valid UTF-8, then the code page. A lone byte FC,
// the code page's "ü", is invalid UTF-8 and so leads to Windows-1252. Plain ASCII reads the same
// either way.
QString decode(const QByteArray &bytes) {
  if (bytes.startsWith(Utf8Bom)) {
    // Only the file's own mark goes: a second one is the first character of a name.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return utf8.decode(bytes.sliced(Utf8Bom.size()));
  }
  QStringDecoder utf8(QStringConverter::Utf8);
  const QString text = utf8.decode(bytes);
  if (!utf8.hasError())
    return text;
  return DecodeWindows1252(bytes);
}

} // namespace

QList<AddressEntry> ParseAddressBook(const QByteArray &bytes) {
  QList<AddressEntry> entries;
  for (QString line : decode(bytes).split(QLatin1Char('\n'))) {
    // Lines are split at LF, so the CR of a CR LF pair is still attached and would end up in the
    // last field.
    if (line.endsWith(QLatin1Char('\r')))
      line.chop(1);
    if (line.trimmed().isEmpty())
      continue;
    QString *fields[AddressFieldCount];
    AddressEntry entry;
    fields[0] = &entry.Name;
    fields[1] = &entry.Mailadresse;
    fields[2] = &entry.Betreff;
    fields[3] = &entry.Mailtext;
    qsizetype start = 0;
    for (int field = 0; field < AddressFieldCount; ++field) {
      // The last field does not look for a separator and takes the rest: "Ann;a;b;c;d" gives the
      // Mailtext "c;d". For "Ann;a" the loop stops after the second field and the others stay
      // empty.
      const qsizetype separator = field < AddressFieldCount - 1 ? line.indexOf(QLatin1Char(';'), start) : -1;
      if (separator < 0) {
        *fields[field] = line.mid(start);
        break;
      }
      *fields[field] = line.mid(start, separator - start);
      start = separator + 1;
    }
    entries.append(entry);
  }
  return entries;
}

QByteArray SerializeAddressBook(const QList<AddressEntry> &entries) {
  QString text;
  for (const AddressEntry &e : entries)
    text += e.Name + QLatin1Char(';') + e.Mailadresse + QLatin1Char(';') + e.Betreff + QLatin1Char(';') +
            e.Mailtext + QStringLiteral("\r\n");
  // The reader takes valid UTF-8 (and a leading mark) for UTF-8: code-page bytes that would read
  // as something else ("Ã¼", a name starting with "ï»¿") are written as UTF-8 with a mark.
  if (CanEncodeWindows1252(text)) {
    // Trial run: the code-page bytes are used only if decode() gives back exactly the same text.
    const QByteArray bytes = EncodeWindows1252(text);
    if (decode(bytes) == text)
      return bytes;
  }
  // The mark sends decode() straight to its UTF-8 branch at the next load.
  return Utf8Bom + text.toUtf8();
}

QString AddressCountText(int count) {
  // German keeps its own rule (0 and 1 take the singular); other languages choose by the number.
  return count == 0 || count == 1 ? QCoreApplication::translate("AddressBookModel", "%n Eintrag", "", count)
                                  : QCoreApplication::translate("AddressBookModel", "%n Einträge", "", count);
}

AddressBookModel::AddressBookModel(QObject *parent) : QAbstractTableModel(parent) {}

// The path is stored even if the file is missing, so a later save() can create it. The reset calls
// enclose the whole change, which makes attached views drop their old rows.
bool AddressBookModel::load(const QString &path) {
  beginResetModel();
  m_path = path;
  m_entries.clear();
  m_readable = true;
  QFile file(path);
  if (file.exists()) {
    if (file.open(QIODevice::ReadOnly))
      m_entries = ParseAddressBook(file.readAll());
    else
      m_readable = false;
  }
  endResetModel();
  return m_readable;
}

bool AddressBookModel::save() const {
  // Cleared before the early return, so an error from an earlier save is not shown for this one.
  m_error.clear();
  if (m_path.isEmpty() || !m_readable)
    return false;
  return SaveFileAtomically(m_path, SerializeAddressBook(m_entries), &m_error);
}

// A row out of range is ignored. Neither this nor insertEntry() checks the name; callers keep it
// unique with hasName().
void AddressBookModel::setEntry(int row, const AddressEntry &entry) {
  if (row < 0 || row >= m_entries.size())
    return;
  m_entries[row] = entry;
  emit dataChanged(index(row, 0), index(row, AddressFieldCount - 1));
}

int AddressBookModel::insertEntry(int row, const AddressEntry &entry) {
  // With 3 entries, both -1 and 9 become 3, the position after the last one.
  if (row < 0 || row > m_entries.size())
    row = int(m_entries.size());
  // The begin call must come before the list changes and the end call after it, or views and list
  // disagree about the rows.
  beginInsertRows({}, row, row);
  m_entries.insert(row, entry);
  endInsertRows();
  return row;
}

void AddressBookModel::removeEntry(int row) {
  if (row < 0 || row >= m_entries.size())
    return;
  beginRemoveRows({}, row, row);
  m_entries.removeAt(row);
  endRemoveRows();
}

// An entry being edited passes its own row as `exceptRow`, so that its unchanged name does not
// count as a duplicate.
bool AddressBookModel::hasName(const QString &name, int exceptRow) const {
  for (int row = 0; row < m_entries.size(); ++row)
    if (row != exceptRow && m_entries.at(row).Name == name)
      return true;
  return false;
}

QString AddressBookModel::columnCaption(int column) {
  switch (column) {
  case ColName:
    return tr("Name");
  case ColMailadresse:
    return tr("Mailadresse");
  case ColBetreff:
    return tr("Betreff");
  case ColMailtext:
    return tr("Mailtext");
  }
  return {};
}

int AddressBookModel::rowCount(const QModelIndex &parent) const {
  // A table has no child rows, so a valid parent yields 0; columnCount() does the same.
  return parent.isValid() ? 0 : int(m_entries.size());
}

int AddressBookModel::columnCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : AddressFieldCount;
}

// Display and edit roles return the same plain field; other roles get an empty value.
QVariant AddressBookModel::data(const QModelIndex &index, int role) const {
  if (!index.isValid() || index.row() >= m_entries.size() ||
      (role != Qt::DisplayRole && role != Qt::EditRole))
    return {};
  const AddressEntry &e = m_entries.at(index.row());
  switch (index.column()) {
  case ColName:
    return e.Name;
  case ColMailadresse:
    return e.Mailadresse;
  case ColBetreff:
    return e.Betreff;
  case ColMailtext:
    return e.Mailtext;
  }
  return {};
}

QVariant AddressBookModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
    return columnCaption(section);
  // Row headers come from the base class, which numbers them from 1.
  return QAbstractTableModel::headerData(section, orientation, role);
}
