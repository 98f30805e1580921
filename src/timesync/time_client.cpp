#include "timesync/time_client.h"

#include "timesync/time_protocol.h"

TimeClient::TimeClient(QObject *parent) : QObject(parent), m_socket(this), m_timeout(this) {
  m_timeout.setSingleShot(true);
  m_now = [] { return QDateTime::currentDateTime(); };
  connect(&m_socket, &QTcpSocket::connected, this, &TimeClient::onConnected);
  connect(&m_socket, &QTcpSocket::readyRead, this, &TimeClient::onReadyRead);
  connect(&m_socket, &QTcpSocket::disconnected, this, &TimeClient::onDisconnected);
  connect(&m_socket, &QTcpSocket::errorOccurred, this, &TimeClient::onError);
  connect(&m_timeout, &QTimer::timeout, this, &TimeClient::onTimeout);
}

void TimeClient::setTimeouts(int connectMs, int answerMs) {
  m_connectTimeout = connectMs;
  m_answerTimeout = answerMs;
}

void TimeClient::query(const QString &host, quint16 port) {
  abort();
  m_answer.clear();
  m_receivedAt = {};
  m_wasConnected = false;
  if (host.trimmed().isEmpty()) {
    finish(Failure::NoHost);
    return;
  }
  m_running = true;
  emit stateChanged(State::Connecting);
  m_timeout.start(m_connectTimeout);
  m_socket.connectToHost(host.trimmed(), port);
}

void TimeClient::abort() {
  if (!m_running)
    return;
  m_running = false;
  m_timeout.stop();
  m_socket.abort();
}

void TimeClient::onConnected() {
  m_wasConnected = true;
  emit stateChanged(State::Connected);
  m_timeout.start(m_answerTimeout);
}

void TimeClient::onReadyRead() {
  m_answer += m_socket.readAll();
  if (m_answer.size() > TimeProtocolAnswerSize) {
    // Not a time server: more than the protocol's four bytes.
    finish(Failure::NoValidAnswer);
  } else if (m_answer.size() == TimeProtocolAnswerSize && !m_receivedAt.isValid()) {
    m_receivedAt = m_now();
    m_timeout.start(CloseGrace);
  }
}

void TimeClient::onDisconnected() {
  if (!m_running)
    return;
  m_answer += m_socket.readAll();
  if (m_answer.size() == TimeProtocolAnswerSize && !m_receivedAt.isValid())
    m_receivedAt = m_now();
  finish(m_answer.size() == TimeProtocolAnswerSize ? Failure::None : Failure::NoValidAnswer);
}

void TimeClient::onError(QAbstractSocket::SocketError error) {
  if (!m_running || error == QAbstractSocket::RemoteHostClosedError)
    return; // the server's close is the end of a good answer; onDisconnected judges it
  finish(m_wasConnected ? Failure::NoValidAnswer : Failure::Unreachable);
}

void TimeClient::onTimeout() {
  if (!m_running)
    return;
  if (!m_wasConnected)
    finish(Failure::Unreachable);
  else
    finish(m_answer.size() == TimeProtocolAnswerSize ? Failure::None : Failure::NoValidAnswer);
}

void TimeClient::finish(Failure failure) {
  const bool wasRunning = m_running;
  m_running = false;
  m_timeout.stop();
  Result result;
  result.failure = failure;
  if (failure == Failure::None) {
    result.serverTime = TimeProtocolMoment(TimeProtocolSeconds(m_answer));
    result.receivedAt = m_receivedAt;
    if (!IsPlausibleServerTime(result.serverTime)) {
      result.failure = Failure::NoValidAnswer;
      result.serverTime = {};
    }
  }
  if (m_socket.state() != QAbstractSocket::UnconnectedState)
    m_socket.abort();
  if (wasRunning)
    emit stateChanged(State::Disconnected);
  emit finished(result);
}
