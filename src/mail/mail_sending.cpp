/*
 * Prepares a mail for SMTP and sends it in the background. PrepareSmtpRun checks the addresses and
 * loads pictures and attachments into one SmtpRun; it stops at the first problem and leaves the
 * text in `error`, so a caller has to look there before passing the run to MailSender::start. The
 * worker thread works on its own copy of the run and posts its reports as queued calls, which emit
 * the signals and clear m_thread on the thread the MailSender lives in.
 */
#include "mail/mail_sending.h"

#include "app/settings.h"
#include "mail/mime_message.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

QString pictureName(int number) { return QStringLiteral("Pic%1.jpg").arg(number); }

QString invalidAddress(const QString &text) {
  return QCoreApplication::translate("MailSending", "Ungültige eMail-Adresse: %1").arg(text.left(100));
}

} // namespace

// Appends to `out` without clearing it, so on failure the addresses before the bad one stay in the
// list. An empty field succeeds and adds nothing.
bool ParseAddressField(const QString &field, QList<MailAddress> &out, QString &error) {
  for (const QString &text : SplitAddresses(field)) {
    const std::optional<MailAddress> a = ParseMailAddress(text);
    if (!a) {
      error = invalidAddress(text);
      return false;
    }
    out.append(*a);
  }
  return true;
}

// Counting stops at the first gap: with Pic1, Pic2 and Pic4 present, the result holds two paths.
QStringList NumberedPictures(const QString &folder) {
  QStringList pictures;
  const QDir dir(folder);
  for (int n = 1; QFileInfo::exists(dir.filePath(pictureName(n))); ++n)
    pictures.append(dir.filePath(pictureName(n)));
  return pictures;
}

void RemoveNumberedPictures(const QString &folder) {
  // The list is complete before the first file is removed; testing and removing in one pass would
  // depend on files already gone.
  for (const QString &path : NumberedPictures(folder))
    QFile::remove(path);
}

SmtpRun PrepareSmtpRun(const OutgoingMail &mail, const MailSettings &settings, const QString &pictureFolder,
                       const QDateTime &now) {
  SmtpRun run;
  run.account.host = settings.EmailHost.trimmed();
  run.account.port = settings.EmailPort;
  run.account.tls = settings.EmailSSLVerschl;
  run.account.login = settings.EmailAuthent;
  run.account.user = settings.EmailKontoname;
  run.account.password = settings.EmailKennung;
  if (run.account.host.isEmpty()) {
    run.error = QCoreApplication::translate("MailSending", "Kein Mailserver eingetragen.");
    return run;
  }

  MimeMail mime;
  mime.date = now;
  mime.subject = mail.Subject;
  const std::optional<MailAddress> from = ParseMailAddress(mail.SenderAddress);
  if (!from) {
    run.error = invalidAddress(mail.SenderAddress);
    return run;
  }
  // The shown name comes from SenderName; a name written inside SenderAddress is dropped.
  mime.from = {mail.SenderName, from->address};
  QList<MailAddress> bcc;
  // BCC goes into a local list instead of `mime`: those addresses join the recipients below but do
  // not reach the message headers.
  if (!ParseAddressField(mail.To, mime.to, run.error) || !ParseAddressField(mail.CC, mime.cc, run.error) ||
      !ParseAddressField(mail.BCC, bcc, run.error))
    return run;
  for (const QList<MailAddress> *list : {&mime.to, &mime.cc, &bcc})
    for (const MailAddress &a : *list)
      run.recipients.append(a.address);
  run.sender = from->address;

  QString html = mail.Body.join(u'\n');
  const QStringList pictures = NumberedPictures(pictureFolder);
  for (int i = 0; i < pictures.size(); ++i) {
    QFile file(pictures.at(i));
    if (!file.open(QIODevice::ReadOnly)) {
      run.error = QCoreApplication::translate("MailSending", "Das Bild %1 kann nicht gelesen werden.")
                      .arg(pictureName(i + 1));
      return run;
    }
    // The picture number keeps the ids apart within one message, and the time in milliseconds sets
    // them apart from those of other runs.
    const QString id = QStringLiteral("pic%1.%2@tavrin").arg(i + 1).arg(now.toMSecsSinceEpoch());
    mime.inlineParts.append({pictureName(i + 1), file.readAll(), id});
    // The name is escaped so that its dot matches just a dot. Both quotes belong to the pattern,
    // so a source with a folder before the name is left alone.
    html.replace(
        QRegularExpression(QStringLiteral("src=\"%1\"").arg(QRegularExpression::escape(pictureName(i + 1)))),
        QStringLiteral("src=\"cid:%1\"").arg(id));
  }
  mime.html = html;
  for (const QString &path : mail.Attachments) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
      run.error =
          QCoreApplication::translate("MailSending", "Der Anhang %1 kann nicht gelesen werden.").arg(path);
      return run;
    }
    mime.attachments.append({QFileInfo(path).fileName(), file.readAll(), {}});
  }
  run.message = BuildMimeMessage(mime);
  return run;
}

MailSendResult SendViaMailProgram(MailProgram &program, const OutgoingMail &mail, int emailStandard) {
  return program.send(mail, emailStandard == 2);
}

MailSender::MailSender(QObject *parent) : QObject(parent) {
  // Registered so that both types can be carried as arguments of queued signal connections.
  qRegisterMetaType<SmtpEvent>();
  qRegisterMetaType<SmtpOutcome>();
}

MailSender::~MailSender() {
  // Destroying the object discards the queued call that would have freed the thread, so it is
  // freed here, and `finished` is not emitted for that run.
  if (m_thread) {
    m_thread->wait();
    delete m_thread;
  }
}

bool MailSender::start(const SmtpRun &run) {
  if (m_thread)
    return false;
  m_thread = QThread::create([this, run] {
    const SmtpOutcome outcome =
        SendSmtp(run.account, run.sender, run.recipients, run.message, [this](SmtpEvent e) {
          QMetaObject::invokeMethod(
              this, [this, e] { emit event(e); }, Qt::QueuedConnection);
        });
    QMetaObject::invokeMethod(
        this,
        [this, outcome] {
          // The queued call can run while the worker is still returning, hence the wait before the
          // delete. m_thread is reset before the signal so that a slot of `finished` can start the
          // next run.
          m_thread->wait();
          delete m_thread;
          m_thread = nullptr;
          emit finished(outcome);
        },
        Qt::QueuedConnection);
  });
  m_thread->start();
  return true;
}
