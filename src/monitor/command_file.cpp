/*
 * Converts the command library to and from lines of fields separated by semicolons, and loads or
 * saves that text. Import parses into a vector of its own and hands it to the library in one step,
 * so a read error leaves the library as it was. Export builds the whole text in memory first and
 * then replaces the file.
 */
#include "monitor/command_file.h"

#include "app/atomic_file.h"
#include "app/windows_1252.h"
#include "monitor/file_error_text.h"

#include <QDir>
#include <QFile>

std::vector<CommandEntry> ParseCommandText(const QByteArray &bytes) {
  std::vector<CommandEntry> rows;
  qsizetype start = 0;
  while (start < bytes.size()) {
    qsizetype end = bytes.indexOf('\n', start);
    if (end < 0)
      end = bytes.size();
    QByteArrayView line(bytes.constData() + start, end - start);
    if (line.endsWith('\r'))
      line.chop(1);
    // A line break at the very end starts no further row, but an empty line in between becomes an
    // entry without values.
    start = end + 1;

    CommandEntry entry;
    int column = 0;
    qsizetype fieldStart = 0;
    // Fields after the eleventh are ignored; columns a short line doesn't reach stay null.
    while (column < CommandLibrary::ColumnCount) {
      qsizetype fieldEnd = line.indexOf(';', fieldStart);
      if (fieldEnd < 0)
        fieldEnd = line.size();
      // An empty field is skipped so that its cell stays null: "A;;B" sets columns 0 and 2 and
      // leaves column 1 without value.
      if (fieldEnd > fieldStart)
        entry.setCell(column, DecodeWindows1252(line.sliced(fieldStart, fieldEnd - fieldStart)));
      ++column;
      if (fieldEnd >= line.size())
        break;
      fieldStart = fieldEnd + 1;
    }
    rows.push_back(std::move(entry));
  }
  return rows;
}

QByteArray CommandText(const std::vector<CommandEntry> &entries) {
  QByteArray out;
  out.reserve(static_cast<qsizetype>(entries.size()) * 64);
  for (const CommandEntry &entry : entries) {
    for (int column = 0; column < CommandLibrary::ColumnCount; ++column) {
      if (column > 0)
        out += ';';
      QString text = entry.cell(column);
      if (!text.isEmpty()) {
        text.replace(QChar(u';'), QChar(u','))
            .replace(QChar(u'\r'), QChar(u' '))
            .replace(QChar(u'\n'), QChar(u' '));
        out += EncodeWindows1252(text);
      }
    }
    out += "\r\n";
  }
  return out;
}

bool ImportCommandText(const QString &path, CommandLibrary &library, QString *error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    if (error)
      *error = FileErrorText(file);
    return false;
  }
  const QByteArray bytes = file.readAll();
  // readAll returns what it got even after an error, so the file's error state has to be asked
  // separately.
  if (file.error() != QFileDevice::NoError) {
    if (error)
      *error = FileErrorText(file);
    return false;
  }
  std::vector<CommandEntry> rows = ParseCommandText(bytes);
  if (!rows.empty())
    library.setEntries(std::move(rows));
  return true;
}

bool ExportCommandText(const QString &path, const CommandLibrary &library, QString *error) {
  return SaveFileAtomically(path, CommandText(library.entries()), error);
}

QString CommandFilePath(const QString &programDirectory) {
  return QDir(programDirectory).filePath(QStringLiteral("Befehle.dat"));
}
