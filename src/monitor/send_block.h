#pragma once

#include "app/settings.h"
#include "catalogue.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

// The rules of the CAN panel's send block, apart from its widgets.

struct ComposedMessage {
  uint32_t id = 0;
  uint8_t length = 0;
  std::array<uint8_t, 8> data{};
};

// "&Senden": nothing when the address or the first data field is empty. The length is 8, cut
// before the first empty field of EDaten2..EDaten8; the fields after it are ignored. An
// unreadable byte field counts as 0.
std::optional<ComposedMessage> ComposeMessage(const QString &address, const std::array<QString, 8> &bytes);

// Why the identifier cannot be sent, or empty when it can: 11 bits (up to 7FF), 29 bits (up to
// 1FFFFFFF) where the adapter sends extended frames.
QString IdentifierRefusal(uint32_t id, bool extendedFrames);

// A byte field after the user changed it: one digit gets a leading "0", lower-case hex digits
// become upper case ("7" -> "07", "c" -> "0C", "fe" -> "FE").
QString CompleteByteText(const QString &text);

// The address a click on lane `lane` (0..15) puts into EAdresse for the controller kind, as four
// upper-case hexadecimal digits; none for the kinds that leave the field unchanged.
std::optional<QString> LaneAddressText(std::optional<ControllerKind> kind, const LaneAddressTable &lanes,
                                       int lane);
