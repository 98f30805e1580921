// libstbllib.so: the STM32 system boot loader library. The entry points keep the vendor's
// names; the serial port number 1..4 stands for the device the program set for it.

#include "flash_abi.h"
#include "flash_export.h"
#include "serial_port.h"
#include "stm32_boot_loader.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <mutex>
#include <sys/ioctl.h>

namespace {

// The one state behind all entry points, reached through state(). The plain fields are changed
// only under `mutex`; the two atomics exist so that they can be read while a long transfer still
// holds it.
struct State {
  std::mutex mutex;
  stbl::BootLoader loader;
  int port = 1;
  // The settings wanted for the next open. Changing them does not touch an open port, except
  // through STBL_SetSpeed; COM_Open compares them with the port's own to see whether it must open
  // again.
  flashlib::LineSettings line{57600, 8, 2, 1, false};
  bool flowControl = false;
  // transfer() cuts blocks to this size, and STBL_VERIFY's 256-byte buffer relies on the upper
  // limit. It must not become 0 either, as the loop in transfer() would then never advance.
  uint16_t packetSize = 256; // bytes per write/read command in DNLOAD/UPLOAD/VERIFY (1..256)
  std::atomic<uint8_t> progress{0};
  std::atomic<uint32_t> activityMs{0};
  uint32_t flashStart = 0x08000000;
};

// Built on the first call from the program, so it does not depend on the order in which static
// objects are set up.
State &state() {
  static State s;
  return s;
}

// Runs one call under the library's lock, timing it for GetActivityTime.
template <typename F> uint8_t call(F &&f) {
  State &s = state();
  // The mutex is not recursive: `f` must not call another entry point that goes through call(), or
  // the thread would block on itself.
  std::lock_guard lock(s.mutex);
  const auto started = std::chrono::steady_clock::now();
  uint8_t result = f(s);
  // A hung-up line stays dead: closed, so that the next COM_Open starts afresh.
  if (result != StblOk && s.loader.port().hungUp()) {
    s.loader.port().close();
    s.loader.reset();
    result = StblHungUp;
  }
  // Set after `f` has finished, so while a call is running GetActivityTime still gives the time of
  // the one before.
  s.activityMs = uint32_t(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started)
          .count());
  return result;
}

// A call that talks to the chip: synchronised and the command list known first.
template <typename F> uint8_t chipCall(F &&f) {
  // The check runs inside the same lock as the command, so no other thread can close or reset the
  // line between the two.
  return call([&](State &s) {
    if (const uint8_t r = s.loader.ready(); r != StblOk)
      return r;
    return f(s);
  });
}

// Copies at most 16 bytes of `bytes` to a caller's buffer and its count to `count`.
void copyOut(const std::vector<uint8_t> &bytes, uint8_t *count, uint8_t *out) {
  *count = uint8_t(std::min<std::size_t>(bytes.size(), 16));
  // `count` is already cut to 16, so the caller's buffer needs room for 16 bytes at most. A list
  // of 20 entries is reported as 16, not as 20.
  std::copy_n(bytes.begin(), *count, out);
}

// Splits a block into packets of at most packetSize and calls `step` for each with its address and
// size. With 600 bytes and packets of 256 the steps are 256, 256 and 88 bytes, and the progress
// goes 42, 85, 100. The first failing step ends the transfer and its code is returned; packets
// already done are not undone.
uint8_t transfer(State &s, uint32_t address, uint32_t length,
                 const std::function<uint8_t(uint32_t, uint32_t)> &step) {
  // Cleared before ready(), so that a transfer failing at synchronisation does not show the
  // progress of the one before.
  s.progress = 0;
  if (const uint8_t r = s.loader.ready(); r != StblOk)
    return r;
  uint32_t done = 0;
  while (done < length) {
    const uint32_t n = std::min<uint32_t>(s.packetSize, length - done);
    if (const uint8_t r = step(address + done, n); r != StblOk)
      return r;
    done += n;
    // The product is formed in 64 bits because done * 100 would overflow 32 bits from about 43 MB
    // on. `length` cannot be 0 here, as the loop would not have been entered.
    s.progress = uint8_t(uint64_t(done) * 100 / length);
  }
  // Needed for length 0, where the loop never runs: such a transfer only checks that the chip is
  // ready and then counts as complete.
  s.progress = 100;
  return StblOk;
}

