#include "protocol/read_controller.h"

#include "catalogue.h"
#include "protocol/device_panel_model.h"
#include "protocol/device_reply_decoder.h"

void ClearDevicePanel(DevicePanelModel &panel) {
  // EDevCal and CDevVolume keep what they show; the fields kept only in the record keep
  // their values until replies overwrite them.
  panel.setAnlage(QString());
  panel.setVersion(QString());
  panel.setDatum(QString());
  panel.setStartbahn(QString());
  panel.setZeit(QStringLiteral("00:00:00"));
  panel.setTiming1(-1);
  panel.setTiming2(-1);
  panel.setSeriell1(-1);
  panel.setDrucker(-1);
  panel.setBahnen(-1);
  panel.setHelligkeit(-1);
  panel.data().ThrowPresets = {};
  panel.notifyRecordChanged();
}

int ReadController(const DeviceLink &link, DevicePanelModel &panel, DeviceReplyDecoder &decoder,
                   const QueueMessageFunction &queue) {
  decoder.setReadingActive(false);
  if (link.portKind != DeviceLink::PortCan) {
    ClearDevicePanel(panel);
    return 0;
  }
  if (link.sendId < 0 || !queue || !link.kind)
    return 0;
  // The machine behind a scoreboard is asked through it and has no third request.
  int queued = 0;
  for (const ProtocolMessage &request : readRequests(*link.kind)) {
    queue(static_cast<uint32_t>(link.sendId), request.length, request.data);
    ++queued;
  }
  return queued;
}
