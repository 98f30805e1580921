/*
 * Writes and reads JSON objects that carry their format name, so one kind of file is not taken for
 * another.
 */
#include "mail/tagged_json.h"

#include <QJsonDocument>

// The tags are inserted last and replace fields of the same name; the caller's object stays
// unchanged, as this is a copy.
QByteArray WriteTaggedJson(const QString &format, QJsonObject fields) {
  fields.insert(QStringLiteral("format"), format);
  fields.insert(QStringLiteral("version"), 1);
  return QJsonDocument(fields).toJson(QJsonDocument::Indented);
}

std::optional<QJsonObject> ReadTaggedJson(const QByteArray &bytes, const QString &format,
                                          const QString &textKey) {
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
  if (error.error != QJsonParseError::NoError || !doc.isObject())
    return std::nullopt;
  QJsonObject root = doc.object();
  if (root.value(QStringLiteral("format")).toString() != format || !root.value(textKey).isString())
    return std::nullopt;
  return root;
}
