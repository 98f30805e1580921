// The installation test's reply decoder fed any messages: the first byte picks the controller
// kind and whether the test panel is in front, the rest is a run of received messages.
#include "frame_script.h"
#include "fuzz_input.h"
#include "protocol/test_controller.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
  fuzz::FrameScript script(data, size);
  const uint8_t setup = script.byte();
  TestController test;
  const auto kind = static_cast<ControllerKind>(setup % ControllerKindCount);
  const TestLink link{Connection::PortCan, kind, 0x402, 0x002, (setup & 0x08) == 0};
  test.setLink([link] { return link; });
  while (!script.atEnd())
    test.DecodeTestReply(script.next(0x002, 0x402));
  return 0;
}
