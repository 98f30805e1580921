#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

class Shell;

// Decimal digits of a non-negative value, filled with leading "0" to `width` characters; a
// number with more digits keeps only its last `width` digits (time columns of the logs).
QString PadNumber(qint64 value, int width);

// "Ja" or "Nein".
QString YesNoText(bool flag);

// Cuts `text` at every `separator`. An empty part between two separators counts, a final empty
// part after a trailing separator does not, an empty text has no parts.
QStringList SplitText(QChar separator, const QString &text);

// Grid cell values of the throw-preset table: an empty cell reads as 0 / false.
int CellToInt(const QVariant &cell);
bool CellToFlag(const QVariant &cell);

// The details memo of THinweis with `detail` appended as one more line. The memo holds at most
// `maxChars` characters; the oldest lines give way so the newest detail stays readable.
QStringList AppendDetailLine(const QStringList &memo, const QString &detail, int maxChars = 1000);

// Opens a program, document or web address through the desktop; the answer is not examined.
void RunProgram(Shell &shell, const QString &file, const QString &parameters = {},
                const QString &directory = {});

// What the desktop shell is asked to open, decided before anything is started.
struct ShellTarget {
  enum class Kind { Nothing, WebAddress, Program, Document };
  Kind kind = Kind::Nothing;
  QString location; // the address, or the absolute path of the program or document
};
// A relative `file` is taken from `directory`. Only an executable regular file counts as a
// program; anything with a URL scheme (or starting with "www.") is a web address.
ShellTarget ResolveShellTarget(const QString &file, const QString &directory);

// File dialog filters are written by the callers in the classic "Text|*.ext|Text|*.ext" form or
// in Qt's "Text (*.ext);;..." form; this gives Qt's form.
QString QtFileFilter(const QString &filter);
// The suffix of the first pattern of a Qt filter ("dat" for "Befehle (*.dat)"), or empty.
QString DefaultSuffix(const QString &qtFilter);
