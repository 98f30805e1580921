/*
 * Appends CAN frames to a text log: open() sets the stream, write() formats each frame through the
 * static line() and flushes it, and the destructor closes the stream. While no file is open,
 * write() does nothing.
 */
#include "sim_trace.h"

#include "canlink.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace sim {

SimTrace::~SimTrace() {
  if (m_file)
    std::fclose(m_file);
}

bool SimTrace::open(const std::string &path, std::string &error) {
  if (m_file)
    std::fclose(m_file);
  // Append mode keeps what an earlier run wrote to the same path.
  m_file = std::fopen(path.c_str(), "a");
  if (!m_file) {
    error = "Mitschnitt " + path + " lässt sich nicht öffnen: " + std::strerror(errno);
    return false;
  }
  return true;
}

std::string SimTrace::line(std::chrono::system_clock::time_point at, const canlink::Frame &frame) {
  using namespace std::chrono;
  // 1700000000123456 µs becomes 1700000000.123456; the padding to six digits keeps a fraction of
  // 42 µs as .000042.
  const auto us = duration_cast<microseconds>(at.time_since_epoch()).count();
  char head[64];
  // Standard identifiers take three digits, extended ones eight, as candump writes them.
  const bool extended = frame.id > 0x7FF;
  std::snprintf(head, sizeof head, extended ? "(%lld.%06lld) vcan0 %08X#" : "(%lld.%06lld) vcan0 %03X#",
                static_cast<long long>(us / 1000000), static_cast<long long>(us % 1000000),
                static_cast<unsigned>(frame.id & 0x1FFFFFFF));
  std::string out = head;
  static constexpr char hex[] = "0123456789ABCDEF";
  // A length above 8 still prints only eight data bytes.
  for (int i = 0; i < std::min<int>(frame.len, 8); ++i) {
    out.push_back(hex[frame.data[i] >> 4]);
    out.push_back(hex[frame.data[i] & 0x0F]);
  }
  return out;
}

void SimTrace::write(std::chrono::system_clock::time_point at, const canlink::Frame &frame) {
  if (!m_file)
    return;
  const std::string text = line(at, frame);
  std::fprintf(m_file, "%s\n", text.c_str());
  std::fflush(m_file);
}

} // namespace sim
