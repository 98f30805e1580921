// libst10flasher.so: opens the real serial port with the requested settings, reads the
// Intel-hex image for real and works on a simulated ST10F269 (seven flash blocks in two
// banks). Errors are kept as German texts for GetError.

#include "flash_abi.h"
#include "flash_export.h"
#include "intel_hex.h"
#include "serial_port.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>
#include <termios.h>
#include <vector>

namespace {

// Keeps one State behind the C entry points: the serial port, the parsed image and a byte array
// that stands for the flash. SetCom opens the port and InitMonitor completes the connection that
// erasing, programming and the blank check require; LoadFile supplies the image that programming
// and verifying walk through. Image addresses pass through flashAddress, which applies the ROMS1
// mapping and finds the block, so the mapping must be settled after loading and before
// programming. Calls that use the State run one at a time under its mutex. Block ranges include
// their last address.
struct Block {
  uint32_t first;
  uint32_t last;
  int bank;
};
// The ST10F269's 256 KByte of flash.
constexpr std::array<Block, 7> Blocks = {{{0x000000, 0x003FFF, 0},
                                          {0x004000, 0x005FFF, 0},
                                          {0x006000, 0x007FFF, 0},
                                          {0x018000, 0x01FFFF, 0},
                                          {0x020000, 0x02FFFF, 0},
                                          {0x030000, 0x03FFFF, 1},
                                          {0x040000, 0x04FFFF, 1}}};
// One past the last block and the size of the flash array. That is 320 KByte, 64 more than the
// blocks hold, because addresses 0x008000 to 0x017FFF belong to no block.
constexpr uint32_t FlashEnd = 0x050000;
// With ROMS1 set the first 32 KByte of flash appear in segment 1.
constexpr uint32_t Segment1 = 0x010000;

struct State {
  std::mutex mutex;
  flashlib::SerialPort port;
  int baud = 0;
  // Set by InitMonitor, cleared by CloseCom and by a successful SetCom; connected() needs it
  // together with an open port.
  bool monitor = false;
  std::string error;
  // Indexed directly by flash address; 0xFF is the erased state.
  std::vector<uint8_t> flash = std::vector<uint8_t>(FlashEnd, 0xFF);
  bool fileLoaded = false;
  ihex::Image image;
  // Belongs to the loaded image: LoadFile clears it, AutoROMS1 or SetROMS1 sets it.
  bool roms1 = false;
  int cpuMhz = 40;
  std::vector<bool> locked = std::vector<bool>(Blocks.size(), false);
};

State &state() {
  static State s;
  return s;
}

// Returns 0, the failure result, so callers can store the text and leave in one statement. A later
// success does not clear the text.
int32_t fail(State &s, const std::string &text) {
  s.error = text;
  return 0;
}

// Stores the error text itself, so a caller only has to return its own failure value.
bool connected(State &s) {
  if (!s.port.isOpen() || !s.monitor) {
    s.error = "Keine Verbindung zum Flash-Monitor";
    return false;
  }
  return true;
}

// Pads to six digits: 0x4000 becomes "004000".
std::string hex6(uint32_t v) {
  char text[16];
  std::snprintf(text, sizeof text, "%06X", v);
  return text;
}

// The flash address of an image address, or false when it lies outside the flash.
bool flashAddress(const State &s, uint32_t address, uint32_t &out) {
  // With ROMS1 set, 0x012345 becomes 0x002345. The window ends at 0x017FFF, so the block at
  // 0x018000 keeps its own addresses.
  if (s.roms1 && address >= Segment1 && address < Segment1 + 0x8000)
    address -= Segment1;
  for (const Block &b : Blocks)
    if (address >= b.first && address <= b.last) {
      out = address;
      return true;
    }
  // Reached for the gap between the blocks as well, such as 0x010000 without ROMS1; `out` is then
  // left unchanged.
  return false;
}

bool blockBlank(const State &s, std::size_t i) {
  for (uint32_t a = Blocks[i].first; a <= Blocks[i].last; ++a)
    if (s.flash[a] != 0xFF)
      return false;
  return true;
}

// Holds the mutex for the whole body. The mutex is not recursive, so a body must not call another
// entry point that locks; shared steps such as dump() take the State instead.
template <typename F> int32_t locked(F &&f) {
  State &s = state();
  std::lock_guard lock(s.mutex);
  return f(s);
}

} // namespace

