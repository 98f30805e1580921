#pragma once

#include "bus/bus_message.h"
#include "catalogue.h"
#include "protocol/device_link.h"

#include <array>
#include <functional>

class Clock;
class DevicePanelModel;

// DecodeDeviceReply: turns the controller's answers to "Daten lesen" into DeviceData and
// the device panel's fields. It sends nothing and decides by itself whether a received
// message is meant for it.
class DeviceReplyDecoder {
public:
  DeviceReplyDecoder(DevicePanelModel &panel, const Clock &clock);

  // The connection and the panel in front, asked on every message.
  std::function<DeviceLink()> link;

  // Called by the receive step for every message taken from the adapter.
  void DecodeDeviceReply(const BusMessage &received);

  // ReadingActive: configuration replies are applied.
  bool readingActive() const { return m_readingActive; }
  void setReadingActive(bool active) { m_readingActive = active; }

private:
  bool accepts(const BusMessage &received) const;
  void applyConfiguration(const BusMessage &received);
  void applyDate(const MessageBytes &data);
  void applyTime(const MessageBytes &data);

  DevicePanelModel &m_panel;
  const Clock &m_clock;
  bool m_readingActive = false;
  // Pieces arrive one message each and are kept between calls; a piece replaces the
  // piece of the same number.
  std::array<NamePiece, NamePieceCount> m_namePieces{};
  std::array<VersionPiece, 2> m_versionPieces{};
};
