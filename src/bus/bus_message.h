#pragma once

#include <array>
#include <cstdint>

// One CAN message as the program keeps it: queue entries, the message being sent and
// ReceivedMessage share this layout. Data byte 0 is the command code.
struct BusMessage {
  uint32_t TimeStamp = 0; // microseconds since the adapter's time-stamp reset
  uint32_t Id = 0;        // 11-bit identifier
  uint8_t Type = 0;       // BusMessageType: always 0, a standard data frame
  uint8_t Length = 0;     // valid data bytes, 0..8
  std::array<uint8_t, 8> Data{};
};

constexpr uint8_t BusMessageType = 0;
