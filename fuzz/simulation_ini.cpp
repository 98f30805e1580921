// Simulation.ini, the simulated installation's file, and the address table it takes from
// Tavrin.inf; the installation is then built from what was read.
#include "catalogue.h"
#include "fuzz_input.h"
#include "sim_installation.h"
#include "sim_setup.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
  const std::string text(reinterpret_cast<const char *>(data), size);
  const sim::AddressTable addresses = sim::readProgramAddresses(text);
  std::vector<std::string> problems;
  const sim::InstallationSetup setup = sim::readInstallationSetup(text, "Simulation.ini", problems, addresses);
  sim::SimInstallation installation(setup);
  installation.setSink([](const canlink::Frame &) {});
  // "Daten lesen" at every controller: each answers from the values the file gave it.
  const std::vector<ProtocolMessage> requests = readRequests(ControllerKind::TQ4700);
  for (const auto &controller : setup.controllers) {
    for (const ProtocolMessage &request : requests) {
      canlink::Frame frame;
      frame.id = controller.receiveId;
      frame.len = request.length;
      std::copy_n(request.data.begin(), request.length, frame.data);
      installation.deliver(frame);
    }
  }
  return 0;
}
