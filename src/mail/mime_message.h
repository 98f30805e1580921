#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// One address of a recipient or sender field: "user@host" or "Name <user@host>".
struct MailAddress {
  QString name;
  QString address;
};

// A file carried by the message. An inline part is a picture the HTML text shows through
// "cid:" + contentId.
struct MimePart {
  QString fileName;
  QByteArray content;
  QString contentId; // empty: an ordinary attachment
};

struct MimeMail {
  MailAddress from;
  QList<MailAddress> to;
  QList<MailAddress> cc; // Bcc recipients never appear in the headers
  QString subject;
  QString html;
  QList<MimePart> inlineParts;
  QList<MimePart> attachments;
  QDateTime date;
};

// Whether `address` is a plain mailbox (local part "@" domain) with nothing a header or an SMTP
// command line could be split at: no blanks, control characters, quotes or angle brackets.
bool IsPlainMailAddress(const QString &address);
// "Name <user@host>" or "user@host"; nothing when the address is not a plain mailbox.
std::optional<MailAddress> ParseMailAddress(const QString &text);
// A header text as one line: line breaks and control characters become blanks; anything but
// printable ASCII is sent as RFC 2047 encoded words (UTF-8, base64).
QByteArray EncodeHeaderText(const QString &text);
// The message as sent: headers, then multipart/mixed with the HTML text (with its inline
// pictures in a multipart/related), then one part per attachment, all base64.
QByteArray BuildMimeMessage(const MimeMail &mail);
