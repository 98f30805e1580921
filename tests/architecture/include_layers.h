#pragma once

#include <QString>
#include <QStringList>

// Reads the table of allowed includes (layers.txt) and checks every quoted #include of a source
// tree against it. Each finding is one line naming the file, the include and why it is wrong.
QStringList CheckIncludeLayers(const QString &root, const QString &tableFile);
