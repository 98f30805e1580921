#pragma once

#include "bus/bus_listener.h"
#include "bus/bus_message.h"
#include "protocol/device_link.h"
#include "protocol/device_panel_model.h"
#include "protocol/device_reply_decoder.h"

#include <QString>
#include <QTimer>
#include <deque>
#include <functional>
#include <optional>

class Clock;
class Notices;

// The device panel's logic in one place: the panel's fields, the reply decoder and the
// two operations behind "Daten lesen" and "Programmieren". The session owns DeviceData
// and hands in how to reach the connection and the send queue.
//
// It also follows its own messages through the pump (sent, or refused for good by the adapter)
// to show what the panel is busy with, and it remembers which controller the panel's data was
// read from in this run, so that programming anything else asks first.
class DeviceController : public BusListener {
public:
  // Without replies for this long after the last request left, a read is over.
  static constexpr int ReadQuietMs = 3000;

  DeviceController(DeviceData &data, const Clock &clock);

  // The connection and the panel in front, asked whenever an operation runs.
  void setLink(std::function<DeviceLink()> link);
  // QueueMessage of the pump.
  void setQueue(QueueMessageFunction queue) { m_queue = std::move(queue); }
  // Where "Programmieren" asks before it writes data not read from the chosen controller;
  // without one (the headless twin, which reads first) it does not ask.
  void setNotices(Notices *notices) { m_notices = notices; }

  DevicePanelModel &panel() { return m_panel; }
  DeviceReplyDecoder &decoder() { return m_decoder; }
  DeviceData &data() { return m_panel.data(); }

  void BtnDevLesenClick();
  void BtnDevProgClick();
  // The first decoder of the receive step.
  void DecodeDeviceReply(const BusMessage &received);
  void messageReceived(const BusMessage &message) override { DecodeDeviceReply(message); }
  void messageSent(const BusMessage &message) override;
  void messageRefused(const BusMessage &message) override;

  // The controller the panel's data was read from in this run (caption of the connection).
  struct Source {
    std::optional<ControllerKind> kind;
    int sendId = -1;
    int replyId = -1;
    QString caption;
  };
  const std::optional<Source> &source() const { return m_source; }

  // Activity texts.
  static QString readingText();
  static QString programmingText(int sent, int total);
  static QString programmedText(int total, int refused);

private:
  enum class Operation { Read, Program };
  struct Pending {
    BusMessage message;
    Operation operation;
  };

  DeviceLink currentLink() const;
  bool confirmProgramming(const DeviceLink &link);
  void queueTracked(Operation operation, uint32_t id, uint8_t length, const std::array<uint8_t, 8> &data);
  // Takes `message` off the front of the messages still to leave, if it is ours.
  std::optional<Operation> settle(const BusMessage &message);
  void programmingProgress();
  void readOver();

  DevicePanelModel m_panel;
  DeviceReplyDecoder m_decoder;
  const Clock &m_clock;
  std::function<DeviceLink()> m_link;
  QueueMessageFunction m_queue;
  Notices *m_notices = nullptr;
  std::optional<Source> m_source;

  std::deque<Pending> m_pending;
  // The read: its requests still to leave, whether the controller has begun to answer, and
  // how many replies came.
  int m_readRequestsLeft = 0;
  bool m_readAwaitingStart = false;
  bool m_reading = false;
  int m_readReplies = 0;
  QTimer m_readQuiet;
  // The programming sequences queued since the last one was all sent.
  int m_programTotal = 0;
  int m_programSent = 0;
  int m_programRefused = 0;
};
