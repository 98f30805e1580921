/*
 * Keeps secrets in the desktop's Secret Service through libsecret's blocking calls. lookup and
 * store first ask available(), which probes the service once and remembers the answer. Reading,
 * writing and removing use the same schema and the same two attributes, which is how they reach
 * the same item.
 */
#include "modules/secret/libsecret_store.h"

// glib's headers use "signals" as a name, which Qt defines as a keyword.
#undef signals
#include <libsecret/secret.h>

namespace {

// With SECRET_SCHEMA_NONE the schema's name takes part in the search, so changing it would hide
// items already stored. The null name ends the attribute list.
const SecretSchema *schema() {
  static const SecretSchema tavrin = {"de.morvel.Tavrin",
                                      SECRET_SCHEMA_NONE,
                                      {{"application", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                       {"key", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                       {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                                      0,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr};
  return &tavrin;
}

} // namespace

bool LibsecretStore::available() {
  // The first answer holds for the life of this object; a service that starts later is not
  // noticed.
  if (!m_available) {
    GError *error = nullptr;
    gchar *found = secret_password_lookup_sync(schema(), nullptr, &error, "application", "Tavrin", "key",
                                               "probe", nullptr);
    secret_password_free(found);
    // A missing "probe" item gives null without an error, so only an error counts as unavailable.
    m_available = error == nullptr;
    if (error)
      g_error_free(error);
  }
  return *m_available;
}

std::optional<QString> LibsecretStore::lookup(const QString &key) {
  if (!available())
    return std::nullopt;
  GError *error = nullptr;
  const QByteArray k = key.toUtf8();
  gchar *found = secret_password_lookup_sync(schema(), nullptr, &error, "application", "Tavrin", "key",
                                             k.constData(), nullptr);
  // An unavailable service, a failed call and a missing item all give nullopt.
  if (error) {
    g_error_free(error);
    return std::nullopt;
  }
  if (!found)
    return std::nullopt;
  const QString secret = QString::fromUtf8(found);
  secret_password_free(found);
  return secret;
}

bool LibsecretStore::store(const QString &key, const QString &secret) {
  if (!available())
    return false;
  GError *error = nullptr;
  const QByteArray k = key.toUtf8();
  gboolean ok;
  // An empty secret removes the item. The clear call also returns false when there was nothing to
  // remove, so success is judged by the error alone.
  if (secret.isEmpty()) {
    secret_password_clear_sync(schema(), nullptr, &error, "application", "Tavrin", "key", k.constData(),
                               nullptr);
    ok = error == nullptr;
  } else {
    const QByteArray label = "Tavrin " + k;
    QByteArray value = secret.toUtf8();
    ok = secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.constData(), value.constData(),
                                    nullptr, &error, "application", "Tavrin", "key", k.constData(), nullptr);
    // Overwrites the temporary UTF-8 copy; the caller's string is not touched.
    value.fill('\0');
  }
  if (error)
    g_error_free(error);
  return ok;
}

extern "C" SecretStore *tavrin_secret_store_1() {
  return new LibsecretStore;
}
