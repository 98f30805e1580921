// The device panel's reply decoder fed any messages: the first byte picks the controller
// kind and whether reading is active, the rest is a run of received messages.
#include "app/clock.h"
#include "frame_script.h"
#include "fuzz_input.h"
#include "protocol/device_controller.h"
#include "protocol/device_data.h"

#include <QDateTime>

namespace {

class FixedClock : public Clock {
public:
  QDateTime now() const override { return QDateTime(QDate(2026, 12, 15), QTime(10, 30)); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
  fuzz::FrameScript script(data, size);
  const uint8_t setup = script.byte();
  DeviceData record;
  FixedClock clock;
  DeviceController device(record, clock);
  const auto kind = static_cast<ControllerKind>(setup % ControllerKindCount);
  const DeviceLink link{DeviceLink::PortCan, kind, 0x402, 0x002, (setup & 0x08) == 0};
  device.setLink([link] { return link; });
  device.setQueue([](uint32_t, uint8_t, const std::array<uint8_t, 8> &) {});
  device.decoder().setReadingActive((setup & 0x10) == 0);
  while (!script.atEnd())
    device.DecodeDeviceReply(script.next(0x002, 0x402));
  return 0;
}
