#include "app/secret_store.h"

QString MailPasswordStorageNote(bool storeAvailable) {
  return storeAvailable ? QStringLiteral("Das Kennwort wird im Schlüsselbund des Desktops gespeichert.")
                        : QStringLiteral("Kein Schlüsselbund vorhanden: das Kennwort wird nicht gespeichert "
                                         "und beim Senden erfragt.");
}
