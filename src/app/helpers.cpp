/*
 * Converts numbers, flags and grid cells to and from text, trims detail lines for a memo, sorts
 * out what a shell target is and rewrites file dialog filters. The functions keep no state between
 * calls and do not call one another. Unusable input gives a default such as 0, false, an empty
 * text or Kind::Nothing instead of an error. RunProgram alone starts something, through the Shell
 * it is given.
 */
#include "app/helpers.h"

#include "app/shell.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

// The lowest qint64 has no positive counterpart, so 1 is added before negating and again
// afterwards. At width 3, 7 gives "007" and 12345 gives "345".
QString PadNumber(qint64 value, int width) {
  if (width <= 0)
    return {};
  // Negative values are not expected; their digits are shown without the sign.
  const quint64 magnitude = value < 0 ? quint64(-(value + 1)) + 1 : quint64(value);
  const QString digits = QString::number(magnitude);
  if (digits.size() > width)
    return digits.right(width);
  return digits.rightJustified(width, QLatin1Char('0'));
}

QString YesNoText(bool flag) { return flag ? QStringLiteral("Ja") : QStringLiteral("Nein"); }

QStringList SplitText(QChar separator, const QString &text) {
  // Cut at ";", "a;;b;" gives "a", "" and "b"; just one trailing empty part goes, so "a;;" keeps
  // "a" and "".
  QStringList parts = text.split(separator, Qt::KeepEmptyParts);
  // The part after a trailing separator (or the whole of an empty text) is no part.
  if (!parts.isEmpty() && parts.last().isEmpty())
    parts.removeLast();
  return parts;
}

int CellToInt(const QVariant &cell) {
  if (!cell.isValid() || cell.isNull())
    return 0;
  if (cell.typeId() == QMetaType::Bool)
    return cell.toBool() ? 1 : 0;
  if (cell.typeId() == QMetaType::QString) {
    bool ok = false;
    // Text must be a whole number once trimmed: "12a" or "1.5" reads as 0.
    const int value = cell.toString().trimmed().toInt(&ok);
    return ok ? value : 0;
  }
  bool ok = false;
  const int value = cell.toInt(&ok);
  return ok ? value : 0;
}

bool CellToFlag(const QVariant &cell) {
  if (!cell.isValid() || cell.isNull())
    return false;
  // Text is compared word by word because QVariant's own conversion takes nearly any non-empty
  // text as true, "Nein" included.
  if (cell.typeId() == QMetaType::QString) {
    const QString text = cell.toString().trimmed().toLower();
    return text == QLatin1String("1") || text == QLatin1String("true") || text == QLatin1String("ja");
  }
  return cell.toBool();
}

QStringList AppendDetailLine(const QStringList &memo, const QString &detail, int maxChars) {
  QStringList lines = memo;
  lines += detail.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
  auto length = [&lines] {
    qsizetype total = lines.size() - 1; // line breaks
    for (const QString &line : lines)
      total += line.size();
    return total;
  };
  // The count includes one character per line break. With maxChars 10, "abcdef" plus "ghijk" makes
  // 12, so the older line goes; the last line stays and is cut below if it is still too long.
  while (lines.size() > 1 && length() > maxChars)
    lines.removeFirst();
  if (length() > maxChars)
    lines.first().truncate(qMax(0, maxChars));
  return lines;
}

void RunProgram(Shell &shell, const QString &file, const QString &parameters, const QString &directory) {
  shell.open(file, parameters, directory);
}

ShellTarget ResolveShellTarget(const QString &file, const QString &directory) {
  const QString target = file.trimmed();
  if (target.isEmpty())
    return {};
  // A scheme of two letters or more: "C:" is a drive, not a scheme.
  static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
  if (scheme.match(target).hasMatch())
    return {ShellTarget::Kind::WebAddress, target};
  if (target.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
    return {ShellTarget::Kind::WebAddress, QStringLiteral("http://") + target};
  const QDir base(directory.isEmpty() ? QDir::currentPath() : directory);
  const QFileInfo info(base.absoluteFilePath(target));
  const QString path = QDir::cleanPath(info.absoluteFilePath());
  // A directory can carry the execute permission, hence isFile; directories and missing paths end
  // up as documents.
  if (info.isFile() && info.isExecutable())
    return {ShellTarget::Kind::Program, path};
  return {ShellTarget::Kind::Document, path};
}

QString QtFileFilter(const QString &filter) {
  if (!filter.contains(QLatin1Char('|')) || filter.contains(QLatin1String(";;")))
    return filter;
  const QStringList items = filter.split(QLatin1Char('|'));
  static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
  QStringList entries;
  for (qsizetype i = 0; i + 1 < items.size(); i += 2) {
    QString name = items[i];
    // Patterns already named in the text go first, or "Log (*.txt)" would show them twice.
    name.remove(trailingPatterns);
    const QString patterns = items[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts).join(QLatin1Char(' '));
    entries.append(name.trimmed() + QStringLiteral(" (") + patterns.trimmed() + QLatin1Char(')'));
  }
  return entries.join(QLatin1String(";;"));
}

QString DefaultSuffix(const QString &qtFilter) {
  static const QRegularExpression firstPattern(QStringLiteral("\\(\\s*\\*\\.([A-Za-z0-9_]+)[\\s);]"));
  const QString first = qtFilter.section(QLatin1String(";;"), 0, 0);
  // A first entry such as "All (*.*)" does not match and so has no suffix.
  const auto match = firstPattern.match(first);
  return match.hasMatch() ? match.captured(1) : QString();
}
