#include "bus/bus_pump.h"

#include <algorithm>

BusPump::BusPump(QObject *parent) : QObject(parent) {
  m_timerSenden.setObjectName(QStringLiteral("TimerSenden"));
  m_timerSenden.setInterval(SendInterval);
  m_timerEmpfangen.setObjectName(QStringLiteral("TimerEmpfangen"));
  m_timerEmpfangen.setInterval(ReceiveInterval);
  connect(&m_timerSenden, &QTimer::timeout, this, &BusPump::TimerSendenGo);
  connect(&m_timerEmpfangen, &QTimer::timeout, this, &BusPump::TimerEmpfangenGo);
}

BusPump::~BusPump() = default;

void BusPump::removeListener(BusListener *listener) { std::erase(m_listeners, listener); }

void BusPump::setFamily(AdapterFamily family, std::unique_ptr<AdapterBackEnd> backEnd) {
  m_families[static_cast<size_t>(family)] = std::move(backEnd);
}

void BusPump::setFamilies(AdapterFamilies families) {
  for (int family = 0; family < AdapterFamilyCount; ++family)
    setFamily(static_cast<AdapterFamily>(family), std::move(families[family]));
}

AdapterBackEnd *BusPump::family(AdapterFamily family) const {
  return m_families[static_cast<size_t>(family)].get();
}

AdapterBackEnd *BusPump::familyForCurrentCard() const {
  const auto slot = AdapterFamilyOfCard(m_canState.Karte);
  return slot ? family(*slot) : nullptr;
}

void BusPump::setCardReady(bool ready) {
  if (m_cardReady == ready)
    return;
  m_cardReady = ready;
  emit cardReadyChanged(ready);
}

bool BusPump::OpenAdapter(const CanBusSettings &settings, NoCard noCard) {
  TCanState &state = m_canState;
  static_cast<CanBusSettings &>(state) = settings;
  const auto slot = AdapterFamilyOfCard(state.Karte);
  if (!slot) {
    // Card type 0, and any value that names no family, opens nothing; a card left ready under a
    // card type without family would take queued messages and send them nowhere.
    if (noCard == NoCard::CloseAdapters)
      CloseAdapters();
    else
      setCardReady(false);
    wakeUp();
    return false;
  }
  state.Name.clear();
  state.Status.clear();
  CloseAdapters();
  bool ready = false;
  if (AdapterBackEnd *backEnd = family(*slot)) {
    try {
      ready = backEnd->open(state, m_timeStampMode);
    } catch (...) {
      ready = false;
    }
  }
  setCardReady(ready);
  if (ready)
    attachWaitHandle();
  wakeUp();
  return ready;
}

void BusPump::attachWaitHandle() {
  detachWaitHandle();
  m_lostText.clear();
  AdapterBackEnd *backEnd = familyForCurrentCard();
  int fd = -1;
  try {
    fd = backEnd ? backEnd->waitHandle() : -1;
  } catch (...) {
    fd = -1;
  }
  if (fd < 0)
    return;
  m_wake = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
  m_wake->setEnabled(false); // the running timer decides when to rest
  connect(m_wake.get(), &QSocketNotifier::activated, this, &BusPump::wakeUp);
}

void BusPump::detachWaitHandle() {
  // Before the adapter closes its descriptor; the timer polls again as without a handle.
  if (!m_wake)
    return;
  m_wake.reset();
  if (!m_timerEmpfangen.isActive() && m_started)
    m_timerEmpfangen.start();
}

void BusPump::wakeUp() {
  if (m_wake)
    m_wake->setEnabled(false);
  // The tick keeps its rhythm: the first pass after a wake-up follows at the next interval.
  if (!m_timerEmpfangen.isActive() && m_started)
    m_timerEmpfangen.start();
}

void BusPump::afterReceiveTick(int taken) {
  // The tick after a loss still runs, so listeners that act on ticks see it.
  if (checkLost())
    return;
  // Without a ready card nothing can arrive until the next open, which starts the timer again.
  if (!m_started || taken > 0 || m_sendingActive || (m_cardReady && !m_wake))
    return;
  for (const BusListener *listener : m_listeners)
    if (listener->awaitsTicks())
      return;
  m_timerEmpfangen.stop();
  if (m_wake)
    m_wake->setEnabled(true);
}

bool BusPump::checkLost() {
  if (!m_cardReady || !m_lostText.isEmpty())
    return false;
  AdapterBackEnd *backEnd = familyForCurrentCard();
  QString why;
  bool lost = false;
  try {
    lost = backEnd && backEnd->deviceLost(why);
  } catch (...) {
    lost = false;
  }
  if (!lost)
    return false;
  m_lostText = why.isEmpty() ? tr("CAN-Adapter getrennt") : why;
  m_canState.Status = m_lostText;
  emit adapterLost(m_lostText);
  for (BusListener *listener : m_listeners)
    listener->adapterLost(m_lostText);
  return true;
}

void BusPump::CloseAdapters() {
  setCardReady(false);
  detachWaitHandle();
  for (const auto &backEnd : m_families) {
    if (!backEnd)
      continue;
    try {
      if (backEnd->isLoaded())
        backEnd->close();
    } catch (...) {
    }
  }
}

