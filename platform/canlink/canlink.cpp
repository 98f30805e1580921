#include "canlink.h"

#include "sim_device.h"

namespace canlink {

namespace {

std::string trimmed(const std::string &text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos)
    return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

bool startsWith(const std::string &text, const char *prefix) { return text.rfind(prefix, 0) == 0; }

} // namespace

std::unique_ptr<Device> open(const std::string &spec, uint8_t btr0, uint8_t btr1, std::string &error) {
  (void)btr0;
  (void)btr1;
  error.clear();
  const std::string device = trimmed(spec);
  if (device.empty()) {
    error = "Kein CAN-Gerät eingestellt";
    return nullptr;
  }
  if (device == "sim") {
    // The simulated bus has no bit rate: every node runs at whatever the program chose.
    VirtualBus::instance().joinInstallation();
    return std::make_unique<SimDevice>();
  }
  error = "Unbekanntes CAN-Gerät \"" + device + "\" (sim, socketcan:<Schnittstelle> oder slcan:<Gerät>)";
  return nullptr;
}

} // namespace canlink
