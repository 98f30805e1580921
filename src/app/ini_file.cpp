/*
 * Holds an INI file as a list of lines and edits it line by line, so untouched lines keep their
 * text and line end. parse picks the encoding, cuts the text and lets makeLine classify each line;
 * lookups go from sectionAt to keyAt and unquote the value on the way out. Edits build new lines
 * through makeLine, with quotes added where unquote would otherwise take something away. serialize
 * joins the lines again in the remembered encoding. Indexes into the list hold only until the next
 * insertion or removal.
 */
#include "app/ini_file.h"

#include "app/atomic_file.h"
#include "app/windows_1252.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>

namespace {

const QByteArray Utf8Bom("\xEF\xBB\xBF");
const QByteArray Utf16LeBom("\xFF\xFE");

// Strict UTF-8: no overlong forms, no surrogates, nothing beyond U+10FFFF, no cut sequence.
bool isValidUtf8(QByteArrayView bytes) {
  const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
  const auto *end = p + bytes.size();
  while (p < end) {
    const unsigned char b = *p++;
    if (b < 0x80)
      continue;
    int follow = 0;
    char32_t c = 0;
    // Smallest code point that needs this many bytes: C0 80 decodes to 0, below 0x80, and is
    // refused as overlong.
    char32_t least = 0;
    if ((b & 0xE0) == 0xC0) {
      follow = 1, c = b & 0x1F, least = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
      follow = 2, c = b & 0x0F, least = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
      follow = 3, c = b & 0x07, least = 0x10000;
    } else {
      return false;
    }
    // Checked before the loop, which would otherwise read past the end of a cut sequence.
    if (end - p < follow)
      return false;
    for (int i = 0; i < follow; ++i) {
      if ((p[i] & 0xC0) != 0x80)
        return false;
      // Each following byte adds six bits: C3 A4 gives 3, then 3 * 64 + 0x24 = 0xE4.
      c = (c << 6) | (p[i] & 0x3F);
    }
    p += follow;
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
      return false;
  }
  return true;
}

bool isQuote(QChar c) { return c == u'"' || c == u'\''; }

// The profile functions drop one pair of enclosing quotes.
QString unquote(const QString &raw) {
  const QString v = raw.trimmed();
  // The length test keeps a single quote character from counting as its own partner.
  if (v.size() >= 2 && isQuote(v.front()) && v.back() == v.front())
    return v.mid(1, v.size() - 2);
  return v;
}

// A value must stay on its line, and keep its outer blanks and quotes when read back: such a
// value is written in quotes, which the reader removes again.
QString quoteIfNeeded(QString value) {
  value.replace(u'\r', u' ').replace(u'\n', u' ');
  if (value.isEmpty())
    return value;
  // A value already in matching quotes gets a second pair: 'a' is stored as "'a'", and the reader
  // takes off just the outer one.
  const bool needsQuotes = value.front().isSpace() || value.back().isSpace() ||
                           (value.size() >= 2 && isQuote(value.front()) && value.back() == value.front());
  return needsQuotes ? u'"' + value + u'"' : value;
}

} // namespace

// The first non-blank character decides the kind; the text itself is kept unchanged, and name and
// valueAt are derived from it.
IniFile::Line IniFile::makeLine(const QString &text, const QString &eol) {
  Line line;
  line.text = text;
  line.eol = eol;
  qsizetype i = 0;
  while (i < text.size() && text[i].isSpace())
    ++i;
  if (i == text.size()) {
    line.kind = Kind::Blank;
  } else if (text[i] == u'[') {
    line.kind = Kind::Section;
    // Without a closing bracket the rest of the line is the name: "[Mail" is section Mail.
    const qsizetype close = text.indexOf(u']', i + 1);
    line.name = text.mid(i + 1, close < 0 ? -1 : close - i - 1).trimmed();
  } else if (text[i] == u';' || text[i] == u'#') {
    line.kind = Kind::Comment;
  } else if (const qsizetype eq = text.indexOf(u'=', i); eq >= 0) {
    // The first '=' splits the line, so "a=b=c" is key a with value "b=c".
    line.kind = Kind::Entry;
    line.name = text.mid(i, eq - i).trimmed();
    line.valueAt = eq + 1;
  } else {
    line.kind = Kind::Other;
  }
  return line;
}

QString IniFile::entryText(const QString &key, const QString &value) {
  return key + u'=' + quoteIfNeeded(value);
}

