/*
 * Reads or programs one controller and follows the progress by counting messages. The constructor
 * gives the controller logic a link built from the job's own ids and a queue that counts what
 * passes through. The bus then reports sent and received messages, and checkRead compares counters
 * and elapsed time to end a read.
 */
#include "protocol/lane_job.h"

#include "catalogue.h"

#include <QLocale>

LaneJob::LaneJob(QString place, ControllerKind kind, int sendId, int replyId, const Clock &clock,
                 QueueMessageFunction queue)
    : m_place(std::move(place)), m_kind(kind), m_sendId(sendId), m_replyId(replyId),
      m_controller(m_data, clock), m_queue(std::move(queue)) {
  // The file's dates are dd.mm.yyyy whatever the user's regional settings say.
  m_controller.panel().setLocale(QLocale(QLocale::German, QLocale::Germany));
  // Both lambdas capture this, so the job must stay at its address; the link is rebuilt on each
  // call and so follows setKind.
  m_controller.setLink([this] {
    DeviceLink link;
    link.portKind = DeviceLink::PortCan;
    link.kind = m_kind;
    link.sendId = m_sendId;
    link.replyId = m_replyId;
    link.devicePanelActive = true;
    return link;
  });
  m_controller.setQueue([this](uint32_t id, uint8_t length, const std::array<uint8_t, 8> &data) {
    ++m_queued;
    m_queue(id, length, data);
  });
}

void LaneJob::startRead(int quietMs, int timeoutMs) {
  m_quietMs = quietMs;
  m_timeoutMs = timeoutMs;
  m_answers = 0;
  m_state = State::Reading;
  m_controller.BtnDevLesenClick();
  m_readQueuedUpTo = m_queued;
  m_sinceLast.start();
}

bool LaneJob::startProgramming() {
  const int before = m_queued;
  m_controller.BtnDevProgClick();
  // An unchanged count means nothing was queued, so the state stays as it was.
  if (m_queued == before)
    return false;
  m_state = State::Programming;
  return true;
}

void LaneJob::messageReceived(const BusMessage &message) {
  if (static_cast<int>(message.Id) != m_replyId)
    return;
  ++m_answers;
  // Once read, the record is what gets programmed: later replies (a read-back by another job on
  // the same controller) must not overwrite it.
  if (m_state != State::Reading)
    return;
  m_sinceLast.restart();
  m_controller.DecodeDeviceReply(message);
}

void LaneJob::messageSent(const BusMessage &message) {
  if (static_cast<int>(message.Id) != m_sendId)
    return;
  ++m_sent;
  if (m_state == State::Reading)
    m_sinceLast.restart();
  // Both counters run over the job's whole life: after 3 read requests and 20 programming
  // messages, the last one out makes 23 equal 23.
  if (m_state == State::Programming && m_sent == m_queued)
    m_state = State::Programmed;
}

void LaneJob::checkRead() {
  if (m_state != State::Reading || m_sent < m_readQueuedUpTo)
    return; // the requests are still on their way out
  // With quietMs 200 and timeoutMs 1000, a read with an answer ends after 200 ms of silence, one
  // without after 1000.
  const qint64 quiet = m_sinceLast.elapsed();
  if (m_answers > 0 && quiet >= m_quietMs) {
    m_state = State::Read;
    m_readDone.start();
  } else if (m_answers == 0 && quiet >= m_timeoutMs) {
    m_state = State::NoAnswer;
  }
}

void LaneJob::adapterLost(const QString &why) {
  if (m_state != State::Reading && m_state != State::Programming)
    return;
  m_lostText = why;
  if (m_state == State::Reading)
    m_state = State::NoAnswer;
}
