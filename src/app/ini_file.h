#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

// An INI file as the Windows profile functions see it: section and key names match without
// regard to case, the first of duplicate sections or keys wins, values are trimmed and lose one
// pair of enclosing quotes. Editing keeps every other line (comments, unknown sections and keys,
// blank lines) as it stands, in place, and so does the file's encoding and line ends.
class IniFile {
public:
  enum class Encoding { Windows1252, Utf8, Utf8WithBom, Utf16LeWithBom };
  using Entries = QList<std::pair<QString, QString>>;

  // A missing file gives an empty document. False when the file exists but cannot be read;
  // the document is then empty and must not be saved over the file.
  bool load(const QString &path);
  // Reads UTF-8 with BOM, UTF-16 LE with BOM, UTF-8 without BOM when the bytes are valid UTF-8,
  // and Windows-1252 otherwise.
  void parse(const QByteArray &bytes);
  // In the file's own encoding (Windows-1252 for a new file); a text the code page cannot hold turns the
  // whole file into UTF-8 with a BOM so that nothing is lost.
  QByteArray serialize() const;
  // Rewrites the file atomically: a failed save leaves the old file. A file created here is
  // readable and writable by its owner only (it holds the mail password).
  bool save(const QString &path) const;

  bool hasSection(const QString &section) const { return sectionAt(section) >= 0; }
  std::optional<QString> find(const QString &section, const QString &key) const;
  QString value(const QString &section, const QString &key, const QString &fallback = {}) const;
  // The value of every key line of the section, in file order, whatever the keys are called.
  QStringList sectionValues(const QString &section) const;

  // An existing key keeps its line and spelling; a new key follows the section's last key; a
  // new section goes to the end of the file.
  void setValue(const QString &section, const QString &key, const QString &value);
  // Erases the keys of a section and writes the given ones in their place; comments stay.
  void replaceSection(const QString &section, const Entries &entries);

  Encoding encoding() const { return m_encoding; }
  QString errorString() const { return m_error; }

private:
  enum class Kind { Blank, Comment, Section, Entry, Other };
  struct Line {
    QString text;
    QString eol; // as read; empty for a last line without line end or a new line
    Kind kind = Kind::Blank;
    QString name;          // section name or key
    qsizetype valueAt = 0; // where an entry's value starts in text
  };

  static Line makeLine(const QString &text, const QString &eol = {});
  static QString entryText(const QString &key, const QString &value);
  qsizetype sectionAt(const QString &section) const;
  qsizetype sectionEnd(qsizetype header) const;
  qsizetype keyAt(qsizetype header, const QString &key) const;
  qsizetype afterLastEntry(qsizetype header) const;
  void appendSection(const QString &section, const Entries &entries);

  QList<Line> m_lines;
  Encoding m_encoding = Encoding::Windows1252;
  QString m_lineEnd = QStringLiteral("\r\n"); // for new lines: the file's own, CR LF for a new file
  mutable QString m_error;
};
