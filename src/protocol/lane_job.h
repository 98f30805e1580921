#pragma once

#include "bus/bus_listener.h"
#include "protocol/device_controller.h"
#include "protocol/device_data.h"

#include <QElapsedTimer>
#include <QString>

class Clock;

// One controller worked on alongside others (tavrin-cli, the installation backup): its own
// configuration record and the device panel's logic (DeviceController) bound to this
// controller's identifiers, so that many controllers can be read and programmed at once
// through the one send queue. It follows the bus as a
// listener and knows how far its messages have gone and whether the controller answered.
class LaneJob : public BusListener {
public:
  enum class State { Idle, Reading, Read, NoAnswer, Programming, Programmed };

  LaneJob(QString place, ControllerKind kind, int sendId, int replyId, const Clock &clock,
          QueueMessageFunction queue);

  const QString &place() const { return m_place; }
  ControllerKind kind() const { return m_kind; }
  // The kind its version reply told, for the programming that follows the read.
  void setKind(ControllerKind kind) { m_kind = kind; }
  int sendId() const { return m_sendId; }
  State state() const { return m_state; }
  DevicePanelModel &panel() { return m_controller.panel(); }
  const DevicePanelModel &panel() const { return const_cast<DeviceController &>(m_controller).panel(); }

  // "Daten lesen" for this controller. The read is over when the controller has been quiet for
  // `quietMs` after the last request left and answered; without any answer within `timeoutMs`
  // it had none.
  void startRead(int quietMs, int timeoutMs);
  // "Programmieren": queues the sequence; false (nothing queued) for a kind without one.
  bool startProgramming();
  // The messages this job queued / that have left, and the controller's answers.
  int queued() const { return m_queued; }
  int sent() const { return m_sent; }
  int answers() const { return m_answers; }
  // Milliseconds since the read ended, to carry the controller's clock forward.
  qint64 sinceRead() const { return m_readDone.isValid() ? m_readDone.elapsed() : 0; }

  // Called after each receive tick: moves a read on to Read or NoAnswer.
  void checkRead();

  void messageReceived(const BusMessage &message) override;
  void messageSent(const BusMessage &message) override;
  // A read ends at once when the adapter is gone: nothing more can come.
  void adapterLost(const QString &why) override;
  // A read measures its quiet spell and time-out in receive ticks.
  bool awaitsTicks() const override { return m_state == State::Reading; }
  // Why the adapter went away during this job; empty otherwise.
  const QString &lostText() const { return m_lostText; }

private:
  QString m_place;
  ControllerKind m_kind;
  int m_sendId;
  int m_replyId;
  DeviceData m_data;
  DeviceController m_controller;
  QueueMessageFunction m_queue;
  State m_state = State::Idle;
  int m_queued = 0;
  int m_sent = 0;
  int m_answers = 0;
  int m_quietMs = 0;
  int m_timeoutMs = 0;
  QElapsedTimer m_sinceLast; // since the last request left or the last answer came
  QElapsedTimer m_readDone;
  int m_readQueuedUpTo = 0;
  QString m_lostText;
};
