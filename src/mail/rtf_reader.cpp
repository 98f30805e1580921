/*
 * Turns RTF bytes into an HTML page in a single pass from left to right. The main loop splits the
 * input into braces, control words, escapes and plain bytes, and braces push and pop group states,
 * so formatting ends with its group. Text moves through stages: pending bytes are decoded into a
 * run, a run becomes a styled span in the paragraph, and a finished paragraph is appended to the
 * page. Fonts and colours are looked up when a run is closed, so their tables must come ahead of
 * the text that uses them.
 */
#include "mail/rtf_reader.h"

#include "app/windows_1252.h"

#include <QList>
#include <QMap>
#include <QStringDecoder>
#include <QStringList>
#include <algorithm>
#include <cctype>

namespace {

// Where the content of the current group goes. Nested groups start as copies of their parent, so
// everything inside a Skip group is dropped too.
enum class Destination { Text, Skip, FontTable, ColourTable };

// The defaults are what \plain restores: font -1 falls back to the document's default font, 24
// half-points are 12 pt, and colour index 0 writes no colour at all.
struct CharFormat {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike = false;
  int font = -1;
  int halfPoints = 24;
  int colour = 0;
  int background = 0;
  bool operator==(const CharFormat &) const = default;
};

// One entry per open group: copied at "{" and thrown away at "}", which brings back the values
// from before the group.
struct GroupState {
  CharFormat format;
  Destination destination = Destination::Text;
  int unicodeSkip = 1;
  QString align; // "", "right", "center", "justify"
};

QString escapeHtml(const QString &text) {
  QString out;
  out.reserve(text.size());
  for (const QChar c : text) {
    switch (c.unicode()) {
    case '<':
      out += QStringLiteral("&lt;");
      break;
    case '>':
      out += QStringLiteral("&gt;");
      break;
    case '&':
      out += QStringLiteral("&amp;");
      break;
    case '"':
      out += QStringLiteral("&quot;");
      break;
    case '\t':
      out += QStringLiteral("&#9;");
      break;
    default:
      out += c;
    }
  }
  return out;
}

// One object reads one document, as nothing resets its fields between runs. It keeps only a
// reference to the bytes, which must outlive it.
class Reader {
public:
  explicit Reader(const QByteArray &rtf) : m_rtf(rtf) {}
  QString run();

private:
  void controlWord(const QByteArray &word, bool hasParam, int param);
  void addText(const QString &text);
  void addByte(char byte);
  void flushBytes();
  void endRun();
  void endParagraph();
  QString spanStyle(const CharFormat &f) const;

  const QByteArray &m_rtf;
  QList<GroupState> m_stack{GroupState{}};
  GroupState &state() { return m_stack.last(); }

  QMap<int, QString> m_fonts;
  // -1 while no entry is open; a name is stored only when this holds a font number.
  int m_fontBeingNamed = -1;
  QString m_fontName;
  QStringList m_colours; // "#rrggbb", empty for the automatic colour
  int m_red = 0, m_green = 0, m_blue = 0;
  // Set once a component was given, which tells an explicit black (0, 0, 0) from the automatic
  // colour.
  bool m_colourSet = false;
  int m_defaultFont = -1;
  QByteArray m_codePage = "windows-1252";
  QByteArray m_pendingBytes;
  int m_skipAnsi = 0;
  bool m_starPending = false;

