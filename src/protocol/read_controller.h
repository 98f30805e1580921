#pragma once

#include "protocol/device_link.h"

class DevicePanelModel;
class DeviceReplyDecoder;

// "Daten lesen": closes ReadingActive, clears the panel's fields and, on a CAN port, queues
// the read requests on SendId. The values arrive later through the reply decoder.
void ReadController(const DeviceLink &link, DevicePanelModel &panel, DeviceReplyDecoder &decoder,
                    const QueueMessageFunction &queue);
