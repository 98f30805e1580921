// The simulated LAWICEL adapter's command side: whatever a program (or a test tool) writes on
// its pseudo-terminal, answered the way the adapter answers.
#include "fuzz_input.h"
#include "lawicel_adapter.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

void drain(int fd) {
  char buffer[4096];
  while (::read(fd, buffer, sizeof buffer) > 0) {
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
  // The line's buffer holds a few kilobytes; more than that is not one burst of commands.
  if (size > 2048)
    return 0;
  // A new adapter per input, so that every finding replays on its own.
  sim::LawicelAdapter adapter;
  std::string error;
  if (!adapter.create(error))
    __builtin_trap();
  int transmitted = 0;
  adapter.setPeer([&transmitted](const canlink::Frame &frame) {
    if (frame.len > 8)
      __builtin_trap();
    ++transmitted;
  });
  const int line = ::open(adapter.path().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (line < 0)
    __builtin_trap();
  std::size_t written = 0;
  while (written < size) {
    const ssize_t n = ::write(line, data + written, size - written);
    if (n <= 0)
      break;
    written += static_cast<std::size_t>(n);
    adapter.pump(0);
    drain(line);
  }
  for (int i = 0; i < 3; ++i) {
    adapter.pump(0);
    drain(line);
  }
  canlink::Frame frame;
  frame.id = 0x123;
  frame.len = 2;
  adapter.deliver(frame);
  adapter.pump(0);
  drain(line);
  (void)adapter.commands();
  (void)adapter.bitRate();
  ::close(line);
  return 0;
}
