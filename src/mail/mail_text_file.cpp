/*
 * Stores the composer's HTML and its pictures as tagged JSON and reads them back, carrying the
 * picture bytes as base64 because JSON strings cannot hold raw bytes.
 */
#include "mail/mail_text_file.h"

#include "mail/tagged_json.h"

namespace {
const QString Format = QStringLiteral("tavrin-mailtext");
}

QByteArray WriteMailTextFile(const MailTextFile &file) {
  QJsonObject images;
  for (auto it = file.images.cbegin(); it != file.images.cend(); ++it)
    images.insert(it.key(), QString::fromLatin1(it.value().toBase64()));
  return WriteTaggedJson(Format, {{QStringLiteral("html"), file.html}, {QStringLiteral("images"), images}});
}

std::optional<MailTextFile> ReadMailTextFile(const QByteArray &bytes) {
  const std::optional<QJsonObject> read = ReadTaggedJson(bytes, Format, QStringLiteral("html"));
  if (!read)
    return std::nullopt;
  const QJsonObject &root = *read;
  MailTextFile file;
  file.html = root.value(QStringLiteral("html")).toString();
  const QJsonObject images = root.value(QStringLiteral("images")).toObject();
  for (auto it = images.constBegin(); it != images.constEnd(); ++it) {
    // With this option a faulty character makes the whole decoding fail instead of being skipped.
    // Such a picture is left out, while the text and the other pictures still load.
    const auto decoded = QByteArray::fromBase64Encoding(it.value().toString().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (decoded)
      file.images.insert(it.key(), *decoded);
  }
  return file;
}
