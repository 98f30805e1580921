#pragma once

#include <QDateTime>
#include <QtGlobal>

// The Time Protocol (RFC 868): the server sends the seconds since 1900-01-01 00:00 UTC as one
// unsigned 32-bit number in network byte order and closes the connection.
inline constexpr int TimeProtocolAnswerSize = 4;
inline constexpr quint16 TimeProtocolDefaultPort = 37;

// The moment a Time Protocol answer stands for, in UTC. The 32-bit count runs over in February
// 2036; counts without the top bit are taken to come after that (as NTP does with its eras), so
// the answers of the years 1968 to 2104 are read right.
QDateTime TimeProtocolMoment(quint32 secondsSince1900);
// The four bytes as they come from the wire.
quint32 TimeProtocolSeconds(const QByteArray &answer);
// Whether an answer can be a real clock: not 0 (a server without a clock), not long past (a dead
// clock battery), not more than a few decades past this program's build. Neither may be set on
// the PC.
bool IsPlausibleTimeAnswer(quint32 secondsSince1900);