bool IniFile::load(const QString &path) {
  // Resets lines, encoding and line end first, so a failed read leaves an empty document and not
  // the previous one.
  parse({});
  m_error.clear();
  QFile file(path);
  if (!file.exists())
    return true;
  if (!file.open(QIODevice::ReadOnly)) {
    m_error = file.errorString();
    return false;
  }
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    m_error = file.errorString();
    return false;
  }
  parse(bytes);
  return true;
}

void IniFile::parse(const QByteArray &bytes) {
  m_lines.clear();
  m_encoding = Encoding::Windows1252;
  m_lineEnd = QStringLiteral("\r\n");

  QByteArrayView body(bytes);
  QString text;
  if (body.startsWith(Utf8Bom)) {
    m_encoding = Encoding::Utf8WithBom;
    // The mark is skipped here: a second one is text (QString::fromUtf8 would drop it).
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    text = decoder.decode(body.sliced(Utf8Bom.size()));
  } else if (body.startsWith(Utf16LeBom)) {
    // What Notepad saves as "Unicode"; the Windows profile functions read it too.
    m_encoding = Encoding::Utf16LeWithBom;
    // Likewise.
    QStringDecoder decoder(QStringConverter::Utf16LE, QStringConverter::Flag::ConvertInitialBom);
    text = decoder.decode(body.sliced(Utf16LeBom.size()));
  } else {
    // Plain ASCII is read as Windows-1252, so that such a file is written the Windows way.
    const bool highBytes = std::any_of(body.begin(), body.end(), [](char c) { return c & 0x80; });
    // Valid multi-byte sequences rarely arise by chance in Windows-1252 text: E4 followed by an
    // ASCII letter, for one, already fails the test.
    if (highBytes && isValidUtf8(body)) {
      m_encoding = Encoding::Utf8;
      text = QString::fromUtf8(body);
    } else {
      text = DecodeWindows1252(body);
    }
  }

  bool lineEndSeen = false;
  qsizetype start = 0;
  while (start < text.size()) {
    qsizetype nl = text.indexOf(u'\n', start);
    QString eol;
    qsizetype textEnd = nl;
    if (nl < 0) {
      // A last line without line end: nl at the text size makes the next start pass the end, and
      // eol stays empty.
      textEnd = nl = text.size();
    } else if (textEnd > start && text[textEnd - 1] == u'\r') {
      --textEnd;
      eol = QStringLiteral("\r\n");
    } else {
      eol = QStringLiteral("\n");
    }
    // The first line end met becomes the one for new lines; in a mixed file the others still keep
    // their own.
    if (!lineEndSeen && !eol.isEmpty()) {
      m_lineEnd = eol;
      lineEndSeen = true;
    }
    m_lines.append(makeLine(text.mid(start, textEnd - start), eol));
    start = nl + 1;
  }
}

QByteArray IniFile::serialize() const {
  QString text;
  for (qsizetype i = 0; i < m_lines.size(); ++i) {
    text += m_lines[i].text;
    // Only a last line may stay without line end; lines after it were added by us.
    text += m_lines[i].eol.isEmpty() && i + 1 < m_lines.size() ? m_lineEnd : m_lines[i].eol;
  }
  switch (m_encoding) {
  case Encoding::Windows1252:
    // m_encoding stays as it was even when the fallback is taken; the BOM makes the next parse
    // choose UTF-8.
    if (CanEncodeWindows1252(text))
      return EncodeWindows1252(text);
    return Utf8Bom + text.toUtf8(); // nothing may be lost
  case Encoding::Utf8:
    return text.toUtf8();
  case Encoding::Utf8WithBom:
    return Utf8Bom + text.toUtf8();
  case Encoding::Utf16LeWithBom: {
    // The encoder writes no mark by default, so it is put in front by hand.
    QStringEncoder encoder(QStringConverter::Utf16LE);
    return Utf16LeBom + QByteArray(encoder.encode(text));
  }
  }
  return {};
}

bool IniFile::save(const QString &path) const {
  m_error.clear();
  // A file created here is private: it may hold the mail account.
  return SaveFileAtomically(path, serialize(), &m_error, true);
}

qsizetype IniFile::sectionAt(const QString &section) const {
  // Stopping at the first match is what makes the first of duplicate sections win; later ones are
  // neither read nor changed.
  for (qsizetype i = 0; i < m_lines.size(); ++i)
    if (m_lines[i].kind == Kind::Section && m_lines[i].name.compare(section, Qt::CaseInsensitive) == 0)
      return i;
  return -1;
}

