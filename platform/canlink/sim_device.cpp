/*
 * Connects the program to the in-process bus. send() puts a stamped copy on the bus, and receive()
 * steps the bus until deliver() has queued a frame. The bus keeps raw node pointers, so the
 * destructor must detach.
 */
#include "sim_device.h"

#include <algorithm>

namespace canlink {

SimDevice::SimDevice() { VirtualBus::instance().attach(this); }

SimDevice::~SimDevice() { VirtualBus::instance().detach(this); }

std::string SimDevice::name() const {
  return VirtualBus::instance().installationPresent() ? "Simulierte Anlage (sim)"
                                                      : "Simulierter CAN-Bus ohne Anlage (sim)";
}

SendResult SimDevice::send(const Frame &frame) {
  // Checked before the backlog: Refused would make the caller retry a frame that can never go.
  if (frame.id > 0x1FFFFFFF)
    return SendResult::Invalid; // no CAN frame has such an identifier
  VirtualBus &bus = VirtualBus::instance();
  if (bus.pending() >= kBusBacklog)
    return SendResult::Refused;
  Frame out = frame;
  out.len = std::min<uint8_t>(out.len, 8);
  out.timestampUs = m_clock.micros();
  bus.transmit(this, out);
  return SendResult::Ok;
}

bool SimDevice::receive(Frame &frame) {
  VirtualBus &bus = VirtualBus::instance();
  // An answer needs two steps: the first delivers the request, the second the reply sent during
  // it.
  for (int i = 0; i < kStepsPerReceive && m_queue.empty() && bus.pending() > 0; ++i)
    bus.step();
  if (m_queue.empty())
    return false;
  frame = m_queue.front();
  m_queue.pop_front();
  return true;
}

std::string SimDevice::status() const {
  if (m_lost == 0)
    return {};
  return "Empfangspuffer übergelaufen: " + std::to_string(m_lost) + " Nachrichten verloren";
}

void SimDevice::deliver(const Frame &frame) {
  if (m_queue.size() >= kQueueCapacity) {
    ++m_lost; // like a full adapter FIFO: the newest frame is lost
    return;
  }
  Frame in = frame;
  in.len = std::min<uint8_t>(in.len, 8);
  // Restamped on arrival, because the sender's stamp need not count from this device's opening.
  in.timestampUs = m_clock.micros();
  m_queue.push_back(in);
}

} // namespace canlink