// Sets one modem line, given as its TIOCM_ bit; any value of `on` but 0 switches it on. It needs
// no synchronised boot loader, so the lines can be used to bring the chip into it.
uint8_t modemLine(int bit, int32_t on) {
  return call([&](State &s) { return s.loader.port().setLine(bit, on != 0) ? StblOk : StblNotOpen; });
}

uint8_t readModemLine(int bit, int32_t *on) {
  if (on == nullptr)
    return StblBadArgument;
  // `*on` is written only on success; after an error the caller's variable keeps its old value.
  return call([&](State &s) {
    bool value = false;
    if (!s.loader.port().getLine(bit, value))
      return StblNotOpen;
    *on = value ? 1 : 0;
    return StblOk;
  });
}

// STM32F1 option bytes at 0x1FFFF800: RDP, USER, Data0, Data1, WRP0..3, each with its complement.
constexpr uint32_t OptionBytesAddress = 0x1FFFF800;

// Reads the 16 option bytes and hands them to `pick`, which fills the caller's `out`.
template <typename T, typename Pick> uint8_t optionQuery(T *out, Pick pick) {
  // Tested before the lock is taken, so a null pointer costs no exchange with the chip.
  if (out == nullptr)
    return StblBadArgument;
  uint8_t bytes[16] = {};
  // The read goes into a local buffer first, so `out` is left alone when the read fails and `pick`
  // can work after the lock is released.
  const uint8_t r = chipCall([&](State &s) { return s.loader.read(OptionBytesAddress, bytes, 16); });
  if (r == StblOk)
    pick(bytes, out);
  return r;
}

// The checks of the block transfers: data for every byte asked for.
template <typename Step>
uint8_t blockTransfer(uint32_t address, const void *data, uint32_t length, Step step) {
  // A null pointer is accepted for length 0, since no step is then run and nothing is read from it
  // or written to it.
  if (data == nullptr && length > 0)
    return StblBadArgument;
  // Uses call() and not chipCall(), because transfer() calls ready() itself once it has cleared
  // the progress.
  return call([&](State &s) {
    return transfer(s, address, length, [&](uint32_t at, uint32_t n) { return step(s, at, n); });
  });
}

} // namespace

// Only names the device for a port number. COM_Open looks the name up, so an open port stays on
// its device until then.
FLASH_EXPORT int32_t TavrinSetSerialDevice(int32_t number, const char *device) {
  return flashlib::setDeviceForPort(number, device) ? 1 : 0;
}

FLASH_EXPORT const char *TavrinFlashLibraryText() {
  return "stbllib (Tavrin) 1.0, STM32 System-Bootloader AN3155";
}

FLASH_EXPORT uint8_t Target_SetComIntType(uint8_t) { return StblOk; } // only the serial line exists here

FLASH_EXPORT uint8_t SetCOMSettings(int32_t port, int32_t baud, int32_t dataBits, int32_t parity,
                                    double stopBits) {
  // All values are checked before the first is stored, so a refused call leaves the old settings
  // whole. Parity is 0 to 2 and stop bits exactly 1.0 or 2.0; baud rate and data bits are stored
  // as given and first meet the port when it is opened.
  return call([&](State &s) {
    if (port < 1 || port > 4 || parity < 0 || parity > 2 || !(stopBits == 1.0 || stopBits == 2.0))
      return StblBadArgument;
    s.port = port;
    s.line.baud = baud;
    s.line.dataBits = dataBits;
    s.line.parity = parity;
    s.line.stopBits = stopBits == 2.0 ? 2 : 1;
    return StblOk;
  });
}

FLASH_EXPORT uint8_t STBL_SetFlowControl(int32_t on) {
  return call([&](State &s) {
    s.line.flowControl = on != 0;
    return StblOk;
  });
}

// Opens the device of the chosen port with the stored settings. Each path that tries to open ends
// in reset(), because nothing known about the chip on the old line holds for the new one.
FLASH_EXPORT uint8_t COM_Open() {
  return call([](State &s) {
    const std::string device = flashlib::deviceForPort(s.port);
    // Open already counts only on the port and with the settings set since: the board on
    // another port must never get the commands meant for this one.
    if (s.loader.port().isOpen() && s.loader.port().path() == device && s.loader.port().settings() == s.line)
      return ComAlreadyOpen;
    std::string error;
    if (device.empty() || !s.loader.port().open(device, s.line, error)) {
      s.loader.reset();
      return s.loader.port().busy() ? ComBusy : ComFailed;
    }
    s.loader.reset();
    return ComOpened;
  });
}

