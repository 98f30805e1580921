#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

// One named bus command. Every cell is text; a null QString is a cell without value, which the
// file format keeps apart from nothing at all only by position.
struct CommandEntry {
  QString Name;
  QString Bezeichnung;
  QString Code;                 // the eight code texts joined by single spaces
  std::array<QString, 8> Codes; // Code1 .. Code8: two hexadecimal digits each, or empty

  // Cell j in column order Name, Bezeichnung, Code, Code1 .. Code8 (j = 0..10).
  QString cell(int column) const;
  void setCell(int column, const QString &text);

  // Code1 .. Code8 joined by single spaces, empty ones included ("01 02      ").
  static QString joinCodes(const std::array<QString, 8> &codes);
};

// The command library: rows in added order, which is the order of every lookup, of the name lists
// and of the file. A view's sort changes only the display.
class CommandLibrary : public QAbstractTableModel {
  Q_OBJECT
public:
  enum Column {
    ColName = 0,
    ColBezeichnung = 1,
    ColCode = 2,
    ColCode1 = 3, // .. ColCode8 = 10
    ColumnCount = 11,
  };

  explicit CommandLibrary(QObject *parent = nullptr);

  int rowCount(const QModelIndex &parent = QModelIndex()) const override;
  int columnCount(const QModelIndex &parent = QModelIndex()) const override;
  QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  int count() const { return static_cast<int>(m_rows.size()); }
  const CommandEntry &entry(int row) const { return m_rows[static_cast<size_t>(row)]; }
  const std::vector<CommandEntry> &entries() const { return m_rows; }

  void append(const CommandEntry &entry);
  // Inserts before `row`; a row outside 0..count() appends.
  void insert(int row, const CommandEntry &entry);
  void replace(int row, const CommandEntry &entry);
  void remove(int row);
  void clear();
  void setEntries(std::vector<CommandEntry> entries);

  // The names in added order (the send panel's and the options page's name lists).
  QStringList names() const;

  // The first row whose Code1 text equals `codeText` exactly (case-sensitive), or -1.
  int findByCodeText(const QString &codeText) const;
  // The same for the two upper-case hexadecimal digits of `code` (the receive path; cached).
  int findByCode(uint8_t code) const;

private:
  void invalidate() { m_cacheValid = false; }

  std::vector<CommandEntry> m_rows;
  mutable std::array<int, 256> m_firstByCode{};
  mutable bool m_cacheValid = false;
};
