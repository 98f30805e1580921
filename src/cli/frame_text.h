#pragma once

#include "bus/bus_message.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

// One message as candump and cansend write it: "123#0102AB" (an 11-bit identifier in three hex
// digits, up to eight data bytes). Null with a message in `error` for anything else.
std::optional<BusMessage> ParseFrameText(const QString &text, QString &error);

// The line of the receive log's candump recording, "(1700000000.123456) can0 012#C91A", and,
// when a command of the library names it, " ; Name Bezeichnung" after it.
QByteArray MonitorLine(const BusMessage &message, const QDateTime &received, const QString &name,
                       const QString &description);

// "012#C91A": how the reports show a message.
QString FrameText(uint32_t id, uint8_t length, const std::array<uint8_t, 8> &data);
