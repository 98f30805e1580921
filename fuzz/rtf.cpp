// Prepared mail texts in RTF, turned into the composer's HTML.
#include "fuzz_input.h"
#include "mail/rtf_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
  (void)RtfToHtml(fuzz::bytes(data, size));
  return 0;
}
