#pragma once

#include <QString>
#include <optional>

// The desktop's store for secrets (the Secret Service of GNOME Keyring, KWallet and others), so
// the mail password never lands in a file; tests put a scripted double in its place.
class SecretStore {
public:
  virtual ~SecretStore() = default;
  // Whether a store answers on this desktop.
  virtual bool available() = 0;
  // The secret kept under `key`; nothing when there is none or no store answers.
  virtual std::optional<QString> lookup(const QString &key) = 0;
  // Keeps `secret` under `key` (an empty secret removes it); false when no store took it.
  virtual bool store(const QString &key, const QString &secret) = 0;
};

// The mail password's key in the store.
inline constexpr const char *MailPasswordKey = "EmailKennung";

// The note the options dialog shows beside the password field.
QString MailPasswordStorageNote(bool storeAvailable);