// Changes only the table entry; an open port keeps its device until the next SetCom.
FLASH_EXPORT int32_t TavrinSetSerialDevice(int32_t number, const char *device) {
  return flashlib::setDeviceForPort(number, device) ? 1 : 0;
}

FLASH_EXPORT const char *TavrinFlashLibraryText() { return "st10flasher (Tavrin) 1.0, ST10F269 simuliert"; }

// The chip is simulated: the port is opened, but no byte reaches a board.
FLASH_EXPORT int32_t TavrinFlashSimulated() { return 1; }

FLASH_EXPORT int32_t SetCom(const char *port, int32_t baud) {
  return locked([&](State &s) {
    const int number = flashlib::portNumber(port);
    if (number == 0)
      return fail(s, "Unbekannte Schnittstelle");
    std::string error;
    // SerialPort::open closes the previous line before trying the new one, so a failure here also
    // ends the old connection. The line runs with 8 data bits, no parity and 1 stop bit.
    if (!s.port.open(flashlib::deviceForPort(number), {baud, 8, 0, 1, false}, error))
      return fail(s, error);
    s.baud = baud;
    // A newly opened line needs InitMonitor again.
    s.monitor = false;
    return 1;
  });
}

FLASH_EXPORT int32_t InitMonitor(char *description) {
  return locked([&](State &s) {
    if (!s.port.isOpen())
      return fail(s, "Schnittstelle nicht geöffnet");
    s.monitor = true;
    flashlib::copyText(description, St10DescriptionSize, "ST10F269 (simuliert)");
    return 1;
  });
}

FLASH_EXPORT int32_t SetComSpeed(const char *port, int32_t baud) {
  return locked([&](State &s) {
    if (!s.port.isOpen() || flashlib::portNumber(port) == 0)
      return fail(s, "Schnittstelle nicht geöffnet");
    std::string error;
    // Waits for pending output to leave before the speed changes. The new rate is recorded only
    // once the line has taken it.
    if (!s.port.reconfigure({baud, 8, 0, 1, false}, error))
      return fail(s, error);
    s.baud = baud;
    return 1;
  });
}

FLASH_EXPORT int32_t GetNbBlock() {
  return locked([](State &s) { return connected(s) ? int32_t(Blocks.size()) : 0; });
}

FLASH_EXPORT int32_t GetBlockDescription(int32_t block, char *description) {
  return locked([&](State &s) {
    if (block < 0 || block >= int32_t(Blocks.size()))
      return fail(s, "Unbekannter Block");
    const Block &b = Blocks[std::size_t(block)];
    std::ostringstream text;
    // The range includes its last address, hence the + 1. Block 1 gives 0x5FFF - 0x4000 + 1 = 8192
    // bytes and the text "8 KByte Bank 0 (004000H-005FFFH)".
    text << (b.last - b.first + 1) / 1024 << " KByte Bank " << b.bank << " (" << hex6(b.first) << "H-"
         << hex6(b.last) << "H)";
    flashlib::copyText(description, St10DescriptionSize, text.str());
    return 1;
  });
}

