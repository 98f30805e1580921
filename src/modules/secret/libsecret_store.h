#pragma once

#include "app/secret_store.h"

// The Secret Service through libsecret; items carry the attributes application=Tavrin and
// key=<key>, labelled "Tavrin <key>".
class LibsecretStore : public SecretStore {
public:
  bool available() override;
  std::optional<QString> lookup(const QString &key) override;
  bool store(const QString &key, const QString &secret) override;

private:
  std::optional<bool> m_available;
};
