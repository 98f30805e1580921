/*
 * Builds the request for a firmware image, checks the reply and stores it under the file name the
 * caller gives. start() refuses an unusable server setting at once; otherwise it hands the POST to
 * FormPost and returns. The reply comes back through replyFinished(), which writes the file only
 * after its checks have passed and reports either outcome through finish(). m_running spans that
 * whole time and keeps a second download from starting.
 */
#include "flash/firmware_download.h"

#include "app/atomic_file.h"
#include "app/back_end_module.h"
#include "bus/platform_text.h"
#include "flash/form_post.h"
#include "intel_hex.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>

FirmwareDownload::FirmwareDownload(QObject *parent) : QObject(parent) {}

FirmwareDownload::~FirmwareDownload() = default;

QString FirmwareDownload::firmwareFileName(Notices::FirmwareKind kind, const QString &versionText) {
  QString prefix;
  switch (kind) {
  case Notices::FirmwareKind::Tableau:
    prefix = QStringLiteral("4700TQ_");
    break;
  case Notices::FirmwareKind::Maschine:
    prefix = QStringLiteral("4700MQ_");
    break;
  default:
    prefix = QStringLiteral("4700WQ_");
    break;
  }
  QString version = versionText;
  // "1.20" becomes "120" here; a text of one character stays as it is, and an empty one leaves
  // just the prefix and ".H86".
  if (version.size() >= 2)
    version.remove(1, 1);
  // The name becomes a path in the data folder: only plain characters, never a separator. Dots
  // stay ("1.2.3" names 4700TQ_12.3.H86), but never as the first character or two in a row.
  QString safe;
  for (QChar c : version) {
    const bool plain = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                       (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                       (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || c == QLatin1Char('_') ||
                       c == QLatin1Char('-');
    if (plain || (c == QLatin1Char('.') && !safe.isEmpty() && !safe.endsWith(QLatin1Char('.'))))
      safe.append(c);
  }
  return prefix + safe + QStringLiteral(".H86");
}

QUrl FirmwareDownload::endpoint(const QString &server) {
  QString text = server.trimmed();
  if (text.isEmpty())
    return {};
  // Without a scheme in front, QUrl would read "host:8080" as a URL whose scheme is "host".
  if (!text.contains(QStringLiteral("://")))
    text.prepend(QStringLiteral("https://"));
  QUrl url(text, QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || url.host().isEmpty() ||
      (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
    return {};
  QString path = url.path();
  while (path.endsWith(QLatin1Char('/')))
    path.chop(1);
  url.setPath(path + QStringLiteral("/Update/flash.php"));
  url.setQuery(QString());
  url.setFragment(QString());
  return url;
}

bool FirmwareDownload::checkReply(const QByteArray &body, QByteArray &saved, QString &error) {
  const ihex::Result parsed = ihex::parse(std::string_view(body.constData(), size_t(body.size())));
  if (!parsed.ok()) {
    error = tr("Die Antwort des Update-Servers ist keine gültige Intel-Hex-Datei (%1).")
                .arg(PlatformText::translate(QString::fromStdString(ihex::describe(parsed))));
    return false;
  }
  saved.clear();
  // Leaves room for one added CR per line: a record of 16 data bytes is 43 characters plus LF, so
  // one byte in 44 fits into the fortieth.
  saved.reserve(body.size() + body.size() / 40);
  qsizetype pos = 0;
  while (pos < body.size()) {
    qsizetype end = pos;
    while (end < body.size() && body[end] != '\r' && body[end] != '\n')
      ++end;
    saved.append(body.constData() + pos, end - pos);
    saved.append("\r\n");
    // CR LF must be skipped as a pair, or each would add an empty line. When the last line has no
    // line end, `end` equals the size: body[end] is not read, and `pos` moves past the size and
    // ends the loop.
    pos = end + (end + 1 < body.size() && body[end] == '\r' && body[end + 1] == '\n' ? 2 : 1);
  }
  return true;
}

void FirmwareDownload::start(const QString &server, const QString &fileName, const QString &dataDirectory) {
  if (m_running)
    return;
  const QUrl url = endpoint(server);
  if (!url.isValid()) {
    emit finished(QString(), tr("Kein gültiger Update-Server eingestellt: \"%1\"").arg(server));
    return;
  }
  // Kept for later downloads; if the module cannot be had, m_post stays null and the next start()
  // tries again.
  if (!m_post) {
    QString reason;
    m_post = MakeFromModule<FormPost>(QString::fromLatin1(FormPostModuleFile), FormPostModuleEntry, &reason);
    if (!m_post) {
      emit finished(QString(), tr("Download nicht möglich: %1.").arg(reason));
      return;
    }
  }
  m_target = QDir(dataDirectory).filePath(fileName);
  m_running = true;
  // Should the reply arrive after this object is gone, the pointer is null and the lambda does
  // nothing.
  QPointer<FirmwareDownload> self(this);
  m_post->post(url, QStringLiteral("LoadFile"), fileName.toUtf8(), TransferTimeoutMs, MaxReplyBytes,
               [self](const FormPost::Reply &reply) {
                 if (self)
                   self->replyFinished(reply.body, reply.error, reply.tooLarge);
               });
  emit runningChanged(true);
}

void FirmwareDownload::replyFinished(const QByteArray &body, const QString &error, bool tooLarge) {
  if (!m_running)
    return;
  if (tooLarge) {
    finish(QString(), tr("Die Antwort des Update-Servers ist zu groß für ein Flashimage."));
    return;
  }
  if (!error.isEmpty()) {
    finish(QString(), error);
    return;
  }
  QByteArray saved;
  QString problem;
  if (!checkReply(body, saved, problem)) {
    finish(QString(), problem);
    return;
  }
  if (!QFileInfo(QFileInfo(m_target).absolutePath()).isDir()) {
    finish(QString(),
           tr("Ordner %1 nicht vorhanden").arg(QDir::toNativeSeparators(QFileInfo(m_target).absolutePath())));
    return;
  }
  QString saveError;
  if (!SaveFileAtomically(m_target, saved, &saveError)) {
    finish(QString(), saveError);
    return;
  }
  finish(m_target, QString());
}

void FirmwareDownload::finish(const QString &savedFile, const QString &error) {
  // Cleared before the signals, so that a slot of finished() may call start() again.
  m_running = false;
  emit runningChanged(false);
  emit finished(savedFile, error);
}
