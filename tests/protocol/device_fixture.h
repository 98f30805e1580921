#pragma once

#include "app/clock.h"
#include "bus/bus_message.h"
#include "protocol/device_controller.h"
#include "protocol/device_data.h"

#include <QDateTime>
#include <QLocale>
#include <initializer_list>
#include <vector>

// A device controller wired to a recording queue and a connection the test sets at will.
struct DeviceFixture {
  class Today : public Clock {
  public:
    QDateTime now() const override { return QDateTime(QDate(2026, 12, 15), QTime(10, 30, 0)); }
  };

  DeviceData data;
  Today clock;
  DeviceController device{data, clock};
  DeviceLink link{DeviceLink::PortCan, ControllerKind::TQ4700, 0x402, 0x002, true, {}};
  std::vector<BusMessage> queued;

  DeviceFixture() {
    device.panel().setLocale(QLocale(QLocale::German, QLocale::Germany));
    device.setLink([this] { return link; });
    device.setQueue([this](uint32_t id, uint8_t length, const std::array<uint8_t, 8> &bytes) {
      BusMessage message;
      message.Id = id;
      message.Length = length;
      message.Data = bytes;
      queued.push_back(message);
    });
  }

  DevicePanelModel &panel() { return device.panel(); }

  // A reply from the controller on ReplyId (or another identifier).
  void reply(std::initializer_list<uint8_t> bytes, int id = -1) {
    BusMessage message;
    message.Id = static_cast<uint32_t>(id >= 0 ? id : link.replyId);
    message.Length = static_cast<uint8_t>(bytes.size());
    int at = 0;
    for (uint8_t byte : bytes)
      message.Data[at++] = byte;
    device.DecodeDeviceReply(message);
  }

  void openReading() { reply({0xC9, 0x1A}); }
};

// Codes of the queued messages, in order.
inline std::vector<int> codesOf(const std::vector<BusMessage> &messages, bool forwarded = false) {
  std::vector<int> codes;
  for (const BusMessage &message : messages)
    codes.push_back(message.Data[forwarded ? 1 : 0]);
  return codes;
}
