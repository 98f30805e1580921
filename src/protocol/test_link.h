#pragma once

#include "bus/connection.h"

#include <optional>

// What the installation test sees of the connection and the main window when it runs or a
// message arrives: PortKind, ControllerKind, SendId, ReplyId and whether PanelTest is the
// ActivePanel. Plain values: it is asked for every received message.
struct TestLink {
  int portKind = Connection::PortNone;
  std::optional<ControllerKind> kind;
  int sendId = -1;
  int replyId = -1;
  bool testPanelActive = false;

  static TestLink of(const Connection &connection, bool testPanelActive) {
    return {connection.portKind, connection.kind, connection.sendId, connection.replyId, testPanelActive};
  }
};
