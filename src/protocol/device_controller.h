#pragma once

#include "bus/bus_listener.h"
#include "bus/bus_message.h"
#include "protocol/device_link.h"
#include "protocol/device_panel_model.h"
#include "protocol/device_reply_decoder.h"

#include <functional>

class Clock;

// The device panel's logic in one place: the panel's fields, the reply decoder and the
// two operations behind "Daten lesen" and "Programmieren". The session owns DeviceData
// and hands in how to reach the connection and the send queue.
class DeviceController : public BusListener {
public:
  DeviceController(DeviceData &data, const Clock &clock);

  // The connection and the panel in front, asked whenever an operation runs.
  void setLink(std::function<DeviceLink()> link);
  // QueueMessage of the pump.
  void setQueue(QueueMessageFunction queue) { m_queue = std::move(queue); }

  DevicePanelModel &panel() { return m_panel; }
  DeviceReplyDecoder &decoder() { return m_decoder; }
  DeviceData &data() { return m_panel.data(); }

  void BtnDevLesenClick();
  void BtnDevProgClick();
  // The first decoder of the receive step.
  void DecodeDeviceReply(const BusMessage &received) { m_decoder.DecodeDeviceReply(received); }
  void messageReceived(const BusMessage &message) override { DecodeDeviceReply(message); }

private:
  DeviceLink currentLink() const;

  DevicePanelModel m_panel;
  DeviceReplyDecoder m_decoder;
  std::function<DeviceLink()> m_link;
  QueueMessageFunction m_queue;
};
