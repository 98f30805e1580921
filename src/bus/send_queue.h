#pragma once

#include "bus/bus_message.h"

#include <cstdint>
#include <vector>

// The queue through which every handler sends. A ring of 256 entries like the controllers'
// programming sequences expect, but it grows when more wait, so nothing queued is ever lost,
// overwritten or sent twice. ReadIndex and WriteIndex are positions in the ring.
class SendQueue {
public:
  static constexpr int InitialCapacity = 256;

  SendQueue();

  // Stores Id, Length and all eight data bytes into the entry at WriteIndex (the entry's TimeStamp
  // and Type are left as they are) and advances WriteIndex.
  void push(uint32_t id, uint8_t length, const std::array<uint8_t, 8> &data);
  // The entry at ReadIndex; advances ReadIndex. Only valid when !isEmpty().
  BusMessage take();

  bool isEmpty() const { return m_count == 0; }
  int size() const { return m_count; }
  int capacity() const { return static_cast<int>(m_ring.size()); }
  int readIndex() const { return m_read; }
  int writeIndex() const { return m_write; }
  // The drain: both indices back to 0 (only when empty).
  void resetIndices();

private:
  void grow();

  std::vector<BusMessage> m_ring;
  int m_read = 0;
  int m_write = 0;
  int m_count = 0;
};
