/*
 * Drives an IXXAT adapter through function pointers taken from the VCI V2 library at run time.
 * open() loads the library through the base class, then finds, prepares and configures the board,
 * keeping the board number and two queue handles for the later calls. close() hands the board back
 * while the library is still loaded, and release() then drops pointers and handles together.
 * Without a loaded library, close(), send(), receive() and resetTimeStamp() do nothing.
 */
#include "bus/ixxat_v2_family.h"

#include "app/library_call.h"
#include "bus/platform_text.h"

#include <algorithm>
#include <cstring>

IxxatV2Family::IxxatV2Family(LibraryLocation where) : LibraryFamily(std::move(where)) {}

// An entry taken with false may be absent; any other missing name makes loadLibrary() unload the
// library and fail the open.
void IxxatV2Family::takeEntryPoints(EntryPoints &e) {
  m_api.ResetBoard = e.take<Vci2ResetBoardFn>("VCI_ResetBoard");
  m_api.CancelBoard = e.take<Vci2CancelBoardFn>("VCI_CancelBoard");
  m_api.SearchBoard = e.take<Vci2SearchBoardFn>("VCI_SearchBoard");
  m_api.GetBrdNameByType = e.take<Vci2GetBrdNameByTypeFn>("VCI_GetBrdNameByType");
  m_api.PrepareBoard = e.take<Vci2PrepareBoardFn>("VCI_PrepareBoard");
  m_api.ResetCan = e.take<Vci2ResetCanFn>("VCI_ResetCan");
  m_api.ResetTimeStamp = e.take<Vci2ResetTimeStampFn>("VCI_ResetTimeStamp");
  m_api.InitCan = e.take<Vci2InitCanFn>("VCI_InitCan");
  m_api.ConfigQueue = e.take<Vci2ConfigQueueFn>("VCI_ConfigQueue");
  m_api.AssignRxQueObj = e.take<Vci2AssignRxQueObjFn>("VCI_AssignRxQueObj");
  m_api.StartCan = e.take<Vci2StartCanFn>("VCI_StartCan");
  m_api.ReadQueStatus = e.take<Vci2ReadQueStatusFn>("VCI_ReadQueStatus");
  m_api.ReadQueObj = e.take<Vci2ReadQueObjFn>("VCI_ReadQueObj");
  m_api.TransmitObj = e.take<Vci2TransmitObjFn>("VCI_TransmitObj");
  m_api.ReadCanStatus = e.take<Vci2ReadCanStatusFn>("VCI_ReadCanStatus", false);
}

