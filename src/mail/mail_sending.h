#pragma once

#include "mail/mail_program.h"
#include "mail/mime_message.h"
#include "mail/outgoing_mail.h"
#include "mail/smtp_client.h"

#include <QDateTime>
#include <QObject>
#include <QThread>

struct MailSettings;

// Each address of a field (separated by ";" or ","), "Name <user@host>" or "user@host", checked
// as a plain mailbox; false with the reason (for the user) naming the first that is none.
bool ParseAddressField(const QString &field, QList<MailAddress> &out, QString &error);

// The HTML export's pictures Pic1.jpg, Pic2.jpg, … in `folder`, as long as the next one exists.
QStringList NumberedPictures(const QString &folder);
void RemoveNumberedPictures(const QString &folder);

// One SMTP run, made from the mail and the settings before anything goes on the wire.
struct SmtpRun {
  SmtpAccount account;
  QString sender;
  QStringList recipients; // To, CC and BCC
  QByteArray message;
  QString error; // for the user; the mail cannot be sent (an address that is no plain mailbox, an
                 // attachment that cannot be read, no server)
};

// The message: the HTML body with the pictures of `pictureFolder` shown inline, then the
// attachments in order; headers from the mail (Bcc left out).
SmtpRun PrepareSmtpRun(const OutgoingMail &mail, const MailSettings &settings, const QString &pictureFolder,
                       const QDateTime &now);

// SendViaMailProgram: the mail program's compose window is shown when EmailStandard is 2.
MailSendResult SendViaMailProgram(MailProgram &program, const OutgoingMail &mail, int emailStandard);

// Runs SendSmtp on a worker thread and reports back on the thread that made it, so the window
// keeps answering while the server is slow.
class MailSender : public QObject {
  Q_OBJECT
public:
  explicit MailSender(QObject *parent = nullptr);
  ~MailSender() override; // waits for a run still going

  bool busy() const { return m_thread != nullptr; }
  // False when a run is still going.
  bool start(const SmtpRun &run);

signals:
  void event(SmtpEvent event);
  void finished(const SmtpOutcome &outcome);

private:
  QThread *m_thread = nullptr;
};
