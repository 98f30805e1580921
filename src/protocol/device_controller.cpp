/*
 * Runs the reading and programming of a controller and follows each queued message until it is
 * sent or refused. Messages wait in m_pending in queue order, and the pump's reports take them off
 * the front and move the counters. A read waits for the controller's opening status, which clears
 * the panel, and ends with the version's second half or after a quiet time. Programming ends when
 * as many messages are settled as were queued. Both share one activity text, so whichever ends
 * first leaves the panel busy for the other.
 */
#include "protocol/device_controller.h"

#include "app/clock.h"
#include "app/notices.h"
#include "catalogue.h"
#include "protocol/program_controller.h"
#include "protocol/read_controller.h"

#include <QCoreApplication>
#include <algorithm>

namespace {
QString tr(const char *text) { return QCoreApplication::translate("DeviceController", text); }

// Only the bytes covered by Length count: with Length 3, Data[0] to Data[2] are compared and the
// rest may differ. The cap at 8 keeps the comparison inside the array.
bool sameMessage(const BusMessage &a, const BusMessage &b) {
  const int length = std::min<int>(a.Length, 8);
  return a.Id == b.Id && a.Length == b.Length &&
         std::equal(a.Data.begin(), a.Data.begin() + length, b.Data.begin());
}
} // namespace

// m_panel has to stay declared before m_decoder, which is constructed with it.
DeviceController::DeviceController(DeviceData &data, const Clock &clock)
    : m_panel(data), m_decoder(m_panel, clock), m_clock(clock) {
  m_decoder.link = [this] { return currentLink(); };
  m_readQuiet.setSingleShot(true);
  m_readQuiet.setInterval(ReadQuietMs);
  QObject::connect(&m_readQuiet, &QTimer::timeout, &m_readQuiet, [this] { readOver(); });
}

void DeviceController::setLink(std::function<DeviceLink()> link) { m_link = std::move(link); }

// Without a link function the default link applies: no port and ids of -1, so programming stops
// early and no reply counts as ours.
DeviceLink DeviceController::currentLink() const { return m_link ? m_link() : DeviceLink{}; }

QString DeviceController::readingText() { return tr("Daten werden gelesen …"); }

QString DeviceController::programmingText(int sent, int total) {
  return tr("Programmierung wird gesendet (%1 von %2) …").arg(sent).arg(total);
}

QString DeviceController::programmedText(int total, int refused) {
  if (refused == 0)
    return tr("Programmierung gesendet (%1 Nachrichten)").arg(total);
  return tr("Programmierung unvollständig: %1 von %2 Nachrichten vom Adapter abgewiesen")
      .arg(refused)
      .arg(total);
}

void DeviceController::queueTracked(Operation operation, uint32_t id, uint8_t length,
                                    const std::array<uint8_t, 8> &data) {
  if (!m_queue)
    return;
  Pending pending{BusMessage{}, operation};
  pending.message.Id = id;
  pending.message.Length = length;
  pending.message.Data = data;
  // Appended in the order of queueing, which settle relies on because it looks only at the front.
  m_pending.push_back(pending);
  m_queue(id, length, data);
}

void DeviceController::BtnDevLesenClick() {
  const int queued = ReadController(currentLink(), m_panel, m_decoder,
                                    [this](uint32_t id, uint8_t length, const std::array<uint8_t, 8> &data) {
                                      queueTracked(Operation::Read, id, length, data);
                                    });
  if (queued == 0)
    return;
  // Added rather than set, because requests of an earlier click may still be waiting to leave.
  m_readRequestsLeft += queued;
  m_readAwaitingStart = true;
  m_reading = true;
  m_readReplies = 0;
  // A quiet time still running from an earlier read would end this one too soon.
  m_readQuiet.stop();
  m_panel.setActivity(true, readingText());
}

bool DeviceController::confirmProgramming(const DeviceLink &link) {
  if (!m_notices)
    return true;
  // Kind and both ids must match. The caption is only used for the wording of the question.
  const bool fromHere = m_source && m_source->kind == link.kind && m_source->sendId == link.sendId &&
                        m_source->replyId == link.replyId;
  if (fromHere)
    return true;
  // Programming writes every value at once; values the controller never had (the program's
  // start values, another lane's setup) may take it off the bus.
  const QString origin =
      m_source ? tr("Die Daten im Panel wurden aus %1 gelesen, nicht aus der gewählten Steuerung.")
                     .arg(m_source->caption)
               : tr("Die Daten im Panel wurden in diesem Programmlauf aus keiner Steuerung gelesen "
                    "(Startwerte des Programms oder von Hand eingetragen).");
  const QString question = tr("Trotzdem %1 programmieren?").arg(link.caption);
  return m_notices->askYesNo(origin, question) == Notices::Answer::Yes;
}