FLASH_EXPORT int32_t LoadFile(const char *path, uint32_t *size) {
  return locked([&](State &s) {
    // Whatever happens below, the image of an earlier file is gone: a failed load must never
    // leave it to be programmed.
    s.image = {};
    s.fileLoaded = false;
    // The mapping was chosen for the earlier image, so AutoROMS1 or SetROMS1 has to follow the
    // load.
    s.roms1 = false;
    if (path == nullptr || size == nullptr)
      return fail(s, "Kein Dateiname");
    std::ifstream in(path, std::ios::binary);
    if (!in)
      return fail(s, std::string("Datei ") + path + " nicht lesbar");
    std::stringstream buffer;
    buffer << in.rdbuf();
    const ihex::Result parsed = ihex::parse(buffer.str());
    if (!parsed.ok())
      return fail(s, "Keine gültige Intel-Hex-Datei: " + ihex::describe(parsed));
    // Stored only after the whole file has parsed, so a faulty file leaves no partial image.
    s.image = parsed.image;
    s.fileLoaded = true;
    *size = uint32_t(parsed.image.dataBytes);
    return 1;
  });
}

// An image with data at 0x010000 and none below 0x8000 turns the mapping on; data in both places
// leaves it off, as the two would land on the same flash bytes.
FLASH_EXPORT int32_t AutoROMS1(uint8_t *mapped) {
  return locked([&](State &s) {
    if (mapped == nullptr || !s.fileLoaded)
      return fail(s, "Keine Datei geladen");
    // An image for segment 1 and none for the first 32 KByte: ROM mapped to segment 1.
    s.roms1 = s.image.touches(Segment1, Segment1 + 0x7FFF) && !s.image.touches(0x0000, 0x7FFF);
    *mapped = s.roms1 ? 1 : 0;
    return 1;
  });
}

// Bit i of the result is set when block i is blank, so a fully erased flash gives 0x7F for its
// seven blocks.
FLASH_EXPORT int32_t BlankCheck() {
  return locked([](State &s) {
    if (!connected(s)) {
      s.error = "Blank-Check nicht möglich: " + s.error;
      // A code of its own, since 0 is a valid answer here: no block is blank.
      return St10BlankCheckFailed;
    }
    int32_t mask = 0;
    for (std::size_t i = 0; i < Blocks.size(); ++i)
      if (blockBlank(s, i))
        mask |= 1 << i;
    return mask;
  });
}

// Reports the blocks that receive image data and are not blank already. It needs a loaded file but
// no connection, and ignores its argument.
FLASH_EXPORT int32_t BlockNbToErase(int32_t) {
  return locked([](State &s) {
    if (!s.fileLoaded)
      return 0;
    int32_t mask = 0;
    for (std::size_t i = 0; i < Blocks.size(); ++i) {
      // Once true it stops the address loop for the remaining image blocks too, so a later one
      // cannot reset it. Addresses outside the flash count for no block here; ProgramFlash refuses
      // them.
      bool needed = false;
      for (const ihex::Block &b : s.image.blocks)
        for (uint32_t a = b.address; a < b.end() && !needed; ++a) {
          uint32_t at = 0;
          needed = flashAddress(s, a, at) && at >= Blocks[i].first && at <= Blocks[i].last;
        }
      if (needed && !blockBlank(s, i))
        mask |= 1 << i;
    }
    return mask;
  });
}

// Mask 0x23 selects blocks 0, 1 and 5 and gives "bank 0: 0 1; bank 1: 5". Each bank gets a single
// heading because the table lists its blocks in bank order.
FLASH_EXPORT int32_t GetBlockMaskDescription(int32_t mask, char *description, const char *word) {
  return locked([&](State &s) {
    // Reads at most 32 bytes of the caller's word; null falls back to "bank".
    const std::string bank = word != nullptr ? std::string(word, strnlen(word, 32)) : "bank";
    std::ostringstream text;
    int lastBank = -1;
    for (std::size_t i = 0; i < Blocks.size(); ++i) {
      if (!(mask & (1 << i)))
        continue;
      if (Blocks[i].bank != lastBank) {
        text << (lastBank < 0 ? "" : "; ") << bank << ' ' << Blocks[i].bank << ':';
        lastBank = Blocks[i].bank;
      }
      text << ' ' << i;
    }
    // lastBank is still -1 when the mask selected no block.
    flashlib::copyText(description, St10DescriptionSize, lastBank < 0 ? "keine" : text.str());
    (void)s;
    return 1;
  });
}

