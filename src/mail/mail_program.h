#pragma once

#include "mail/outgoing_mail.h"

#include <QString>
#include <QStringList>
#include <optional>

// The desktop's mail program, which takes the mail over and lets the user send it; tests put a
// scripted double in its place.
class MailProgram {
public:
  virtual ~MailProgram() = default;
  // Sent: handed over; Nothing: no mail program answered or the user cancelled; Failed.
  // `showComposeWindow`: the user sees and sends the mail in the mail program himself.
  virtual MailSendResult send(const OutgoingMail &mail, bool showComposeWindow) = 0;
  // Why the last send failed before the mail program was asked (for the user), or empty.
  virtual QString lastError() const { return {}; }
};

// xdg-email's command line for the mail: the attachments, then one mailto: URI built here with
// the To addresses, at most ten CC and ten BCC addresses, subject and body, every part
// percent-encoded. Recipients are checked plain addresses (as for SMTP), so no recipient text can
// become an option of xdg-email or a field of the URI (an "attach", a hidden "bcc"); nothing
// with the reason (for the user) in `error` when one is no address. No shell reads the arguments.
std::optional<QStringList> XdgEmailArguments(const OutgoingMail &mail, QString *error = nullptr);
// xdg-email's exit status as the mail program's answer: 0 handed over; 3 (no mail program
// found) or not started at all: nothing; anything else failed.
MailSendResult XdgEmailResult(bool started, int exitCode);

// The desktop's mail program through xdg-email (xdg-utils). Every desktop shows the mail in its
// mail program's compose window, so the user always sends it from there.
class XdgMailProgram : public MailProgram {
public:
  explicit XdgMailProgram(QString program = QStringLiteral("xdg-email"));
  MailSendResult send(const OutgoingMail &mail, bool showComposeWindow) override;
  QString lastError() const override { return m_error; }

  // A mail program that keeps xdg-email waiting this long has the mail open: handed over.
  int handOverTimeoutMs = 60000;

private:
  QString m_program;
  QString m_error;
};
