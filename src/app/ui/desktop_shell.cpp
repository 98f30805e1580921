#include "app/ui/desktop_shell.h"

#include "app/shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

void DesktopShell::open(const QString &target, const QString &parameters, const QString &directory) {
  const ShellTarget resolved = ResolveShellTarget(target, directory);
  switch (resolved.kind) {
  case ShellTarget::Kind::Nothing:
    return;
  case ShellTarget::Kind::WebAddress:
    QDesktopServices::openUrl(QUrl(resolved.location, QUrl::TolerantMode));
    return;
  case ShellTarget::Kind::Program: {
    // The parameters become an argument list; nothing passes through a command interpreter.
    const QString workDir = directory.isEmpty() ? QFileInfo(resolved.location).absolutePath() : directory;
    if (QProcess::startDetached(resolved.location, QProcess::splitCommand(parameters), workDir))
      return;
    // Files on foreign file systems often carry the execute bit; let the desktop open them.
    break;
  }
  case ShellTarget::Kind::Document:
    break;
  }
  QDesktopServices::openUrl(QUrl::fromLocalFile(resolved.location));
}
