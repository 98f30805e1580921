/*
 * Stateless conversions between the hexadecimal texts of the send fields and the values for the
 * bus. ComposeMessage parses without judging the size of the identifier, so a caller asks
 * IdentifierRefusal as well before sending.
 */
#include "monitor/send_block.h"

#include <QCoreApplication>

namespace {
QString hex4(uint32_t value) { return QStringLiteral("%1").arg(value, 4, 16, QChar(u'0')).toUpper(); }
} // namespace

std::optional<ComposedMessage> ComposeMessage(const QString &address, const std::array<QString, 8> &bytes) {
  if (address.isEmpty() || bytes[0].isEmpty())
    return std::nullopt;
  ComposedMessage message;
  bool ok = false;
  message.id = address.toUInt(&ok, 16);
  if (!ok)
    return std::nullopt; // only hexadecimal digits can be typed; anything else sends nothing
  message.length = 8;
  // Field 0 is known to be filled here. With "A4", "05" and an empty third field the loop stops at
  // k = 2, which is the length.
  for (int k = 1; k < 8; ++k) {
    if (bytes[static_cast<size_t>(k)].isEmpty()) {
      message.length = static_cast<uint8_t>(k);
      break;
    }
  }
  // Runs over all eight fields whatever the length, so text behind a gap still lands in `data`. An
  // empty text fails to parse and gives 0.
  for (int k = 0; k < 8; ++k) {
    const uint value = bytes[static_cast<size_t>(k)].toUInt(&ok, 16);
    message.data[static_cast<size_t>(k)] = ok && value <= 0xFF ? static_cast<uint8_t>(value) : 0;
  }
  return message;
}

QString IdentifierRefusal(uint32_t id, bool extendedFrames) {
  const uint32_t limit = extendedFrames ? 0x1FFFFFFF : 0x7FF;
  if (id <= limit)
    return QString();
  const QString text =
      extendedFrames
          ? QCoreApplication::translate("SendBlock", "Die Adresse %1 ist zu groß: der CAN-Bus kennt Adressen "
                                                     "von 0 bis %2.")
          : QCoreApplication::translate("SendBlock", "Die Adresse %1 ist zu groß: der CAN-Bus kennt Adressen "
                                                     "von 0 bis %2 (11 Bit).");
  return text.arg(QString::number(id, 16).toUpper(), QString::number(limit, 16).toUpper());
}

// Empty text stays empty and does not become "00", because ComposeMessage takes the first empty
// field as the end of the data.
QString CompleteByteText(const QString &text) {
  QString result = text.toUpper();
  if (result.size() == 1)
    result.prepend(QChar(u'0'));
  return result;
}

std::optional<QString> LaneAddressText(std::optional<ControllerKind> kind, const LaneAddressTable &lanes,
                                       int lane) {
  // `lane` counts from 0 here, unlike the lane numbers 1..16 in the send log.
  if (!kind || lane < 0 || lane >= 16)
    return std::nullopt;
  const auto index = static_cast<size_t>(lane);
  switch (*kind) {
  case ControllerKind::TQ4700:
  case ControllerKind::MQ4700Forwarded:
  case ControllerKind::TQ4702:
    return hex4(lanes.MessageTQOut[index]);
  case ControllerKind::MQ4700Direct:
    return QStringLiteral("0001");
  case ControllerKind::WQ4700:
    return hex4(lanes.MessageWQOut[index]);
  default:
    return std::nullopt;
  }
}
