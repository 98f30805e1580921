#pragma once

// The IXXAT VCI V2 library (libvci11un6.so) as this program calls it: record layouts and
// entry points. Our own replacement library in platform/vci11un6 implements exactly this.

#include <cstddef>
#include <cstdint>

// One received message as VCI_ReadQueObj fills it.
struct Vci2RxObject {
  uint32_t TimeStamp; // ticks of the queue's time-stamp resolution since VCI_ResetTimeStamp
  uint32_t Id;        // identifier
  uint8_t LengthBits; // low four bits: data length; bit 4: remote frame
  uint8_t Data[8];    // data bytes
  uint8_t Status;     // Vci2ObjectOverrun when messages were lost before this one
};
static_assert(offsetof(Vci2RxObject, TimeStamp) == 0);
static_assert(offsetof(Vci2RxObject, Id) == 4);
static_assert(offsetof(Vci2RxObject, LengthBits) == 8);
static_assert(offsetof(Vci2RxObject, Data) == 9);
static_assert(offsetof(Vci2RxObject, Status) == 17);

// Result codes: 1 success; 0 nothing done (empty queue, board not found); below 0 errors.
enum : int {
  Vci2Ok = 1,
  Vci2Fail = 0,
  Vci2ErrHardware = -1,     // the bus device is missing or gone
  Vci2ErrNotSupported = -2, // entry point or mode this library does not offer
  Vci2ErrParameter = -3,    // an argument out of range, an unknown handle
  Vci2ErrResource = -4,     // board already prepared, no queue left
  Vci2ErrQueue = -5,        // wrong queue kind
  Vci2ErrTransmit = -6,     // controller not started, transmit queue full
};

enum : uint8_t { Vci2ObjectOverrun = 0x01 };
enum : uint8_t { Vci2TransmitQueue = 0, Vci2ReceiveQueue = 1 };

// Size of the text buffer handed to VCI_GetBrdNameByType.
constexpr std::size_t Vci2BoardNameSize = 256;

extern "C" {
using Vci2ResetBoardFn = int (*)(uint16_t board);
using Vci2CancelBoardFn = int (*)(uint16_t board);
using Vci2SearchBoardFn = int (*)(uint16_t boardType, uint8_t *irq, uint16_t *mem);
using Vci2GetBrdNameByTypeFn = int (*)(uint16_t boardType, char *name);
// The three callbacks are not used by this program and must be null.
using Vci2PrepareBoardFn = int (*)(uint16_t boardType, uint16_t mem, uint8_t irq, void *messageCallback,
                                   void *receiveCallback, void *exceptionCallback);
using Vci2ResetCanFn = int (*)(uint16_t board, uint8_t can);
using Vci2ResetTimeStampFn = int (*)(uint16_t board);
using Vci2InitCanFn = int (*)(uint16_t board, uint8_t can, uint8_t btr0, uint8_t btr1, uint8_t mode);
using Vci2ConfigQueueFn = int (*)(uint16_t board, uint8_t can, uint8_t queueType, uint16_t size,
                                  uint16_t limit, uint16_t timeout, uint16_t timeStampResolution,
                                  uint16_t *queue);
using Vci2AssignRxQueObjFn = int (*)(uint16_t board, uint16_t queue, uint8_t mode, uint32_t id,
                                     uint32_t mask);
using Vci2StartCanFn = int (*)(uint16_t board, uint8_t can);
using Vci2ReadQueStatusFn = int (*)(uint16_t board, uint16_t queue);
using Vci2ReadQueObjFn = int (*)(uint16_t board, uint16_t queue, uint16_t count, Vci2RxObject *objects);
using Vci2TransmitObjFn = int (*)(uint16_t board, uint16_t queue, uint32_t id, uint8_t length,
                                  const uint8_t *data);
using Vci2ReadCanStatusFn = int (*)(uint16_t board, uint8_t can, void *status);
}
