#pragma once

#include <QCoreApplication>
#include <QMap>
#include <QString>
#include <QStringList>

// The control file Update.inf that comes with the new program parts.
//
// One entry per line; a line starting with "[" is skipped (keys count in any section). The key
// is the text before the first blank or "=", the value starts after the blanks and "=" that
// follow it; keys match without regard to case and a later line wins. Paths may be written with
// "\" as in the files made for Windows.
struct UpdateControl {
  struct Copy {
    QString source;      // relative to the folder of Update.inf (or absolute)
    QString destination; // relative to the installation folder; empty: the folder itself
  };

  static constexpr int MaxLines = 255;
  static constexpr int MaxLineLength = 255;
  static constexpr int MaxEntries = 50; // Delete1..Delete50, Copy1..Copy50

  bool found = false;         // the file was there and could be read
  QString Update;             // headline of the window
  QString Programm;           // file name of the program; App Paths key; proves the installation folder
  QString ProgrammName;       // subkey under the maker's key
  QString Version;            // "*" switches the version check and the registry write off
  QMap<int, QString> deletes; // by entry number, run in ascending order
  QMap<int, Copy> copies;
  // Where the file goes beyond its limits, in German; the updater installs nothing from such a
  // file rather than a part of it.
  QStringList problems;

  bool anyVersion() const { return Version == QLatin1String("*"); }

  static UpdateControl parse(const QString &text);
  // Update.inf in `folder` (the name in any case); missing: found is false, everything empty.
  static UpdateControl read(const QString &folder);
  // The file name of Update.inf in `folder`, or empty.
  static QString locate(const QString &folder);

  // Its problems are in the program's language.
  Q_DECLARE_TR_FUNCTIONS(UpdateControl)
};
