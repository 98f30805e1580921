#pragma once

#include "catalogue.h"

#include <QString>
#include <optional>

// What the PC is attached to, as the connection panel last set it. The connection model
// publishes it whenever it changes; the other panels derive their own state from it.
struct Connection {
  // PortKind values (entry of CSchnittstelle plus 1).
  static constexpr int PortNone = 0;
  static constexpr int PortSerial = 1;
  static constexpr int PortCan = 2;
  static constexpr int PortUsb = 3;

  int portKind = PortNone;            // PortKind
  std::optional<ControllerKind> kind; // ControllerKind: the controller last chosen on the CAN port
  int lane = -1;                      // CBahn's entry: lane 0..15 or unit 0..3; -1 for none
  int sendId = -1;                    // SendId
  int replyId = -1;                   // ReplyId
  int serialPort = -1;                // on the serial port: 0..3 for "COM1".."COM4"
  QString caption;                    // the text of LDevAnschluss, LFlashAnschluss, LTestAnschluss
  bool adapterReady = false;          // CardReady

  bool operator==(const Connection &) const = default;
};
