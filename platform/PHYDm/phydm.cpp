// libPHYDm.so: connect, file load, sector erase and programming as jobs on the library's own
// thread, polled through DmGetCurrentThreadStatus (0xC0 while a job runs). The serial port
// named in C167CS.ini is really opened; the flash chip behind it is simulated, its identity
// and geometry taken from C167CS.ini's section "Simulation".

#include "flash_abi.h"
#include "flash_export.h"
#include "intel_hex.h"
#include "serial_port.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

namespace {

// A small INI reader for C167CS.ini: sections and keys without regard to case.
using Ini = std::map<std::string, std::map<std::string, std::string>>;

std::string lower(std::string s) {
  // The cast keeps bytes above 0x7F from reaching tolower as negative values, which is undefined.
  for (char &c : s)
    c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string trim(const std::string &s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos)
    return {};
  return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

// Later duplicates of a key win and sections of the same name merge. Keys before the first section
// land under the empty name, and only the first '=' splits, so "a=b=c" gives "a" the value "b=c".
bool readIni(const char *path, Ini &ini) {
  std::ifstream in(path);
  if (!in)
    return false;
  std::string line;
  std::string section;
  while (std::getline(in, line)) {
    // Trimming also drops the '\r' that getline leaves on files with Windows line ends.
    line = trim(line);
    if (line.empty() || line[0] == ';')
      continue;
    if (line.front() == '[' && line.back() == ']') {
      section = lower(trim(line.substr(1, line.size() - 2)));
      continue;
    }
    const auto eq = line.find('=');
    if (eq != std::string::npos)
      ini[section][lower(trim(line.substr(0, eq)))] = trim(line.substr(eq + 1));
  }
  return true;
}

// Gives `fallback` for a missing key and for any text that is not a number from end to end, so
// "12k" counts as absent. `section` and `key` must be passed in lower case, as readIni stores
// them.
long number(const Ini &ini, const std::string &section, const std::string &key, long fallback) {
  const auto s = ini.find(section);
  if (s == ini.end())
    return fallback;
  const auto k = s->second.find(key);
  if (k == s->second.end())
    return fallback;
  // Decimal as written ("08" is eight, not a broken octal number), hexadecimal only with "0x".
  const std::string &text = k->second;
  const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  const char *digits = text.c_str() + (hex ? 2 : 0);
  // strtol would skip blanks or take a sign after the "0x"; asking for a hex digit first turns
  // "0x-5" into the fallback.
  if (*digits == '\0' || (hex && !std::isxdigit(static_cast<unsigned char>(*digits))))
    return fallback;
  char *end = nullptr;
  // strtol sets errno on overflow but never clears it, so an old error would otherwise reject a
  // good value.
  errno = 0;
  const long value = std::strtol(digits, &end, hex ? 16 : 10);
  return errno == 0 && *end == '\0' ? value : fallback;
}

// Sizes count 16-bit words, hence the doubling in bytes(): the defaults give 8 * 0x8000 * 2 =
// 0x80000 bytes. The limits DmLogin applies keep the product at 0x800000 or less, well inside 32
// bits.
struct Chip {
  uint16_t flashLibId = 1;
  uint16_t manufacturer = 0x0001;
  uint16_t device = 0x22AB;
  uint16_t additional = 0;
  uint32_t sectors = 8;
  uint32_t sectorWords = 0x8000;
  uint32_t bytes() const { return sectors * sectorWords * 2; }
};

// The flash libraries the simulated tool knows (AMD/Fujitsu/ST 29F-type x16 parts).
constexpr uint16_t KnownFlashLibs[] = {1, 2, 3};

// The mutex covers the chip, the flash, the image and the login flags. The atomics are read
// without it, because the login job holds the mutex for its whole run and a caller must still be
// able to poll or cancel.
struct State {
  std::mutex mutex;
  std::thread worker;
  std::atomic<bool> running{false};
  std::atomic<bool> cancel{false};
  std::atomic<uint8_t> result{DmJobDone};
  std::atomic<uint8_t> progress{0};

  flashlib::SerialPort port;
  bool loggedIn = false;
  Chip chip;
  int stepMs = 20; // the pace of the simulated board
  bool librarySelected = false;
  std::vector<uint8_t> flash;
  bool fileLoaded = false;
  ihex::Image image;

  // Destroying a thread that is still joinable ends the process, so a running job is cancelled and
  // waited for before the members go.
  ~State() {
    cancel = true;
    if (worker.joinable())
      worker.join();
  }
};

State &state() {
  static State s;
  return s;
}

void join(State &s) {
  if (s.worker.joinable())
    s.worker.join();
}

// Starts `job` on the library's thread; it gives the job's result code.
uint8_t startJob(State &s, std::function<uint8_t(State &)> job) {
  if (s.running)
    return DmErrBusy;
  // A finished thread stays joinable, and assigning over it would terminate the process. The wait
  // is short and cannot deadlock: `running` falls only after the job has returned and released its
  // lock.
  join(s);
  s.cancel = false;
  s.progress = 0;
  s.result = DmJobRunning;
  s.running = true;
  s.worker = std::thread([&s, job = std::move(job)] {
    const uint8_t result = job(s);
    s.progress = 100;
    s.result = result;
    // Cleared last, so that no new job can start and then have its result overwritten by this one.
    s.running = false;
  });
  return DmJobDone;
}

// Simulated work in `steps` paces with progress up to 100; false when cancelled.
bool work(State &s, int steps) {
  for (int i = 1; i <= steps; ++i) {
    if (s.cancel)
      return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(s.stepMs));
    s.progress = uint8_t(i * 100 / steps);
  }
  return true;
}

// Runs `f` under the library's lock once logged in; DmErrNotConnected before.
template <typename F> uint8_t loggedIn(F &&f) {
  State &s = state();
  std::lock_guard lock(s.mutex);
  if (!s.loggedIn)
    return DmErrNotConnected;
  return f(s);
}

// Erases the bytes from `first` up to (not including) `end` as a job of `steps` paces.
uint8_t startErase(State &s, std::size_t first, std::size_t end, int steps) {
  return startJob(s, [first, end, steps](State &st) -> uint8_t {
    if (!work(st, steps))
      return DmErrErase;
    // Locked only after the paces, so other calls get through meanwhile. The bytes change in one
    // go, and a cancelled erase leaves the flash as it was.
    std::lock_guard lock(st.mutex);
    std::fill(st.flash.begin() + std::ptrdiff_t(first), st.flash.begin() + std::ptrdiff_t(end), 0xFF);
    return DmJobDone;
  });
}

// The whole flash as an Intel-hex file (04 records at every 64 KByte).
uint8_t saveHex(const State &s, const char *path) {
  std::ofstream out(path, std::ios::trunc);
  char line[64];
  for (uint32_t at = 0; at < s.flash.size(); at += 16) {
    if (at % 0x10000 == 0) {
      const uint8_t hi = uint8_t(at >> 24), lo = uint8_t(at >> 16);
      // The checksum makes all bytes of the record add up to zero modulo 256. For the second 64
      // KByte, 2 + 4 + 0 + 1 = 7 gives F9, so the line reads ":020000040001F9".
      std::snprintf(line, sizeof line, ":02000004%02X%02X%02X\r\n", hi, lo, uint8_t(-(2 + 4 + hi + lo)));
      out << line;
    }
    // Starts with the byte count and both address bytes; the record type 00 adds nothing. A blank
    // row at 0x0010 sums to 0x20 + 16 * 0xFF = 0x1010, so its checksum is F0.
    uint8_t sum = uint8_t(16 + (at >> 8 & 0xFF) + (at & 0xFF));
    std::snprintf(line, sizeof line, ":10%04X00", unsigned(at & 0xFFFF));
    out << line;
    for (uint32_t i = 0; i < 16; ++i) {
      std::snprintf(line, sizeof line, "%02X", s.flash[at + i]);
      out << line;
      sum = uint8_t(sum + s.flash[at + i]);
    }
    std::snprintf(line, sizeof line, "%02X\r\n", uint8_t(-sum));
    out << line;
  }
  out << ":00000001FF\r\n";
  return out ? DmJobDone : DmErrFile;
}

// Counts from address 0, not from the image's first byte. With 0x8000 words a sector has 0x10000
// bytes, so a highest address of 0x10000 needs two. A sector size of 0 is possible from the INI
// file and would divide by zero.
uint32_t neededSectors(const State &s) {
  if (s.image.empty() || s.chip.sectorWords == 0)
    return 0;
  return s.image.highest() / (s.chip.sectorWords * 2) + 1;
}

} // namespace