FLASH_EXPORT uint8_t SetTimeOut(uint32_t milliseconds) {
  return call([&](State &s) {
    // The limit of ten minutes also keeps the value inside an int. A timeout of 0 becomes 1000 ms
    // in the loader.
    s.loader.setTimeout(int(std::min<uint32_t>(milliseconds, 600000)));
    return StblOk;
  });
}

FLASH_EXPORT uint8_t COM_is_Open() {
  return call([](State &s) { return uint8_t(s.loader.port().isOpen() ? 1 : 0); });
}

FLASH_EXPORT uint8_t COM_Close() {
  return call([](State &s) {
    s.loader.port().close();
    // Forgets the synchronisation with the port, so the first chip command after a new COM_Open
    // sends 0x7F again.
    s.loader.reset();
    return StblOk;
  });
}

FLASH_EXPORT uint8_t STBL_SetEcho(int32_t on) {
  return call([&](State &s) {
    s.loader.setEcho(on != 0);
    return StblOk;
  });
}

// Needs no chipCall(), since erase() calls ready() itself to learn which erase command the chip
// knows. A count of 0xFFFF erases the whole flash and ignores `sectors`.
FLASH_EXPORT uint8_t STBL_ERASE(uint16_t count, const uint16_t *sectors) {
  return call([&](State &s) { return s.loader.erase(count, sectors); });
}

// Takes no lock: a second thread can poll it while STBL_DNLOAD, STBL_UPLOAD or STBL_VERIFY holds
// the mutex. After a failure it keeps the value of the last finished packet.
FLASH_EXPORT uint8_t GetProgress(uint8_t *percent) {
  if (percent == nullptr)
    return StblBadArgument;
  *percent = state().progress;
  return StblOk;
}

FLASH_EXPORT uint8_t GetActivityTime(uint32_t *milliseconds) {
  if (milliseconds == nullptr)
    return StblBadArgument;
  *milliseconds = state().activityMs;
  return StblOk;
}

// The value lasts until the next entry point that uses call() ends and stores its own time.
FLASH_EXPORT uint8_t SetActivityTime(uint32_t milliseconds) {
  state().activityMs = milliseconds;
  return StblOk;
}

FLASH_EXPORT uint8_t Target_GetFlashSize(uint32_t *bytes) {
  if (bytes == nullptr)
    return StblBadArgument;
  // The flash size register (kByte) of the STM32F1 at 0x1FFFF7E0.
  return chipCall([&](State &s) {
    // The register holds the size low byte first: the bytes 0x80 0x00 give 128 and so 131072
    // bytes.
    uint8_t size[2] = {};
    if (const uint8_t r = s.loader.read(0x1FFFF7E0, size, 2); r != StblOk)
      return r;
    *bytes = (uint32_t(size[0]) | uint32_t(size[1]) << 8) * 1024u;
    return StblOk;
  });
}

// Read without the lock, as no code here changes flashStart once the state exists.
FLASH_EXPORT uint8_t Target_GetMemoryAddress(uint32_t *flashStart) {
  if (flashStart == nullptr)
    return StblBadArgument;
  *flashStart = state().flashStart;
  return StblOk;
}

FLASH_EXPORT uint8_t Target_GetRDPOptionByte(uint8_t *rdp) {
  return optionQuery(rdp, [](const uint8_t *bytes, uint8_t *out) { *out = bytes[0]; });
}

FLASH_EXPORT uint8_t Target_GetWRPOptionBytes(uint8_t *wrp) {
  // Each WRP byte is followed by its complement, so the four values sit at offsets 8, 10, 12 and
  // 14. The caller's buffer must hold 4 bytes.
  return optionQuery(wrp, [](const uint8_t *bytes, uint8_t *out) {
    for (int i = 0; i < 4; ++i)
      out[i] = bytes[8 + 2 * i];
  });
}

FLASH_EXPORT uint8_t TARGET_GetUserOptionByte(uint8_t *value) {
  return optionQuery(value, [](const uint8_t *bytes, uint8_t *out) { *out = bytes[2]; });
}

FLASH_EXPORT uint8_t TARGET_GetDataOptionByte(uint8_t *value) {
  return optionQuery(value, [](const uint8_t *bytes, uint8_t *out) { *out = bytes[4]; });
}