void BusPump::Shutdown() {
  m_started = false;
  m_wake.reset();
  m_timerSenden.stop();
  m_timerEmpfangen.stop();
  for (AdapterFamily slot : {AdapterFamily::IxxatV2, AdapterFamily::Peak}) {
    if (AdapterBackEnd *backEnd = family(slot)) {
      try {
        backEnd->shutdown();
      } catch (...) {
      }
    }
  }
}

void BusPump::PrepareReceiveLog() {
  const int32_t card = m_canState.Karte;
  if (card != CardIxxatV2Pcmcia && card != CardIxxatV2Usb && card != CardIxxatV3Usb)
    return;
  if (m_cardReady && card != CardIxxatV3Usb) {
    if (AdapterBackEnd *backEnd = family(AdapterFamily::IxxatV2)) {
      try {
        backEnd->resetTimeStamp();
      } catch (...) {
      }
    }
  }
  m_timeStampMode = true;
}

void BusPump::start() {
  m_started = true;
  m_timerEmpfangen.start();
}

void BusPump::QueueMessage(uint32_t id, uint8_t length, const std::array<uint8_t, 8> &data) {
  m_queue.push(id, length, data);
  m_sendingActive = true;
  // Enabling a running timer must not push its next tick back.
  if (!m_timerSenden.isActive())
    m_timerSenden.start();
  // Replies follow: the receive ticks run again while there is something to send.
  wakeUp();
}

void BusPump::TimerSendenGo() {
  m_timerSenden.stop();
  if (m_sendingActive) {
    SendQueuedMessage();
    m_timerSenden.start();
  }
}

void BusPump::SendQueuedMessage() {
  if (!m_cardReady)
    return;
  // Without a family nothing can leave; the queue is left untouched so nothing is lost.
  AdapterBackEnd *backEnd = familyForCurrentCard();
  if (!backEnd)
    return;
  // A message sent, or refused for good and dropped, makes way for the next one; one refused
  // for now stays the current message and is sent again.
  if (m_lastSendResult == AdapterBackEnd::SendOk || m_lastSendResult == AdapterBackEnd::SendRefused) {
    if (m_queue.isEmpty()) {
      m_sendingActive = false;
      m_queue.resetIndices();
      return;
    }
    const BusMessage entry = m_queue.take();
    m_current.Id = entry.Id;
    m_current.Length = std::min<uint8_t>(entry.Length, 8);
    std::copy_n(entry.Data.begin(), m_current.Length, m_current.Data.begin());
  }
  int result = 0;
  try {
    result = backEnd->send(m_current);
  } catch (...) {
    // A failure inside the library counts as a refusal: the message is retried, never lost.
    result = 0;
  }
  m_lastSendResult = result;
  if (m_lastSendResult == AdapterBackEnd::SendOk) {
    emit sendStatusChanged(tr("Senden Ok"));
    for (BusListener *listener : m_listeners)
      listener->messageSent(m_current);
  } else if (m_lastSendResult == AdapterBackEnd::SendRefused) {
    // Retrying would block every later message until the program ends.
    emit sendStatusChanged(RefusedText(m_current.Id));
    for (BusListener *listener : m_listeners)
      listener->messageRefused(m_current);
  } else {
    emit sendStatusChanged(tr("Fehler beim Senden"));
    checkLost();
  }
  if (m_queue.isEmpty() &&
      (m_lastSendResult == AdapterBackEnd::SendOk || m_lastSendResult == AdapterBackEnd::SendRefused)) {
    m_sendingActive = false;
    m_queue.resetIndices();
  }
}

QString BusPump::RefusedText(uint32_t id) {
  return tr("Fehler beim Senden: Nachricht an $%1 vom Adapter abgewiesen und verworfen")
      .arg(QString::number(id, 16).toUpper().rightJustified(4, QLatin1Char('0')));
}

void BusPump::TimerEmpfangenGo() { afterReceiveTick(ReceiveMessages()); }

int BusPump::ReceiveMessages() {
  int taken = 0;
  for (BusListener *listener : m_listeners)
    listener->receiveTickStarted();
  while (taken < m_maxPerTick && m_cardReady) {
    AdapterBackEnd *backEnd = familyForCurrentCard();
    if (!backEnd)
      break;
    BusMessage incoming;
    bool got = false;
    try {
      got = backEnd->receive(incoming);
    } catch (...) {
      got = false;
    }
    if (!got)
      break;
    // Never more than 8 data bytes; bytes beyond the length keep what earlier messages left.
    m_received.Id = incoming.Id;
    m_received.Length = std::min<uint8_t>(incoming.Length, 8);
    std::copy_n(incoming.Data.begin(), m_received.Length, m_received.Data.begin());
    m_received.TimeStamp = incoming.TimeStamp;
    ++taken;
    for (BusListener *listener : m_listeners)
      listener->messageReceived(m_received);
  }
  for (BusListener *listener : m_listeners)
    listener->receiveTickFinished();
  return taken;
}
