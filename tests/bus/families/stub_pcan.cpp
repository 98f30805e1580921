// Stand-ins for broken vendor libraries: one lacks an entry point the program calls, the
// other throws from every call. Neither offers TavrinSetBusDevice, like a vendor's own.
#include "pcan_abi.h"

#include <stdexcept>

#define STUB_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
uint32_t answer(uint32_t value) {
#ifdef STUB_THROWS
  (void)value;
  throw std::runtime_error("adapter driver failed");
#else
  return value;
#endif
}
} // namespace

STUB_EXPORT uint32_t CAN_Init(uint16_t, int32_t) { return answer(PcanOk); }
STUB_EXPORT uint32_t CAN_Close() { return answer(PcanOk); }
STUB_EXPORT uint32_t CAN_Read(PcanMessage *) { return answer(PcanErrRxEmpty); }
STUB_EXPORT uint32_t CAN_VersionInfo(char *) { return answer(PcanOk); }
STUB_EXPORT uint32_t CAN_ResetClient() { return answer(PcanOk); }
STUB_EXPORT uint32_t CAN_MsgFilter(uint32_t, uint32_t, int32_t) { return answer(PcanOk); }
#ifndef STUB_WITHOUT_WRITE
STUB_EXPORT uint32_t CAN_Write(const PcanMessage *) { return answer(PcanOk); }
STUB_EXPORT uint32_t CAN_Status() { return answer(PcanOk); }
#endif
