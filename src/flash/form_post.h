#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>

// One HTTP POST of a multipart/form-data form with a single text field, as the firmware download
// sends it. The program's own lives in the network module (lib/tavrin, loaded at the first
// download), so that start-up does not load Qt Network.
class FormPost {
public:
  struct Reply {
    QByteArray body;
    QString error;         // empty when the server answered with success
    bool tooLarge = false; // the body passed the limit and the transfer was stopped
  };
  using Done = std::function<void(const Reply &)>;

  virtual ~FormPost() = default;
  // `done` is called once, later, from the event loop. A transfer that stalls for `timeoutMs`
  // fails; one whose body passes `maxBytes` is stopped.
  virtual void post(const QUrl &url, const QString &field, const QByteArray &value, int timeoutMs,
                    qint64 maxBytes, Done done) = 0;
};

inline constexpr char FormPostModuleFile[] = "libtavrin_network.so";
inline constexpr char FormPostModuleEntry[] = "tavrin_form_post_1";