  QString m_html;
  QString m_paragraph;
  QString m_run;
  // The format of the text in m_run, taken when its first piece arrives; without meaning while the
  // run is empty.
  CharFormat m_runFormat;
};

// Builds the CSS for one run. An unknown font or colour index leaves its property out instead of
// failing, because the numbers come straight from the document. Quotes are taken out of font
// names, as they would end the CSS string or the style attribute early.
QString Reader::spanStyle(const CharFormat &f) const {
  QStringList style;
  const int font = f.font >= 0 ? f.font : m_defaultFont;
  if (m_fonts.contains(font))
    style << QStringLiteral("font-family:'%1'").arg(QString(m_fonts.value(font)).remove(u'\'').remove(u'"'));
  style << QStringLiteral("font-size:%1pt").arg(f.halfPoints / 2.0);
  if (f.bold)
    style << QStringLiteral("font-weight:bold");
  if (f.italic)
    style << QStringLiteral("font-style:italic");
  if (f.underline || f.strike)
    style << QStringLiteral("text-decoration:%1%2")
                 .arg(f.underline ? QStringLiteral("underline") : QString(),
                      f.strike ? QStringLiteral(" line-through") : QString());
  if (f.colour > 0 && f.colour < m_colours.size() && !m_colours.at(f.colour).isEmpty())
    style << QStringLiteral("color:%1").arg(m_colours.at(f.colour));
  if (f.background > 0 && f.background < m_colours.size() && !m_colours.at(f.background).isEmpty())
    style << QStringLiteral("background-color:%1").arg(m_colours.at(f.background));
  return style.join(u';');
}

// Closes the run with the format it was collected under, not the current one, which may already
// have changed. Pending bytes are decoded first because they still belong to this text.
void Reader::endRun() {
  flushBytes();
  if (m_run.isEmpty())
    return;
  m_paragraph +=
      QStringLiteral("<span style=\"%1\">%2</span>").arg(spanStyle(m_runFormat), escapeHtml(m_run));
  m_run.clear();
}

// The alignment is the one in force when the paragraph ends, so a \qc anywhere before \par centres
// all of it. A paragraph without text still gives an empty <p>.
void Reader::endParagraph() {
  endRun();
  const QString align = state().align;
  m_html += align.isEmpty() ? QStringLiteral("<p>") : QStringLiteral("<p align=\"%1\">").arg(align);
  m_html += m_paragraph + QStringLiteral("</p>\n");
  m_paragraph.clear();
}

void Reader::addText(const QString &text) {
  if (text.isEmpty())
    return;
  const Destination d = state().destination;
  if (d == Destination::FontTable) {
    m_fontName += text;
    return;
  }
  if (d != Destination::Text)
    return;
  // A span has a single style, so text in another format must close the running span first.
  if (!m_run.isEmpty() && !(m_runFormat == state().format))
    endRun();
  if (m_run.isEmpty())
    m_runFormat = state().format;
  m_run += text;
}

void Reader::addByte(char byte) { m_pendingBytes += byte; }

// Decodes the collected bytes in one go, which keeps multi-byte characters whole: under UTF-8,
// \'c3\'a9 becomes one "é". A code page without a decoder is read as windows-1252.
void Reader::flushBytes() {
  if (m_pendingBytes.isEmpty())
    return;
  // The buffer is emptied before addText is called, since addText can reach endRun and so return
  // here; the inner call then finds nothing left to do.
  const QByteArray bytes = m_pendingBytes;
  m_pendingBytes.clear();
  QString text;
  if (m_codePage == "windows-1252") {
    text = DecodeWindows1252(bytes);
  } else {
    QStringDecoder decoder(m_codePage.constData());
    text = decoder.isValid() ? decoder.decode(bytes) : DecodeWindows1252(bytes);
  }
  addText(text);
}

// Applies one control word to the innermost group. The order of the tests matters: skipped groups
// come first, then the two tables, and only then words that act on text. The reference to the
// state stays good because nothing called here pushes or pops groups.
void Reader::controlWord(const QByteArray &w, bool hasParam, int param) {
  GroupState &s = state();
  // A switch without a number turns on: \b and \b1 set bold, \b0 clears it.
  const bool on = !hasParam || param != 0;
  if (m_starPending) {
    m_starPending = false;
    // \*\destination we do not know: the whole group goes.
    s.destination = Destination::Skip;
    return;
  }
  static const QList<QByteArray> skipped = {"stylesheet",
                                            "info",
                                            "pict",
                                            "header",
                                            "footer",
                                            "headerl",
                                            "headerr",
                                            "headerf",
                                            "footerl",
                                            "footerr",
                                            "footerf",
                                            "footnote",
                                            "fldinst",
                                            "object",
                                            "themedata",
                                            "listtable",
                                            "listoverridetable",
                                            "rsidtbl",
                                            "generator",
                                            "xmlnstbl",
                                            "latentstyles",
                                            "datastore",
                                            "colorschememapping",
                                            "pgdsctbl",
                                            "nonshppict",
                                            "comment",
                                            "annotation",
                                            "bkmkstart",
                                            "bkmkend",
                                            "filetbl",
                                            "revtbl",
                                            "pntext",
                                            "pntxta",
                                            "pntxtb",
                                            "listtext"};
  if (skipped.contains(w)) {
    s.destination = Destination::Skip;
    return;
  }
  // Inside a skipped group nothing may take effect, or a \par in a header would end a paragraph of
  // the text.
  if (s.destination == Destination::Skip)
    return;
  if (w == "fonttbl") {
    s.destination = Destination::FontTable;
  } else if (w == "colortbl") {
    s.destination = Destination::ColourTable;
  } else if (s.destination == Destination::ColourTable) {
    if (w == "red")
      m_red = param, m_colourSet = true;
    else if (w == "green")
      m_green = param, m_colourSet = true;
    else if (w == "blue")
      m_blue = param, m_colourSet = true;
  } else if (s.destination == Destination::FontTable) {
    if (w == "f" && hasParam) {
      m_fontBeingNamed = param;
      m_fontName.clear();
    }
  } else if (w == "ansicpg" && hasParam) {
    // For example, 1250 gives the name "windows-1250".
    m_codePage = param == 1252    ? QByteArray("windows-1252")
                 : param == 65001 ? QByteArray("UTF-8")
                                  : "windows-" + QByteArray::number(param);
  } else if (w == "deff" && hasParam) {
    m_defaultFont = param;
  } else if (w == "par" || w == "sect" || w == "page") {
    endParagraph();
  } else if (w == "line") {
    addText(QString(QChar::LineSeparator));
  } else if (w == "tab") {
    addText(QStringLiteral("\t"));
  } else if (w == "pard") {
    s.align.clear();
  } else if (w == "ql") {
    s.align.clear();
  } else if (w == "qr") {
    s.align = QStringLiteral("right");
  } else if (w == "qc") {
    s.align = QStringLiteral("center");
  } else if (w == "qj") {
    s.align = QStringLiteral("justify");
  } else if (w == "plain") {
    s.format = CharFormat{};
  } else if (w == "b") {
    s.format.bold = on;
  } else if (w == "i") {
    s.format.italic = on;
  } else if (w == "ul") {
    s.format.underline = on;
  } else if (w == "ulnone") {
    s.format.underline = false;
  } else if (w == "strike") {
    s.format.strike = on;
  } else if (w == "f" && hasParam) {
    s.format.font = param;
  } else if (w == "fs" && hasParam && param > 0 && param <= 3276) {
    s.format.halfPoints = param;
  } else if (w == "cf" && hasParam) {
    s.format.colour = param;
  } else if ((w == "highlight" || w == "cb" || w == "chcbpat") && hasParam) {
    s.format.background = param;
  } else if (w == "uc" && hasParam) {
    // Kept in the group state, so the count from before comes back when the group closes.
    s.unicodeSkip = qBound(0, param, 10);
  } else if (w == "u" && hasParam) {
    flushBytes();
    if (param >= -32768 && param <= 65535)
      addText(QString(QChar(char16_t(param < 0 ? param + 65536 : param))));
    m_skipAnsi = s.unicodeSkip;
  } else if (w == "emdash") {
    addText(QStringLiteral("\u2014"));
  } else if (w == "endash") {
    addText(QStringLiteral("\u2013"));
  } else if (w == "bullet") {
    addText(QStringLiteral("\u2022"));
  } else if (w == "lquote") {
    addText(QStringLiteral("\u2018"));
  } else if (w == "rquote") {
    addText(QStringLiteral("\u2019"));
  } else if (w == "ldblquote") {
    addText(QStringLiteral("\u201C"));
  } else if (w == "rdblquote") {
    addText(QStringLiteral("\u201D"));
  }
}

// Each pass of the loop consumes one token and must move i forward. Truncated input is no error:
// the loop ends and whatever was collected is returned.
QString Reader::run() {
  const qsizetype n = m_rtf.size();
  qsizetype i = 0;
  constexpr int MaxDepth = 2000;
  while (i < n) {
    const char c = m_rtf.at(i);
    if (c == '{') {
      flushBytes();
      // Bounds the memory that endless opening braces could take; reading stops here and the text
      // so far is kept.
      if (m_stack.size() >= MaxDepth)
        break;
      m_stack.append(m_stack.last());
      ++i;
    } else if (c == '}') {
      flushBytes();
      GroupState &leaving = state();
      // Catches a font name that the group ends without the closing ";". After a ";" the number is
      // already -1 and nothing is stored twice.
      if (leaving.destination == Destination::FontTable && m_fontBeingNamed >= 0 && !m_fontName.isEmpty()) {
        m_fonts.insert(m_fontBeingNamed, m_fontName.section(u';', 0, 0).trimmed());
        m_fontBeingNamed = -1;
        m_fontName.clear();
      }
      if (m_stack.size() > 1) {
        // Read before removeLast, which leaves the reference dangling. The bottom state is never
        // removed, so state() has an entry to return at any time.
        const bool leftText = leaving.destination == Destination::Text;
        m_stack.removeLast();
        if (leftText && !(state().format == m_runFormat))
          endRun();
      } else {
        break; // the end of the document
      }
      m_starPending = false;
      ++i;
    } else if (c == '\\') {
      ++i;
      if (i >= n)
        break;
      const char next = m_rtf.at(i);
      if (std::isalpha(static_cast<unsigned char>(next))) {
        const qsizetype start = i;
        while (i < n && std::isalpha(static_cast<unsigned char>(m_rtf.at(i))) && i - start < 32)
          ++i;
        const QByteArray word = m_rtf.mid(start, i - start);
        bool hasParam = false;
        long long param = 0;
        bool negative = false;
        if (i < n && m_rtf.at(i) == '-') {
          negative = true;
          ++i;
        }
        int digits = 0;
        while (i < n && std::isdigit(static_cast<unsigned char>(m_rtf.at(i)))) {
          // Only the first ten digits count, so the sum cannot overflow; the rest are consumed
          // unused. The clamp below then makes the value fit an int: eleven nines become
          // 9999999999 and then 2147483647.
          if (digits < 10)
            param = param * 10 + (m_rtf.at(i) - '0');
          ++digits;
          ++i;
        }
        hasParam = digits > 0;
        if (negative)
          param = -param;
        param = std::clamp<long long>(param, -2147483647LL, 2147483647LL);
        // A single space ends the control word and is not text; a second one would be.
        if (i < n && m_rtf.at(i) == ' ')
          ++i;
        if (m_skipAnsi > 0 && word != "u") {
          --m_skipAnsi;
          continue;
        }
        flushBytes();
        controlWord(word, hasParam, int(param));
      } else if (next == '\'') {
        // At the end of the input mid() returns fewer than two bytes, and stepping by its real
        // size keeps i within the data. Bad hex digits are passed over without adding a byte.
        const QByteArray hex = m_rtf.mid(i + 1, 2);
        i += 1 + hex.size();
        bool ok = hex.size() == 2;
        const int byte = ok ? hex.toInt(&ok, 16) : 0;
        if (m_skipAnsi > 0) {
          --m_skipAnsi;
          continue;
        }
        if (ok && state().destination != Destination::Skip)
          addByte(char(byte));
      } else {
        ++i;
        if (m_skipAnsi > 0) {
          --m_skipAnsi;
          continue;
        }
        switch (next) {
        case '*':
          m_starPending = true;
          break;
        case '~':
          addText(QStringLiteral("\u00A0"));
          break;
        case '_':
          addText(QStringLiteral("\u2011"));
          break;
        case '-':
          break;
        // A backslash before a line break ends the paragraph like \par. With CR LF the CR does
        // this and the LF is then ignored as a raw line break, so only one paragraph ends.
        case '\r':
        case '\n':
          endParagraph();
          break;
        case '\\':
        case '{':
        case '}':
          flushBytes();
          addText(QString(QLatin1Char(next)));
          break;
        default:
          break;
        }
      }
    } else if (c == '\r' || c == '\n') {
      ++i;
    } else {
      if (m_starPending)
        m_starPending = false;
      if (m_skipAnsi > 0) {
        --m_skipAnsi;
        ++i;
        continue;
      }
      // Each ";" completes one entry, even an empty one, so that positions match the \cf numbers:
      // "\colortbl;\red255\green0\blue0;" gives an empty entry 0 and "#ff0000" as entry 1.
      if (state().destination == Destination::ColourTable) {
        if (c == ';') {
          m_colours.append(m_colourSet ? QStringLiteral("#%1%2%3")
                                             .arg(qBound(0, m_red, 255), 2, 16, QLatin1Char('0'))
                                             .arg(qBound(0, m_green, 255), 2, 16, QLatin1Char('0'))
                                             .arg(qBound(0, m_blue, 255), 2, 16, QLatin1Char('0'))
                                       : QString());
          m_red = m_green = m_blue = 0;
          m_colourSet = false;
        }
      } else if (state().destination == Destination::FontTable) {
        addText(QString(QLatin1Char(c)));
        if (c == ';' && m_fontBeingNamed >= 0) {
          m_fonts.insert(m_fontBeingNamed, m_fontName.section(u';', 0, 0).trimmed());
          m_fontBeingNamed = -1;
          m_fontName.clear();
        }
      } else if (state().destination == Destination::Text) {
        // Plain characters share the buffer with \'hh bytes, which keeps both in order and lets
        // them be decoded together.
        addByte(c);
      }
      ++i;
    }
  }
  flushBytes();
  endRun();
  // Text after the last \par still becomes a paragraph; a document that ends in \par gets no empty
  // extra one.
  if (!m_paragraph.isEmpty())
    endParagraph();
  return QStringLiteral("<html><body>\n") + m_html + QStringLiteral("</body></html>");
}

} // namespace

// Only the opening "{\rtf" after optional white space is tested, so damaged RTF behind it still
// gives a page with what could be read.
std::optional<QString> RtfToHtml(const QByteArray &rtf) {
  qsizetype start = 0;
  while (start < rtf.size() && std::isspace(static_cast<unsigned char>(rtf.at(start))))
    ++start;
  if (rtf.mid(start, 5) != "{\\rtf")
    return std::nullopt;
  Reader reader(rtf);
  return reader.run();
}