// Hands out all 16 bytes with the complements, in the layout that TARGET_SetOptionBytes takes.
FLASH_EXPORT uint8_t TARGET_GetOptionBytes(uint8_t *bytes) {
  return optionQuery(bytes, [](const uint8_t *all, uint8_t *out) { std::copy_n(all, 16, out); });
}

FLASH_EXPORT uint8_t TARGET_SetOptionBytes(const uint8_t *bytes) {
  if (bytes == nullptr)
    return StblBadArgument;
  // The bytes go out as given: the caller must supply each complement itself, none is worked out
  // here.
  return chipCall([&](State &s) { return s.loader.write(OptionBytesAddress, bytes, 16); });
}

// Passes the bytes through unchanged and without synchronising first; the caller adds complements
// and checksums as the protocol wants them.
FLASH_EXPORT uint8_t Send_RQ(const uint8_t *request, uint32_t length, uint8_t *reply, uint32_t replyLength) {
  return call([&](State &s) { return s.loader.raw(request, length, reply, replyLength); });
}

FLASH_EXPORT uint8_t STBL_SetSpeed(int32_t baud) {
  return call([&](State &s) {
    flashlib::LineSettings line = s.line;
    line.baud = baud;
    std::string error;
    // On an open port the new rate is tried first and stored only when the port took it, so a
    // refused rate leaves `line` as it was. On a closed port it is just kept for the next open.
    if (s.loader.port().isOpen() && !s.loader.port().reconfigure(line, error))
      return StblBadArgument;
    s.line = line;
    return StblOk;
  });
}

// Always sends the synchronisation byte, also when the loader already counts as synchronised,
// unlike ready().
FLASH_EXPORT uint8_t STBL_Init_BL() {
  return call([](State &s) { return s.loader.init(); });
}

FLASH_EXPORT uint8_t STBL_GET(uint8_t *version, uint8_t *commands, uint8_t *count) {
  if (version == nullptr || commands == nullptr || count == nullptr)
    return StblBadArgument;
  return call([&](State &s) {
    std::vector<uint8_t> list;
    // Sends the command without synchronising first, so STBL_Init_BL or a call that uses ready()
    // must have come before. A success also refreshes the list that erase() consults.
    const uint8_t r = s.loader.get(*version, list);
    if (r == StblOk)
      copyOut(list, count, commands);
    return r;
  });
}

FLASH_EXPORT uint8_t STBL_GET_VER_ROPS(uint8_t *version, uint8_t *option1, uint8_t *option2) {
  if (version == nullptr || option1 == nullptr || option2 == nullptr)
    return StblBadArgument;
  return call([&](State &s) { return s.loader.getVersion(*version, *option1, *option2); });
}

FLASH_EXPORT uint8_t STBL_GET_ID(uint8_t *length, uint8_t *id) {
  if (length == nullptr || id == nullptr)
    return StblBadArgument;
  // The count handed out is the true number of ID bytes, not the N-1 sent on the wire: a two-byte
  // ID gives 2.
  return call([&](State &s) {
    std::vector<uint8_t> bytes;
    const uint8_t r = s.loader.getId(bytes);
    if (r == StblOk)
      copyOut(bytes, length, id);
    return r;
  });
}

FLASH_EXPORT uint8_t STBL_READ(uint32_t address, uint8_t length, uint8_t *data) {
  // length 0 stands for 256 bytes, as on the wire.
  return call([&](State &s) { return s.loader.read(address, data, length == 0 ? 256 : length); });
}

FLASH_EXPORT uint8_t STBL_GO(uint32_t address) {
  return call([&](State &s) { return s.loader.go(address); });
}

// A length of 0 means 256 bytes here as well, so `data` must then hold 256. The address is not
// synchronised for: the loader must be ready from an earlier call.
FLASH_EXPORT uint8_t STBL_WRITE(uint32_t address, uint8_t length, const uint8_t *data) {
  return call([&](State &s) { return s.loader.write(address, data, length == 0 ? 256 : length); });
}

FLASH_EXPORT uint8_t STBL_WRITE_PROTECT(uint8_t count, const uint8_t *sectors) {
  return call([&](State &s) { return s.loader.writeProtect(sectors, count); });
}

