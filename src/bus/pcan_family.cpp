/*
 * Drives a PEAK adapter through the PCAN library that matches the card type. No handles are kept,
 * so the loaded library and its function pointers are the whole state, and isLoaded() alone
 * decides whether send(), receive() and close() do anything. open() loads the library, sets the
 * bit timing, takes the version text as the adapter name and sets the filter; only the load and
 * CAN_Init can make it fail.
 */
#include "bus/pcan_family.h"

#include "app/library_call.h"
#include "bus/platform_text.h"

#include <algorithm>
#include <cstring>

namespace {
// open() and receive() compare results with PcanOk, so this has to be a different value.
constexpr uint32_t Failed = 0xFFFFFFFF;
}

PcanFamily::PcanFamily(LibraryLocation where) : LibraryFamily(std::move(where)) {}

// Every card type other than CardPeakUsb gets the PCI library.
const char *PcanFamily::libraryFileFor(int32_t cardType) {
  return cardType == CardPeakUsb ? UsbLibraryFile : PciLibraryFile;
}

void PcanFamily::takeEntryPoints(EntryPoints &e) {
  m_api.Close = e.take<PcanCloseFn>("CAN_Close");
  m_api.Init = e.take<PcanInitFn>("CAN_Init");
  m_api.Write = e.take<PcanWriteFn>("CAN_Write");
  m_api.Read = e.take<PcanReadFn>("CAN_Read");
  m_api.Status = e.take<PcanStatusFn>("CAN_Status", false);
  m_api.VersionInfo = e.take<PcanVersionInfoFn>("CAN_VersionInfo");
  m_api.ResetClient = e.take<PcanResetClientFn>("CAN_ResetClient");
  m_api.MsgFilter = e.take<PcanMsgFilterFn>("CAN_MsgFilter");
}

// OpenPcan.
bool PcanFamily::open(TCanState &state, bool &timeStampMode) {
  (void)timeStampMode;
  if (!loadLibrary(QString::fromLatin1(libraryFileFor(state.Karte)), state))
    return false;

  GuardedCall(Failed, m_api.ResetClient);
  // BTR0 in the high byte, BTR1 in the low byte; message type 0: standard frames.
  const uint16_t btr0btr1 = static_cast<uint16_t>(state.Takt0 << 8 | state.Takt1);
  // Takt0 0x01 and Takt1 0x1C, for example, are passed as 0x011C.
  if (GuardedCall(Failed, m_api.Init, btr0btr1, int32_t(0)) != PcanOk) {
    state.Status = QCoreApplication::translate("AdapterFamily", "CAN Karte nicht gefunden !");
    return false;
  }
  char version[PcanVersionTextSize + 1] = {};
  GuardedCall(Failed, m_api.VersionInfo, version);
  state.Name = PlatformText::translate(LibraryText(version, PcanVersionTextSize));
  state.Status = QCoreApplication::translate("AdapterFamily", "CAN Karte Ok !");
  // Every standard identifier 0x000..0x7FF.
  GuardedCall(Failed, m_api.MsgFilter, uint32_t(0), uint32_t(2047), int32_t(0));
  return true;
}

void PcanFamily::close() {
  if (!isLoaded())
    return;
  GuardedCall(Failed, m_api.Close);
  release();
}

// The main window's destruction only unloads the library.
void PcanFamily::shutdown() { release(); }

// Makes no call into the library, so loadLibrary() can use it when an entry point is missing.
void PcanFamily::release() {
  m_library.unload();
  m_api = Api{};
}

int PcanFamily::send(const BusMessage &message) {
  if (!isLoaded())
    return 0;
  // Zero-initialised for each message, so data bytes beyond the length are 0 in the record.
  PcanMessage record{};
  record.Id = message.Id;
  record.Type = message.Type;
  record.Length = std::min<uint8_t>(message.Length, 8);
  std::memcpy(record.Data, message.Data.data(), record.Length);
  return NormalisedSend(GuardedCall(Failed, m_api.Write, static_cast<const PcanMessage *>(&record)), PcanOk,
                        PcanErrParameter, PcanErrNotSupported);
}

bool PcanFamily::receive(BusMessage &into) {
  if (!isLoaded())
    return false;
  PcanMessage record{};
  if (GuardedCall(Failed, m_api.Read, &record) != PcanOk)
    return false;
  into.Id = record.Id;
  // The cap keeps the copy below within eight bytes, whatever length the record reports.
  into.Length = std::min<uint8_t>(record.Length, 8);
  std::memcpy(into.Data.data(), record.Data, into.Length);
  return true;
}
