#pragma once

#include "bus/bus_message.h"

#include <cstddef>
#include <cstdint>

namespace fuzz {

// Reads received messages from fuzz input: per message one selector byte (which identifier:
// the reply identifier, the send identifier, or any 11-bit one from the next two bytes), a
// length byte (0..8) and the data bytes. What the receive step hands the decoders.
class FrameScript {
public:
  FrameScript(const uint8_t *data, std::size_t size) : m_data(data), m_size(size) {}

  uint8_t byte() { return m_at < m_size ? m_data[m_at++] : 0; }
  bool atEnd() const { return m_at >= m_size; }

  BusMessage next(uint32_t replyId, uint32_t sendId) {
    BusMessage message;
    const uint8_t selector = byte();
    switch (selector % 4) {
    case 0:
    case 1:
      message.Id = replyId;
      break;
    case 2:
      message.Id = sendId;
      break;
    default:
      message.Id = (uint32_t(byte()) << 8 | byte()) & 0x7FF;
      break;
    }
    message.TimeStamp = uint32_t(selector) * 1000;
    message.Length = byte() % 9;
    for (uint8_t i = 0; i < message.Length; ++i)
      message.Data[i] = byte();
    return message;
  }

private:
  const uint8_t *m_data;
  std::size_t m_size;
  std::size_t m_at = 0;
};

} // namespace fuzz
