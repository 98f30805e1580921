/*
 * Hands a mail to xdg-email as a separate process and waits for its verdict. The arguments are
 * built first, so a bad address ends the attempt with its reason in m_error before anything is
 * started. Then send runs the command through a detached shell, polls for the status file that the
 * shell leaves behind, and maps the exit status to a result with XdgEmailResult. The wait is a
 * nested event loop, so send returns only after an answer or the timeout, while timers and queued
 * calls go on running.
 */
#include "mail/mail_program.h"

#include "mail/mail_sending.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

namespace {
// Applied to CC and BCC separately: with twelve CC addresses the last two are left out, whatever
// the number of BCC addresses.
constexpr int MaxCopyRecipients = 10;
}

std::optional<QStringList> XdgEmailArguments(const OutgoingMail &mail, QString *error) {
  QList<MailAddress> to, cc, bcc;
  QString reason;
  if (!ParseAddressField(mail.To, to, reason) || !ParseAddressField(mail.CC, cc, reason) ||
      !ParseAddressField(mail.BCC, bcc, reason)) {
    if (error)
      *error = reason;
    return std::nullopt;
  }
  // Everything but letters, digits and "-._~" percent-encoded: "?", "&", "=" and "," of an
  // address stay part of it.
  auto encoded = [](const QString &text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); };
  QStringList recipients;
  for (const MailAddress &a : std::as_const(to))
    recipients.append(encoded(a.address));
  QStringList fields;
  for (const MailAddress &a : cc.mid(0, MaxCopyRecipients))
    fields.append(QStringLiteral("cc=") + encoded(a.address));
  for (const MailAddress &a : bcc.mid(0, MaxCopyRecipients))
    fields.append(QStringLiteral("bcc=") + encoded(a.address));
  if (!mail.Subject.isEmpty())
    fields.append(QStringLiteral("subject=") + encoded(mail.Subject));
  // CR LF is the line break of a mailto body; encoded, the lines "a" and "b" become body=a%0D%0Ab.
  const QString body = mail.Body.join(QStringLiteral("\r\n"));
  if (!body.isEmpty())
    fields.append(QStringLiteral("body=") + encoded(body));
  // The separators are added after encoding, so a comma, "?" or "&" standing unencoded here is
  // always a delimiter and never part of a value.
  QString uri = QStringLiteral("mailto:") + recipients.join(u',');
  if (!fields.isEmpty())
    uri += u'?' + fields.join(u'&');

  QStringList args{QStringLiteral("--utf8")};
  for (const QString &path : mail.Attachments)
    args << QStringLiteral("--attach") << path;
  args << uri; // starts with "mailto:", so never an option
  return args;
}

MailSendResult XdgEmailResult(bool started, int exitCode) {
  if (!started || exitCode == 3)
    return MailSendResult::Nothing;
  return exitCode == 0 ? MailSendResult::Sent : MailSendResult::Failed;
}

XdgMailProgram::XdgMailProgram(QString program) : m_program(std::move(program)) {}

MailSendResult XdgMailProgram::send(const OutgoingMail &mail, bool) {
  // Cleared first so that lastError speaks of this call and not of an earlier one.
  m_error.clear();
  const std::optional<QStringList> arguments = XdgEmailArguments(mail, &m_error);
  if (!arguments)
    return MailSendResult::Failed;
  // Started detached, so a mail program that xdg-email runs in the foreground keeps the mail
  // open after Tavrin ends; the shell around it only writes xdg-email's exit status to a file.
  QTemporaryDir statusDir;
  if (!statusDir.isValid())
    return MailSendResult::Failed;
  const QString statusFile = statusDir.filePath(QStringLiteral("status"));
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // The path travels in the environment instead of in the script text, so it needs no quoting
  // there.
  environment.insert(QStringLiteral("TAVRIN_MAIL_STATUS"), statusFile);
  process.setProcessEnvironment(environment);
  process.setProgram(QStringLiteral("/bin/sh"));
  // The program becomes $0 and the arguments become "$@", which keeps each one a single word. The
  // status is written to a ".part" file and then renamed, so the poll cannot see the final name
  // before its content is complete.
  process.setArguments(
      QStringList{QStringLiteral("-c"),
                  QStringLiteral("\"$0\" \"$@\" >/dev/null; echo $? >\"$TAVRIN_MAIL_STATUS.part\"; "
                                 "mv \"$TAVRIN_MAIL_STATUS.part\" \"$TAVRIN_MAIL_STATUS\""),
                  m_program} +
      *arguments);
  process.setStandardInputFile(QProcess::nullDevice());
  if (!process.startDetached())
    return XdgEmailResult(false, -1);

  QEventLoop loop;
  QTimer poll;
  QElapsedTimer waited;
  waited.start();
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (QFileInfo::exists(statusFile) || waited.elapsed() > handOverTimeoutMs)
      loop.quit();
  });
  poll.start(50);
  // Key and mouse events are held back during the wait, so the user cannot trigger another action
  // in the window meanwhile.
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  QFile status(statusFile);
  if (!status.open(QIODevice::ReadOnly))
    return MailSendResult::Sent; // the mail program still has it open
  bool ok = false;
  const int exitCode = status.readAll().trimmed().toInt(&ok);
  if (!ok)
    return MailSendResult::Failed;
  // 127 is the shell's status for a command it cannot find, so it counts as not started and gives
  // Nothing instead of Failed.
  return XdgEmailResult(exitCode != 127, exitCode);
}
