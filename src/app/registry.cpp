/*
 * Keeps registry-style keys and values in a list of INI files. The object holds only the paths:
 * each lookup or write loads the files afresh, so a change made by another program is seen at the
 * next call. Keys pass through sectionOf and value names through validName first, and a refused
 * one ends the call before a file is opened.
 */
#include "app/registry.h"

#include "app/ini_file.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// The section name of a key: no leading or trailing backslashes. Names that would break the
// file's lines are not keys at all.
QString sectionOf(const QString &key) {
  QString section = key;
  while (section.startsWith(u'\\'))
    section.remove(0, 1);
  while (section.endsWith(u'\\'))
    section.chop(1);
  if (section.isEmpty() || section.contains(u']') || section.contains(u'\n') || section.contains(u'\r'))
    return {};
  return section;
}

// An equals sign would end the name early, and the refused first characters would make the line a
// section or a comment.
bool validName(const QString &name) {
  return !name.isEmpty() && !name.contains(u'=') && !name.contains(u'\n') && !name.contains(u'\r') &&
         !name.startsWith(u'[') && !name.startsWith(u';') && !name.startsWith(u'#');
}

} // namespace

FileRegistry::FileRegistry(QStringList files) : m_files(std::move(files)) {}

QStringList FileRegistry::standardFiles() {
  const QString overridden = qEnvironmentVariable("TAVRIN_REGISTRY");
  if (!overridden.isEmpty())
    return {overridden};
  const QString name = QStringLiteral("/halvorn-datentechnik/registry.ini");
  QStringList files{QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + name};
  // The user's folder can appear among the standard locations again; the check keeps its file from
  // being listed twice.
  for (const QString &dir : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
    if (!files.contains(dir + name))
      files.append(dir + name);
  return files;
}

bool FileRegistry::keyExists(const QString &key) const {
  const QString section = sectionOf(key);
  if (section.isEmpty())
    return false;
  for (const QString &file : m_files) {
    IniFile ini;
    if (ini.load(file) && ini.hasSection(section))
      return true;
  }
  return false;
}

QString FileRegistry::value(const QString &key, const QString &name) const {
  const QString section = sectionOf(key);
  if (section.isEmpty() || !validName(name))
    return {};
  // Value by value: a user's file that holds only a newer "Update" still takes the "Path" the
  // system's file holds.
  for (const QString &file : m_files) {
    IniFile ini;
    if (!ini.load(file))
      continue;
    if (const std::optional<QString> found = ini.find(section, name))
      return *found;
  }
  return {};
}

bool FileRegistry::setValue(const QString &key, const QString &name, const QString &value) {
  const QString section = sectionOf(key);
  // A line break in the value would split the entry across lines.
  if (section.isEmpty() || !validName(name) || value.contains(u'\n') || value.contains(u'\r') ||
      m_files.isEmpty())
    return false;
  auto write = [&](const QString &file) {
    IniFile ini;
    if (!ini.load(file))
      return false;
    ini.setValue(section, name, value);
    // The result is not checked here: if the folder cannot be made, save decides the outcome.
    QDir().mkpath(QFileInfo(file).absolutePath());
    return ini.save(file);
  };
  for (const QString &file : m_files) {
    IniFile ini;
    // The write is part of the condition, so a file that holds the key but cannot be written is
    // passed over for the next one.
    if (ini.load(file) && ini.hasSection(section) && write(file))
      return true;
  }
  return write(m_files.first());
}
