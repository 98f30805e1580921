#pragma once

#include "monitor/command_library.h"

#include <QByteArray>
#include <QString>
#include <vector>

// The text format of the command library: Befehle.dat and the ".csv"/".txt" exchange files.
// Windows-1252, one entry per line, CR LF written (LF alone read as well), no header, no quoting,
// eleven fields separated by ";" in column order. An empty field is a cell without value.

// The rows of `bytes`; an empty file gives none.
std::vector<CommandEntry> ParseCommandText(const QByteArray &bytes);
// Every entry as one line of eleven fields. A ";" or a line break inside a cell would shift the
// fields of the line when it is read back, so they are written as "," and " ".
QByteArray CommandText(const std::vector<CommandEntry> &entries);

// Text import: reads the whole file first; a file without lines leaves the library unchanged.
// False with a reason for the user in `error` when the file cannot be read.
bool ImportCommandText(const QString &path, CommandLibrary &library, QString *error);
// Text export of the whole library, replacing `path` at once (an interrupted save keeps the old file).
bool ExportCommandText(const QString &path, const CommandLibrary &library, QString *error);

// Befehle.dat in the program directory.
QString CommandFilePath(const QString &programDirectory);