FLASH_EXPORT int32_t TavrinSetSerialDevice(int32_t number, const char *device) {
  return flashlib::setDeviceForPort(number, device) ? 1 : 0;
}

FLASH_EXPORT const char *TavrinFlashLibraryText() { return "PHYDm (Tavrin) 1.0, C167CS/ST10R167 simuliert"; }

// The chip is simulated: the port is opened, but no byte reaches a board.
FLASH_EXPORT int32_t TavrinFlashSimulated() { return 1; }

// Settings are read in the calling thread, so a bad INI file is reported at once. Opening the port
// belongs to the job, and its failure shows only in DmGetCurrentThreadStatus.
FLASH_EXPORT uint8_t DmLogin(const char *iniPath, uint8_t *, uint8_t *) {
  State &s = state();
  std::lock_guard lock(s.mutex);
  Ini ini;
  if (iniPath == nullptr || !readIni(iniPath, ini))
    return DmErrIniFile;
  const int port = int(number(ini, "verbindung", "port", 1));
  const int baud = int(number(ini, "verbindung", "baud", 57600));
  Chip chip;
  chip.flashLibId = uint16_t(number(ini, "simulation", "flashlibid", chip.flashLibId));
  chip.manufacturer = uint16_t(number(ini, "simulation", "manufacturerid", chip.manufacturer));
  chip.device = uint16_t(number(ini, "simulation", "deviceid", chip.device));
  chip.additional = uint16_t(number(ini, "simulation", "additionalid", chip.additional));
  // Clamped while still signed: a negative number would otherwise turn into a huge unsigned count.
  chip.sectors =
      uint32_t(std::clamp<long>(number(ini, "simulation", "numberofsectors", chip.sectors), 0, 64));
  chip.sectorWords =
      uint32_t(std::clamp<long>(number(ini, "simulation", "sectorsize", chip.sectorWords), 0, 0x10000));
  const int stepMs = int(std::clamp<long>(number(ini, "simulation", "schrittms", 20), 0, 1000));
  if (s.running)
    return DmErrBusy;
  return startJob(s, [port, baud, chip, stepMs](State &st) -> uint8_t {
    std::string error;
    // Held through the paces as well, so calls that need a login wait for its outcome.
    std::lock_guard lock(st.mutex);
    // A repeated login that fails leaves the library logged out, not on the earlier session.
    st.loggedIn = false;
    if (!st.port.open(flashlib::deviceForPort(port), {baud, 8, 0, 1, false}, error))
      return DmErrPort;
    st.stepMs = stepMs;
    if (!work(st, 5))
      return DmErrNoAnswer;
    // The contents survive a new login to the same chip, so what was programmed before can still
    // be read. Another manufacturer, device or size starts with a blank flash, as does the first
    // login, when the vector is empty.
    if (st.chip.manufacturer != chip.manufacturer || st.chip.device != chip.device ||
        st.flash.size() != chip.bytes())
      st.flash.assign(chip.bytes(), 0xFF);
    st.chip = chip;
    st.loggedIn = true;
    // The selection does not carry over: DmSelectFlashLib has to follow every login before erasing
    // sectors or programming.
    st.librarySelected = false;
    return DmJobDone;
  });
}

