#pragma once

// The LAWICEL CANUSB library (libcanusbdrv.so) as this program calls it.
// Our own replacement in platform/canusbdrv implements exactly this.

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
// One message (18 bytes).
struct CanUsbMessage {
  uint32_t Id;
  uint32_t TimeStamp; // receive: milliseconds since the adapter was opened; send: ignored
  uint8_t Flags;      // CanUsbFlag* bits; 0: standard data frame
  uint8_t Length;
  uint8_t Data[8];
};
#pragma pack(pop)
static_assert(sizeof(CanUsbMessage) == 18);
static_assert(offsetof(CanUsbMessage, TimeStamp) == 4);
static_assert(offsetof(CanUsbMessage, Flags) == 8);
static_assert(offsetof(CanUsbMessage, Length) == 9);
static_assert(offsetof(CanUsbMessage, Data) == 10);

enum : uint8_t { CanUsbFlagExtended = 0x80, CanUsbFlagRemote = 0x40 };

// canusb_Open gives a handle above 0, or 0 when the adapter cannot be opened. The other calls
// give 1 on success and a value below 1 otherwise.
enum : int32_t {
  CanUsbOk = 1,
  CanUsbErrGeneral = -1,
  CanUsbErrHandle = -2,
  CanUsbErrNoMessage = -3,
  CanUsbErrTxFull = -4,
  CanUsbErrParameter = -5,
  CanUsbErrNotSupported = -6,
  CanUsbErrDevice = -7, // the adapter is gone
};

// Status bits of canusb_Status.
enum : int32_t { CanUsbStatusDeviceGone = 0x01, CanUsbStatusTxFull = 0x02, CanUsbStatusOverrun = 0x04 };

// Size of the text buffer handed to canusb_VersionInfo: 31 characters and the NUL.
constexpr std::size_t CanUsbVersionTextSize = 32;

extern "C" {
using CanUsbOpenFn = int32_t (*)(const char *adapter, const char *bitrate, uint32_t acceptanceCode,
                                 uint32_t acceptanceMask, uint32_t flags);
using CanUsbCloseFn = int32_t (*)(int32_t handle);
using CanUsbWriteFn = int32_t (*)(int32_t handle, const CanUsbMessage *message);
using CanUsbReadFn = int32_t (*)(int32_t handle, CanUsbMessage *message);
using CanUsbStatusFn = int32_t (*)(int32_t handle);
using CanUsbVersionInfoFn = int32_t (*)(int32_t handle, char *text);
}
