#pragma once

#include "bus/bus_message.h"

#include <QString>
#include <array>

// The texts of the CAN panel's receive display for one received message.
struct ReceiveDisplay {
  QString LEmpfAdresse;              // "$" and the identifier, at least 4 hex digits
  std::array<QString, 8> LEmpfDaten; // LEmpfDaten1 .. LEmpfDaten8; 2..8 empty beyond Length
  QString LEmpfArt1;                 // name of the matching command library entry
  QString LEmpfArt2;                 // its description

  // Address and data texts of `message`; the two Art texts stay empty. LEmpfDaten1 is shown even
  // for a message of length 0, with whatever byte the record holds.
  static ReceiveDisplay fromMessage(const BusMessage &message);
};