// Holds the last job's code until another starts or DmExitFlashTools resets it. Errors a call
// returns directly, such as DmErrRange, never appear here.
FLASH_EXPORT uint8_t DmGetCurrentThreadStatus() { return state().result; }

FLASH_EXPORT uint8_t DmGetProgress() { return state().progress; }

FLASH_EXPORT uint8_t DmFindFlashLib(uint8_t *, DmFlashIdentity *identity) {
  return loggedIn([&](State &s) {
    if (identity != nullptr)
      *identity = {s.chip.flashLibId, s.chip.manufacturer, s.chip.device, s.chip.additional};
    return DmJobDone;
  });
}

FLASH_EXPORT uint8_t DmSelectFlashLib(const DmLibrarySelection *selection) {
  return loggedIn([&](State &s) {
    if (selection == nullptr || std::find(std::begin(KnownFlashLibs), std::end(KnownFlashLibs),
                                          selection->FlashLibID) == std::end(KnownFlashLibs))
      return DmErrUnknownLib;
    s.librarySelected = true;
    return DmJobDone;
  });
}

FLASH_EXPORT uint8_t DmLoadFile(const char *path, uint32_t, uint8_t *) {
  return loggedIn([&](State &s) {
    // Whatever happens below, the image of an earlier file is gone: a failed load must never
    // leave it to be programmed.
    s.image = {};
    s.fileLoaded = false;
    if (path == nullptr)
      return DmErrFile;
    // Copied because the job outlives this call and the caller may free `path` as soon as it
    // returns.
    const std::string file = path;
    return startJob(s, [file](State &st) -> uint8_t {
      std::ifstream in(file, std::ios::binary);
      if (!in)
        return DmErrFile;
      std::stringstream text;
      text << in.rdbuf();
      const ihex::Result parsed = ihex::parse(text.str());
      if (!work(st, 3))
        return DmErrNoAnswer;
      // Reading and parsing used only locals; the lock is needed just to publish the image
      // together with its flag.
      std::lock_guard lock(st.mutex);
      if (!parsed.ok()) {
        st.fileLoaded = false;
        return DmErrHexFormat;
      }
      st.image = parsed.image;
      st.fileLoaded = true;
      return DmJobDone;
    });
  });
}

