#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

class TcpStream;

// Asks a time server for the time by the Time Protocol (RFC 868) without blocking the window:
// connect, read the four bytes, wait for the server to close. A server that neither connects
// nor answers within the time-outs ends the query as failed.
class TimeClient : public QObject {
  Q_OBJECT
public:
  enum class State { Connecting, Connected, Disconnected };
  enum class Failure { None, NoHost, Unreachable, NoValidAnswer, NoNetwork };
  struct Result {
    Failure failure = Failure::None;
    QString reason;       // for NoNetwork: why the network module cannot be used
    QDateTime serverTime; // UTC; valid only without failure
    QDateTime receivedAt; // the local clock's moment of the answer
  };

  static constexpr int DefaultConnectTimeout = 10000;
  static constexpr int DefaultAnswerTimeout = 10000;
  // How long a complete answer waits for the server to close before it is taken.
  static constexpr int CloseGrace = 1000;

  explicit TimeClient(QObject *parent = nullptr);
  ~TimeClient() override;

  void setTimeouts(int connectMs, int answerMs);
  // `now` gives the local clock's moment at which the answer arrived.
  void setNow(std::function<QDateTime()> now) { m_now = std::move(now); }

  // Starts a query; a query already running is abandoned first.
  void query(const QString &host, quint16 port);
  void abort();
  bool running() const { return m_running; }

signals:
  void stateChanged(TimeClient::State state);
  void finished(const TimeClient::Result &result);

private:
  void onConnected();
  void onReadyRead(const QByteArray &bytes);
  void onDisconnected();
  void onFailed();
  void onTimeout();
  void finish(Failure failure, const QString &reason = {});

  std::unique_ptr<TcpStream> m_stream; // from the network module, at the first query
  QTimer m_timeout;
  QByteArray m_answer;
  QDateTime m_receivedAt;
  std::function<QDateTime()> m_now;
  int m_connectTimeout = DefaultConnectTimeout;
  int m_answerTimeout = DefaultAnswerTimeout;
  bool m_running = false;
  bool m_wasConnected = false;
};
