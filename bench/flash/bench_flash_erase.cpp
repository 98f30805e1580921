// Times the STM32 mass erase through libstbllib.so (the calls of the flash panel's connect)
// side by side with Debian's stm32flash erasing through the same simulated boot loader.
// Target: at most 1.1 times stm32flash's time.
#include "flash_abi.h"
#include "stm32_boot_loader_sim.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <string>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}
} // namespace

int main() {
  constexpr int Runs = 7;
  sim::Stm32BootLoaderSim::Options options;
  options.massEraseMs = 300;
  sim::Stm32BootLoaderSim loader(options);
  std::string error;
  if (!loader.create(error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  loader.start();

  std::vector<double> ours, theirs;
  for (int run = 0; run < Runs; ++run) {
    // Each tool meets the chip freshly reset into its boot loader, as a technician starts it.
    loader.resetChip();
    // Ours: load, the connect's calls, unload (every connect loads the library afresh).
    auto start = Clock::now();
    void *lib = dlopen(TAVRIN_LIB_DIR "/libstbllib.so", RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
      std::fprintf(stderr, "libstbllib.so: %s\n", dlerror());
      return 1;
    }
    auto setDevice = reinterpret_cast<TavrinSetSerialDeviceFn>(dlsym(lib, TavrinSetSerialDeviceName));
    auto settings = reinterpret_cast<StblSetCOMSettingsFn>(dlsym(lib, "SetCOMSettings"));
    auto open = reinterpret_cast<StblComOpenFn>(dlsym(lib, "COM_Open"));
    auto timeout = reinterpret_cast<StblSetTimeOutFn>(dlsym(lib, "SetTimeOut"));
    auto erase = reinterpret_cast<StblEraseFn>(dlsym(lib, "STBL_ERASE"));
    setDevice(1, loader.path().c_str());
    settings(1, 57600, 8, 2, 1.0);
    const uint8_t opened = open();
    timeout(1000);
    const uint8_t erased = erase(StblEraseAll, nullptr);
    dlclose(lib);
    ours.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    if (opened != ComOpened || erased != StblOk) {
      std::fprintf(stderr, "our erase failed (%d, %d)\n", opened, erased);
      return 1;
    }

    // stm32flash: 8N1 because pseudo-terminals refuse parity.
    loader.resetChip();
    start = Clock::now();
    const std::string command = "stm32flash -b 57600 -m 8n1 -o " + loader.path() + " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) {
      std::fprintf(stderr, "stm32flash failed (installed by scripts/deps bench)\n");
      return 1;
    }
    theirs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  const double a = median(ours), b = median(theirs);
  std::printf(
      "STM32 mass erase, median of %d: libstbllib %.1f ms, stm32flash %.1f ms, ratio %.3f (target <= 1.1)\n",
      Runs, a, b, a / b);
  return a / b <= 1.1 ? 0 : 2;
}
