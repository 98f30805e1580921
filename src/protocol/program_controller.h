#pragma once

#include "bus/bus_message.h"
#include "protocol/device_link.h"

#include <vector>

class DevicePanelModel;

// "Programmieren": the programming sequence of the controller kind, built from what the
// panel shows and from DeviceData, each message with its Id left 0. Kinds 5, 6 and 7 have none.
std::vector<BusMessage> ProgramSequence(ControllerKind kind, const DevicePanelModel &panel);

// Queues the sequence on SendId; nothing happens unless the port kind is CAN.
void ProgramController(const DeviceLink &link, const DevicePanelModel &panel,
                       const QueueMessageFunction &queue);
