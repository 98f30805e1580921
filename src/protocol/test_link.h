#pragma once

#include "bus/connection.h"

// What the installation test sees of the connection and the main window when it runs or a
// message arrives: PortKind, ControllerKind, SendId, ReplyId and whether PanelTest is the
// ActivePanel.
struct TestLink {
  Connection connection;
  bool testPanelActive = false;
};
