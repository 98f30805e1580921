// tavrin-sim-stm32: a simulated STM32 in boot-loader mode on a pseudo-terminal. Point one of
// the flash settings SerialDevice1..4 (or stm32flash) at the printed device.
#include "stm32_boot_loader_sim.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

int main(int argc, char **argv) {
  sim::Stm32BootLoaderSim::Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--extended-erase")
      options.extendedErase = true;
    else if (arg.rfind("--mass-erase-ms=", 0) == 0)
      options.massEraseMs = std::atoi(arg.c_str() + 16);
    else {
      std::fprintf(stderr, "Aufruf: %s [--extended-erase] [--mass-erase-ms=N]\n", argv[0]);
      return 2;
    }
  }
  sim::Stm32BootLoaderSim loader(options);
  std::string error;
  if (!loader.create(error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  loader.start();
  std::printf("%s\n", loader.path().c_str());
  std::fflush(stdout);
  // Runs until killed (Ctrl+C); the kernel closes the pseudo-terminal.
  for (;;)
    pause();
}
