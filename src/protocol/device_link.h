#pragma once

#include "bus/connection.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

// What the device panel's operations see of the connection and the main window at the
// moment they run: PortKind, ControllerKind, SendId, ReplyId and whether PanelDevice is
// the ActivePanel.
struct DeviceLink {
  static constexpr int PortCan = Connection::PortCan;

  int portKind = Connection::PortNone;
  std::optional<ControllerKind> kind;
  int sendId = -1;
  int replyId = -1;
  bool devicePanelActive = false;
  QString caption; // the connection's caption, naming the controller in questions

  static DeviceLink of(const Connection &connection, bool devicePanelActive) {
    return {connection.portKind, connection.kind,   connection.sendId,
            connection.replyId,  devicePanelActive, connection.caption};
  }
};

// QueueMessage of the send pump: identifier, length and all eight data bytes.
using QueueMessageFunction =
    std::function<void(uint32_t id, uint8_t length, const std::array<uint8_t, 8> &data)>;