FLASH_EXPORT int32_t EraseFlash(uint32_t mask) {
  return locked([&](State &s) {
    if (!connected(s))
      return 0;
    for (std::size_t i = 0; i < Blocks.size(); ++i) {
      if (!(mask & (1u << i)))
        continue;
      if (s.locked[i])
        return fail(s, "Block " + std::to_string(i) + " ist gesperrt");
      // std::fill stops before its end position, so + 1 takes in the block's last byte.
      std::fill(s.flash.begin() + Blocks[i].first, s.flash.begin() + Blocks[i].last + 1, 0xFF);
    }
    return 1;
  });
}

FLASH_EXPORT int32_t ProgramFlash() {
  return locked([](State &s) {
    if (!connected(s))
      return 0;
    if (!s.fileLoaded)
      return fail(s, "Keine Datei geladen");
    // Check first, so a refused run leaves the flash as it was.
    for (const ihex::Block &b : s.image.blocks)
      for (uint32_t i = 0; i < b.bytes.size(); ++i) {
        uint32_t at = 0;
        if (!flashAddress(s, b.address + i, at))
          return fail(s, "Adresse " + hex6(b.address + i) + "H liegt nicht im Flash");
        // A byte that already holds the wanted value is accepted, so programming the same image
        // twice succeeds.
        if (s.flash[at] != 0xFF && s.flash[at] != b.bytes[i])
          return fail(s, "Flash an Adresse " + hex6(at) + "H nicht gelöscht");
      }
    for (const ihex::Block &b : s.image.blocks)
      for (uint32_t i = 0; i < b.bytes.size(); ++i) {
        uint32_t at = 0;
        // The result needs no test: the first pass resolved the same addresses, and the lock keeps
        // image and mapping unchanged in between.
        flashAddress(s, b.address + i, at);
        s.flash[at] = b.bytes[i];
      }
    return 1;
  });
}

FLASH_EXPORT int32_t CloseCom() {
  return locked([](State &s) {
    if (!s.port.isOpen())
      return fail(s, "Schnittstelle nicht geöffnet");
    s.port.close();
    s.monitor = false;
    return 1;
  });
}

// Reading does not clear the text, so 1 means that some call has failed so far, not that the last
// one did.
FLASH_EXPORT int32_t GetError(char *text) {
  return locked([&](State &s) {
    flashlib::copyText(text, St10ErrorSize, s.error);
    return s.error.empty() ? 0 : 1;
  });
}

