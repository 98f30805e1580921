#include "app/shell.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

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
  // A directory fails isFile, and a missing file fails both tests, so either becomes a Document
  // and is left to the opener.
  if (info.isFile() && info.isExecutable())
    return {ShellTarget::Kind::Program, path};
  return {ShellTarget::Kind::Document, path};
}
