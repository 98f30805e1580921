#pragma once

#include "app/settings.h"
#include "bus/bus_listener.h"
#include "monitor/receive_display.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <array>
#include <cstdint>
#include <deque>
#include <optional>

class Clock;
class BusPump;
class CommandLibrary;
class ReceiveLog;
class ReceiveRecorder;
class SendLog;

// Follows the bus traffic for the CAN panel: the receive display named from the command
// library, the send log and the receive log.
class BusMonitor : public QObject, public BusListener {
  Q_OBJECT
public:
  // `lanes` are the live settings, read for every row; the pump tells whether its adapter
  // gives time stamps.
  BusMonitor(BusPump &pump, const LaneAddressTable &lanes, const CommandLibrary &library, const Clock &clock,
             QObject *parent = nullptr);
  ~BusMonitor() override;

  SendLog &sendLog() { return *m_sendLog; }
  ReceiveLog &receiveLog() { return *m_receiveLog; }
  // The continuous recording of the received messages to a file.
  ReceiveRecorder &recorder() { return *m_recorder; }

  // CardReady of the pump: only then can the panel send.
  bool adapterReady() const;
  // Queues a message of the send block; its send log row follows when the adapter took it and
  // carries `bezeichnung`, the send panel's description as it stood when the message was queued.
  // Messages other panels queue get rows without a description.
  void send(uint32_t id, uint8_t length, const std::array<uint8_t, 8> &data,
            const QString &bezeichnung = QString());

  // ReceiveLogStopped: while set, received messages are shown but not logged.
  bool ReceiveLogStopped() const { return m_receiveLogStopped; }
  void setReceiveLogStopped(bool stopped) { m_receiveLogStopped = stopped; }

  void receiveTickStarted() override;
  void messageReceived(const BusMessage &message) override;
  void receiveTickFinished() override;
  void messageSent(const BusMessage &message) override;

signals:
  // The receive display for each message taken (LEmpfAdresse, LEmpfDaten1..8, LEmpfArt1, LEmpfArt2).
  void receiveDisplayChanged(const ReceiveDisplay &display);
  // A message was taken: the lane tree TreeBahn loses its selection.
  void laneSelectionCleared();
  // "Senden Ok" or "Fehler beim Senden".
  void sendStatusChanged(const QString &text);
  void adapterReadyChanged(bool ready);

private:
  BusPump &m_pump;
  const LaneAddressTable &m_lanes;
  const CommandLibrary &m_library;
  const Clock &m_clock;
  SendLog *m_sendLog;
  ReceiveLog *m_receiveLog;
  ReceiveRecorder *m_recorder;
  // The send panel's messages still in the queue, oldest first, with their descriptions.
  struct Pending {
    uint32_t id;
    uint8_t length;
    std::array<uint8_t, 8> data;
    QString bezeichnung;
  };
  std::deque<Pending> m_pending;
  bool m_receiveLogStopped = false;
  std::optional<QDateTime> m_tickTime; // one reading of the clock serves every message of a tick
};
