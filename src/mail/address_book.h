#pragma once

#include <QAbstractTableModel>
#include <QByteArray>
#include <QList>
#include <QString>

// One recipient of the address book.
struct AddressEntry {
  QString Name; // the key: not empty, unique
  QString Mailadresse;
  QString Betreff;
  QString Mailtext; // path of a prepared mail text (".rvf" or RTF)
  bool operator==(const AddressEntry &) const = default;
};

inline constexpr int AddressFieldCount = 4;
// The edit fields' maximum lengths, in field order.
inline constexpr int AddressFieldLengths[AddressFieldCount] = {50, 100, 150, 100};

// Mailadresse.inf: one entry per line, the four fields separated by ";", lines ended by CR LF.
// Missing fields read as empty; a fourth field keeps whatever follows the third ";" so that an
// odd line is written back as it stood. Blank lines are skipped. Windows-1252 unless the bytes
// are UTF-8 (with or without BOM).
QList<AddressEntry> ParseAddressBook(const QByteArray &bytes);
// Windows-1252, or UTF-8 with a BOM when a field holds a character the code page lacks.
QByteArray SerializeAddressBook(const QList<AddressEntry> &entries);
// "0 Eintrag", "1 Eintrag", "2 Einträge" (in the program's language).
QString AddressCountText(int count);

// The entries in file order, as the book's table shows them; the file is the only lasting state.
class AddressBookModel : public QAbstractTableModel {
  Q_OBJECT
public:
  enum Column { ColName, ColMailadresse, ColBetreff, ColMailtext };

  explicit AddressBookModel(QObject *parent = nullptr);

  // A missing file is an empty book; false when it exists but cannot be read (the book is then
  // empty and will not be written over the file).
  bool load(const QString &path);
  // Rewrites the whole file atomically; false when it cannot be written (the old file stays).
  bool save() const;
  // Why the last save failed, for the user (empty when the book was never readable).
  QString errorString() const { return m_error; }
  QString path() const { return m_path; }

  const QList<AddressEntry> &entries() const { return m_entries; }
  const AddressEntry &entry(int row) const { return m_entries.at(row); }
  void setEntry(int row, const AddressEntry &entry);
  // Inserts before `row`, or appends when row is -1 or past the end; the row it went to.
  int insertEntry(int row, const AddressEntry &entry = {});
  void removeEntry(int row);
  // Exact comparison; `exceptRow` is left out of the search.
  bool hasName(const QString &name, int exceptRow = -1) const;

  static QString columnCaption(int column);

  int rowCount(const QModelIndex &parent = {}) const override;
  int columnCount(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
  QList<AddressEntry> m_entries;
  QString m_path;
  bool m_readable = true;
  mutable QString m_error;
};
