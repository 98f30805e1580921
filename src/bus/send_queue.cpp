/*
 * Stores waiting messages in a ring in which m_count, not the indices, tells full from empty,
 * since m_read equals m_write in both cases.
 */
#include "bus/send_queue.h"

SendQueue::SendQueue() : m_ring(InitialCapacity) {}

void SendQueue::push(uint32_t id, uint8_t length, const std::array<uint8_t, 8> &data) {
  if (m_count == capacity())
    grow();
  BusMessage &entry = m_ring[m_write];
  entry.Id = id;
  entry.Length = length;
  entry.Data = data;
  m_write = (m_write + 1) % capacity();
  ++m_count;
}

BusMessage SendQueue::take() {
  const BusMessage entry = m_ring[m_read];
  m_read = (m_read + 1) % capacity();
  --m_count;
  return entry;
}

void SendQueue::resetIndices() {
  if (m_count == 0) {
    m_read = 0;
    m_write = 0;
  }
}

void SendQueue::grow() {
  // Unwrap into a ring twice the size, oldest entry first.
  std::vector<BusMessage> bigger(m_ring.size() * 2);
  // With 256 entries and m_read at 10, entry 10 moves to 0 and entry 9 to 255; the next push
  // writes at 256.
  for (int i = 0; i < m_count; ++i)
    bigger[i] = m_ring[(m_read + i) % capacity()];
  m_ring.swap(bigger);
  m_read = 0;
  m_write = m_count;
}
