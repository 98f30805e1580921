#pragma once

// The IXXAT VCI V3 library (libvcinpl.so) as this program calls it: record layouts and
// entry points. Our own replacement library in platform/vcinpl implements exactly this.

#include <cstddef>
#include <cstdint>

// What vciEnumDeviceNext and vciDeviceGetInfo report about a device.
struct Vci3DeviceInfo {
  uint64_t ObjectId; // what vciDeviceOpen takes
  uint8_t DeviceClass[16];
  uint32_t DriverVersion;
  uint32_t HardwareVersion;
  uint8_t HardwareId[16];
  char Description[128];  // NUL-terminated
  char Manufacturer[128]; // NUL-terminated
  uint32_t BusCount;
  uint32_t Reserved;
};
static_assert(offsetof(Vci3DeviceInfo, ObjectId) == 0);
static_assert(offsetof(Vci3DeviceInfo, Description) == 48);

// One message in the channel FIFOs (20 bytes).
struct Vci3Message {
  uint32_t Time; // receive: microseconds since the controller started; send: 0
  uint32_t Id;
  uint8_t Type; // Vci3MessageType
  uint8_t Reserved1;
  uint8_t Flags; // low four bits: data length; other bits: Vci3Flag*
  uint8_t Reserved2;
  uint8_t Data[8];
};
static_assert(sizeof(Vci3Message) == 20);
static_assert(offsetof(Vci3Message, Id) == 4);
static_assert(offsetof(Vci3Message, Type) == 8);
static_assert(offsetof(Vci3Message, Flags) == 10);
static_assert(offsetof(Vci3Message, Data) == 12);

enum : uint8_t {
  Vci3MessageData = 0,
  Vci3MessageInfo = 1,  // Data[0]: Vci3Info*
  Vci3MessageError = 2, // Data[0]: Vci3Error*
};
enum : uint8_t { Vci3InfoStarted = 1, Vci3InfoStopped = 2 };
enum : uint8_t { Vci3ErrorDeviceGone = 1, Vci3ErrorOverrun = 2 };
enum : uint8_t { Vci3FlagRemote = 0x10, Vci3FlagExtended = 0x20, Vci3FlagOverrun = 0x40 };

// Operating-mode bits of canControlInitialize.
enum : uint8_t { Vci3ModeStandard = 0x01, Vci3ModeExtended = 0x02, Vci3ModeErrorFrames = 0x04 };

// Results: 0 success, anything else a failure.
enum : int32_t {
  Vci3Ok = 0,
  Vci3ErrNoMoreItems = 0x20001,
  Vci3ErrRxEmpty = 0x20002,
  Vci3ErrTxFull = 0x20003,
  Vci3ErrTimeout = 0x20004,
  Vci3ErrHandle = 0x30001,
  Vci3ErrParameter = 0x30002,
  Vci3ErrAccessDenied = 0x30003,
  Vci3ErrNotReady = 0x30004, // not initialised, not active, controller stopped
  Vci3ErrDevice = 0x30005,   // the bus device is missing or gone
  Vci3ErrNotSupported = 0x30006,
};

extern "C" {
using Vci3EnumDeviceOpenFn = int32_t (*)(uint32_t *enumeration);
using Vci3EnumDeviceNextFn = int32_t (*)(uint32_t enumeration, Vci3DeviceInfo *info);
using Vci3EnumDeviceCloseFn = int32_t (*)(uint32_t enumeration);
using Vci3DeviceOpenFn = int32_t (*)(const uint64_t *objectId, uint32_t *device);
using Vci3DeviceOpenDlgFn = int32_t (*)(void *parentWindow, uint32_t *device);
using Vci3DeviceGetInfoFn = int32_t (*)(uint32_t device, Vci3DeviceInfo *info);
using Vci3DeviceCloseFn = int32_t (*)(uint32_t device);
using Vci3ControlOpenFn = int32_t (*)(uint32_t device, uint32_t bus, uint32_t *control);
using Vci3ControlInitializeFn = int32_t (*)(uint32_t control, uint8_t mode, uint8_t btr0, uint8_t btr1);
using Vci3ControlSetAccFilterFn = int32_t (*)(uint32_t control, int32_t extended, uint32_t code,
                                              uint32_t mask);
using Vci3ControlStartFn = int32_t (*)(uint32_t control, int32_t start);
using Vci3ControlCloseFn = int32_t (*)(uint32_t control);
using Vci3ChannelOpenFn = int32_t (*)(uint32_t device, uint32_t bus, int32_t exclusive, uint32_t *channel);
using Vci3ChannelGetStatusFn = int32_t (*)(uint32_t channel, void *status);
using Vci3ChannelInitializeFn = int32_t (*)(uint32_t channel, uint16_t rxFifoSize, uint16_t rxThreshold,
                                            uint16_t txFifoSize, uint16_t txThreshold);
using Vci3ChannelActivateFn = int32_t (*)(uint32_t channel, int32_t enable);
using Vci3ChannelSendMessageFn = int32_t (*)(uint32_t channel, uint32_t timeoutMs,
                                             const Vci3Message *message);
using Vci3ChannelReadMessageFn = int32_t (*)(uint32_t channel, uint32_t timeoutMs, Vci3Message *message);
using Vci3ChannelPostMessageFn = int32_t (*)(uint32_t channel, const Vci3Message *message);
using Vci3ChannelPeekMessageFn = int32_t (*)(uint32_t channel, Vci3Message *message);
using Vci3ChannelCloseFn = int32_t (*)(uint32_t channel);
}
