#pragma once

#include <QFileDevice>
#include <QString>

// The reason a file could not be read or written, in German, for the notice dialog.
QString FileErrorText(const QFileDevice &file);
