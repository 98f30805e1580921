/*
 * Checks the quoted includes of a source tree against a text table that sorts files into parts and
 * says which parts each part may use. The table is read first, its globs turned into regular
 * expressions; an error in it ends the check before any source is opened. Then the sources are
 * listed, each include is resolved to one file of that list, and the parts at both ends are
 * compared. Problems come back as text lines, so an empty list means the tree passed.
 */
#include "include_layers.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>

namespace {

struct Part {
  QString name;
  QList<QRegularExpression> patterns;
};

struct Table {
  QList<Part> parts;
  QHash<QString, QSet<QString>> uses;
  QList<QRegularExpression> generated;
  QStringList errors;
};

// '*' stays inside one folder, '**' crosses folders.
QRegularExpression GlobPattern(const QString &glob) {
  QString rx;
  for (qsizetype i = 0; i < glob.size(); ++i) {
    const QChar c = glob[i];
    // Tested before the single star; otherwise '**' would turn into two runs that both stop at a
    // slash.
    if (c == '*' && i + 1 < glob.size() && glob[i + 1] == '*') {
      rx += ".*";
      ++i;
    } else if (c == '*') {
      rx += "[^/]*";
    } else {
      rx += QRegularExpression::escape(QString(c));
    }
  }
  return QRegularExpression(QRegularExpression::anchoredPattern(rx));
}

Table ReadTable(const QString &tableFile) {
  Table table;
  QFile file(tableFile);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    table.errors << QStringLiteral("%1: cannot be read").arg(tableFile);
    return table;
  }
  QTextStream in(&file);
  int lineNo = 0;
  while (!in.atEnd()) {
    ++lineNo;
    // Everything from '#' on is a comment. Lines left empty are skipped but still counted, so
    // error messages give the true line number.
    const QString line = in.readLine().section('#', 0, 0).trimmed();
    if (line.isEmpty())
      continue;
    QStringList words = line.split(QRegularExpression("\\s+"));
    const QString keyword = words.takeFirst();
    if (keyword == "part" && words.size() >= 2) {
      Part part{words.takeFirst(), {}};
      for (const QString &glob : words)
        part.patterns << GlobPattern(glob);
      table.parts << part;
    } else if (keyword == "uses" && !words.isEmpty()) {
      const QString name = words.takeFirst();
      // Several uses lines for one part add up. A line with only the part's name still creates its
      // entry, which is how a part says it uses nothing.
      table.uses[name].unite(QSet<QString>(words.begin(), words.end()));
    } else if (keyword == "generated") {
      for (const QString &glob : words)
        table.generated << GlobPattern(glob);
    } else {
      table.errors << QStringLiteral("%1:%2: not understood: %3").arg(tableFile).arg(lineNo).arg(line);
    }
  }
  for (const Part &part : table.parts)
    if (!table.uses.contains(part.name))
      table.errors << QStringLiteral("%1: part %2 has no uses line").arg(tableFile, part.name);
  return table;
}

// The first match in table order wins, so a narrow pattern has to stand before a wider one that
// also covers its files. Empty when no part matches.
QString PartOf(const Table &table, const QString &path) {
  for (const Part &part : table.parts)
    for (const QRegularExpression &pattern : part.patterns)
      if (pattern.match(path).hasMatch())
        return part.name;
  return {};
}

bool IsGenerated(const Table &table, const QString &include) {
  const QString name = include.section('/', -1);
  for (const QRegularExpression &pattern : table.generated)
    if (pattern.match(name).hasMatch())
      return true;
  return false;
}

// Includes are written relative to the including file or to an include root of its target
// ("bus/bus_pump.h", "catalogue.h"); the file they name is the one path in the tree ending so.
QString Resolve(const QStringList &files, const QString &from, const QString &include) {
  // The including file's own folder goes first, with ".." resolved: "../bus/b.h" in src/app/a.h
  // becomes src/bus/b.h.
  const QString beside = QDir::cleanPath(from.section('/', 0, -2) + '/' + include);
  if (files.contains(beside))
    return beside;
  QStringList found;
  for (const QString &file : files)
    if (file == include || file.endsWith('/' + include))
      found << file;
  // Two or more candidates count as none, because the include would not say which file is meant.
  if (found.size() == 1)
    return found.first();
  return {};
}

} // namespace

QStringList CheckIncludeLayers(const QString &root, const QString &tableFile) {
  const Table table = ReadTable(tableFile);
  QStringList findings = table.errors;
  if (!findings.isEmpty())
    return findings;

  QStringList files;
  const QDir base(root);
  for (const char *top : {"src", "common", "platform", "sim"}) {
    QDirIterator it(base.filePath(top), {"*.h", "*.hpp", "*.c", "*.cpp"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
      files << base.relativeFilePath(it.next());
  }
  // Directory order differs between machines; sorting keeps the findings in a fixed order.
  files.sort();

  static const QRegularExpression includeLine(R"re(^\s*#\s*include\s*"([^"]+)")re");
  for (const QString &file : files) {
    const QString part = PartOf(table, file);
    if (part.isEmpty()) {
      findings << QStringLiteral("%1: belongs to no part of the table").arg(file);
      continue;
    }
    QFile source(base.filePath(file));
    if (!source.open(QIODevice::ReadOnly | QIODevice::Text)) {
      findings << QStringLiteral("%1: cannot be read").arg(file);
      continue;
    }
    int lineNo = 0;
    QTextStream in(&source);
    while (!in.atEnd()) {
      ++lineNo;
      const auto match = includeLine.match(in.readLine());
      if (!match.hasMatch())
        continue;
      const QString include = match.captured(1);
      const QString where = QStringLiteral("%1:%2: \"%3\"").arg(file).arg(lineNo).arg(include);
      const QString target = Resolve(files, file, include);
      if (target.isEmpty()) {
        // The generated patterns are asked only after the tree has offered no single match.
        if (!IsGenerated(table, include))
          findings << where + " names no single file of the tree";
        continue;
      }
      const QString targetPart = PartOf(table, target);
      if (targetPart != part && !table.uses[part].contains(targetPart))
        findings << QStringLiteral("%1 crosses from %2 into %3").arg(where, part, targetPart);
    }
  }
  return findings;
}
