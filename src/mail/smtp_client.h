#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

// Where and how a mail goes out.
struct SmtpAccount {
  QString host;
  int port = 25;
  bool tls = false;   // 465: TLS from the first byte; any other port: STARTTLS, required
  bool login = false; // SASL LOGIN
  QString user;
  QString password;
  QString caFile;           // empty: the system's certificate store
  int connectTimeoutS = 30; // also the time a stalled transfer is given
};

// What happens on the way, in order; reported from the thread that sends.
enum class SmtpEvent {
  Connecting,       // the client starts
  Connected,        // the server greeted
  SendingStarts,    // DATA
  SendingEnds,      // the server took the message
  RecipientRefused, // a RCPT TO was answered with an error
};

struct SmtpOutcome {
  bool sent = false;
  bool recipientRefused = false;
  QString error; // for the user, in the program's language; empty when sent
};

// Sends `message` (headers and body, CR LF lines) to `recipients` from `sender` and blocks
// until the server has answered; safe to run on a worker thread. The server's certificate and
// host name are checked whenever TLS is used.
SmtpOutcome SendSmtp(const SmtpAccount &account, const QString &sender, const QStringList &recipients,
                     const QByteArray &message, const std::function<void(SmtpEvent)> &events = {});

// Whether `host` can go into the server address as it stands: a name or an IPv4/IPv6 address,
// nothing that would change the address's meaning (user part, path, blanks).
bool IsPlainHostName(const QString &host);

#include <QMetaType>
Q_DECLARE_METATYPE(SmtpOutcome)
