/*
 * Runs one time query as a small state machine driven by stream handlers and a single timer that
 * serves as connect, answer and close time-out in turn. Bytes collect in m_answer until the server
 * closes or the timer fires; finish() then judges them and emits the result. m_running guards the
 * late steps, and abort() ends a query without a finished signal.
 */
#include "timesync/time_client.h"

#include "app/back_end_module.h"
#include "timesync/tcp_stream.h"
#include "timesync/time_protocol.h"

TimeClient::TimeClient(QObject *parent) : QObject(parent), m_timeout(this) {
  m_timeout.setSingleShot(true);
  m_now = [] { return QDateTime::currentDateTime(); };
  connect(&m_timeout, &QTimer::timeout, this, &TimeClient::onTimeout);
}

TimeClient::~TimeClient() {
  if (m_stream) {
    m_stream->setHandlers({}); // nothing may call back into a client being destroyed
    m_stream->abort();
  }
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
  if (!m_stream) {
    QString reason;
    m_stream =
        MakeFromModule<TcpStream>(QString::fromLatin1(TcpStreamModuleFile), TcpStreamModuleEntry, &reason);
    if (!m_stream) {
      finish(Failure::NoNetwork, reason);
      return;
    }
    m_stream->setHandlers({[this] { onConnected(); }, [this](const QByteArray &bytes) { onReadyRead(bytes); },
                           [this] { onDisconnected(); }, [this] { onFailed(); }});
  }
  // Set before connectTo, because the handlers for data, close and failure ignore their event
  // while m_running is false.
  m_running = true;
  emit stateChanged(State::Connecting);
  m_timeout.start(m_connectTimeout);
  m_stream->connectTo(host.trimmed(), port);
}

void TimeClient::abort() {
  if (!m_running)
    return;
  m_running = false;
  m_timeout.stop();
  m_stream->abort();
}

void TimeClient::onConnected() {
  m_wasConnected = true;
  emit stateChanged(State::Connected);
  m_timeout.start(m_answerTimeout);
}

void TimeClient::onReadyRead(const QByteArray &bytes) {
  if (!m_running)
    return;
  m_answer += bytes;
  if (m_answer.size() > TimeProtocolAnswerSize) {
    // Not a time server: more than the protocol's four bytes.
    finish(Failure::NoValidAnswer);
  } else if (m_answer.size() == TimeProtocolAnswerSize && !m_receivedAt.isValid()) {
    // The moment is taken at the fourth byte, not at the close, so a server slow to close does not
    // falsify the difference to its time. From here the timer only limits the wait for the close,
    // and its expiry accepts the answer.
    m_receivedAt = m_now();
    m_timeout.start(CloseGrace);
  }
}

void TimeClient::onDisconnected() {
  if (!m_running)
    return;
  if (m_answer.size() == TimeProtocolAnswerSize && !m_receivedAt.isValid())
    m_receivedAt = m_now();
  finish(m_answer.size() == TimeProtocolAnswerSize ? Failure::None : Failure::NoValidAnswer);
}

void TimeClient::onFailed() {
  if (!m_running)
    return;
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

void TimeClient::finish(Failure failure, const QString &reason) {
  // Without a host or network module the query never got to Connecting, so no Disconnected is
  // emitted for it, only finished.
  const bool wasRunning = m_running;
  m_running = false;
  m_timeout.stop();
  Result result;
  result.failure = failure;
  result.reason = reason;
  if (failure == Failure::None) {
    const quint32 seconds = TimeProtocolSeconds(m_answer);
    result.serverTime = TimeProtocolMoment(seconds);
    result.receivedAt = m_receivedAt;
    // Four bytes alone are not enough: a count of 0, for example, is turned into NoValidAnswer and
    // its moment cleared.
    if (!IsPlausibleTimeAnswer(seconds)) {
      result.failure = Failure::NoValidAnswer;
      result.serverTime = {};
    }
  }
  if (m_stream)
    m_stream->abort();
  if (wasRunning)
    emit stateChanged(State::Disconnected);
  // Emitted last, with the query ended and the stream dropped, so a slot may start the next query
  // from here.
  emit finished(result);
}
