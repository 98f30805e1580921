#pragma once

#include "bus/bus_message.h"
#include "catalogue.h"
#include "protocol/test_link.h"

#include <QString>
#include <array>
#include <functional>
#include <unordered_map>
#include <vector>

class TestPanelModel;

// DecodeTestReply: turns what a controller reports in its test modes into lines of the test
// log and into the switch indicators and status sub-panels of the test panel. It sends
// nothing and decides by itself whether a received message is meant for it.
class TestReplyDecoder {
public:
  explicit TestReplyDecoder(TestPanelModel &panel);

  // The connection and the panel in front, asked on every message.
  std::function<TestLink()> link;

  // Called by the receive step for every message, after the device panel's decoder.
  void DecodeTestReply(const BusMessage &received);

  enum class VersionState { None, FirstPiece, Done };
  VersionState versionState() const { return m_versionState; }

private:
  bool accepts(const BusMessage &received) const;
  void scoreboardKey(const MessageBytes &data);
  void competitionKey(const MessageBytes &data);
  void ledStatus(const MessageBytes &data);
  void switches(const MessageBytes &data);
  void machineStatus(const MessageBytes &data);
  void testEvent(const MessageBytes &data);
  template <typename Make> const QString &cachedLine(uint32_t key, Make make);

  TestPanelModel &m_panel;
  // Kept between messages and apart from the device panel's version pieces.
  VersionPiece m_versionPieces[2]{};
  VersionState m_versionState = VersionState::None;
  // Key and printer lines by kind and code: a few hundred at most.
  std::unordered_map<uint32_t, QString> m_lines;
  // The lamp lines of a lane byte, made at its first lamp report: LED n's off line at 2n, its on
  // line at 2n + 1. A lamp report gives a line for every LED.
  std::array<std::vector<QString>, 256> m_ledLines;
};