// Bound by the program, never called: kept working for other tools.
FLASH_EXPORT int32_t ComIsKline() { return 0; }
FLASH_EXPORT int32_t CalibrateSpeed() {
  return locked([](State &s) { return connected(s) ? 1 : 0; });
}
// Asks makeTermios only, without lock or port: 57600 is in its speed table, 14400 is not.
FLASH_EXPORT int32_t IsAvailableBaudRate(int32_t baud) {
  termios t{};
  return flashlib::makeTermios({baud, 8, 0, 1, false}, t) ? 1 : 0;
}
FLASH_EXPORT int32_t LoadExternalFlashMonitor(const char *) {
  return locked([](State &s) { return fail(s, "Externer Flash-Monitor wird nicht unterstützt"); });
}
FLASH_EXPORT int32_t EnablePort(int32_t) { return 1; }
FLASH_EXPORT int32_t DisablePort(int32_t) { return 1; }
// Compares through the current ROMS1 mapping, so it must be the one used for programming. No
// connection is needed.
FLASH_EXPORT int32_t VerifyFlash() {
  return locked([](State &s) {
    if (!s.fileLoaded)
      return fail(s, "Keine Datei geladen");
    for (const ihex::Block &b : s.image.blocks)
      for (uint32_t i = 0; i < b.bytes.size(); ++i) {
        uint32_t at = 0;
        if (!flashAddress(s, b.address + i, at) || s.flash[at] != b.bytes[i])
          return fail(s, "Vergleich fehlgeschlagen an Adresse " + hex6(b.address + i) + "H");
      }
    return 1;
  });
}
// Overrides what AutoROMS1 found, until the next LoadFile or AutoROMS1.
FLASH_EXPORT int32_t SetROMS1(uint8_t mapped) {
  return locked([&](State &s) {
    s.roms1 = mapped != 0;
    return 1;
  });
}
// Locks add up over calls: a bit that is not set leaves its block's lock as it was.
FLASH_EXPORT int32_t LockFlash(uint32_t mask) {
  return locked([&](State &s) {
    for (std::size_t i = 0; i < Blocks.size(); ++i)
      if (mask & (1u << i))
        s.locked[i] = true;
    return 1;
  });
}
// Returns addresses as they stand in the image, before any ROMS1 mapping. end() is one past the
// last byte, hence the - 1 for `last`.
FLASH_EXPORT int32_t GetHexFileBlock(int32_t index, uint32_t *first, uint32_t *last) {
  return locked([&](State &s) {
    if (!s.fileLoaded || index < 0 || std::size_t(index) >= s.image.blocks.size() || !first || !last)
      return 0;
    *first = s.image.blocks[std::size_t(index)].address;
    *last = s.image.blocks[std::size_t(index)].end() - 1;
    return 1;
  });
}
FLASH_EXPORT int32_t GetST10FlasherVersion(char *description) {
  flashlib::copyText(description, St10DescriptionSize, TavrinFlashLibraryText());
  return 1;
}
FLASH_EXPORT int32_t AdjustCpuFrequency(int32_t megahertz) {
  return locked([&](State &s) {
    if (megahertz < 1 || megahertz > 64)
      return fail(s, "Ungültige Frequenz");
    // Only kept for GetCpuFrequency; the simulated flash does not depend on it.
    s.cpuMhz = megahertz;
    return 1;
  });
}
FLASH_EXPORT int32_t GetCpuFrequency() {
  return locked([](State &s) { return s.cpuMhz; });
}
FLASH_EXPORT int32_t IsMonitorAlive() {
  return locked([](State &s) { return connected(s) ? 1 : 0; });
}
// The caller must hold the state's mutex. `last` is included, so the highest accepted value is
// 0x04FFFF; addresses between the blocks are written out too, as 0xFF.
static int32_t dump(State &s, uint32_t first, uint32_t last, const char *path) {
  if (path == nullptr || first > last || last >= FlashEnd)
    return fail(s, "Ungültiger Bereich");
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char *>(s.flash.data() + first), std::streamsize(last - first + 1));
  // Covers opening and writing in one test: a stream that failed to open stays failed, and write()
  // then does nothing.
  return out ? 1 : fail(s, std::string("Datei ") + path + " nicht schreibbar");
}
FLASH_EXPORT int32_t DumpRange(uint32_t first, uint32_t last, const char *path) {
  return locked([&](State &s) { return dump(s, first, last, path); });
}
FLASH_EXPORT int32_t DumpBlocks(uint32_t mask, const char *path) {
  return locked([&](State &s) {
    for (std::size_t i = 0; i < Blocks.size(); ++i)
      if (mask & (1u << i))
        return dump(s, Blocks[i].first, Blocks[i].last, path); // the lowest block of the mask
    return fail(s, "Kein Block gewählt");
  });
}
// Reads only the constant table, so it needs neither lock nor connection; a refusal leaves the
// text for GetError untouched.
FLASH_EXPORT int32_t GetBlockRange(int32_t block, uint32_t *first, uint32_t *last) {
  if (block < 0 || block >= int32_t(Blocks.size()) || !first || !last)
    return 0;
  *first = Blocks[std::size_t(block)].first;
  *last = Blocks[std::size_t(block)].last;
  return 1;
}