FLASH_EXPORT uint8_t STBL_WRITE_TEMP_UNPROTECT() {
  return call([](State &s) { return s.loader.simple(stbl::BootLoader::WriteUnprotect); });
}

// Sends the same command as the TEMP variant. Either way the chip resets, and the next use through
// ready() synchronises again.
FLASH_EXPORT uint8_t STBL_WRITE_PERM_UNPROTECT() {
  return call([](State &s) { return s.loader.simple(stbl::BootLoader::WriteUnprotect); });
}

FLASH_EXPORT uint8_t STBL_READOUT_PROTECT() {
  return call([](State &s) { return s.loader.simple(stbl::BootLoader::ReadoutProtect); });
}

FLASH_EXPORT uint8_t STBL_READOUT_TEMP_UNPROTECT() {
  return call([](State &s) { return s.loader.simple(stbl::BootLoader::ReadoutUnprotect); });
}

// Sends the same command as the TEMP variant. By the protocol the chip erases its flash before it
// lifts the protection, so the contents are lost.
FLASH_EXPORT uint8_t STBL_READOUT_PERM_UNPROTECT() {
  return call([](State &s) { return s.loader.simple(stbl::BootLoader::ReadoutUnprotect); });
}

FLASH_EXPORT uint8_t STBL_UPLOAD(uint32_t address, uint8_t *data, uint32_t length) {
  return blockTransfer(address, data, length, [&](State &s, uint32_t at, uint32_t n) {
    // `at - address` is the number of bytes already done, and so the packet's place in the
    // caller's buffer.
    return s.loader.read(at, data + (at - address), n);
  });
}

FLASH_EXPORT uint8_t STBL_DNLOAD(uint32_t address, const uint8_t *data, uint32_t length) {
  return blockTransfer(address, data, length, [&](State &s, uint32_t at, uint32_t n) {
    return s.loader.write(at, data + (at - address), n);
  });
}

FLASH_EXPORT uint8_t STBL_VERIFY(uint32_t address, const uint8_t *data, uint32_t length) {
  return blockTransfer(address, data, length, [&](State &s, uint32_t at, uint32_t n) {
    uint8_t buffer[256];
    if (const uint8_t r = s.loader.read(at, buffer, n); r != StblOk)
      return r;
    // The first packet that differs ends the check with StblBadReply; the progress then shows
    // roughly how far the contents agreed.
    return std::memcmp(buffer, data + (at - address), n) == 0 ? StblOk : StblBadReply;
  });
}

FLASH_EXPORT uint8_t SetPaketSize(uint8_t size) {
  return call([&](State &s) {
    // 0 stands for 256; the boot loader takes at most 256 bytes per command.
    s.packetSize = size == 0 ? 256 : size;
    return StblOk;
  });
}

FLASH_EXPORT uint8_t GetPaketSize(uint8_t *size) {
  if (size == nullptr)
    return StblBadArgument;
  // Waits for the lock, so during a transfer it returns only once that has ended.
  return call([&](State &s) {
    *size = uint8_t(s.packetSize); // 256 reads as 0, as on the wire
    return StblOk;
  });
}

FLASH_EXPORT uint8_t STBL_SetRts(int32_t on) { return modemLine(TIOCM_RTS, on); }
FLASH_EXPORT uint8_t STBL_SetDtr(int32_t on) { return modemLine(TIOCM_DTR, on); }
FLASH_EXPORT uint8_t STBL_setTxd(int32_t on) {
  // TxD held low is a break on the line.
  return call([&](State &s) {
    if (!s.loader.port().isOpen())
      return StblNotOpen;
    // The sense is inverted: `on` equal to 0 starts the break and pulls TxD low, any other value
    // ends it and lets the line idle high.
    return s.loader.port().setBreak(on == 0) ? StblOk : StblNotOpen;
  });
}
FLASH_EXPORT uint8_t STBL_getCts(int32_t *on) { return readModemLine(TIOCM_CTS, on); }
// DTR is an output of this side, so this reads back what was set, while CTS, RI and CD come from
// the other end.
FLASH_EXPORT uint8_t STBL_getDtr(int32_t *on) { return readModemLine(TIOCM_DTR, on); }
FLASH_EXPORT uint8_t STBL_getRi(int32_t *on) { return readModemLine(TIOCM_RI, on); }
FLASH_EXPORT uint8_t STBL_getCd(int32_t *on) { return readModemLine(TIOCM_CD, on); }
