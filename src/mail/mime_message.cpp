/*
 * Parses and checks mail addresses and assembles the complete message as bytes. BuildMimeMessage
 * writes the headers, a blank line and then the nested parts, using the helpers above it for each
 * piece. Names, subjects and file names pass through oneLine, so they cannot start a header of
 * their own. Addresses are written as they stand, which is why they have to come through
 * ParseMailAddress or IsPlainMailAddress first. File contents and HTML are base64 encoded.
 */
#include "mail/mime_message.h"

#include <QLocale>
#include <QMimeDatabase>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTimeZone>

namespace {

const QByteArray CrLf("\r\n");

// Every line, the last one included, ends with CR LF, so a boundary can follow directly. 60 bytes
// give 80 characters, cut into lines of 76 and 4; the reserve of 80 + 2 + 2 = 84 fits exactly.
QByteArray base64Lines(const QByteArray &data) {
  const QByteArray encoded = data.toBase64();
  QByteArray out;
  out.reserve(encoded.size() + encoded.size() / 76 * 2 + 2);
  for (qsizetype i = 0; i < encoded.size(); i += 76)
    out += encoded.mid(i, 76) + CrLf;
  return out;
}

// The base64 alphabet has neither "-" nor "_", so no encoded body line can look like a boundary.
// The random digits keep the outer and the inner boundary of a message apart.
QByteArray boundary() {
  return "=_tavrin_" + QByteArray::number(QRandomGenerator::global()->generate64(), 36) +
         QByteArray::number(QRandomGenerator::global()->generate64(), 36);
}

bool isPrintableAscii(const QString &text) {
  for (const QChar c : text)
    if (c.unicode() < 0x20 || c.unicode() > 0x7E)
      return false;
  return true;
}

// Each control character becomes one blank, so the length stays the same and a CR LF turns into
// two blanks.
QString oneLine(const QString &text) {
  QString line;
  line.reserve(text.size());
  for (const QChar c : text)
    line += (c.unicode() < 0x20 || c.unicode() == 0x7F) ? QChar(u' ') : c;
  return line;
}

QByteArray formatAddress(const MailAddress &a) {
  const QString name = oneLine(a.name).trimmed();
  if (name.isEmpty())
    return a.address.toLatin1();
  QByteArray shownName;
  // Characters that may stand unquoted, blanks included. Other printable names are quoted, since
  // the comma in "Lee, Ann" would otherwise split the address list; backslashes are doubled before
  // quotes are escaped, or the new ones would be doubled too. Names beyond ASCII become encoded
  // words.
  static const QRegularExpression atom(QStringLiteral("^[A-Za-z0-9!#$%&'*+/=?^_`{|}~ -]+$"));
  if (atom.match(name).hasMatch())
    shownName = name.toLatin1();
  else if (isPrintableAscii(name))
    shownName = '"' +
                QString(name)
                    .replace(u'\\', QStringLiteral("\\\\"))
                    .replace(u'"', QStringLiteral("\\\""))
                    .toLatin1() +
                '"';
  else
    shownName = EncodeHeaderText(name);
  return shownName + " <" + a.address.toLatin1() + '>';
}

// Each further address goes on a new line that begins with a blank, which marks it as a
// continuation of the same header.
QByteArray addressList(const QList<MailAddress> &list) {
  QByteArray out;
  for (const MailAddress &a : list) {
    if (!out.isEmpty())
      out += ",\r\n ";
    out += formatAddress(a);
  }
  return out;
}

// Day and month names come from fixed English tables because the header must not follow the user's
// language. An invalid date is replaced by the current time.
QByteArray rfc5322Date(const QDateTime &when) {
  static const char *days[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
  static const char *months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const QDateTime local = when.isValid() ? when : QDateTime::currentDateTime();
  // In minutes. The sign is printed separately, so hours and minutes use the absolute value:
  // -12600 seconds become -210 and print as -0330.
  const int offset = local.offsetFromUtc() / 60;
  const QDate d = local.date();
  return QStringLiteral("%1, %2 %3 %4 %5 %6%7%8")
      .arg(QLatin1String(days[d.dayOfWeek() - 1]))
      .arg(d.day())
      .arg(QLatin1String(months[d.month() - 1]))
      .arg(d.year())
      .arg(local.time().toString(QStringLiteral("HH:mm:ss")))
      .arg(offset < 0 ? u'-' : u'+')
      .arg(qAbs(offset) / 60, 2, 10, QLatin1Char('0'))
      .arg(qAbs(offset) % 60, 2, 10, QLatin1Char('0'))
      .toLatin1();
}

// A file name parameter: printable ASCII quoted, anything else as an encoded word, which every
// common mail reader accepts there.
QByteArray fileNameParameter(const QString &fileName) {
  const QString name = oneLine(fileName);
  if (isPrintableAscii(name))
    return '"' + QString(name).remove(u'"').remove(u'\\').toLatin1() + '"';
  return '"' + EncodeHeaderText(name) + '"';
}

QByteArray filePart(const MimePart &part) {
  static const QMimeDatabase mimeTypes;
  // Chosen by the file extension alone, without looking at the content; an unknown extension gives
  // application/octet-stream.
  const QByteArray type =
      mimeTypes.mimeTypeForFile(part.fileName, QMimeDatabase::MatchExtension).name().toLatin1();
  const QByteArray name = fileNameParameter(part.fileName);
  QByteArray out =
      "Content-Type: " + type + "; name=" + name + CrLf + "Content-Transfer-Encoding: base64" + CrLf;
  if (part.contentId.isEmpty()) {
    out += "Content-Disposition: attachment; filename=" + name + CrLf;
  } else {
    out += "Content-ID: <" + part.contentId.toLatin1() + '>' + CrLf;
    out += "Content-Disposition: inline; filename=" + name + CrLf;
  }
  return out + CrLf + base64Lines(part.content);
}

QByteArray htmlPart(const QString &html) {
  return "Content-Type: text/html; charset=utf-8\r\nContent-Transfer-Encoding: base64\r\n\r\n" +
         base64Lines(html.toUtf8());
}

} // namespace

bool IsPlainMailAddress(const QString &address) {
  // The domain has to begin and end with a letter or digit, and the optional group lets a single
  // character pass. A leading dot and double dots fit the pattern, so they are refused separately
  // below.
  static const QRegularExpression mailbox(
      QStringLiteral("^[A-Za-z0-9.!#$%&'*+/=?^_`{|}~-]+@[A-Za-z0-9](?:[A-Za-z0-9.-]*[A-Za-z0-9])?$"));
  return mailbox.match(address).hasMatch() && !address.startsWith(u'.') &&
         !address.contains(QStringLiteral(".."));
}

std::optional<MailAddress> ParseMailAddress(const QString &text) {
  const QString trimmed = text.trimmed();
  // The first group is greedy, so the last pair of angle brackets holds the address and everything
  // before it is the name. One pair of quotes around the name is removed.
  static const QRegularExpression named(QStringLiteral("^(.*)<([^<>]*)>$"));
  MailAddress a;
  const QRegularExpressionMatch m = named.match(trimmed);
  if (m.hasMatch()) {
    a.name = m.captured(1).trimmed();
    if (a.name.size() >= 2 && a.name.startsWith(u'"') && a.name.endsWith(u'"'))
      a.name = a.name.mid(1, a.name.size() - 2);
    a.address = m.captured(2).trimmed();
  } else {
    a.address = trimmed;
  }
  if (!IsPlainMailAddress(a.address))
    return std::nullopt;
  return a;
}

QByteArray EncodeHeaderText(const QString &text) {
  const QString line = oneLine(text);
  if (isPrintableAscii(line))
    return line.toLatin1();
  // Encoded words of at most 45 bytes of UTF-8 each, cut between characters.
  QByteArray out;
  QByteArray chunk;
  // Ends the current encoded word. 45 bytes make 60 base64 characters, and with 12 for the frame
  // that is 72, under the limit of 75 for one word. The blank after the line break folds the
  // header; readers ignore it between two encoded words.
  auto flush = [&] {
    if (chunk.isEmpty())
      return;
    if (!out.isEmpty())
      out += "\r\n ";
    out += "=?UTF-8?B?" + chunk.toBase64() + "?=";
    chunk.clear();
  };
  for (qsizetype i = 0; i < line.size(); ++i) {
    // A surrogate pair is taken as one character, because half of it has no valid UTF-8 form. With
    // 43 bytes collected, such a 4-byte character would make 47, so the word is flushed first.
    qsizetype length = line.at(i).isHighSurrogate() && i + 1 < line.size() ? 2 : 1;
    const QByteArray bytes = line.mid(i, length).toUtf8();
    if (chunk.size() + bytes.size() > 45)
      flush();
    chunk += bytes;
    i += length - 1;
  }
  flush();
  return out;
}

QByteArray BuildMimeMessage(const MimeMail &mail) {
  QByteArray out;
  out += "Date: " + rfc5322Date(mail.date) + CrLf;
  out += "From: " + formatAddress(mail.from) + CrLf;
  out += "Reply-To: " + mail.from.address.toLatin1() + CrLf;
  if (!mail.to.isEmpty())
    out += "To: " + addressList(mail.to) + CrLf;
  if (!mail.cc.isEmpty())
    out += "Cc: " + addressList(mail.cc) + CrLf;
  out += "Subject: " + EncodeHeaderText(mail.subject) + CrLf;
  // The part after "@" completes the Message-ID, whose left side is a random number and the
  // current time.
  const QString domain = mail.from.address.section(u'@', 1);
  out += "Message-ID: <" + QByteArray::number(QRandomGenerator::global()->generate64(), 36) + '.' +
         QByteArray::number(QDateTime::currentMSecsSinceEpoch(), 36) + '@' + domain.toLatin1() + '>' + CrLf;
  out += "MIME-Version: 1.0" + CrLf;
  out += "X-Mailer: Tavrin" + CrLf;

  const QByteArray mixed = boundary();
  // The second CR LF is the blank line that ends the headers; a header added after this point
  // would become body text.
  out += "Content-Type: multipart/mixed; boundary=\"" + mixed + '"' + CrLf + CrLf;
  out += "This is a multi-part message in MIME format." + CrLf;

  out += "--" + mixed + CrLf;
  if (mail.inlineParts.isEmpty()) {
    out += htmlPart(mail.html);
  } else {
    // The HTML comes first and its pictures follow as siblings. This level needs its own boundary
    // so that its closing line ends just the group and the attachments can still follow in the
    // outer one.
    const QByteArray related = boundary();
    out += "Content-Type: multipart/related; type=\"text/html\"; boundary=\"" + related + '"' + CrLf + CrLf;
    out += "--" + related + CrLf + htmlPart(mail.html);
    for (const MimePart &part : mail.inlineParts)
      out += "--" + related + CrLf + filePart(part);
    out += "--" + related + "--" + CrLf;
  }
  for (const MimePart &part : mail.attachments)
    out += "--" + mixed + CrLf + filePart(part);
  // The two trailing dashes mark the end of the message; without attachments this line directly
  // follows the text part.
  out += "--" + mixed + "--" + CrLf;
  return out;
}
