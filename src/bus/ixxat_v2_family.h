#pragma once

#include "bus/library_family.h"
#include "vci2_abi.h"

// IXXAT adapters through the VCI V2 library (CardType 1 PCMCIA, 2 USB): OpenIxxatV2 and
// its send, receive, close, shut-down and time-stamp reset.
class IxxatV2Family : public LibraryFamily {
public:
  static constexpr const char *LibraryFile = "libvci11un6.so";
  // The time-stamp resolution the receive queue is configured with: one tick is 10 µs.
  static constexpr uint16_t TimeStampResolution = 10;

  explicit IxxatV2Family(LibraryLocation where = LibraryLocation::programDefault());

  bool open(TCanState &state, bool &timeStampMode) override;
  void close() override;
  int send(const BusMessage &message) override;
  bool receive(BusMessage &into) override;
  void shutdown() override;
  void resetTimeStamp() override;

private:
  struct Api {
    Vci2ResetBoardFn ResetBoard = nullptr;
    Vci2CancelBoardFn CancelBoard = nullptr;
    Vci2SearchBoardFn SearchBoard = nullptr;
    Vci2GetBrdNameByTypeFn GetBrdNameByType = nullptr;
    Vci2PrepareBoardFn PrepareBoard = nullptr;
    Vci2ResetCanFn ResetCan = nullptr;
    Vci2ResetTimeStampFn ResetTimeStamp = nullptr;
    Vci2InitCanFn InitCan = nullptr;
    Vci2ConfigQueueFn ConfigQueue = nullptr;
    Vci2AssignRxQueObjFn AssignRxQueObj = nullptr;
    Vci2StartCanFn StartCan = nullptr;
    Vci2ReadQueStatusFn ReadQueStatus = nullptr;
    Vci2ReadQueObjFn ReadQueObj = nullptr;
    Vci2TransmitObjFn TransmitObj = nullptr;
    Vci2ReadCanStatusFn ReadCanStatus = nullptr;
  };

  void takeEntryPoints(EntryPoints &e) override;
  void release() override;

  Api m_api;
  uint16_t m_board = 0;
  uint16_t m_txQueue = 0;
  uint16_t m_rxQueue = 0;
  bool m_ready = false;
};
