#pragma once

#include "protocol/device_link.h"

class DevicePanelModel;
class DeviceReplyDecoder;

// The panel made ready for a read's values: its fields cleared, EDevCal and CDevVolume kept.
void ClearDevicePanel(DevicePanelModel &panel);

// "Daten lesen": closes ReadingActive and, on a CAN port, queues the read requests on SendId;
// the values arrive later through the reply decoder. Without a CAN port the panel is cleared at
// once; on the bus the caller clears it when the controller begins to answer, so a read that
// never gets through leaves what the panel showed. Returns the number of requests queued.
int ReadController(const DeviceLink &link, DevicePanelModel &panel, DeviceReplyDecoder &decoder,
                   const QueueMessageFunction &queue);
