/*
 * Answers the STM32 boot-loader protocol on the master side of a pseudo-terminal, with the chip's
 * memories held as byte vectors. create() has to succeed before start(), which runs serve() on a
 * thread of its own. serve() waits for 0x7F, then reads pairs of command and complement and passes
 * each valid pair's code to handle(), which reads the rest of that command and replies. A command
 * that breaks off runs into the byte timeout and control falls back to serve(). Flash contents and
 * the command log are shared with callers' threads under m_mutex; the flags and counters are
 * atomics.
 */
#include "stm32_boot_loader_sim.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace sim {

namespace {
constexpr uint8_t Ack = 0x79;
constexpr uint8_t Nack = 0x1F;
// Between the bytes of one command the boot loader waits this long before it starts over.
constexpr int ByteTimeoutMs = 2000;
} // namespace

Stm32BootLoaderSim::Stm32BootLoaderSim(Options options) : m_options(options) {
  m_flash.assign(m_options.flashSize, 0xFF);
  m_ram.assign(RamSize, 0x00);
  m_system.assign(SystemSize, 0x00);
  // The flash size register (kByte) of the STM32F1.
  const uint32_t kbytes = m_options.flashSize / 1024;
  // Little-endian at 0x1FFFF7E0: the default 128 KB gives 128, stored as 0x80, 0x00.
  m_system[0x7E0] = uint8_t(kbytes);
  m_system[0x7E1] = uint8_t(kbytes >> 8);
  m_options16 = {0xA5, 0x5A, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00,
                 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00};
}

Stm32BootLoaderSim::~Stm32BootLoaderSim() {
  // The thread reads and writes m_master, so it has to end before the descriptors are closed.
  stop();
  if (m_slaveKeep >= 0)
    ::close(m_slaveKeep);
  if (m_master >= 0)
    ::close(m_master);
}

bool Stm32BootLoaderSim::create(std::string &error) {
  m_master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  // The tests stop at the first failure, so errno still belongs to the call that failed. A master
  // already opened stays in m_master and is closed by the destructor.
  if (m_master < 0 || grantpt(m_master) != 0 || unlockpt(m_master) != 0) {
    error = std::string("Pseudo-Terminal nicht verfügbar: ") + std::strerror(errno);
    return false;
  }
  char name[128] = {};
  if (ptsname_r(m_master, name, sizeof name) != 0) {
    error = "Pseudo-Terminal ohne Namen";
    return false;
  }
  m_path = name;
  // Reads must time out so that stop() is heard.
  fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
  // Held open so the line survives the program closing and reopening it; raw from the start.
  m_slaveKeep = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (m_slaveKeep >= 0) {
    // In the default terminal mode the driver would echo our replies back to the master, where
    // they would be read as new commands, and would turn a data byte 0x0D into 0x0A.
    termios t{};
    tcgetattr(m_slaveKeep, &t);
    cfmakeraw(&t);
    tcsetattr(m_slaveKeep, TCSANOW, &t);
  }
  return true;
}

// Does nothing when already running or when create() has not opened a terminal. m_running is set
// before the thread exists, because serve() leaves its loop as soon as it reads false.
void Stm32BootLoaderSim::start() {
  if (m_running || m_master < 0)
    return;
  m_running = true;
  m_thread = std::thread([this] { serve(); });
}

// Can be called repeatedly or without start(). The join waits for the command in progress,
// including a simulated erase time that is still being slept through.
void Stm32BootLoaderSim::stop() {
  m_running = false;
  if (m_thread.joinable())
    m_thread.join();
}

std::vector<uint8_t> Stm32BootLoaderSim::commands() const {
  std::lock_guard lock(m_mutex);
  return m_commands;
}

std::vector<uint8_t> Stm32BootLoaderSim::flash() const {
  std::lock_guard lock(m_mutex);
  return m_flash;
}

void Stm32BootLoaderSim::fillFlash(uint8_t value) {
  std::lock_guard lock(m_mutex);
  std::fill(m_flash.begin(), m_flash.end(), value);
}

