/*
 * Picks one of two translated notes on whether the mail password is kept, going by the caller's
 * flag; it does not ask a store itself.
 */
#include "app/secret_store.h"

#include <QCoreApplication>

QString MailPasswordStorageNote(bool storeAvailable) {
  return storeAvailable
             ? QCoreApplication::translate("SecretStore",
                                           "Das Kennwort wird im Schlüsselbund des Desktops gespeichert.")
             : QCoreApplication::translate(
                   "SecretStore", "Kein Schlüsselbund vorhanden: das Kennwort wird nicht gespeichert "
                                  "und beim Senden erfragt.");
}
