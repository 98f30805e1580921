#pragma once

#include "bus/adapter_backend.h"
#include "bus/bus_listener.h"
#include "bus/bus_message.h"
#include "bus/can_state.h"
#include "bus/send_queue.h"

#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <QTimer>
#include <array>
#include <memory>
#include <vector>

// Moves all bus traffic: the send queue drained by TimerSenden (10 ms), the receive step run by
// TimerEmpfangen (50 ms), and the dispatch of open/close/send/receive to the family of the card type.
// Each timer tick is a plain function, so tests can drive the ticks one by one.
//
// Quiet when idle: an adapter with a wait handle (our libraries over SocketCAN, slcan and
// socketcand) wakes the pump when something arrives, and TimerEmpfangen then runs only while
// there is something to send or receive: it rests after a tick that took nothing while the send
// queue is empty and no listener awaits ticks, and starts again on the next wake or queued
// message. Adapters without a handle (the simulated bus, vendor libraries) are polled as before;
// without a ready card the timer rests until the next open.
//
// Families fill Id, Length and Data[0..Length-1] of the message they receive; one that knows the
// frame's hardware time stamp may also fill TimeStamp (microseconds since its time-stamp reset),
// which the receive log shows in time-stamp mode. A family skips frames that are not data frames
// (IXXAT V3 status or error frames): they are not messages of the lane controllers.
class BusPump : public QObject {
  Q_OBJECT
public:
  static constexpr int SendInterval = 10;
  static constexpr int ReceiveInterval = 50;
  static constexpr int DefaultMaxMessagesPerTick = 500;

  // What OpenAdapter does for card type 0: the main window's creation and the options dialog's
  // search button only clear CardReady, the options dialog's Ok closes every family.
  enum class NoCard { ClearCardReady, CloseAdapters };

  explicit BusPump(QObject *parent = nullptr);
  ~BusPump() override;

  void setFamily(AdapterFamily family, std::unique_ptr<AdapterBackEnd> backEnd);
  void setFamilies(AdapterFamilies families);
  AdapterBackEnd *family(AdapterFamily family) const;

  // Listeners hear of every message sent and taken, in the order they were added: the bus
  // monitor first, then the device decoder, then the test decoder.
  void addListener(BusListener *listener) { m_listeners.push_back(listener); }
  void removeListener(BusListener *listener);
  void setMaxMessagesPerTick(int count) { m_maxPerTick = qMax(1, count); }

  // Opens the family of settings.Karte with these settings. Returns CardReady; the family's
  // name and status text are in canState().
  bool OpenAdapter(const CanBusSettings &settings, NoCard noCard = NoCard::ClearCardReady);
  const TCanState &canState() const { return m_canState; }
  // Clears CardReady and closes the loaded families: IXXAT V2, IXXAT V3, PEAK, LAWICEL.
  void CloseAdapters();
  // The main window's destruction: the IXXAT V2 board is reset and released and the PEAK library
  // unloaded; the timers stop. CloseAdapters is not run.
  void Shutdown();
  // The receive log window's creation: for the IXXAT card types resets the V2 board's time stamps
  // (when it is ready) and sets TimeStampMode.
  void PrepareReceiveLog();

  // Starts TimerEmpfangen (it is never stopped while the program runs).
  void start();

  void QueueMessage(uint32_t id, uint8_t length, const std::array<uint8_t, 8> &data);
  // Sends the current message. One the adapter refuses for now is sent again on the next tick;
  // one it refuses for good (SendRefused) is dropped with RefusedText, and the queue goes on.
  void TimerSendenGo();
  void SendQueuedMessage();
  void TimerEmpfangenGo();
  // The receive step: takes every waiting message up to the per-tick bound; returns how many.
  int ReceiveMessages();

  // The status text of a message the adapter refused for good.
  static QString RefusedText(uint32_t id);

  bool CardReady() const { return m_cardReady; }
  bool SendingActive() const { return m_sendingActive; }
  int LastSendResult() const { return m_lastSendResult; }
  const BusMessage &CurrentMessage() const { return m_current; }
  const BusMessage &ReceivedMessage() const { return m_received; }
  const SendQueue &queue() const { return m_queue; }
  int ReadIndex() const { return m_queue.readIndex(); }
  int WriteIndex() const { return m_queue.writeIndex(); }

  // Whether TimerEmpfangen is resting, waiting for the adapter's wake-up.
  bool Resting() const { return m_wake && m_wake->isEnabled() && !m_timerEmpfangen.isActive(); }
  // Why the open adapter is gone for good; empty while it works.
  const QString &LostText() const { return m_lostText; }

  bool TimeStampMode() const { return m_timeStampMode; }
  void setTimeStampMode(bool on) { m_timeStampMode = on; }

  QTimer *timerSenden() { return &m_timerSenden; }
  QTimer *timerEmpfangen() { return &m_timerEmpfangen; }

signals:
  // "Senden Ok", "Fehler beim Senden" or RefusedText, for LSendStatus and LStatus.
  void sendStatusChanged(const QString &text);
  // BtnCanSenden is shown only while the card is ready.
  void cardReadyChanged(bool ready);
  // The adapter is gone for good; canState().Status holds the reason.
  void adapterLost(const QString &why);

private:
  void setCardReady(bool ready);
  void attachWaitHandle();
  void detachWaitHandle();
  void wakeUp();
  // After a receive tick: rests the timer when nothing moves, notices a lost adapter.
  void afterReceiveTick(int taken);
  // True when the adapter was found lost just now.
  bool checkLost();
  AdapterBackEnd *familyForCurrentCard() const;

  TCanState m_canState;
  std::array<std::unique_ptr<AdapterBackEnd>, AdapterFamilyCount> m_families;
  std::vector<BusListener *> m_listeners;
  int m_maxPerTick = DefaultMaxMessagesPerTick;

  SendQueue m_queue;
  BusMessage m_current;
  BusMessage m_received;
  bool m_sendingActive = false;
  int m_lastSendResult = 1;
  bool m_cardReady = false;
  bool m_timeStampMode = false;

  QTimer m_timerSenden;
  QTimer m_timerEmpfangen;
  std::unique_ptr<QSocketNotifier> m_wake;
  bool m_started = false; // start() ran and Shutdown() did not
  QString m_lostText;
};
