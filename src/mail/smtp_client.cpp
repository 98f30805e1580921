/*
 * Checks server, port and recipients before the transport is fetched from its module, then hands
 * the mail over and returns the transport's outcome. Each earlier failure comes back as an outcome
 * with a text for the user.
 */
#include "mail/smtp_client.h"

#include "app/back_end_module.h"
#include "mail/smtp_transport.h"

#include <QCoreApplication>
#include <QRegularExpression>

// A name must start and end with a letter or digit. The IPv6 form needs a colon, so "::1" passes
// while "[::1]" does not.
bool IsPlainHostName(const QString &host) {
  static const QRegularExpression name(QStringLiteral("^[A-Za-z0-9](?:[A-Za-z0-9._-]*[A-Za-z0-9])?$"));
  static const QRegularExpression ipv6(QStringLiteral("^[0-9A-Fa-f:.]+$"));
  return name.match(host).hasMatch() || (host.contains(u':') && ipv6.match(host).hasMatch());
}

SmtpOutcome SendSmtp(const SmtpAccount &account, const QString &sender, const QStringList &recipients,
                     const QByteArray &message, const std::function<void(SmtpEvent)> &events) {
  SmtpOutcome outcome;
  const QString host = account.host.trimmed();
  if (!IsPlainHostName(host) || account.port < 1 || account.port > 65535) {
    outcome.error = QCoreApplication::translate("SmtpClient", "Mailserver oder Port ist ungültig.");
    return outcome;
  }
  if (recipients.isEmpty()) {
    outcome.error = QCoreApplication::translate("SmtpClient", "Keine Empfänger angegeben.");
    return outcome;
  }
  QString reason;
  const std::unique_ptr<SmtpTransport> transport =
      MakeFromModule<SmtpTransport>(QString::fromLatin1(SmtpModuleFile), SmtpModuleEntry, &reason);
  if (!transport) {
    outcome.error = QCoreApplication::translate("SmtpClient", "Mailversand nicht möglich: %1.").arg(reason);
    return outcome;
  }
  // The trimmed host goes along separately, because account.host is still as entered.
  return transport->send(account, host, sender, recipients, message, events);
}
