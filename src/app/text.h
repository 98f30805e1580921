#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// Decimal digits of a non-negative value, filled with leading "0" to `width` characters; a
// number with more digits keeps only its last `width` digits (time columns of the logs).
QString PadNumber(qint64 value, int width);

// "Ja" or "Nein".
QString YesNoText(bool flag);

// Cuts `text` at every `separator`. An empty part between two separators counts, a final empty
// part after a trailing separator does not, an empty text has no parts.
QStringList SplitText(QChar separator, const QString &text);
