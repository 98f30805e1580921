#pragma once

#include "bus/can_state.h"

#include <QString>

// The bus device our adapter libraries open (canlink: "sim", "socketcan:<if>", "slcan:<tty>",
// "socketcand:<host>[:<port>]/<channel>"):
// TAVRIN_CAN_DEVICE if set, else the setting CanBusGeraet, else the family's default for
// the adapter number (IXXAT and PEAK "socketcan:can<Einheit>", LAWICEL
// "slcan:/dev/ttyUSB<Einheit>").
QString ChooseBusDevice(const TCanState &state);

class SharedLibrary;
// Hands the device to the library if it offers TavrinSetBusDevice (vendor libraries do not).
void PassBusDevice(const SharedLibrary &library, const TCanState &state);
