#pragma once

#include <QString>
#include <QStringList>

// How the last send ended; reset when the composer is shown and at every send.
enum class MailSendResult { Nothing = 0, Sent = 1, Failed = 2 };

// The next mail to send, shared by the composer and both ways of sending.
struct OutgoingMail {
  QString To;
  QString CC;  // addresses separated by ";"
  QString BCC; // addresses separated by ";"
  QString Subject;
  QStringList Attachments; // full paths, in the order added
  QStringList Body;        // lines of the message text
  QString SenderName;
  QString SenderAddress;

  // What the main window clears before each new mail; the sender stays.
  void clearMessage();
};

// The addresses of a recipient field: cut at ";" and ",", trimmed, empty parts dropped.
QStringList SplitAddresses(const QString &text);
