/*
 * Empties the recipients, subject, attachments and body of a mail while leaving its sender fields
 * alone, and splits address fields into single entries.
 */
#include "mail/outgoing_mail.h"

#include <QRegularExpression>

void OutgoingMail::clearMessage() {
  To.clear();
  CC.clear();
  BCC.clear();
  Subject.clear();
  Attachments.clear();
  Body.clear();
}

QStringList SplitAddresses(const QString &text) {
  static const QRegularExpression separators(QStringLiteral("[;,]"));
  QStringList addresses;
  for (const QString &part : text.split(separators, Qt::SkipEmptyParts)) {
    // Trimmed before the test, so "a; ,b" gives just "a" and "b".
    const QString address = part.trimmed();
    if (!address.isEmpty())
      addresses.append(address);
  }
  return addresses;
}
