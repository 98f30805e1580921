/*
 * Sends one mail over SMTP with libcurl in a single blocking call. send() sets up the handle with
 * the address, envelope and callbacks, and curl_easy_perform then drives the rest: readMessage
 * supplies the message while watchDialogue follows commands and replies. Both callbacks work on
 * the same Transfer, which also passes progress events on from inside send(). At the end the curl
 * code and the last error reply collected there become the outcome's error text.
 */
#include "mail/smtp_transport.h"

#include <QCoreApplication>
#include <curl/curl.h>
#include <memory>
#include <mutex>

namespace {

// State of one transfer, shared by the libcurl callbacks. message and events point to send()'s
// arguments and are not owned.
struct Transfer {
  const QByteArray *message = nullptr;
  qsizetype offset = 0;
  const std::function<void(SmtpEvent)> *events = nullptr;
  QByteArray lastCommand;
  bool greeted = false;
  bool recipientRefused = false;
  QString serverReply; // the last error reply, for the message

  void report(SmtpEvent e) const {
    if (events && *events)
      (*events)(e);
  }
};

// Copies the next piece of the message, at most as much as libcurl has room for. A message of
// 100000 bytes with room for 65536 goes out as 65536 and then 34464; a further call returns 0,
// which means the end.
size_t readMessage(char *buffer, size_t size, size_t count, void *user) {
  auto *t = static_cast<Transfer *>(user);
  const qsizetype room = qsizetype(size * count);
  const qsizetype left = t->message->size() - t->offset;
  const qsizetype n = qMin(room, left);
  memcpy(buffer, t->message->constData() + t->offset, size_t(n));
  t->offset += n;
  return size_t(n);
}

// The dialogue as libcurl sees it: server replies and our commands, used for the progress texts.
int watchDialogue(CURL *, curl_infotype type, char *data, size_t size, void *user) {
  auto *t = static_cast<Transfer *>(user);
  // The data is not null-terminated, so the length must come from size; trimming drops the line
  // end.
  const QByteArray line = QByteArray(data, qsizetype(size)).trimmed();
  if (type == CURLINFO_HEADER_OUT) {
    // Keeps the command word only: "MAIL FROM:<...>" becomes "MAIL", while "DATA" has no blank and
    // stays whole.
    t->lastCommand = line.left(line.indexOf(' ') < 0 ? line.size() : line.indexOf(' ')).toUpper();
    if (t->lastCommand.startsWith("RCPT"))
      t->lastCommand = "RCPT";
  } else if (type == CURLINFO_HEADER_IN) {
    // Text that does not start with a number gives 0 and matches none of the cases below.
    const int code = line.left(3).toInt();
    // The reply to STARTTLS is also a 220, so the flag keeps Connected to the first one, the
    // greeting.
    if (!t->greeted && code == 220) {
      t->greeted = true;
      t->report(SmtpEvent::Connected);
    }
    if (code >= 400)
      t->serverReply = QString::fromLatin1(line.left(200));
    // Reply codes carry no command name, so the last command sent decides what a reply refers to.
    // A refusal is reported once per transfer, whatever the number of recipients.
    if (t->lastCommand == "RCPT" && code >= 400 && !t->recipientRefused) {
      t->recipientRefused = true;
      t->report(SmtpEvent::RecipientRefused);
    } else if (t->lastCommand == "DATA" && code == 354) {
      t->report(SmtpEvent::SendingStarts);
    }
  }
  return 0;
}

QString errorText(CURLcode code, const Transfer &t, const char *detail) {
  QString text;
  switch (code) {
  case CURLE_COULDNT_RESOLVE_HOST:
    text = QCoreApplication::translate("CurlSmtpTransport", "Der Mailserver wurde nicht gefunden.");
    break;
  case CURLE_COULDNT_CONNECT:
  case CURLE_OPERATION_TIMEDOUT:
    text = QCoreApplication::translate("CurlSmtpTransport", "Keine Verbindung zum Mailserver.");
    break;
  case CURLE_USE_SSL_FAILED:
    text = QCoreApplication::translate("CurlSmtpTransport",
                                       "Der Mailserver bietet keine Verschlüsselung (STARTTLS) an.");
    break;
  case CURLE_PEER_FAILED_VERIFICATION:
    text = QCoreApplication::translate("CurlSmtpTransport",
                                       "Das Zertifikat des Mailservers ist nicht vertrauenswürdig.");
    break;
  case CURLE_SSL_CONNECT_ERROR:
    text = QCoreApplication::translate("CurlSmtpTransport",
                                       "Die verschlüsselte Verbindung zum Mailserver ist gescheitert.");
    break;
  case CURLE_LOGIN_DENIED:
    text = QCoreApplication::translate("CurlSmtpTransport", "Die Anmeldung am Mailserver wurde abgelehnt.");
    break;
  default:
    text = QCoreApplication::translate("CurlSmtpTransport", "Fehler beim Senden.");
    break;
  }
  // The server's own words win over curl's detail text. A refused login with a 535 reply reads
  // "Die Anmeldung am Mailserver wurde abgelehnt. Server: 535 ..."; the detail in parentheses
  // appears only when no error reply was recorded.
  if (!t.serverReply.isEmpty())
    text = QCoreApplication::translate("CurlSmtpTransport", "%1 Server: %2").arg(text, t.serverReply);
  else if (detail && *detail)
    text += QStringLiteral(" (") + QString::fromLocal8Bit(detail) + QLatin1Char(')');
  return text;
}

// One deleter for both kinds of pointer; the overload picks the matching curl function.
struct CurlFree {
  void operator()(CURL *c) const { curl_easy_cleanup(c); }
  void operator()(curl_slist *l) const { curl_slist_free_all(l); }
};

class CurlSmtpTransport : public SmtpTransport {
public:
  CurlSmtpTransport() {
    static std::once_flag curlReady;
    // libcurl's global setup must come before the first handle and runs once per process, however
    // many transports are created.
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  }
  SmtpOutcome send(const SmtpAccount &account, const QString &host, const QString &sender,
                   const QStringList &recipients, const QByteArray &message,
                   const std::function<void(SmtpEvent)> &events) override;
};

SmtpOutcome CurlSmtpTransport::send(const SmtpAccount &account, const QString &host, const QString &sender,
                                    const QStringList &recipients, const QByteArray &message,
                                    const std::function<void(SmtpEvent)> &events) {
  SmtpOutcome outcome;

  std::unique_ptr<CURL, CurlFree> curl(curl_easy_init());
  if (!curl) {
    outcome.error =
        QCoreApplication::translate("CurlSmtpTransport", "Der Mailversand kann nicht gestartet werden.");
    return outcome;
  }
  CURL *c = curl.get();
  // On port 465 TLS starts with the connection (smtps). On other ports a TLS account connects in
  // plain text and switches with STARTTLS, as CURLOPT_USE_SSL demands below.
  const bool implicitTls = account.tls && account.port == 465;
  const QString hostPart = host.contains(u':') ? QLatin1Char('[') + host + QLatin1Char(']') : host;
  const QByteArray url = QStringLiteral("%1://%2:%3/")
                             .arg(implicitTls ? QStringLiteral("smtps") : QStringLiteral("smtp"), hostPart)
                             .arg(account.port)
                             .toUtf8();
  // The greeting's own name for us: the local part stays on the machine.
  const QByteArray from = '<' + sender.toLatin1() + '>';
  std::unique_ptr<curl_slist, CurlFree> rcpt;
  for (const QString &r : recipients) {
    curl_slist *grown = curl_slist_append(rcpt.get(), ('<' + r.toLatin1() + '>').constData());
    // A failed append leaves the old list intact, and rcpt still owns and frees it.
    if (!grown) {
      outcome.error = QCoreApplication::translate("CurlSmtpTransport", "Fehler beim Senden.");
      return outcome;
    }
    (void)rcpt.release();
    // Appending to a non-empty list returns the same head. rcpt must therefore let go of it first,
    // or reset would free the list it is about to hold.
    rcpt.reset(grown);
  }

  Transfer t;
  t.message = &message;
  t.events = &events;
  char detail[CURL_ERROR_SIZE] = {};

  curl_easy_setopt(c, CURLOPT_URL, url.constData());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, detail);
  curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.constData());
  // libcurl does not copy this list, unlike the string options, so rcpt must stay alive during the
  // transfer.
  curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt.get());
  curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(c, CURLOPT_READFUNCTION, readMessage);
  curl_easy_setopt(c, CURLOPT_READDATA, &t);
  curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(message.size()));
  curl_easy_setopt(c, CURLOPT_VERBOSE, 1L); // feeds watchDialogue; nothing is printed
  curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, watchDialogue);
  curl_easy_setopt(c, CURLOPT_DEBUGDATA, &t);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(account.connectTimeoutS));
  // There is no limit on the total time, so a large attachment may take long. The transfer is
  // given up when it stays below 1 byte per second for connectTimeoutS seconds, with the same
  // error text as a failed connection.
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, long(account.connectTimeoutS));
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  // CURLUSESSL_ALL makes the transfer fail when the server offers no STARTTLS, instead of going on
  // unencrypted.
  curl_easy_setopt(c, CURLOPT_USE_SSL, long(account.tls ? CURLUSESSL_ALL : CURLUSESSL_NONE));
  const QByteArray caFile = account.caFile.toLocal8Bit();
  // Without a CA file of its own the account uses libcurl's default certificates.
  if (!caFile.isEmpty())
    curl_easy_setopt(c, CURLOPT_CAINFO, caFile.constData());
  const QByteArray user = account.user.toUtf8();
  const QByteArray password = account.password.toUtf8();
  if (account.login) {
    curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    // Restricts the login to the LOGIN mechanism, even if the server offers others.
    curl_easy_setopt(c, CURLOPT_LOGIN_OPTIONS, "AUTH=LOGIN");
  }

  t.report(SmtpEvent::Connecting);
  const CURLcode result = curl_easy_perform(c);
  if (result == CURLE_OK) {
    outcome.sent = true;
    t.report(SmtpEvent::SendingEnds);
  } else {
    outcome.error = errorText(result, t, detail);
  }
  // Copied on success and failure alike, so the caller can tell a refused recipient from other
  // errors.
  outcome.recipientRefused = t.recipientRefused;
  return outcome;
}

} // namespace

extern "C" SmtpTransport *tavrin_smtp_transport_1() { return new CurlSmtpTransport; }
