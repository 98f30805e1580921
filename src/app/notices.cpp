/*
 * Splits the new detail into lines, appends them and drops lines from the front until the text
 * fits.
 */
#include "app/notices.h"

#include <QRegularExpression>

QStringList AppendDetailLine(const QStringList &memo, const QString &detail, int maxChars) {
  QStringList lines = memo;
  lines += detail.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
  auto length = [&lines] {
    qsizetype total = lines.size() - 1; // line breaks
    for (const QString &line : lines)
      total += line.size();
    return total;
  };
  // With maxChars 10, "abcd", "efgh", "ijkl" count 14; without the first, 9.
  while (lines.size() > 1 && length() > maxChars)
    lines.removeFirst();
  // A single overlong line keeps its beginning.
  if (length() > maxChars)
    lines.first().truncate(qMax(0, maxChars));
  return lines;
}
