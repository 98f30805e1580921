#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryFile>

// A received message as Python's email package reads it (tests/mail/read_mail.py).
inline QJsonObject ReadMail(const QByteArray &message) {
  QTemporaryFile file;
  if (!file.open())
    return {};
  file.write(message);
  file.flush();
  QProcess p;
  p.start(QStringLiteral("/usr/bin/python3"),
          {QStringLiteral(TAVRIN_MAIL_TEST_DIR "/read_mail.py"), file.fileName()});
  if (!p.waitForFinished(30000))
    return {};
  return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

// The leaf parts of a read message.
inline QList<QJsonObject> LeafParts(const QJsonObject &mail) {
  QList<QJsonObject> parts;
  for (const QJsonValue &v : mail.value(QStringLiteral("parts")).toArray())
    if (!v.toObject().value(QStringLiteral("multipart")).toBool())
      parts.append(v.toObject());
  return parts;
}
