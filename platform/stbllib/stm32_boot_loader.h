#pragma once

#include "serial_port.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace stbl {

// The host side of the STM32 system boot loader protocol (ST AN3155) on one serial line:
// 0x7F to synchronise, every command followed by its complement, ACK 0x79 / NACK 0x1F,
// addresses and data closed by XOR checksums.
class BootLoader {
public:
  static constexpr uint8_t Ack = 0x79;
  static constexpr uint8_t Nack = 0x1F;
  static constexpr uint8_t Sync = 0x7F;
  enum Command : uint8_t {
    Get = 0x00,
    GetVersion = 0x01,
    GetId = 0x02,
    ReadMemory = 0x11,
    Go = 0x21,
    WriteMemory = 0x31,
    Erase = 0x43,
    ExtendedErase = 0x44,
    WriteProtect = 0x63,
    WriteUnprotect = 0x73,
    ReadoutProtect = 0x82,
    ReadoutUnprotect = 0x92,
  };
  // A mass erase takes many seconds on a large chip; no shorter wait than this for its ACK.
  static constexpr int MassEraseTimeoutMs = 40000;

  flashlib::SerialPort &port() { return m_port; }
  void setTimeout(int ms) { m_timeoutMs = ms > 0 ? ms : 1000; }
  int timeout() const { return m_timeoutMs; }
  void setEcho(bool on) { m_echo = on; }
  // The line was (re)opened: the boot loader must be synchronised again.
  void reset();

  uint8_t init(); // synchronise (0x7F)
  uint8_t get(uint8_t &version, std::vector<uint8_t> &commands);
  uint8_t getVersion(uint8_t &version, uint8_t &option1, uint8_t &option2);
  uint8_t getId(std::vector<uint8_t> &id);
  uint8_t read(uint32_t address, uint8_t *data, std::size_t length);        // 1..256 bytes
  uint8_t write(uint32_t address, const uint8_t *data, std::size_t length); // 1..256 bytes
  uint8_t go(uint32_t address);
  // count 0xFFFF: the whole flash; otherwise `count` pages from `pages`.
  uint8_t erase(uint16_t count, const uint16_t *pages);
  uint8_t writeProtect(const uint8_t *sectors, std::size_t count);
  // WriteUnprotect, ReadoutProtect, ReadoutUnprotect: command, ACK, ACK (the chip resets).
  uint8_t simple(Command command);
  // Raw exchange for diagnostics: sends `request`, reads `replyLength` bytes.
  uint8_t raw(const uint8_t *request, std::size_t length, uint8_t *reply, std::size_t replyLength);

  // Synchronised and the command list known (done on first use).
  uint8_t ready();
  bool supports(uint8_t command) const;

private:
  bool send(const uint8_t *data, std::size_t length);
  bool sendByte(uint8_t byte) { return send(&byte, 1); }
  uint8_t waitAck(int timeoutMs);
  uint8_t command(uint8_t code);
  uint8_t sendAddress(uint32_t address);
  // A command followed by its address.
  uint8_t commandAt(uint8_t code, uint32_t address);
  // Sends `frame` (closed by the XOR of its bytes when `checksum`) and waits for the ACK.
  uint8_t sendFrame(std::vector<uint8_t> frame, bool checksum, int timeoutMs);
  // N-1 followed by the N items, as write and write-protect frames start.
  static std::vector<uint8_t> countedList(const uint8_t *items, std::size_t count);

  flashlib::SerialPort m_port;
  int m_timeoutMs = 1000;
  bool m_echo = false;
  bool m_synced = false;
  bool m_haveCommands = false;
  uint8_t m_version = 0;
  std::vector<uint8_t> m_commands;
};

} // namespace stbl
