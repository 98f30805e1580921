#pragma once

#include "app/notices.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>

class FormPost;

// Fetches a firmware image from the maker's update server: a multipart/form-data POST of the
// field "LoadFile" to "/Update/flash.php". The reply is saved in the data folder only when it
// is a complete Intel-hex file; an error page or a truncated image is refused and nothing is
// written.
class FirmwareDownload : public QObject {
  Q_OBJECT
public:
  static constexpr qint64 MaxReplyBytes = 16 * 1024 * 1024;
  static constexpr int TransferTimeoutMs = 60000;

  explicit FirmwareDownload(QObject *parent = nullptr);
  ~FirmwareDownload() override;

  // "4700TQ_120.H86" for the scoreboard and version "1.20": the version loses its second
  // character; characters that could lead out of the data folder are dropped.
  static QString firmwareFileName(Notices::FirmwareKind kind, const QString &versionText);
  // The endpoint on `server` ("https://host", "http://host:port"; a bare host means https);
  // invalid when the setting names no usable server.
  static QUrl endpoint(const QString &server);
  // Whether `body` is a complete Intel-hex file; `saved` gets its lines ended by CR LF,
  // `error` a German reason otherwise.
  static bool checkReply(const QByteArray &body, QByteArray &saved, QString &error);

  void start(const QString &server, const QString &fileName, const QString &dataDirectory);
  bool running() const { return m_running; }

signals:
  // The saved path, or an empty path and the reason.
  void finished(const QString &savedFile, const QString &error);
  void runningChanged(bool running);

private:
  void replyFinished(const QByteArray &body, const QString &error, bool tooLarge);
  void finish(const QString &savedFile, const QString &error);

  std::unique_ptr<FormPost> m_post; // from the network module, at the first download
  QString m_target;
  bool m_running = false;
};
