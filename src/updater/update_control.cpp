/*
 * Finds Update.inf in a folder, reads a bounded number of bytes, decodes them and turns the lines
 * into an UpdateControl. read() goes through locate(), decode() and parse() in that order, while
 * parse() can also be given text directly and touches no file. A broken limit does not stop the
 * parse: it is noted in problems and the remaining entries are still stored, so a caller has to
 * look at problems as well as at found.
 */
#include "updater/update_control.h"

#include "app/windows_1252.h"
#include "updater/version_text.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

namespace {

const QString FileName = QStringLiteral("Update.inf");

// The number after "Delete" or "Copy": 0 when the rest is no plain decimal number.
int entryNumber(QStringView digits) {
  // At most three digits keep n at 999 or less, so it cannot overflow. A leading zero is refused,
  // so "Copy01" does not quietly replace "Copy1".
  if (digits.isEmpty() || digits.size() > 3 || digits.front() == u'0')
    return 0;
  int n = 0;
  for (QChar c : digits) {
    // isDigit() also accepts the digits of other scripts; the second test leaves only 0 to 9.
    if (!c.isDigit() || c.unicode() > u'9')
      return 0;
    n = n * 10 + (c.unicode() - u'0');
  }
  return n;
}

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

QString decode(const QByteArray &bytes) {
  QByteArrayView body(bytes);
  if (body.startsWith("\xEF\xBB\xBF"))
    body = body.sliced(3);
  QStringDecoder utf8(QStringDecoder::Utf8);
  // The decoding happens in this conversion to QString, so hasError() tells something only after
  // it.
  const QString text = utf8(body);
  // Files written on Windows are in its code page; anything that is not valid UTF-8 is that.
  return utf8.hasError() ? DecodeWindows1252(body) : text;
}

} // namespace

UpdateControl UpdateControl::parse(const QString &text) {
  UpdateControl c;
  c.found = true;
  QStringList lines = text.split(u'\n');
  // A final line break leaves an empty last piece that is no line: 255 lines that all end in a
  // line break split into 256 pieces.
  if (!lines.isEmpty() && lines.last().isEmpty())
    lines.removeLast();
  if (lines.size() > MaxLines)
    c.problems.append(UpdateControl::tr("Update.inf hat mehr als %1 Zeilen").arg(MaxLines));
  for (qsizetype i = 0; i < lines.size() && i < MaxLines; ++i) {
    QString line = lines[i];
    if (line.endsWith(u'\r'))
      line.chop(1);
    if (line.size() > MaxLineLength) {
      c.problems.append(UpdateControl::tr("Zeile %1 von Update.inf ist länger als %2 Zeichen")
                            .arg(i + 1)
                            .arg(MaxLineLength));
      continue;
    }
    if (line.startsWith(u'['))
      continue;
    // "Copy1 = a.exe, bin" gives keyEnd 5 and valueAt 8, so the key is "copy1" and the value
    // "a.exe, bin".
    qsizetype keyEnd = 0;
    while (keyEnd < line.size() && !isBlank(line[keyEnd]) && line[keyEnd] != u'=')
      ++keyEnd;
    qsizetype valueAt = keyEnd;
    while (valueAt < line.size() && (isBlank(line[valueAt]) || line[valueAt] == u'='))
      ++valueAt;
    const QString key = line.left(keyEnd).toLower();
    // Trailing blanks are no part of a name or path.
    const QString value = line.mid(valueAt).trimmed();
    // Empty lines end here, and so do indented ones, whose key would start with a blank.
    if (key.isEmpty())
      continue;

    if (key == QLatin1String("update")) {
      c.Update = value;
    } else if (key == QLatin1String("programm")) {
      c.Programm = value;
    } else if (key == QLatin1String("programmname")) {
      c.ProgrammName = value;
    } else if (key == QLatin1String("version")) {
      c.Version = value;
      if (value.size() > MaxVersionLength)
        c.problems.append(UpdateControl::tr("Versionstext länger als %1 Zeichen").arg(MaxVersionLength));
    } else if (key.startsWith(QLatin1String("delete")) || key.startsWith(QLatin1String("copy"))) {
      const bool isDelete = key.startsWith(QLatin1String("delete"));
      const QStringView digits = QStringView(key).mid(isDelete ? 6 : 4);
      if (digits.isEmpty() || !digits.front().isDigit())
        continue; // some other key
      const int n = entryNumber(digits);
      if (n < 1 || n > MaxEntries) {
        c.problems.append(UpdateControl::tr("Eintrag %1: erlaubt sind die Nummern 1 bis %2")
                              .arg(line.left(keyEnd))
                              .arg(MaxEntries));
        continue;
      }
      if (isDelete) {
        c.deletes.insert(n, value);
      } else {
        // Only the first comma separates: "a.dll, sub, x" has the source "a.dll" and the
        // destination "sub, x".
        const qsizetype comma = value.indexOf(u',');
        Copy copy;
        copy.source = (comma < 0 ? value : value.left(comma)).trimmed();
        copy.destination = comma < 0 ? QString() : value.mid(comma + 1).trimmed();
        c.copies.insert(n, copy);
      }
    }
  }
  return c;
}

QString UpdateControl::locate(const QString &folder) {
  const QDir dir(folder);
  if (QFileInfo(dir.filePath(FileName)).isFile())
    return dir.filePath(FileName);
  // Made on Windows, the name may come in any case.
  const QStringList names = dir.entryList({FileName}, QDir::Files | QDir::Hidden);
  return names.isEmpty() ? QString() : dir.filePath(names.first());
}

UpdateControl UpdateControl::read(const QString &folder) {
  const QString path = locate(folder);
  QFile file(path);
  if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
    return {};
  // Far more than 255 lines of 255 characters is no control file; read no more than can matter.
  const QByteArray bytes = file.read(qint64(MaxLines + 1) * (MaxLineLength + 2) * 4);
  // An empty result from read() can mean a failure or an empty file, and parse() would report
  // either as found.
  if (file.error() != QFileDevice::NoError)
    return {};
  return parse(decode(bytes));
}
