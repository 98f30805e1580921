#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sim {

// The STM32 system boot loader (ST AN3155) as a chip in boot mode answers it, on a
// pseudo-terminal: synchronisation with 0x7F, Get, Get Version, Get ID, Read Memory, Go,
// Write Memory, Erase (0x43) or Extended Erase (0x44), the protection commands. A mass
// erase takes the configured time, as on a real chip.
class Stm32BootLoaderSim {
public:
  struct Options {
    bool extendedErase = false;  // offer 0x44 in place of 0x43
    uint8_t version = 0x22;      // boot loader version 2.2
    uint16_t productId = 0x0410; // STM32F10x medium density
    uint32_t flashSize = 128 * 1024;
    uint32_t pageSize = 1024;
    int massEraseMs = 0;
    int pageEraseMs = 0;
  };
  static constexpr uint32_t FlashStart = 0x08000000;
  static constexpr uint32_t RamStart = 0x20000000;
  static constexpr uint32_t RamSize = 20 * 1024;
  static constexpr uint32_t SystemStart = 0x1FFFF000;
  static constexpr uint32_t SystemSize = 0x800;
  static constexpr uint32_t OptionStart = 0x1FFFF800;

  explicit Stm32BootLoaderSim(Options options);
  Stm32BootLoaderSim() : Stm32BootLoaderSim(Options{}) {}
  ~Stm32BootLoaderSim();
  Stm32BootLoaderSim(const Stm32BootLoaderSim &) = delete;
  Stm32BootLoaderSim &operator=(const Stm32BootLoaderSim &) = delete;

  // Creates the pseudo-terminal; false with the reason in `error`.
  bool create(std::string &error);
  const std::string &path() const { return m_path; }
  // Serves the line on a thread of its own until stop().
  void start();
  void stop();

  // What happened so far.
  int massErases() const { return m_massErases; }
  int syncs() const { return m_syncs; }
  std::vector<uint8_t> commands() const;
  std::vector<uint8_t> flash() const;
  void fillFlash(uint8_t value);
  // The boot loader stops answering (a board switched off or not in boot mode).
  void setSilent(bool silent) { m_silent = silent; }
  // The next erase is refused with NACK (a write-protected chip).
  void refuseErase(bool refuse) { m_refuseErase = refuse; }
  // The reset button with BOOT0 held: the chip starts its boot loader afresh and waits for 0x7F.
  void resetChip() { m_synced = false; }

private:
  void serve();
  bool readByte(uint8_t &byte, int timeoutMs);
  bool readBytes(uint8_t *data, std::size_t length);
  void send(std::initializer_list<uint8_t> bytes);
  void send(const std::vector<uint8_t> &bytes);
  void handle(uint8_t code);
  bool readAddress(uint32_t &address);
  uint8_t *memory(uint32_t address, std::size_t length);
  void eraseAll();
  void reboot() { m_synced = false; }

  Options m_options;
  int m_master = -1;
  int m_slaveKeep = -1;
  std::string m_path;
  std::thread m_thread;
  std::atomic<bool> m_running{false};
  std::atomic<bool> m_silent{false};
  std::atomic<bool> m_refuseErase{false};
  std::atomic<int> m_massErases{0};
  std::atomic<int> m_syncs{0};
  std::atomic<bool> m_synced{false};

  mutable std::mutex m_mutex;
  std::vector<uint8_t> m_flash;
  std::vector<uint8_t> m_ram;
  std::vector<uint8_t> m_system;
  std::vector<uint8_t> m_options16;
  std::vector<uint8_t> m_commands;
};

} // namespace sim
