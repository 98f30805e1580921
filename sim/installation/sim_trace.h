#pragma once

#include "sim_export.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

namespace canlink {
struct Frame;
}

namespace sim {

// Writes frames in the candump log format, one line each, flushed at once so a trace
// survives a crash:  (1700000000.123456) vcan0 012#C91A
class TAVRIN_SIM_EXPORT SimTrace {
public:
  SimTrace() = default;
  ~SimTrace();
  SimTrace(const SimTrace &) = delete;
  SimTrace &operator=(const SimTrace &) = delete;

  bool open(const std::string &path, std::string &error);
  bool isOpen() const { return m_file != nullptr; }
  void write(std::chrono::system_clock::time_point at, const canlink::Frame &frame);
  // The line of one frame, without the line end.
  static std::string line(std::chrono::system_clock::time_point at, const canlink::Frame &frame);

private:
  std::FILE *m_file = nullptr;
};

} // namespace sim