// Works without a login. With no file loaded the two sizes are set to zero and `Range` is left
// alone.
FLASH_EXPORT uint8_t DmGetHexFileInfo(uint32_t, DmHexFileInfo *info) {
  State &s = state();
  std::lock_guard lock(s.mutex);
  if (info == nullptr)
    return DmErrNoFile;
  if (!s.fileLoaded) {
    info->ProgramSize = 0;
    info->NeededSectors = 0;
    return DmErrNoFile;
  }
  info->ProgramSize = uint32_t(s.image.dataBytes);
  info->NeededSectors = neededSectors(s);
  if (info->Range != nullptr)
    *info->Range = {s.image.lowest(), s.image.highest(), s.chip.sectorWords};
  return DmJobDone;
}

FLASH_EXPORT uint8_t DmEraseSectors(const DmSectorRange *range, DmEraseSectors *erase, uint8_t *) {
  return loggedIn([&](State &s) {
    if (!s.librarySelected)
      return DmErrNoFlashLib;
    // Both addresses are byte addresses and inclusive. An empty flash rejects every range, since
    // even 0 is not below its size.
    if (range == nullptr || range->FirstAddress > range->LastAddress || range->LastAddress >= s.flash.size())
      return DmErrRange;
    // The answer repeats the requested range as a single entry and is filled in before the job
    // starts.
    if (erase != nullptr) {
      erase->Count = 1;
      erase->Entries[0] = {range->FirstAddress, range->LastAddress};
    }
    // The inclusive end becomes an exclusive one: 0x10000 to 0x1FFFF erases 0x10000 bytes, without
    // rounding to sector borders.
    return startErase(s, range->FirstAddress, std::size_t(range->LastAddress) + 1, 4);
  });
}

FLASH_EXPORT uint8_t DmProgFlash(uint32_t, uint8_t *) {
  return loggedIn([&](State &s) {
    if (!s.fileLoaded)
      return DmErrNoFile;
    if (!s.librarySelected)
      return DmErrNoFlashLib;
    return startJob(s, [](State &st) -> uint8_t {
      if (!work(st, 10))
        return DmErrProgram;
      std::lock_guard lock(st.mutex);
      // All blocks are checked before the first byte is written, so a failure leaves the flash
      // unchanged. A cell passes if it is blank or already holds the wanted byte, so programming
      // the same image twice succeeds.
      for (const ihex::Block &b : st.image.blocks) {
        if (b.end() > st.flash.size())
          return DmErrRange;
        for (uint32_t i = 0; i < b.bytes.size(); ++i)
          if (st.flash[b.address + i] != 0xFF && st.flash[b.address + i] != b.bytes[i])
            return DmErrProgram; // a cell that was not erased
      }
      for (const ihex::Block &b : st.image.blocks)
        std::copy(b.bytes.begin(), b.bytes.end(), st.flash.begin() + b.address);
      return DmJobDone;
    });
  });
}