// Tries the read before looking at the deadline, so a byte already waiting is taken even when the
// time is up. False means timeout or stop(). Each poll lasts at most 50 ms, which bounds how long
// stop() goes unnoticed here.
bool Stm32BootLoaderSim::readByte(uint8_t &byte, int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (m_running) {
    const ssize_t n = ::read(m_master, &byte, 1);
    if (n == 1)
      return true;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
            .count();
    if (left <= 0)
      return false;
    pollfd p{m_master, POLLIN, 0};
    ::poll(&p, 1, int(std::min<long long>(left, 50)));
  }
  return false;
}

// The timeout starts anew for each byte, so a long block may take more than 2 s in total as long
// as no single gap does. On false the callers return without a NACK.
bool Stm32BootLoaderSim::readBytes(uint8_t *data, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i)
    if (!readByte(data[i], ByteTimeoutMs))
      return false;
  return true;
}

// The terminal may accept only part of a reply, so writing resumes at `done`. An error other than
// EAGAIN or EINTR drops the rest, and stop() ends the loop too.
void Stm32BootLoaderSim::send(const std::vector<uint8_t> &bytes) {
  std::size_t done = 0;
  while (done < bytes.size() && m_running) {
    const ssize_t n = ::write(m_master, bytes.data() + done, bytes.size() - done);
    if (n > 0)
      done += std::size_t(n);
    else if (n < 0 && errno != EAGAIN && errno != EINTR)
      return;
  }
}

void Stm32BootLoaderSim::send(std::initializer_list<uint8_t> bytes) { send(std::vector<uint8_t>(bytes)); }

void Stm32BootLoaderSim::serve() {
  while (m_running) {
    uint8_t byte = 0;
    if (!readByte(byte, 100))
      continue;
    // Bytes are still read and dropped while silent, so no backlog gets answered once the loader
    // speaks again. m_synced stays as it was.
    if (m_silent)
      continue;
    if (!m_synced) {
      // Before synchronisation only 0x7F means anything (the chip measures the baud rate on it).
      if (byte == 0x7F) {
        m_synced = true;
        ++m_syncs;
        send({Ack});
      }
      continue;
    }
    uint8_t complement = 0;
    if (!readByte(complement, ByteTimeoutMs))
      continue;
    // Command 0x11 must be followed by 0xEE. A second 0x7F after synchronisation counts as a
    // command byte: the pair 0x7F, 0x7F gives 0x00 and is refused.
    if (uint8_t(byte ^ complement) != 0xFF) {
      send({Nack});
      continue;
    }
    {
      std::lock_guard lock(m_mutex);
      // Logged before handle() judges it, so commands() also lists codes that are then refused.
      m_commands.push_back(byte);
    }
    handle(byte);
  }
}

// Four address bytes, highest first, then their XOR: 08 00 10 00 18 yields 0x08001000. Whether the
// address exists is not checked here but later in memory(). On a wrong checksum the NACK has
// already been sent, so callers just return.
bool Stm32BootLoaderSim::readAddress(uint32_t &address) {
  uint8_t b[5];
  if (!readBytes(b, 5))
    return false;
  if (uint8_t(b[0] ^ b[1] ^ b[2] ^ b[3]) != b[4]) {
    send({Nack});
    return false;
  }
  address = uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3];
  return true;
}

// Finds the area that holds the whole range, or returns nullptr. The end is computed in 64 bits so
// that an address near 0xFFFFFFFF cannot wrap around. With 128 KB of flash, 256 bytes at
// 0x0801FF00 just fit and at 0x0801FF01 do not. System memory ends where the option bytes begin,
// yet a range across that border is refused. Callers hold m_mutex while they use the pointer.
uint8_t *Stm32BootLoaderSim::memory(uint32_t address, std::size_t length) {
  auto in = [&](uint32_t start, std::vector<uint8_t> &area) -> uint8_t * {
    if (address >= start && uint64_t(address) + length <= uint64_t(start) + area.size())
      return area.data() + (address - start);
    return nullptr;
  };
  if (uint8_t *p = in(FlashStart, m_flash))
    return p;
  if (uint8_t *p = in(RamStart, m_ram))
    return p;
  if (uint8_t *p = in(SystemStart, m_system))
    return p;
  return in(OptionStart, m_options16);
}

