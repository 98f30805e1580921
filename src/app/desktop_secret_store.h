#pragma once

#include "app/secret_store.h"

#include <memory>

// The desktop's Secret Service, through libsecret in the module libtavrin_secret.so, loaded when
// a secret is first needed. Without the module no store answers (the options dialog says so and
// the password is asked for when sending).
class DesktopSecretStore : public SecretStore {
public:
  DesktopSecretStore();
  ~DesktopSecretStore() override;
  bool available() override;
  std::optional<QString> lookup(const QString &key) override;
  bool store(const QString &key, const QString &secret) override;

private:
  SecretStore *backEnd();
  std::unique_ptr<SecretStore> m_backEnd;
  bool m_tried = false;
};

inline constexpr char SecretModuleFile[] = "libtavrin_secret.so";
inline constexpr char SecretModuleEntry[] = "tavrin_secret_store_1";
