#include "flash/firmware_download.h"

#include "app/atomic_file.h"
#include "intel_hex.h"

#include <QDir>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

FirmwareDownload::FirmwareDownload(QObject *parent)
    : QObject(parent), m_network(new QNetworkAccessManager(this)) {}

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
  if (version.size() >= 2)
    version.remove(1, 1);
  // The name becomes a path in the data folder: only plain characters, never a separator.
  QString safe;
  for (QChar c : version)
    if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
        (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
        (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || c == QLatin1Char('_') || c == QLatin1Char('-'))
      safe.append(c);
  return prefix + safe + QStringLiteral(".H86");
}

QUrl FirmwareDownload::endpoint(const QString &server) {
  QString text = server.trimmed();
  if (text.isEmpty())
    return {};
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
    error = QStringLiteral("Die Antwort des Update-Servers ist keine gültige Intel-Hex-Datei (%1).")
                .arg(QString::fromStdString(ihex::describe(parsed)));
    return false;
  }
  saved.clear();
  saved.reserve(body.size() + body.size() / 40);
  qsizetype pos = 0;
  while (pos < body.size()) {
    qsizetype end = pos;
    while (end < body.size() && body[end] != '\r' && body[end] != '\n')
      ++end;
    saved.append(body.constData() + pos, end - pos);
    saved.append("\r\n");
    pos = end + (end + 1 < body.size() && body[end] == '\r' && body[end + 1] == '\n' ? 2 : 1);
  }
  return true;
}

void FirmwareDownload::start(const QString &server, const QString &fileName, const QString &dataDirectory) {
  if (m_reply)
    return;
  const QUrl url = endpoint(server);
  if (!url.isValid()) {
    emit finished(QString(), QStringLiteral("Kein gültiger Update-Server eingestellt: \"%1\"").arg(server));
    return;
  }
  m_target = QDir(dataDirectory).filePath(fileName);
  m_tooLarge = false;

  QNetworkRequest request(url);
  request.setRawHeader("Accept", "text/html, */*");
  request.setTransferTimeout(TransferTimeoutMs);
  auto *form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
  QHttpPart field;
  field.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"LoadFile\""));
  field.setBody(fileName.toUtf8());
  form->append(field);
  m_reply = m_network->post(request, form);
  form->setParent(m_reply);
  connect(m_reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64) {
    if (m_reply && received > MaxReplyBytes) {
      m_tooLarge = true;
      m_reply->abort();
    }
  });
  connect(m_reply, &QNetworkReply::finished, this, &FirmwareDownload::replyFinished);
  emit runningChanged(true);
}

void FirmwareDownload::replyFinished() {
  QNetworkReply *reply = m_reply;
  if (!reply)
    return;
  reply->deleteLater();
  if (m_tooLarge) {
    finish(QString(), QStringLiteral("Die Antwort des Update-Servers ist zu groß für ein Flashimage."));
    return;
  }
  if (reply->error() != QNetworkReply::NoError) {
    finish(QString(), reply->errorString());
    return;
  }
  QByteArray saved;
  QString error;
  if (!checkReply(reply->readAll(), saved, error)) {
    finish(QString(), error);
    return;
  }
  if (!QFileInfo(QFileInfo(m_target).absolutePath()).isDir()) {
    finish(QString(), QStringLiteral("Ordner %1 nicht vorhanden")
                          .arg(QDir::toNativeSeparators(QFileInfo(m_target).absolutePath())));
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
  m_reply = nullptr;
  emit runningChanged(false);
  emit finished(savedFile, error);
}
