#pragma once

#include <QPixmap>
#include <QString>

// A PNG built into the program (packaging/tavrin.qrc), read as PNG without probing: for a file
// of unnamed format Qt loads every image plugin to ask it, which costs the start-up more than
// building the rest of the main window. Null when the program was built without it.
QPixmap BuiltInPicture(const QString &resourcePath);
