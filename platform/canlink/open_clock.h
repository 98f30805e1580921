#pragma once

#include <chrono>
#include <cstdint>

namespace canlink {

// Time stamps of a device: microseconds since it was opened, wrapping after about 71 minutes
// like the 32-bit time stamps of the adapters the program was written for.
class OpenClock {
public:
  OpenClock() : m_start(std::chrono::steady_clock::now()) {}
  uint32_t micros() const {
    const auto elapsed = std::chrono::steady_clock::now() - m_start;
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count());
  }

private:
  std::chrono::steady_clock::time_point m_start;
};

} // namespace canlink
