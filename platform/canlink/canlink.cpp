#include "canlink.h"

#include "sim_device.h"
#include "slcan_device.h"
#include "socketcan_device.h"
#include "socketcand_device.h"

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

std::unique_ptr<Device> open(const std::string &choice, uint8_t btr0, uint8_t btr1, std::string &error) {
  error.clear();
  const std::string device = trimmed(choice);
  if (device.empty()) {
    error = "Kein CAN-Gerät eingestellt";
    return nullptr;
  }
  if (device == "sim") {
    // The simulated bus has no bit rate: every node runs at whatever the program chose.
    VirtualBus::instance().joinInstallation();
    return std::make_unique<SimDevice>();
  }
  if (startsWith(device, "socketcan:")) {
    // The interface runs at the rate the system gave it (ip link); a socket cannot change it.
    return SocketCanDevice::open(device.substr(10), btr0, btr1, SocketCanSystem::system(), error);
  }
  if (startsWith(device, "slcan:"))
    return SlcanDevice::open(device.substr(6), btr0, btr1, error);
  if (startsWith(device, "socketcand:")) {
    // The bit rate is the server's: its bus runs at whatever it was set up with.
    return SocketcandDevice::open(device.substr(11), error);
  }
  error = "Unbekanntes CAN-Gerät \"" + device +
          "\" (sim, socketcan:<Schnittstelle>, slcan:<Gerät> oder socketcand:<Rechner>/<Kanal>)";
  return nullptr;
}

} // namespace canlink
