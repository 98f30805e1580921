/*
 * Maps the error state of a QFileDevice to one German source text, then translates it and puts in
 * the path with native separators. NoError gives an empty string, and error codes without a case
 * of their own share the general text.
 */
#include "monitor/file_error_text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString FileErrorText(const QFileDevice &file) {
  const char *text = nullptr;
  switch (file.error()) {
  case QFileDevice::NoError:
    return QString();
  case QFileDevice::ReadError:
    text = QT_TRANSLATE_NOOP("FileErrorText", "Die Datei %1 konnte nicht gelesen werden.");
    break;
  case QFileDevice::WriteError:
    text = QT_TRANSLATE_NOOP("FileErrorText",
                             "Die Datei %1 konnte nicht geschrieben werden (Datenträger voll?).");
    break;
  // Opening fails for several reasons under one code, so the path is looked up again to tell a
  // missing file from a refused one. The answer describes the disk at this call, not at the failed
  // open.
  case QFileDevice::OpenError:
    text = QFileInfo::exists(file.fileName())
               ? QT_TRANSLATE_NOOP(
                     "FileErrorText",
                     "Die Datei %1 kann nicht geöffnet werden (Zugriff verweigert oder Ordner fehlt).")
               : QT_TRANSLATE_NOOP("FileErrorText", "Die Datei %1 wurde nicht gefunden.");
    break;
  case QFileDevice::PermissionsError:
    text = QT_TRANSLATE_NOOP("FileErrorText", "Zugriff auf die Datei %1 verweigert.");
    break;
  case QFileDevice::ResizeError:
  case QFileDevice::RenameError:
  case QFileDevice::CopyError:
  case QFileDevice::RemoveError:
    text = QT_TRANSLATE_NOOP("FileErrorText", "Die Datei %1 konnte nicht ersetzt werden.");
    break;
  default:
    text = QT_TRANSLATE_NOOP("FileErrorText", "Fehler beim Zugriff auf die Datei %1.");
    break;
  }
  return QCoreApplication::translate("FileErrorText", text).arg(QDir::toNativeSeparators(file.fileName()));
}
