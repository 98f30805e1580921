#pragma once

// Our addition to every CAN adapter library: which bus device (canlink: "sim",
// "socketcan:<interface>", "slcan:<tty>") the library's next open uses. Returns 1 when the
// text was taken, 0 when it is empty or too long. Vendor libraries lack it; the program
// then simply does not call it.
extern "C" {
using TavrinSetBusDeviceFn = int (*)(const char *device);
// The descriptor of the device opened last that turns readable when it has something for the
// program (see canlink::Device::waitHandle), or -1: then the program polls as before. Valid
// until the device is closed.
using TavrinBusWaitHandleFn = int (*)(void);
// Whether the device opened last is gone for good (1, with a German reason copied into
// `text` of `size` bytes) or not (0).
using TavrinBusDeviceLostFn = int (*)(char *text, unsigned size);
}

constexpr const char *TavrinSetBusDeviceName = "TavrinSetBusDevice";
constexpr const char *TavrinBusWaitHandleName = "TavrinBusWaitHandle";
constexpr const char *TavrinBusDeviceLostName = "TavrinBusDeviceLost";
