/*
 * Turns each received message into a signal for the display and, unless logging is stopped, into a
 * receive log row and, while recording, a recorded frame. The tick calls bracket the messages: the
 * start forgets the last clock reading and opens a log batch, the end closes the batch and flushes
 * the recorder. On the sending side, send remembers the description beside the queued message, and
 * messageSent finds it again for the send log row.
 */
#include "monitor/bus_monitor.h"

#include "app/clock.h"
#include "bus/bus_pump.h"
#include "bus/lane_lookup.h"
#include "monitor/command_library.h"
#include "monitor/receive_log.h"
#include "monitor/receive_recorder.h"
#include "monitor/send_log.h"

#include <algorithm>

BusMonitor::BusMonitor(BusPump &pump, const LaneAddressTable &lanes, const CommandLibrary &library,
                       const Clock &clock, QObject *parent)
    : QObject(parent), m_pump(pump), m_lanes(lanes), m_library(library), m_clock(clock),
      m_sendLog(new SendLog(this)), m_receiveLog(new ReceiveLog(this)),
      m_recorder(new ReceiveRecorder(this)) {
  connect(&pump, &BusPump::sendStatusChanged, this, &BusMonitor::sendStatusChanged);
  connect(&pump, &BusPump::cardReadyChanged, this, &BusMonitor::adapterReadyChanged);
}

bool BusMonitor::adapterReady() const { return m_pump.CardReady(); }

namespace {
// A queue far longer than anyone sends by hand means the adapter is not taking them.
constexpr size_t MaxPending = 4096;
} // namespace

void BusMonitor::send(uint32_t id, uint8_t length, const std::array<uint8_t, 8> &data,
                      const QString &bezeichnung) {
  // Only the oldest description is given up here; the message itself stays with the pump.
  if (m_pending.size() >= MaxPending)
    m_pending.pop_front();
  // Stored before queueing, so the entry is already there should the pump report the message from
  // within QueueMessage.
  m_pending.push_back({id, length, data, bezeichnung});
  m_pump.QueueMessage(id, length, data);
}

BusMonitor::~BusMonitor() = default;

void BusMonitor::receiveTickStarted() {
  m_tickTime.reset();
  m_receiveLog->beginBatch();
}

void BusMonitor::receiveTickFinished() {
  m_receiveLog->endBatch();
  m_recorder->flush();
}

void BusMonitor::messageReceived(const BusMessage &message) {
  emit laneSelectionCleared();
  ReceiveDisplay display = ReceiveDisplay::fromMessage(message);
  // The first data byte is looked up as the command code. Without a match the display keeps the
  // texts fromMessage gave it.
  const int row = m_library.findByCode(message.Data[0]);
  if (row >= 0) {
    const CommandEntry &entry = m_library.entry(row);
    display.LEmpfArt1 = entry.Name;
    display.LEmpfArt2 = entry.Bezeichnung;
  }
  emit receiveDisplayChanged(display);
  if (m_receiveLogStopped)
    return;
  const bool timeStampMode = m_pump.TimeStampMode();
  const bool recording = m_recorder->isRecording();
  // The clock is read at the first message that needs it and then reused for the tick. While
  // recording it is certain to be set, which the dereference in the record call below relies on.
  // With adapter time stamps and no recording it may stay empty, and pcTime is then midnight.
  if ((recording || !timeStampMode) && !m_tickTime)
    m_tickTime = m_clock.now();
  const QTime pcTime = m_tickTime ? m_tickTime->time() : QTime(0, 0);
  const int lane = FindLane(m_lanes, message.Id);
  m_receiveLog->append(message, lane, display.LEmpfArt2, timeStampMode, pcTime);
  if (recording)
    m_recorder->record(ReceiveLog::makeFrame(message, lane, timeStampMode, pcTime), display.LEmpfArt2,
                       *m_tickTime);
}

void BusMonitor::messageSent(const BusMessage &message) {
  // The queue keeps its order, so the first pending message equal to this one is this one; any
  // pending before it never left (dropped by the queue) and go too.
  QString bezeichnung;
  // Compares the bytes in use, at most eight; data bytes past the length don't count.
  const auto same = [&](const Pending &p) {
    const size_t n = std::min<size_t>(message.Length, 8);
    return p.id == message.Id && std::min<uint8_t>(p.length, 8) == n &&
           std::equal(p.data.begin(), p.data.begin() + long(n), message.Data.begin());
  };
  const auto found = std::find_if(m_pending.begin(), m_pending.end(), same);
  // With A, B, C pending and B reported, A and B are removed and C stays. Without a match the
  // queue is left alone and the description stays empty.
  if (found != m_pending.end()) {
    bezeichnung = found->bezeichnung;
    m_pending.erase(m_pending.begin(), found + 1);
  }
  m_sendLog->append(message, FindLane(m_lanes, message.Id), bezeichnung, m_clock.now().time());
}
