/*
 * Carries out the boot loader commands as strict exchanges: send a frame, wait for the ACK, and
 * only then go on to the next part. The command methods build on command(), sendAddress() and
 * sendFrame(), which all end in send() and waitAck(). The first error ends an exchange and is
 * returned as its code. init() has to succeed before other commands can work; ready() sees to that
 * and also loads the command list, but among the commands only erase() calls it by itself.
 * Successful protection changes call reset(), so that the next ready() starts from the beginning.
 */
#include "stm32_boot_loader.h"

#include "flash_abi.h"

#include <algorithm>

namespace stbl {

// Drops only what is known about the chip. The port, the timeout and the echo setting stay, so the
// line can be used again at once.
void BootLoader::reset() {
  m_synced = false;
  m_haveCommands = false;
  m_commands.clear();
}

bool BootLoader::send(const uint8_t *data, std::size_t length) {
  if (!m_port.write(data, length, m_timeoutMs))
    return false;
  if (m_echo) {
    // A one-wire line hands back every byte sent.
    std::vector<uint8_t> echoed(length);
    // The echo must be taken off the line before the answer is read, or waitAck() would take the
    // first echoed byte for the chip's reply. Only the number of bytes is checked, not their
    // values.
    if (m_port.read(echoed.data(), length, m_timeoutMs) != length)
      return false;
  }
  return true;
}

// Keeps three failures apart: silence until the timeout, a NACK by which the chip refuses, and any
// other byte, which means that the two sides are out of step.
uint8_t BootLoader::waitAck(int timeoutMs) {
  uint8_t byte = 0;
  if (m_port.read(&byte, 1, timeoutMs) != 1)
    return StblNoResponse;
  if (byte == Ack)
    return StblOk;
  return byte == Nack ? StblNack : StblBadReply;
}

uint8_t BootLoader::command(uint8_t code) {
  // The complement lets the chip detect a damaged command: ReadMemory goes out as 0x11 0xEE. The
  // cast is needed because ~ works on an int.
  const uint8_t bytes[2] = {code, uint8_t(~code)};
  if (!send(bytes, 2))
    return StblNoResponse;
  return waitAck(m_timeoutMs);
}

uint8_t BootLoader::sendAddress(uint32_t address) {
  // Highest byte first, closed by the XOR of the four: 0x08000000 is sent as 08 00 00 00 and the
  // checksum 08.
  return sendFrame({uint8_t(address >> 24), uint8_t(address >> 16), uint8_t(address >> 8), uint8_t(address)},
                   true, m_timeoutMs);
}

uint8_t BootLoader::commandAt(uint8_t code, uint32_t address) {
  if (const uint8_t r = command(code); r != StblOk)
    return r;
  return sendAddress(address);
}

// Takes the frame by value so that the checksum can be appended to its own copy.
uint8_t BootLoader::sendFrame(std::vector<uint8_t> frame, bool checksum, int timeoutMs) {
  if (checksum) {
    uint8_t sum = 0;
    for (uint8_t b : frame)
      sum ^= b;
    frame.push_back(sum);
  }
  if (!send(frame.data(), frame.size()))
    return StblNoResponse;
  return waitAck(timeoutMs);
}

std::vector<uint8_t> BootLoader::countedList(const uint8_t *items, std::size_t count) {
  // Sized once: the count byte, then the items (no growth the optimiser has to reason about).
  std::vector<uint8_t> frame(count + 1);
  // `count` must be 1 to 256, which the callers check: 256 items give 255, the largest value the
  // byte can hold, while 0 would wrap to 255 as well.
  frame[0] = uint8_t(count - 1);
  std::copy_n(items, count, frame.begin() + 1);
  return frame;
}

uint8_t BootLoader::init() {
  if (!m_port.isOpen())
    return StblNotOpen;
  // Bytes left from an earlier exchange would otherwise be read as the answer to the
  // synchronisation byte.
  m_port.discardInput();
  if (!sendByte(Sync))
    return StblNoResponse;
  uint8_t byte = 0;
  if (m_port.read(&byte, 1, m_timeoutMs) == 1) {
    // NACK: the boot loader was synchronised already (an earlier session left it so).
    if (byte != Ack && byte != Nack)
      return StblBadReply;
    m_synced = true;
    return StblOk;
  }
  // The 0x7F may have been taken as the first byte of a command: a second one completes
  // that command with a wrong complement and must bring a NACK.
  if (!sendByte(Sync))
    return StblNoResponse;
  if (m_port.read(&byte, 1, m_timeoutMs) != 1)
    return StblNoResponse;
  if (byte != Nack)
    return StblBadReply;
  m_synced = true;
  return StblOk;
}

uint8_t BootLoader::ready() {
  if (!m_port.isOpen())
    return StblNotOpen;
  if (!m_synced)
    if (const uint8_t r = init(); r != StblOk)
      return r;
  // The list is fetched once per synchronisation; get() sets m_haveCommands itself, so the local
  // copies here can be dropped.
  if (!m_haveCommands) {
    uint8_t version = 0;
    std::vector<uint8_t> commands;
    if (const uint8_t r = get(version, commands); r != StblOk)
      return r;
  }
  return StblOk;
}

bool BootLoader::supports(uint8_t code) const {
  return std::find(m_commands.begin(), m_commands.end(), code) != m_commands.end();
}

uint8_t BootLoader::get(uint8_t &version, std::vector<uint8_t> &commands) {
  if (const uint8_t r = command(Get); r != StblOk)
    return r;
  uint8_t count = 0;
  if (m_port.read(&count, 1, m_timeoutMs) != 1)
    return StblNoResponse;
  // The count leaves out the version byte: a count of 11 is followed by 12 bytes, the version and
  // 11 command codes.
  std::vector<uint8_t> bytes(std::size_t(count) + 1);
  if (m_port.read(bytes.data(), bytes.size(), m_timeoutMs) != bytes.size())
    return StblNoResponse;
  // The results are stored only after the closing ACK, so a broken exchange leaves the old list
  // and the caller's variables alone.
  if (const uint8_t r = waitAck(m_timeoutMs); r != StblOk)
    return r;
  version = bytes[0];
  commands.assign(bytes.begin() + 1, bytes.end());
  m_version = version;
  m_commands = commands;
  m_haveCommands = true;
  return StblOk;
}

uint8_t BootLoader::getVersion(uint8_t &version, uint8_t &option1, uint8_t &option2) {
  if (const uint8_t r = command(GetVersion); r != StblOk)
    return r;
  uint8_t bytes[3];
  if (m_port.read(bytes, 3, m_timeoutMs) != 3)
    return StblNoResponse;
  // Filled in before the closing ACK is seen, so the three values count only when StblOk comes
  // back.
  version = bytes[0];
  option1 = bytes[1];
  option2 = bytes[2];
  return waitAck(m_timeoutMs);
}

uint8_t BootLoader::getId(std::vector<uint8_t> &id) {
  if (const uint8_t r = command(GetId); r != StblOk)
    return r;
  uint8_t count = 0;
  if (m_port.read(&count, 1, m_timeoutMs) != 1)
    return StblNoResponse;
  // The chip sends the number of ID bytes less one: a count of 1 announces two bytes.
  id.assign(std::size_t(count) + 1, 0);
  if (m_port.read(id.data(), id.size(), m_timeoutMs) != id.size())
    return StblNoResponse;
  return waitAck(m_timeoutMs);
}

uint8_t BootLoader::read(uint32_t address, uint8_t *data, std::size_t length) {
  if (length == 0 || length > 256 || data == nullptr)
    return StblBadArgument;
  if (const uint8_t r = commandAt(ReadMemory, address); r != StblOk)
    return r;
  // For this single byte the complement takes the place of the XOR checksum, hence `false` below:
  // 16 bytes are asked for with 0x0F 0xF0.
  const uint8_t n = uint8_t(length - 1);
  if (const uint8_t r = sendFrame({n, uint8_t(~n)}, false, m_timeoutMs); r != StblOk)
    return r;
  // The data comes right after the ACK and has no checksum or closing ACK, so a full count is the
  // only check.
  return m_port.read(data, length, m_timeoutMs) == length ? StblOk : StblNoResponse;
}

uint8_t BootLoader::write(uint32_t address, const uint8_t *data, std::size_t length) {
  if (length == 0 || length > 256 || data == nullptr)
    return StblBadArgument;
  if (const uint8_t r = commandAt(WriteMemory, address); r != StblOk)
    return r;
  // The checksum covers the count byte too, as countedList() puts it into the frame.
  return sendFrame(countedList(data, length), true, m_timeoutMs);
}

uint8_t BootLoader::go(uint32_t address) { return commandAt(Go, address); }

uint8_t BootLoader::erase(uint16_t count, const uint16_t *pages) {
  if (const uint8_t r = ready(); r != StblOk)
    return r;
  // Newer chips know the extended erase in place of the old one, so the list from the chip
  // decides. The two differ in the width of count and page numbers.
  const bool extended = supports(ExtendedErase);
  if (!extended && !supports(Erase))
    return StblNotSupported;
  const bool all = count == StblEraseAll;
  // Checked before the command goes out, since after its ACK the chip would be waiting for a page
  // list that never comes. The old command has a one-byte count and so stops at 256 pages.
  if (!all && (count == 0 || pages == nullptr || (!extended && count > 256)))
    return StblBadArgument;
  if (const uint8_t r = command(extended ? ExtendedErase : Erase); r != StblOk)
    return r;

  // The mass erase codes carry their checksum already (0xFF 0x00; 0xFF 0xFF 0x00).
  std::vector<uint8_t> frame;
  if (all) {
    frame = extended ? std::vector<uint8_t>{0xFF, 0xFF, 0x00} : std::vector<uint8_t>{0xFF, 0x00};
  } else if (extended) {
    // Count and pages are two bytes each, high byte first: 3 pages start with 00 02.
    const uint16_t n = uint16_t(count - 1);
    frame = {uint8_t(n >> 8), uint8_t(n)};
    for (uint16_t i = 0; i < count; ++i) {
      frame.push_back(uint8_t(pages[i] >> 8));
      frame.push_back(uint8_t(pages[i]));
    }
  } else {
    frame = {uint8_t(count - 1)};
    for (uint16_t i = 0; i < count; ++i)
      frame.push_back(uint8_t(pages[i]));
  }
  // Page lists get the long wait as well, because the ACK comes only when the erase is over. A
  // longer timeout set by the program still holds.
  return sendFrame(std::move(frame), !all, std::max(m_timeoutMs, MassEraseTimeoutMs));
}

uint8_t BootLoader::writeProtect(const uint8_t *sectors, std::size_t count) {
  if (count == 0 || count > 256 || sectors == nullptr)
    return StblBadArgument;
  if (const uint8_t r = command(WriteProtect); r != StblOk)
    return r;
  const uint8_t r = sendFrame(countedList(sectors, count), true, m_timeoutMs);
  if (r == StblOk)
    reset(); // the chip resets after an option byte change
  return r;
}

uint8_t BootLoader::simple(Command code) {
  if (const uint8_t r = command(code); r != StblOk)
    return r;
  // The first ACK, taken in command(), accepts the request; this second one reports that it is
  // done. It may take long, as lifting the readout protection erases the flash.
  const uint8_t r = waitAck(std::max(m_timeoutMs, MassEraseTimeoutMs));
  if (r == StblOk)
    reset();
  return r;
}

// Either half may be left out: length 0 only listens and replyLength 0 only sends. The reply is
// not interpreted, so a NACK in it still gives StblOk.
uint8_t BootLoader::raw(const uint8_t *request, std::size_t length, uint8_t *reply, std::size_t replyLength) {
  if ((length > 0 && request == nullptr) || (replyLength > 0 && reply == nullptr))
    return StblBadArgument;
  if (length > 0 && !send(request, length))
    return StblNoResponse;
  if (replyLength > 0 && m_port.read(reply, replyLength, m_timeoutMs) != replyLength)
    return StblNoResponse;
  return StblOk;
}

} // namespace stbl
