#pragma once

#include <string>

namespace canlink {

// A serial line in raw mode (8N1, no flow control), non-blocking.
class SerialLine {
public:
  // Opens `path` at `baud`; the descriptor, or -1 with a German reason in `error`.
  static int open(const std::string &path, int baud, std::string &error);
  // Whether `baud` is a rate the line can be set to.
  static bool supportedBaud(int baud);
};

} // namespace canlink
