#pragma once

// Our addition to every CAN adapter library: which bus device (canlink: "sim",
// "socketcan:<interface>", "slcan:<tty>") the library's next open uses. Returns 1 when the
// text was taken, 0 when it is empty or too long. Vendor libraries lack it; the program
// then simply does not call it.
extern "C" {
using TavrinSetBusDeviceFn = int (*)(const char *device);
}

constexpr const char *TavrinSetBusDeviceName = "TavrinSetBusDevice";
