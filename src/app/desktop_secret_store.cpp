/*
 * Passes secret lookups and stores on to a back end made by a loadable module on first use;
 * without it the answers are false or nothing.
 */
#include "app/desktop_secret_store.h"

#include "app/back_end_module.h"

#include <QtDebug>

DesktopSecretStore::DesktopSecretStore() = default;
DesktopSecretStore::~DesktopSecretStore() = default;

SecretStore *DesktopSecretStore::backEnd() {
  if (!m_tried) {
    // Set before the load, so a failed attempt is remembered too: it is neither repeated nor
    // logged again.
    m_tried = true;
    QString reason;
    m_backEnd =
        MakeFromModule<SecretStore>(QString::fromLatin1(SecretModuleFile), SecretModuleEntry, &reason);
    if (!m_backEnd)
      qWarning().noquote() << QStringLiteral("Schlüsselbund nicht verfügbar: %1.").arg(reason);
  }
  return m_backEnd.get();
}

bool DesktopSecretStore::available() { return backEnd() && m_backEnd->available(); }

std::optional<QString> DesktopSecretStore::lookup(const QString &key) {
  return backEnd() ? m_backEnd->lookup(key) : std::nullopt;
}

bool DesktopSecretStore::store(const QString &key, const QString &secret) {
  return backEnd() && m_backEnd->store(key, secret);
}
