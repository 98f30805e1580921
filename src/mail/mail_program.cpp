#include "mail/mail_program.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTimer>

namespace {
constexpr int MaxCopyRecipients = 10;
}

QStringList XdgEmailArguments(const OutgoingMail &mail) {
  QStringList args{QStringLiteral("--utf8")};
  if (!mail.Subject.isEmpty())
    args << QStringLiteral("--subject") << mail.Subject;
  const QString body = mail.Body.join(u'\n');
  if (!body.isEmpty())
    args << QStringLiteral("--body") << body;
  const QStringList cc = SplitAddresses(mail.CC).mid(0, MaxCopyRecipients);
  for (const QString &address : cc)
    args << QStringLiteral("--cc") << address;
  const QStringList bcc = SplitAddresses(mail.BCC).mid(0, MaxCopyRecipients);
  for (const QString &address : bcc)
    args << QStringLiteral("--bcc") << address;
  for (const QString &path : mail.Attachments)
    args << QStringLiteral("--attach") << path;
  // An address that looks like an option would be read as one; xdg-email then refuses the call.
  args << SplitAddresses(mail.To);
  return args;
}

MailSendResult XdgEmailResult(bool started, int exitCode) {
  if (!started || exitCode == 3)
    return MailSendResult::Nothing;
  return exitCode == 0 ? MailSendResult::Sent : MailSendResult::Failed;
}

XdgMailProgram::XdgMailProgram(QString program) : m_program(std::move(program)) {}

MailSendResult XdgMailProgram::send(const OutgoingMail &mail, bool) {
  // Started detached, so a mail program that xdg-email runs in the foreground keeps the mail
  // open after Tavrin ends; the shell around it only writes xdg-email's exit status to a file.
  QTemporaryDir statusDir;
  if (!statusDir.isValid())
    return MailSendResult::Failed;
  const QString statusFile = statusDir.filePath(QStringLiteral("status"));
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("TAVRIN_MAIL_STATUS"), statusFile);
  process.setProcessEnvironment(environment);
  process.setProgram(QStringLiteral("/bin/sh"));
  process.setArguments(
      QStringList{QStringLiteral("-c"),
                  QStringLiteral("\"$0\" \"$@\" >/dev/null; echo $? >\"$TAVRIN_MAIL_STATUS.part\"; "
                                 "mv \"$TAVRIN_MAIL_STATUS.part\" \"$TAVRIN_MAIL_STATUS\""),
                  m_program} +
      XdgEmailArguments(mail));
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
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  QFile status(statusFile);
  if (!status.open(QIODevice::ReadOnly))
    return MailSendResult::Sent; // the mail program still has it open
  bool ok = false;
  const int exitCode = status.readAll().trimmed().toInt(&ok);
  if (!ok)
    return MailSendResult::Failed;
  return XdgEmailResult(exitCode != 127, exitCode);
}
