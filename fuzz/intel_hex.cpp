// Intel-hex firmware images, as the firmware download and our flash libraries read them.
#include "fuzz_input.h"
#include "intel_hex.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
  const ihex::Result result = ihex::parse(std::string_view(reinterpret_cast<const char *>(data), size));
  (void)ihex::describe(result);
  if (!result.ok())
    return 0;
  // The image's blocks are ascending, apart and agree with the byte count.
  std::size_t bytes = 0;
  uint64_t previousEnd = 0;
  for (const ihex::Block &block : result.image.blocks) {
    if (block.bytes.empty() || (bytes > 0 && block.address <= previousEnd))
      __builtin_trap();
    bytes += block.bytes.size();
    previousEnd = uint64_t(block.address) + block.bytes.size();
  }
  if (bytes != result.image.dataBytes)
    __builtin_trap();
  (void)result.image.touches(0x0, 0xFFFF);
  return 0;
}
