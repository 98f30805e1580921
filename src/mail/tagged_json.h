#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <optional>

// The mail module's own files are JSON objects that name their format:
//   {"format": <format>, "version": 1, ...fields}
QByteArray WriteTaggedJson(const QString &format, QJsonObject fields);
// The object when the bytes are such a document of `format` whose `textKey` is a string;
// nothing otherwise (not JSON, another format, a missing field).
std::optional<QJsonObject> ReadTaggedJson(const QByteArray &bytes, const QString &format,
                                          const QString &textKey);
