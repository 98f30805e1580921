// The STM32 boot loader's replies as our flash library reads them: the input is everything
// the chip answers, fed on a pseudo-terminal to a run of the usual commands.
#include "fuzz_input.h"
#include "stm32_boot_loader.h"

#include "flash_abi.h"

#include <cstdlib>
#include <chrono>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

struct Line {
  int chip = -1; // the chip's end of the line
  std::string path;
  Line() {
    chip = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    char name[128] = {};
    if (chip < 0 || ::grantpt(chip) != 0 || ::unlockpt(chip) != 0 || ::ptsname_r(chip, name, sizeof name) != 0)
      std::abort();
    path = name;
    ::fcntl(chip, F_SETFL, ::fcntl(chip, F_GETFL) | O_NONBLOCK);
  }
  ~Line() { ::close(chip); }
  // Waits until the program's end of the line holds `count` bytes (the terminal layer passes
  // them on a moment later), so the short time-out below never cuts a reply.
  void settle(std::size_t count) const {
    const int probe = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (probe < 0)
      std::abort();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    int queued = 0;
    while (::ioctl(probe, FIONREAD, &queued) == 0 && std::size_t(queued) < count &&
           std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    ::close(probe);
  }
  void drain() const {
    uint8_t buffer[4096];
    while (::read(chip, buffer, sizeof buffer) > 0) {
    }
  }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
  // Replies longer than the line's buffer cannot arrive in one piece; they add nothing here.
  if (size > 2048)
    return 0;
  // A new line per input: nothing an earlier input left in the terminal's buffers can reach
  // this one, and every finding replays on its own.
  const Line line;
  stbl::BootLoader loader;
  std::string error;
  if (!loader.port().open(line.path, flashlib::LineSettings{}, error))
    std::abort();
  line.drain();
  if (size > 0 && ::write(line.chip, data, size) != static_cast<ssize_t>(size))
    std::abort();
  line.settle(size);
  // Bytes that never come end each read after this wait, so a short input is fast.
  loader.setTimeout(1);

  uint8_t version = 0, option1 = 0, option2 = 0;
  std::vector<uint8_t> commands, id;
  uint8_t memory[256];
  const uint8_t firmware[4] = {1, 2, 3, 4};
  bool going = loader.get(version, commands) != StblNoResponse;
  going = going && loader.getVersion(version, option1, option2) != StblNoResponse;
  going = going && loader.getId(id) != StblNoResponse;
  going = going && loader.read(0x08000000, memory, sizeof memory) != StblNoResponse;
  going = going && loader.write(0x08000000, firmware, sizeof firmware) != StblNoResponse;
  going = going && loader.go(0x08000000) != StblNoResponse;
  uint8_t reply[4];
  going = going && loader.raw(firmware, 1, reply, sizeof reply) != StblNoResponse;
  (void)loader.supports(stbl::BootLoader::ExtendedErase);
  loader.port().close();
  line.drain();
  return 0;
}
