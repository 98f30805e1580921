/*
 * Converts between bus messages and their text form, keeping no state between calls. The parser
 * splits at the first "#", checks the identifier and the number of data digits, then fills the
 * message byte by byte; the first failure puts the quoted input and a reason in the error text and
 * returns null. The two formatters go the other way and cannot fail.
 */
#include "cli/frame_text.h"

#include "monitor/receive_log.h"
#include "monitor/receive_protocol_file.h"

#include <QCoreApplication>

// The context of the frame parser's messages in the catalogue.
struct FrameParser {
  Q_DECLARE_TR_FUNCTIONS(FrameParser)
};

std::optional<BusMessage> ParseFrameText(const QString &text, QString &error) {
  const QString t = text.trimmed();
  const qsizetype hash = t.indexOf(u'#');
  auto fail = [&](const QString &why) {
    error = FrameParser::tr("\"%1\": %2 (Form: ID#DATEN, z. B. 006#C6)").arg(t, why);
    return std::nullopt;
  };
  if (hash < 0)
    return fail(FrameParser::tr("\"#\" fehlt"));
  const QString idText = t.left(hash);
  const QString dataText = t.mid(hash + 1);
  bool ok = false;
  const uint id = idText.toUInt(&ok, 16);
  if (!ok || idText.isEmpty() || idText.size() > 3 || id > 0x7FF)
    return fail(FrameParser::tr("die Kennung muss eine 11-Bit-Zahl in höchstens drei Hex-Ziffern sein"));
  // Sixteen digits make eight bytes. Empty data passes, so "123#" gives a message of length 0.
  if (dataText.size() % 2 != 0 || dataText.size() > 16)
    return fail(FrameParser::tr("die Daten müssen 0 bis 8 Bytes zu je zwei Hex-Ziffern sein"));
  BusMessage message;
  message.Id = id;
  message.Length = static_cast<uint8_t>(dataText.size() / 2);
  for (int i = 0; i < message.Length; ++i) {
    const uint byte = dataText.mid(2 * i, 2).toUInt(&ok, 16);
    // toUInt accepts a leading plus sign, so without the sign check "+5" would pass as the byte 5.
    if (!ok || dataText.mid(2 * i, 2).contains(u'+') || dataText.mid(2 * i, 2).contains(u'-'))
      return fail(FrameParser::tr("\"%1\" ist kein Hex-Byte").arg(dataText.mid(2 * i, 2)));
    message.Data[size_t(i)] = static_cast<uint8_t>(byte);
  }
  return message;
}

QByteArray MonitorLine(const BusMessage &message, const QDateTime &received, const QString &name,
                       const QString &description) {
  const ReceiveFrame frame = ReceiveLog::makeFrame(message, 0, false, received.time());
  QByteArray line;
  AppendCandumpLine(line, frame, received);
  // The line end comes off so that the name and description can follow on the same line; it is put
  // back at the return.
  if (line.endsWith('\n'))
    line.chop(1);
  const QString comment = QStringList{name, description}.join(u' ').trimmed();
  if (!comment.isEmpty())
    line += " ; " + comment.toUtf8();
  return line + '\n';
}

QString FrameText(uint32_t id, uint8_t length, const std::array<uint8_t, 8> &data) {
  QString text = QStringLiteral("%1#").arg(id, 3, 16, QLatin1Char('0')).toUpper();
  // The second bound keeps a length above 8 from reading past the array. Identifier 6 with the
  // single byte C6 gives "006#C6".
  for (int i = 0; i < length && i < 8; ++i)
    text += QStringLiteral("%1").arg(data[size_t(i)], 2, 16, QLatin1Char('0')).toUpper();
  return text;
}
