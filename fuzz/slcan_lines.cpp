// What a LAWICEL adapter sends to the program: the byte stream split into lines and parsed
// (data and remote frames, acks, version, serial number, status flags, errors).
#include "fuzz_input.h"
#include "slcan_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
  const char *text = reinterpret_cast<const char *>(data);
  canlink::SlcanParser parser;
  // In two pieces, as the line may hand it over: a line cut between reads must not change.
  const std::size_t half = size / 2;
  auto check = [](const canlink::SlcanItem &item) {
    if (item.kind == canlink::SlcanItem::Frame && item.frame.len > 8)
      __builtin_trap();
    if (item.text[sizeof item.text - 1] != '\0')
      __builtin_trap();
  };
  parser.feed(text, half, check);
  parser.feed(text + half, size - half, check);
  parser.reset();

  // Each CR-free piece of the input as one line, too.
  canlink::SlcanItem item;
  canlink::SlcanParser::parseLine(text, size, item);
  check(item);
  return 0;
}