// OpenIxxatV2: each step must succeed, otherwise its text goes to Status and the open ends
// with the adapter not ready (what was set up so far stays until the next close).
bool IxxatV2Family::open(TCanState &state, bool &timeStampMode) {
  if (!loadLibrary(QString::fromLatin1(LibraryFile), state))
    return false;

  // The PCMCIA card type selects board type 3, and every other value of Karte selects 15.
  const uint16_t boardType = state.Karte == CardIxxatV2Pcmcia ? 3 : 15;
  // Gets pointers to Irq and Mem and has to run before PrepareBoard, which is given both values.
  // Its own result is not tested.
  GuardedCall(0, m_api.SearchBoard, boardType, &state.Irq, &state.Mem);

  // One byte more than the library's name size and zero-filled, so a name that uses the full size
  // still ends in a zero.
  char name[Vci2BoardNameSize + 1] = {};
  if (GuardedCall(0, m_api.GetBrdNameByType, boardType, name) != Vci2Ok) {
    state.Status = QCoreApplication::translate("AdapterFamily", "CAN Karte nicht gefunden !");
    return false;
  }
  state.Name = PlatformText::translate(LibraryText(name, Vci2BoardNameSize));

  const int board =
      GuardedCall(-1, m_api.PrepareBoard, boardType, state.Mem, state.Irq, nullptr, nullptr, nullptr);
  if (board < 0) {
    state.Status = QCoreApplication::translate("AdapterFamily", "Fehler VCI_PrepareBoard !");
    return false;
  }
  // Stored before the remaining steps, so that close() can reset and cancel this board even if one
  // of them fails.
  m_board = static_cast<uint16_t>(board);

  if (GuardedCall(0, m_api.InitCan, m_board, uint8_t(0), state.Takt0, state.Takt1, uint8_t(0)) != Vci2Ok) {
    state.Status = QCoreApplication::translate("AdapterFamily", "Fehler VCI_InitCan !");
    return false;
  }
  if (GuardedCall(0, m_api.ConfigQueue, m_board, uint8_t(0), uint8_t(Vci2TransmitQueue), uint16_t(20),
                  uint16_t(0), uint16_t(0), TimeStampResolution, &m_txQueue) != Vci2Ok) {
    state.Status = QCoreApplication::translate("AdapterFamily", "Fehler VCI_ConfigTXQueue !");
    return false;
  }
  if (GuardedCall(0, m_api.ConfigQueue, m_board, uint8_t(0), uint8_t(Vci2ReceiveQueue), uint16_t(100),
                  uint16_t(0), uint16_t(0), TimeStampResolution, &m_rxQueue) != Vci2Ok) {
    state.Status = QCoreApplication::translate("AdapterFamily", "Fehler VCI_ConfigRXQueue !");
    return false;
  }
  // Identifier 0 with mask 0: every message.
  if (GuardedCall(0, m_api.AssignRxQueObj, m_board, m_rxQueue, uint8_t(1), uint32_t(0), uint32_t(0)) !=
      Vci2Ok) {
    state.Status = QCoreApplication::translate("AdapterFamily", "Fehler VCI_AssignQueue !");
    return false;
  }
  GuardedCall(0, m_api.ResetCan, m_board, uint8_t(0));
  if (GuardedCall(0, m_api.StartCan, m_board, uint8_t(0)) != Vci2Ok) {
    state.Status = QCoreApplication::translate("AdapterFamily", "Fehler VCI_StartCan !");
    return false;
  }

  state.Status = QCoreApplication::translate("AdapterFamily", "CanBus VCI V2 initialisiert !");
  // Set only after the controller has started; until then resetTimeStamp() does nothing, even with
  // the library loaded.
  m_ready = true;
  timeStampMode = false;
  GuardedCall(0, m_api.ResetTimeStamp, m_board);
  timeStampMode = true;
  return true;
}

void IxxatV2Family::close() {
  if (!isLoaded())
    return;
  GuardedCall(0, m_api.ResetBoard, m_board);
  GuardedCall(0, m_api.CancelBoard, m_board);
  release();
}

// The main window's destruction releases the board the same way.
void IxxatV2Family::shutdown() { close(); }

// Also called by loadLibrary() when an entry point is missing, so it makes no call into the
// library. The pointers are cleared with the unload because the code they point to is gone.
void IxxatV2Family::release() {
  m_library.unload();
  m_api = Api{};
  m_board = m_txQueue = m_rxQueue = 0;
  m_ready = false;
}

int IxxatV2Family::send(const BusMessage &message) {
  if (!isLoaded())
    return 0;
  // A longer message is cut to eight bytes: Length 12 is sent as 8.
  const uint8_t length = std::min<uint8_t>(message.Length, 8);
  return NormalisedSend(
      GuardedCall(0, m_api.TransmitObj, m_board, m_txQueue, message.Id, length, message.Data.data()), Vci2Ok,
      Vci2ErrParameter, Vci2ErrNotSupported);
}

bool IxxatV2Family::receive(BusMessage &into) {
  if (!isLoaded())
    return false;
  // An empty queue and a negative result both end here, before anything is written to into.
  if (GuardedCall(0, m_api.ReadQueStatus, m_board, m_rxQueue) < 1)
    return false;
  Vci2RxObject object{};
  if (GuardedCall(0, m_api.ReadQueObj, m_board, m_rxQueue, uint16_t(1), &object) != 1)
    return false;
  into.Id = object.Id;
  // The low four bits hold the length and can reach 15, so the value is capped at eight: 0x13
  // gives 3, 0x0F gives 8.
  into.Length = std::min<uint8_t>(object.LengthBits & 0x0F, 8);
  std::memcpy(into.Data.data(), object.Data, into.Length);
  // Microseconds since the last time-stamp reset, as the receive log shows them.
  into.TimeStamp = object.TimeStamp * TimeStampResolution;
  return true;
}

void IxxatV2Family::resetTimeStamp() {
  if (isLoaded() && m_ready)
    GuardedCall(0, m_api.ResetTimeStamp, m_board);
}