void Stm32BootLoaderSim::eraseAll() {
  // Sleeps before taking the lock, so flash() and commands() stay usable during the simulated
  // erase.
  if (m_options.massEraseMs > 0)
    std::this_thread::sleep_for(std::chrono::milliseconds(m_options.massEraseMs));
  std::lock_guard lock(m_mutex);
  std::fill(m_flash.begin(), m_flash.end(), 0xFF);
  ++m_massErases;
}

void Stm32BootLoaderSim::handle(uint8_t code) {
  // Offers exactly one of 0x43 and 0x44; the other gets a NACK here although the switch has a case
  // for it.
  const std::vector<uint8_t> offered = {
      0x00, 0x01, 0x02, 0x11, 0x21, 0x31, uint8_t(m_options.extendedErase ? 0x44 : 0x43),
      0x63, 0x73, 0x82, 0x92};
  if (std::find(offered.begin(), offered.end(), code) == offered.end()) {
    send({Nack});
    return;
  }
  switch (code) {
  case 0x00: {
    // ACK, count, version, the commands, ACK: sized once.
    std::vector<uint8_t> reply(offered.size() + 4);
    reply[0] = Ack;
    // The protocol counts the bytes that follow less one. Version and 11 commands make 12 bytes,
    // so 11 is sent, which equals the number of commands.
    reply[1] = uint8_t(offered.size());
    reply[2] = m_options.version;
    std::copy(offered.begin(), offered.end(), reply.begin() + 3);
    reply.back() = Ack;
    send(reply);
    break;
  }
  case 0x01:
    send({Ack, m_options.version, 0x00, 0x00, Ack});
    break;
  case 0x02:
    send({Ack, 0x01, uint8_t(m_options.productId >> 8), uint8_t(m_options.productId), Ack});
    break;
  case 0x11: {
    send({Ack});
    uint32_t address = 0;
    if (!readAddress(address))
      return;
    send({Ack});
    uint8_t n[2];
    if (!readBytes(n, 2))
      return;
    // The length is sent less one, followed by its complement: 0xFF, 0x00 asks for 256 bytes.
    const std::size_t length = std::size_t(n[0]) + 1;
    std::lock_guard lock(m_mutex);
    uint8_t *p = uint8_t(n[0] ^ n[1]) == 0xFF ? memory(address, length) : nullptr;
    if (!p) {
      send({Nack});
      return;
    }
    std::vector<uint8_t> reply(length + 1);
    reply[0] = Ack;
    std::copy_n(p, length, reply.begin() + 1);
    send(reply);
    break;
  }
  case 0x21: {
    send({Ack});
    uint32_t address = 0;
    if (!readAddress(address))
      return;
    send({Ack});
    // Clears m_synced, so the host has to send 0x7F again before the next command.
    reboot(); // the chip runs the code at `address` and leaves the boot loader
    break;
  }
  case 0x31: {
    send({Ack});
    uint32_t address = 0;
    if (!readAddress(address))
      return;
    send({Ack});
    uint8_t n = 0;
    if (!readBytes(&n, 1))
      return;
    std::vector<uint8_t> data(std::size_t(n) + 1);
    uint8_t sum = 0;
    if (!readBytes(data.data(), data.size()) || !readBytes(&sum, 1))
      return;
    // The checksum covers the length byte as well: n = 0x01 with data AA 55 needs 0xFE.
    uint8_t check = n;
    for (uint8_t b : data)
      check ^= b;
    std::lock_guard lock(m_mutex);
    // A bad checksum and an address outside the areas both end in the same NACK, after the data
    // has been read in full.
    uint8_t *p = check == sum ? memory(address, data.size()) : nullptr;
    if (!p) {
      send({Nack});
      return;
    }
    std::copy(data.begin(), data.end(), p);
    send({Ack});
    break;
  }
  case 0x43: {
    send({Ack});
    uint8_t n = 0;
    if (!readBytes(&n, 1))
      return;
    // 0xFF asks for a mass erase and is followed by its complement 0x00 instead of a page list.
    if (n == 0xFF) {
      uint8_t sum = 0;
      if (!readBytes(&sum, 1))
        return;
      if (sum != 0x00 || m_refuseErase) {
        send({Nack});
        return;
      }
      eraseAll();
      send({Ack});
      return;
    }
    std::vector<uint8_t> pages(std::size_t(n) + 1);
    uint8_t sum = 0;
    if (!readBytes(pages.data(), pages.size()) || !readBytes(&sum, 1))
      return;
    uint8_t check = n;
    for (uint8_t b : pages)
      check ^= b;
    if (check != sum || m_refuseErase) {
      send({Nack});
      return;
    }
    for (uint8_t page : pages) {
      if (m_options.pageEraseMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(m_options.pageEraseMs));
      // Locked page by page, so flash() can observe the progress and is not blocked during the
      // sleeps.
      std::lock_guard lock(m_mutex);
      const uint64_t start = uint64_t(page) * m_options.pageSize;
      // A page past the end is skipped and the command still gets its ACK. With 128 pages of 1 KB,
      // page 127 ends exactly at 131072 and is erased, page 128 is not.
      if (start + m_options.pageSize <= m_flash.size())
        std::fill_n(m_flash.begin() + std::ptrdiff_t(start), m_options.pageSize, 0xFF);
    }
    send({Ack});
    break;
  }
  case 0x44: {
    send({Ack});
    uint8_t n[2];
    if (!readBytes(n, 2))
      return;
    const uint16_t count = uint16_t(n[0] << 8 | n[1]);
    // These counts are special codes without a page list, and their checksum is the XOR of the two
    // bytes: 0xFFFF needs 0x00, 0xFFFE needs 0x01.
    if (count >= 0xFFFD) {
      uint8_t sum = 0;
      if (!readBytes(&sum, 1))
        return;
      if (sum != uint8_t(n[0] ^ n[1]) || m_refuseErase) {
        send({Nack});
        return;
      }
      eraseAll(); // mass erase, or one of the two banks (taken as the whole flash here)
      send({Ack});
      return;
    }
    // Page numbers take two bytes, high byte first, and the count is sent less one: 0x0001
    // announces two pages, hence four bytes.
    std::vector<uint8_t> pages(2 * (std::size_t(count) + 1));
    uint8_t sum = 0;
    if (!readBytes(pages.data(), pages.size()) || !readBytes(&sum, 1))
      return;
    uint8_t check = n[0] ^ n[1];
    for (uint8_t b : pages)
      check ^= b;
    if (check != sum || m_refuseErase) {
      send({Nack});
      return;
    }
    for (std::size_t i = 0; i < pages.size(); i += 2) {
      if (m_options.pageEraseMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(m_options.pageEraseMs));
      std::lock_guard lock(m_mutex);
      const uint64_t start = uint64_t(pages[i] << 8 | pages[i + 1]) * m_options.pageSize;
      if (start + m_options.pageSize <= m_flash.size())
        std::fill_n(m_flash.begin() + std::ptrdiff_t(start), m_options.pageSize, 0xFF);
    }
    send({Ack});
    break;
  }
  case 0x63: {
    send({Ack});
    uint8_t n = 0;
    if (!readBytes(&n, 1))
      return;
    std::vector<uint8_t> sectors(std::size_t(n) + 1);
    uint8_t sum = 0;
    if (!readBytes(sectors.data(), sectors.size()) || !readBytes(&sum, 1))
      return;
    send({Ack});
    reboot();
    break;
  }
  case 0x73:
  case 0x82:
    send({Ack, Ack});
    reboot();
    break;
  case 0x92:
    send({Ack});
    // refuseErase() has no effect on this path. The second ACK goes out only after the erase time
    // has passed.
    eraseAll(); // removing the read protection erases the flash
    send({Ack});
    reboot();
    break;
  default:
    send({Nack});
  }
}

} // namespace sim
