#pragma once

#include <QFileDevice>
#include <QString>

// The reason a file could not be read or written, in the program's language, for the notice dialog.
QString FileErrorText(const QFileDevice &file);