// Takes no lock: jobs need the mutex to finish, so waiting for one while holding it would
// deadlock. The stopped job leaves its own error code in the status.
FLASH_EXPORT uint8_t DmStopCurrentThread() {
  State &s = state();
  s.cancel = true;
  join(s);
  return DmJobDone;
}

FLASH_EXPORT uint8_t DmExitFlashTools(uint8_t *) {
  State &s = state();
  s.cancel = true;
  join(s);
  // Locked only after the join, for the same reason. The flash itself is kept for a later login.
  std::lock_guard lock(s.mutex);
  s.port.close();
  s.loggedIn = false;
  s.librarySelected = false;
  s.fileLoaded = false;
  // Replaces the error code a cancelled job has just left behind.
  s.result = DmJobDone;
  return DmJobDone;
}

// Bound by the program, never called: kept working for other tools.
FLASH_EXPORT uint8_t DmEraseChip(uint8_t *) {
  return loggedIn([](State &s) { return startErase(s, 0, s.flash.size(), 10); });
}

FLASH_EXPORT uint8_t DmSaveFile(const char *path, uint32_t, uint8_t *) {
  // Written in the calling thread under the lock, so the job status does not change.
  return loggedIn([&](State &s) { return path == nullptr ? DmErrFile : saveHex(s, path); });
}

FLASH_EXPORT uint8_t DmReadFlash(uint32_t address, uint8_t *buffer, uint32_t length) {
  return loggedIn([&](State &s) {
    // Added in 64 bits because the sum can wrap in 32: 0xFFFFFFF0 + 0x20 would become 0x10 and
    // pass.
    if (buffer == nullptr || uint64_t(address) + length > s.flash.size())
      return DmErrRange;
    std::copy_n(s.flash.begin() + address, length, buffer);
    return DmJobDone;
  });
}

FLASH_EXPORT uint8_t DmSendPassword(const char *) { return DmJobDone; } // the simulated board has none

FLASH_EXPORT uint8_t DmGetSectorStatus(uint32_t sector, uint8_t *blank) {
  return loggedIn([&](State &s) {
    if (blank == nullptr || sector >= s.chip.sectors)
      return DmErrRange;
    // Sectors count from 0: with 0x10000 bytes each, sector 2 covers 0x20000 to 0x2FFFF. A sector
    // of size 0 counts as blank.
    const uint32_t bytes = s.chip.sectorWords * 2;
    *blank = std::all_of(s.flash.begin() + sector * bytes, s.flash.begin() + (sector + 1) * bytes,
                         [](uint8_t b) { return b == 0xFF; })
                 ? 1
                 : 0;
    return DmJobDone;
  });
}

// The size is given in 16-bit words, not bytes; either pointer may be null.
FLASH_EXPORT uint8_t DmGetSectorInfos(uint32_t *count, uint32_t *sectorSize) {
  return loggedIn([&](State &s) {
    if (count)
      *count = s.chip.sectors;
    if (sectorSize)
      *sectorSize = s.chip.sectorWords;
    return DmJobDone;
  });
}

FLASH_EXPORT uint8_t DmGetGeneralInfos(char *text, uint32_t size) {
  flashlib::copyText(text, size, TavrinFlashLibraryText());
  return DmJobDone;
}

FLASH_EXPORT uint8_t DmGetProtectedAreas(uint32_t *mask) {
  if (mask)
    *mask = 0;
  return DmJobDone;
}

// Drops only the loaded file; the flash and the login stay, and DmProgFlash then answers
// DmErrNoFile.
FLASH_EXPORT uint8_t DmFreeMemory() {
  State &s = state();
  std::lock_guard lock(s.mutex);
  s.image = {};
  s.fileLoaded = false;
  return DmJobDone;
}

FLASH_EXPORT uint8_t DmCheckOldFlashTools() { return DmJobDone; }
