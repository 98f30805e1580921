#include "mail/mail_text_file.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {
const QString Format = QStringLiteral("tavrin-mailtext");
}

QByteArray WriteMailTextFile(const MailTextFile &file) {
  QJsonObject images;
  for (auto it = file.images.cbegin(); it != file.images.cend(); ++it)
    images.insert(it.key(), QString::fromLatin1(it.value().toBase64()));
  QJsonObject root{{QStringLiteral("format"), Format},
                   {QStringLiteral("version"), 1},
                   {QStringLiteral("html"), file.html},
                   {QStringLiteral("images"), images}};
  return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

std::optional<MailTextFile> ReadMailTextFile(const QByteArray &bytes) {
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
  if (error.error != QJsonParseError::NoError || !doc.isObject())
    return std::nullopt;
  const QJsonObject root = doc.object();
  if (root.value(QStringLiteral("format")).toString() != Format ||
      !root.value(QStringLiteral("html")).isString())
    return std::nullopt;
  MailTextFile file;
  file.html = root.value(QStringLiteral("html")).toString();
  const QJsonObject images = root.value(QStringLiteral("images")).toObject();
  for (auto it = images.constBegin(); it != images.constEnd(); ++it) {
    const auto decoded = QByteArray::fromBase64Encoding(it.value().toString().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (decoded)
      file.images.insert(it.key(), *decoded);
  }
  return file;
}