void DeviceController::BtnDevProgClick() {
  const DeviceLink link = currentLink();
  if (link.portKind != DeviceLink::PortCan || !link.kind || link.sendId < 0 || !m_queue)
    return;
  // Tested before the question, so that nobody has to confirm a programming that would send
  // nothing.
  if (ProgramSequence(*link.kind, m_panel).empty())
    return; // this controller kind takes no programming
  if (!confirmProgramming(link))
    return;
  // The controller's clock ran on since it was read; setting it back would make it late.
  m_panel.carryClockForward(m_clock.now());
  int queued = 0;
  ProgramController(link, m_panel,
                    [this, &queued](uint32_t id, uint8_t length, const std::array<uint8_t, 8> &data) {
                      queueTracked(Operation::Program, id, length, data);
                      ++queued;
                    });
  // A second click adds to a sequence still leaving: with 25 of 40 sent, another 40 shows 25 of
  // 80.
  m_programTotal += queued;
  m_panel.setActivity(true, programmingText(m_programSent, m_programTotal));
}

void DeviceController::DecodeDeviceReply(const BusMessage &received) {
  const bool wasReading = m_decoder.readingActive();
  const DeviceLink link = currentLink();
  // The test for a negative replyId has to precede the cast, which would turn -1 into 0xFFFFFFFF.
  const bool ours = link.devicePanelActive && link.portKind == DeviceLink::PortCan && link.replyId >= 0 &&
                    received.Id == static_cast<uint32_t>(link.replyId);
  if (ours && !wasReading && received.Data[0] == CmdLeseStatus && received.Data[1] == ReadStatusOpen) {
    // The controller begins to answer "Daten lesen": now the old values give way.
    if (m_readAwaitingStart) {
      m_readAwaitingStart = false;
      ClearDevicePanel(m_panel);
    }
    // Stands outside the check above, so a read that no click here started also records where the
    // data came from.
    m_source = Source{link.kind, link.sendId, link.replyId, link.caption};
  }
  // Must follow the clearing above, which would otherwise wipe the values decoded here.
  m_decoder.DecodeDeviceReply(received);
  // The opening status itself counts as a reply, since m_readAwaitingStart is already false by
  // now.
  if (!ours || !m_reading || m_readAwaitingStart)
    return;
  ++m_readReplies;
  if (received.Data[0] == CmdVersion2) {
    readOver(); // the version's second half ends every read
  } else if (m_readRequestsLeft == 0) {
    // Each further reply restarts the timer, so the quiet time runs from the latest one.
    m_readQuiet.start();
  }
}

std::optional<DeviceController::Operation> DeviceController::settle(const BusMessage &message) {
  // A message that doesn't match the front is taken as someone else's and leaves the queue
  // untouched.
  if (m_pending.empty() || !sameMessage(m_pending.front().message, message))
    return std::nullopt;
  const Operation operation = m_pending.front().operation;
  m_pending.pop_front();
  return operation;
}

void DeviceController::messageSent(const BusMessage &message) {
  const std::optional<Operation> operation = settle(message);
  if (operation == Operation::Program) {
    ++m_programSent;
    programmingProgress();
  } else if (operation == Operation::Read && m_readRequestsLeft > 0 && --m_readRequestsLeft == 0 &&
             m_reading) {
    // Reached only by the request that brings the counter from 1 to 0; until then no quiet time
    // runs.
    m_readQuiet.start();
  }
}

void DeviceController::messageRefused(const BusMessage &message) {
  const std::optional<Operation> operation = settle(message);
  if (operation == Operation::Program) {
    // A refused message counts as sent too, or the total would never be reached: 40 queued with 2
    // refused ends at 40 sent, 2 refused.
    ++m_programSent;
    ++m_programRefused;
    programmingProgress();
  } else if (operation == Operation::Read) {
    if (m_readRequestsLeft > 0)
      --m_readRequestsLeft;
    if (m_readAwaitingStart) {
      // Nothing was cleared yet: the panel keeps what it showed.
      m_readAwaitingStart = false;
      // Requests still queued keep counting down later, but with m_reading false they no longer
      // start the timer.
      m_reading = false;
      m_readQuiet.stop();
      m_panel.setActivity(false, tr("Daten lesen nicht möglich: Anfrage vom Adapter abgewiesen"));
    }
  }
}

void DeviceController::programmingProgress() {
  if (m_programSent < m_programTotal) {
    m_panel.setActivity(true, programmingText(m_programSent, m_programTotal));
    return;
  }
  m_panel.setActivity(m_reading, programmedText(m_programTotal, m_programRefused));
  // Reset only after the closing text has used the numbers, so the next sequence counts from zero.
  m_programTotal = m_programSent = m_programRefused = 0;
}

void DeviceController::readOver() {
  m_readQuiet.stop();
  if (!m_reading)
    return;
  m_reading = false;
  // False when the opening status never came, even if other replies arrived.
  const bool answered = !m_readAwaitingStart && m_readReplies > 0;
  m_readAwaitingStart = false;
  m_panel.setActivity(m_programTotal > 0,
                      answered ? tr("Daten gelesen") : tr("Keine Antwort von der Steuerung"));
}
