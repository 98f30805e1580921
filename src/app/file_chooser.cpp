/*
 * Turns file dialog filters from the "Text|*.ext" form into Qt's and reads a default suffix out of
 * the result.
 */
#include "app/file_chooser.h"

#include <QRegularExpression>

QString QtFileFilter(const QString &filter) {
  if (!filter.contains(QLatin1Char('|')) || filter.contains(QLatin1String(";;")))
    return filter;
  const QStringList items = filter.split(QLatin1Char('|'));
  static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
  QStringList entries;
  // Items go in pairs, so an unpaired last one is dropped: "Log (*.txt)|*.txt;*.log" gives "Log
  // (*.txt *.log)".
  for (qsizetype i = 0; i + 1 < items.size(); i += 2) {
    QString name = items[i];
    name.remove(trailingPatterns);
    const QString patterns = items[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts).join(QLatin1Char(' '));
    entries.append(name.trimmed() + QStringLiteral(" (") + patterns.trimmed() + QLatin1Char(')'));
  }
  return entries.join(QLatin1String(";;"));
}

QString DefaultSuffix(const QString &qtFilter) {
  // The suffix must be plain up to a delimiter, so "*.*" and "*.tar.gz" both give an empty result.
  static const QRegularExpression firstPattern(QStringLiteral("\\(\\s*\\*\\.([A-Za-z0-9_]+)[\\s);]"));
  const QString first = qtFilter.section(QLatin1String(";;"), 0, 0);
  const auto match = firstPattern.match(first);
  return match.hasMatch() ? match.captured(1) : QString();
}