qsizetype IniFile::sectionEnd(qsizetype header) const {
  qsizetype i = header + 1;
  while (i < m_lines.size() && m_lines[i].kind != Kind::Section)
    ++i;
  return i;
}

qsizetype IniFile::keyAt(qsizetype header, const QString &key) const {
  const qsizetype end = sectionEnd(header);
  for (qsizetype i = header + 1; i < end; ++i)
    if (m_lines[i].kind == Kind::Entry && m_lines[i].name.compare(key, Qt::CaseInsensitive) == 0)
      return i;
  return -1;
}

// Comments and blank lines after the last key belong to what follows, usually the next section.
qsizetype IniFile::afterLastEntry(qsizetype header) const {
  // A section without keys keeps this start, so its first key goes right below the header, above
  // any comments.
  qsizetype at = header + 1;
  const qsizetype end = sectionEnd(header);
  for (qsizetype i = header + 1; i < end; ++i)
    if (m_lines[i].kind == Kind::Entry || m_lines[i].kind == Kind::Other)
      at = i + 1;
  return at;
}

std::optional<QString> IniFile::find(const QString &section, const QString &key) const {
  const qsizetype header = sectionAt(section);
  if (header < 0)
    return std::nullopt;
  const qsizetype k = keyAt(header, key);
  if (k < 0)
    return std::nullopt;
  return unquote(m_lines[k].text.mid(m_lines[k].valueAt));
}

QString IniFile::value(const QString &section, const QString &key, const QString &fallback) const {
  // The fallback stands in for a missing section or key only; a key with an empty value returns
  // the empty text.
  return find(section, key).value_or(fallback);
}

QStringList IniFile::sectionValues(const QString &section) const {
  QStringList values;
  const qsizetype header = sectionAt(section);
  if (header < 0)
    return values;
  const qsizetype end = sectionEnd(header);
  for (qsizetype i = header + 1; i < end; ++i)
    if (m_lines[i].kind == Kind::Entry)
      values.append(unquote(m_lines[i].text.mid(m_lines[i].valueAt)));
  return values;
}

void IniFile::setValue(const QString &section, const QString &key, const QString &value) {
  const qsizetype header = sectionAt(section);
  if (header < 0) {
    appendSection(section, {{key, value}});
    return;
  }
  if (const qsizetype k = keyAt(header, key); k >= 0) {
    // Keep the key as spelled in the file and the blanks around the '='.
    const Line &old = m_lines[k];
    // For "Key = old" valueAt is 5 and at becomes 6, so "Key = " is kept and just the value
    // replaced.
    qsizetype at = old.valueAt;
    while (at < old.text.size() && old.text[at].isSpace())
      ++at;
    m_lines[k] = makeLine(old.text.left(at) + quoteIfNeeded(value), old.eol);
    return;
  }
  m_lines.insert(afterLastEntry(header), makeLine(entryText(key, value), m_lineEnd));
}

void IniFile::replaceSection(const QString &section, const Entries &entries) {
  const qsizetype header = sectionAt(section);
  if (header < 0) {
    appendSection(section, entries);
    return;
  }
  qsizetype at = -1;
  // Backwards, so that a removal does not move lines still to be visited; at ends as the index of
  // the topmost removed line.
  for (qsizetype i = sectionEnd(header) - 1; i > header; --i)
    if (m_lines[i].kind == Kind::Entry || m_lines[i].kind == Kind::Other) {
      m_lines.remove(i);
      at = i;
    }
  // Nothing was removed: the entries go directly below the header.
  if (at < 0)
    at = header + 1;
  for (const auto &[key, value] : entries)
    m_lines.insert(at++, makeLine(entryText(key, value), m_lineEnd));
}

void IniFile::appendSection(const QString &section, const Entries &entries) {
  // A last line read without line end needs no care here: serialize adds one once other lines
  // follow.
  if (!m_lines.isEmpty() && m_lines.last().kind != Kind::Blank)
    m_lines.append(makeLine(QString(), m_lineEnd));
  m_lines.append(makeLine(u'[' + section + u']', m_lineEnd));
  for (const auto &[key, value] : entries)
    m_lines.append(makeLine(entryText(key, value), m_lineEnd));
}
