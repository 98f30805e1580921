// What a socketcand peer sends, read by both ends (our bus device from a server, tavrin-cli
// serve from its clients): the byte stream split into messages and parsed.
#include "socketcand_lines.h"
#include "fuzz_input.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
  const char *text = reinterpret_cast<const char *>(data);
  auto check = [](const canlink::SocketcandItem &item) {
    if (item.frame.len > 8 || item.frame.id > 0x1FFFFFFFu)
      __builtin_trap();
    if (item.text.size() > canlink::SocketcandLines::kMaxMessage)
      __builtin_trap();
    if (item.micros > 999999)
      __builtin_trap();
    // What we parse we can write again, and it reads back the same.
    if (item.kind == canlink::SocketcandItem::Send || item.kind == canlink::SocketcandItem::Frame) {
      const std::string again =
          item.kind == canlink::SocketcandItem::Send
              ? canlink::socketcand::sendLine(item.frame, item.extended)
              : canlink::socketcand::frameLine(item.frame, item.seconds, item.micros, item.extended);
      canlink::SocketcandItem back;
      canlink::SocketcandLines::parse(again.data(), again.size(), back);
      if (back.kind != item.kind || back.frame.id != item.frame.id || back.frame.len != item.frame.len ||
          back.extended != item.extended)
        __builtin_trap();
      for (int i = 0; i < item.frame.len; ++i)
        if (back.frame.data[i] != item.frame.data[i])
          __builtin_trap();
    }
    if (item.kind == canlink::SocketcandItem::Error) {
      const std::string line = canlink::socketcand::errorLine(item.text);
      if (line.size() > canlink::SocketcandLines::kMaxMessage)
        __builtin_trap();
    }
  };
  // In two pieces, as the socket may hand it over: a message cut between reads must not change.
  canlink::SocketcandLines lines;
  const std::size_t half = size / 2;
  lines.feed(text, half, check);
  lines.feed(text + half, size - half, check);
  if (lines.partial() > canlink::SocketcandLines::kMaxMessage)
    __builtin_trap();

  canlink::SocketcandItem item;
  canlink::SocketcandLines::parse(text, size, item);
  check(item);
  return 0;
}
