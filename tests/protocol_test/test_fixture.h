#pragma once

#include "bus/bus_message.h"
#include "protocol/test_controller.h"

#include <QByteArray>
#include <QStringList>
#include <vector>

// A test controller wired to a recording queue and a connection the test sets at will: the
// scoreboard of lane 1 on the CAN port, the test panel in front.
struct TestFixture {
  TestController test;
  TestLink link{Connection::PortCan, ControllerKind::TQ4700, 0x006, 0x002, true};
  std::vector<BusMessage> queued;

  TestFixture() {
    test.setLink([this] { return link; });
    test.setQueue([this](uint32_t id, uint8_t length, const std::array<uint8_t, 8> &bytes) {
      BusMessage message;
      message.Id = id;
      message.Length = length;
      message.Data = bytes;
      queued.push_back(message);
    });
  }

  TestPanelModel &panel() { return test.panel(); }

  // The controller kind chosen on the connection panel, with the panel entered afresh.
  void enter(std::optional<ControllerKind> kind) {
    link.kind = kind;
    test.enterPanel();
  }

  // A report from the controller on ReplyId (or another identifier).
  void reply(const QByteArray &bytes, int id = -1) {
    BusMessage message;
    message.Id = static_cast<uint32_t>(id >= 0 ? id : link.replyId);
    message.Length = static_cast<uint8_t>(std::min<qsizetype>(bytes.size(), 8));
    for (int at = 0; at < message.Length; ++at)
      message.Data[size_t(at)] = static_cast<uint8_t>(bytes[at]);
    test.DecodeTestReply(message);
  }

  QStringList lines() {
    QStringList all;
    for (const QString &line : test.panel().lines())
      all << line;
    return all;
  }

  QString switches() {
    QString positions;
    for (bool on : test.panel().switches())
      positions += on ? QLatin1Char('1') : QLatin1Char('0');
    return positions;
  }
};

// The bytes of a message as a test writes them.
inline QByteArray bytes(std::initializer_list<int> values) {
  QByteArray data;
  for (int value : values)
    data.append(static_cast<char>(value));
  return data;
}
