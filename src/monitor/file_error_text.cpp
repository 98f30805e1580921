#include "monitor/file_error_text.h"

#include <QDir>
#include <QFileInfo>

QString FileErrorText(const QFileDevice &file) {
  const QString name = QDir::toNativeSeparators(file.fileName());
  switch (file.error()) {
  case QFileDevice::NoError:
    return QString();
  case QFileDevice::ReadError:
    return QStringLiteral("Die Datei %1 konnte nicht gelesen werden.").arg(name);
  case QFileDevice::WriteError:
    return QStringLiteral("Die Datei %1 konnte nicht geschrieben werden (Datenträger voll?).").arg(name);
  case QFileDevice::OpenError:
    if (!QFileInfo::exists(file.fileName()))
      return QStringLiteral("Die Datei %1 wurde nicht gefunden.").arg(name);
    return QStringLiteral("Die Datei %1 kann nicht geöffnet werden (Zugriff verweigert oder Ordner fehlt).")
        .arg(name);
  case QFileDevice::PermissionsError:
    return QStringLiteral("Zugriff auf die Datei %1 verweigert.").arg(name);
  case QFileDevice::ResizeError:
  case QFileDevice::RenameError:
  case QFileDevice::CopyError:
  case QFileDevice::RemoveError:
    return QStringLiteral("Die Datei %1 konnte nicht ersetzt werden.").arg(name);
  default:
    return QStringLiteral("Fehler beim Zugriff auf die Datei %1.").arg(name);
  }
}
