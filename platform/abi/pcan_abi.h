#pragma once

// The PEAK PCAN light libraries (libpcan_pci.so, libpcan_usb.so) as this program calls them.
// Our own replacement in platform/pcan implements exactly this.

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
// One message (14 bytes).
struct PcanMessage {
  uint32_t Id;
  uint8_t Type; // PcanMessage* bits; 0: standard data frame
  uint8_t Length;
  uint8_t Data[8];
};
#pragma pack(pop)
static_assert(sizeof(PcanMessage) == 14);
static_assert(offsetof(PcanMessage, Type) == 4);
static_assert(offsetof(PcanMessage, Length) == 5);
static_assert(offsetof(PcanMessage, Data) == 6);

enum : uint8_t { PcanMessageStandard = 0x00, PcanMessageRemote = 0x01, PcanMessageExtended = 0x02 };

// Results and status bits: 0 success.
enum : uint32_t {
  PcanOk = 0,
  PcanErrTxFull = 0x0001,
  PcanErrOverrun = 0x0002,
  PcanErrBusOff = 0x0010,
  PcanErrRxEmpty = 0x0020,
  PcanErrNotInitialised = 0x0100,
  PcanErrNoHardware = 0x0200,
  PcanErrParameter = 0x4000,
  PcanErrNotSupported = 0x8000,
};

// Size of the text buffer handed to CAN_VersionInfo.
constexpr std::size_t PcanVersionTextSize = 256;

extern "C" {
using PcanInitFn = uint32_t (*)(uint16_t btr0btr1, int32_t messageType);
using PcanCloseFn = uint32_t (*)();
using PcanWriteFn = uint32_t (*)(const PcanMessage *message);
using PcanReadFn = uint32_t (*)(PcanMessage *message);
using PcanStatusFn = uint32_t (*)();
using PcanVersionInfoFn = uint32_t (*)(char *text);
using PcanResetClientFn = uint32_t (*)();
using PcanMsgFilterFn = uint32_t (*)(uint32_t from, uint32_t to, int32_t messageType);
}
