#pragma once

#include "mail/smtp_client.h"

// The transport under SendSmtp (libcurl with OpenSSL), kept in its own module and loaded at the
// first mail sent. `host` is checked and trimmed, `recipients` is not empty.
class SmtpTransport {
public:
  virtual ~SmtpTransport() = default;
  virtual SmtpOutcome send(const SmtpAccount &account, const QString &host, const QString &sender,
                           const QStringList &recipients, const QByteArray &message,
                           const std::function<void(SmtpEvent)> &events) = 0;
};

inline constexpr char SmtpModuleFile[] = "libtavrin_smtp.so";
inline constexpr char SmtpModuleEntry[] = "tavrin_smtp_transport_1";
