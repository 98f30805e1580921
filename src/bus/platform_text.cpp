/*
 * Recognises German library texts by pattern and rebuilds them in the program's language.
 * translate hands the text to known, which tries the compiled shapes from the most literal to the
 * loosest. The first shape that fits decides the wording; known calls itself on the captured
 * pieces other than a count, and fill then sets them into the translated shape. The patterns are
 * compiled from Table once, on first use, and are only read afterwards. The context "PlatformText"
 * must be the same in Table and in the translate call, or the catalogue lookup finds nothing.
 */
#include "bus/platform_text.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace {

struct Shape {
  // Serves twice: as the UTF-8 template the pattern is built from and as the key for the catalogue
  // lookup. Changing a character here therefore changes both what is matched and which translation
  // is found.
  const char *source;
  // "%n" stands for a count that decides the English wording.
  bool counted = false;
  // %1 is itself a library text ("Fehler beim Senden"): without that the shape is too loose.
  bool firstIsText = false;
};

// Every text our platform libraries hand the program, as they glue it (platform/canlink,
// can_common, flash_common, st10flasher, PHYDm, stbllib, vci11un6 and the Intel-hex reader).
// A piece that is a library text of its own is matched against the table in turn.
const Shape Table[] = {
    // canlink: choosing and opening the bus device
    {QT_TRANSLATE_NOOP("PlatformText", "Kein CAN-Gerät eingestellt")},
    {QT_TRANSLATE_NOOP("PlatformText", "Unbekanntes CAN-Gerät \"%1\" (sim, socketcan:<Schnittstelle>, "
                                       "slcan:<Gerät> oder socketcand:<Rechner>/<Kanal>)")},
    {QT_TRANSLATE_NOOP("PlatformText", "Gerät nicht vorhanden")},
    {QT_TRANSLATE_NOOP("PlatformText", "CAN-Gerät %1 getrennt")},
    {QT_TRANSLATE_N_NOOP("PlatformText", "Empfangspuffer übergelaufen: %n Nachrichten verloren"), true},
    {QT_TRANSLATE_NOOP("PlatformText", "Simulierte Anlage (sim)")},
    {QT_TRANSLATE_NOOP("PlatformText", "Simulierter CAN-Bus ohne Anlage (sim)")},
    {QT_TRANSLATE_NOOP("PlatformText", "IXXAT PCMCIA-Karte (VCI V2) %1")},
    // serial lines (canlink's LAWICEL line and the flash loaders' port)
    {QT_TRANSLATE_NOOP("PlatformText", "Baudrate %1 wird nicht unterstützt")},
    {QT_TRANSLATE_NOOP("PlatformText", "Serielle Schnittstelle %1 nicht gefunden")},
    {QT_TRANSLATE_NOOP("PlatformText",
                       "Keine Berechtigung für %1 (Benutzer in die Gruppe dialout aufnehmen)")},
    {QT_TRANSLATE_NOOP("PlatformText", "Serielle Schnittstelle %1 lässt sich nicht öffnen: %2")},
    {QT_TRANSLATE_NOOP("PlatformText", "%1 ist keine serielle Schnittstelle")},
    {QT_TRANSLATE_NOOP("PlatformText",
                       "Serielle Schnittstelle %1 wird bereits von einem anderen Programm benutzt")},
    {QT_TRANSLATE_NOOP("PlatformText", "Serielle Schnittstelle %1 lässt sich nicht einstellen: %2")},
    {QT_TRANSLATE_NOOP("PlatformText", "Schnittstelleneinstellung nicht möglich")},
    {QT_TRANSLATE_NOOP("PlatformText", "%1 lässt sich nicht öffnen: %2")},
    {QT_TRANSLATE_NOOP("PlatformText", "%1 nimmt die Schnittstelleneinstellung nicht an")},
    // LAWICEL adapters
    {QT_TRANSLATE_NOOP("PlatformText", "Ungültige Baudrate \"%1\" für %2")},
    {QT_TRANSLATE_NOOP("PlatformText", "Keine serielle Schnittstelle für den LAWICEL-Adapter angegeben")},
    {QT_TRANSLATE_NOOP("PlatformText", "LAWICEL-Adapter an %1 getrennt")},
    {QT_TRANSLATE_NOOP("PlatformText", "Keine Antwort vom LAWICEL-Adapter an %1")},
    {QT_TRANSLATE_NOOP("PlatformText", "LAWICEL-Adapter an %1 lehnt die Bitrate ab (%2)")},
    {QT_TRANSLATE_NOOP("PlatformText", "LAWICEL-Adapter an %1 lässt sich nicht öffnen")},
    {QT_TRANSLATE_NOOP("PlatformText", "LAWICEL-Adapter meldet einen Fehler")},
    // SocketCAN
    {QT_TRANSLATE_NOOP("PlatformText", "CAN-Schnittstelle %1 ist nicht aktiv (ip link set %1 up)")},
    {QT_TRANSLATE_NOOP("PlatformText", "CAN-Schnittstelle %1 nicht gefunden")},
    {QT_TRANSLATE_NOOP("PlatformText", "Sendepuffer von %1 voll (keine Bestätigung vom Bus?)")},
    {QT_TRANSLATE_NOOP("PlatformText", "Ungültiger Name der CAN-Schnittstelle: \"%1\"")},
    {QT_TRANSLATE_NOOP("PlatformText",
                       "%1 läuft mit %2, eingestellt sind %3 (ip link set %1 type can bitrate %4)")},
    {QT_TRANSLATE_NOOP("PlatformText",
                       "SocketCAN wird von diesem System nicht unterstützt (Kernelmodul can-raw fehlt)")},
    {QT_TRANSLATE_NOOP("PlatformText", "SocketCAN nicht verfügbar: %1")},
    {QT_TRANSLATE_NOOP("PlatformText", "CAN-Schnittstelle %1 nicht nutzbar: %2")},
    {QT_TRANSLATE_NOOP("PlatformText", "CAN-Schnittstelle %1 lässt sich nicht öffnen: %2")},
    {QT_TRANSLATE_NOOP("PlatformText", "SocketCAN %1 (Bitrate per ip link)")},
    {QT_TRANSLATE_NOOP("PlatformText", "%1 auf %2: %3"), false, true},
    {QT_TRANSLATE_NOOP("PlatformText", "Fehler beim Senden")},
    {QT_TRANSLATE_NOOP("PlatformText", "Fehler beim Empfangen")},
    // socketcand
    {QT_TRANSLATE_NOOP(
        "PlatformText",
        "socketcand braucht einen Kanal: socketcand:HOST[:PORT]/KANAL (z. B. socketcand:localhost/can0)")},
    {QT_TRANSLATE_NOOP("PlatformText", "Ungültiger socketcand-Kanal \"%1\"")},
    {QT_TRANSLATE_NOOP("PlatformText", "Ungültige Adresse \"%1\"")},
    {QT_TRANSLATE_NOOP("PlatformText", "Ungültiger Rechnername \"%1\" für socketcand")},
    {QT_TRANSLATE_NOOP("PlatformText", "Ungültiger Port \"%1\" für socketcand")},
    {QT_TRANSLATE_NOOP("PlatformText", "socketcand: keine Systemmittel für die Verbindung")},
    {QT_TRANSLATE_NOOP("PlatformText", "socketcand-Server %1 nicht gefunden")},
    {QT_TRANSLATE_NOOP("PlatformText", "Verbindung zu socketcand %1 abgelehnt")},
    {QT_TRANSLATE_NOOP("PlatformText", "socketcand %1 antwortet nicht (keine Verbindung)")},
    {QT_TRANSLATE_NOOP("PlatformText", "socketcand %1 antwortet nicht")},
    {QT_TRANSLATE_NOOP("PlatformText", "Verbindung zu socketcand %1 getrennt")},
    {QT_TRANSLATE_NOOP("PlatformText", "Verbindung zu socketcand %1 getrennt (%2)")},
    {QT_TRANSLATE_NOOP("PlatformText", "socketcand %1 hat die Verbindung beendet")},
    {QT_TRANSLATE_NOOP("PlatformText", "%1 ist kein socketcand-Server (keine Begrüßung)")},
    {QT_TRANSLATE_NOOP("PlatformText", "socketcand %1: Kanal %2 nicht geöffnet")},
    {QT_TRANSLATE_NOOP("PlatformText", "socketcand %1: Kanal %2 nicht geöffnet (%3)")},
    {QT_TRANSLATE_NOOP("PlatformText", "socketcand %1 kennt den Rohmodus nicht")},
    {QT_TRANSLATE_NOOP("PlatformText", "socketcand %1 kennt den Rohmodus nicht (%2)")},
    {QT_TRANSLATE_NOOP("PlatformText", "socketcand meldet: %1")},
    {QT_TRANSLATE_NOOP("PlatformText", "Verbindung zu socketcand %1 wird aufgebaut")},
    {QT_TRANSLATE_NOOP("PlatformText", "socketcand %1: Anmeldung läuft")},
    // flash loaders
    {QT_TRANSLATE_NOOP("PlatformText", "PHYDm (Tavrin) 1.0, C167CS/ST10R167 simuliert")},
    {QT_TRANSLATE_NOOP("PlatformText", "st10flasher (Tavrin) 1.0, ST10F269 simuliert")},
    {QT_TRANSLATE_NOOP("PlatformText", "stbllib (Tavrin) 1.0, STM32 System-Bootloader AN3155")},
    {QT_TRANSLATE_NOOP("PlatformText", "ST10F269 (simuliert)")},
    {QT_TRANSLATE_NOOP("PlatformText", "Keine Verbindung zum Flash-Monitor")},
    {QT_TRANSLATE_NOOP("PlatformText", "Unbekannte Schnittstelle")},
    {QT_TRANSLATE_NOOP("PlatformText", "Schnittstelle nicht geöffnet")},
    {QT_TRANSLATE_NOOP("PlatformText", "Unbekannter Block")},
    {QT_TRANSLATE_NOOP("PlatformText", "%1 KByte Bank %2 (%3H-%4H)")},
    {QT_TRANSLATE_NOOP("PlatformText", "Kein Dateiname")},
    {QT_TRANSLATE_NOOP("PlatformText", "Datei %1 nicht lesbar")},
    {QT_TRANSLATE_NOOP("PlatformText", "Datei %1 nicht schreibbar")},
    {QT_TRANSLATE_NOOP("PlatformText", "Keine gültige Intel-Hex-Datei: %1")},
    {QT_TRANSLATE_NOOP("PlatformText", "Keine Datei geladen")},
    {QT_TRANSLATE_NOOP("PlatformText", "Blank-Check nicht möglich: %1")},
    {QT_TRANSLATE_NOOP("PlatformText", "keine")},
    {QT_TRANSLATE_NOOP("PlatformText", "Block %1 ist gesperrt")},
    {QT_TRANSLATE_NOOP("PlatformText", "Adresse %1H liegt nicht im Flash")},
    {QT_TRANSLATE_NOOP("PlatformText", "Flash an Adresse %1H nicht gelöscht")},
    {QT_TRANSLATE_NOOP("PlatformText", "Externer Flash-Monitor wird nicht unterstützt")},
    {QT_TRANSLATE_NOOP("PlatformText", "Vergleich fehlgeschlagen an Adresse %1H")},
    {QT_TRANSLATE_NOOP("PlatformText", "Ungültige Frequenz")},
    {QT_TRANSLATE_NOOP("PlatformText", "Ungültiger Bereich")},
    {QT_TRANSLATE_NOOP("PlatformText", "Kein Block gewählt")},
    // the Intel-hex reader (behind st10flasher's LoadFile and the firmware download)
    {QT_TRANSLATE_NOOP("PlatformText", "Zeile %1: %2")},
    {QT_TRANSLATE_NOOP("PlatformText", "Satz beginnt nicht mit ':'")},
    {QT_TRANSLATE_NOOP("PlatformText", "ungültiges Zeichen")},
    {QT_TRANSLATE_NOOP("PlatformText", "Satzlänge falsch")},
    {QT_TRANSLATE_NOOP("PlatformText", "Prüfsumme falsch")},
    {QT_TRANSLATE_NOOP("PlatformText", "unbekannter Satztyp")},
    {QT_TRANSLATE_NOOP("PlatformText", "fehlerhafter Satz")},
    {QT_TRANSLATE_NOOP("PlatformText", "Daten nach dem Endesatz")},
    {QT_TRANSLATE_NOOP("PlatformText", "Endesatz fehlt (Datei unvollständig)")},
    {QT_TRANSLATE_NOOP("PlatformText", "Adresse außerhalb des Adressraums")},
    {QT_TRANSLATE_NOOP("PlatformText", "keine Daten")},
};

// Slot 0 is free for the count because the placeholder pattern accepts only the digits 1 to 9.
constexpr int CountSlot = 0; // the group of "%n"; %1..%9 keep their number
// The outermost text has depth 0 and only a depth above this limit is refused, so depths 0 to 4
// are matched and a piece at depth 5 is shown as it came.
constexpr int MaxDepth = 4;  // pieces inside pieces; the libraries nest two deep at most
// Library texts fit buffers of a few hundred bytes; a longer one (a peer's text inside) is shown
// as it is rather than matched against every shape.
constexpr qsizetype MaxLength = 1024;

// One shape made ready for matching. It points into Table, which has static storage, so the
// pointer stays valid for as long as the cached matchers do.
struct Matcher {
  const Shape *shape = nullptr;
  QRegularExpression pattern;
  // Index 0 belongs to capture group 1, because group 0 of a match is the whole text. "%1 auf %2:
  // %3" gives {1, 2, 3}; the order follows the German text, not the placeholder numbers.
  std::vector<int> places; // per capture group: the placeholder it carries
  qsizetype literal = 0;   // characters outside placeholders
};

// Walks the shape from placeholder to placeholder, escaping the text between them and turning each
// placeholder into a group. "Zeile %1: %2" becomes the escaped "Zeile ", a group, the escaped ": "
// and a second group; places is {1, 2} and literal is 6 + 2 = 8.
Matcher compile(const Shape &shape) {
  Matcher m;
  m.shape = &shape;
  const QString source = QString::fromUtf8(shape.source);
  static const QRegularExpression placeholder(QStringLiteral("%([1-9]|n)"));
  QString pattern;
  // Capture groups count from 1, so 0 can mean that the placeholder has not occurred yet.
  std::array<int, 10> group{}; // capture group of %k once seen
  qsizetype at = 0;
  for (auto it = placeholder.globalMatch(source); it.hasNext();) {
    const QRegularExpressionMatch p = it.next();
    // The texts contain parentheses, dots and other characters with a meaning in regular
    // expressions; escaping makes them match only themselves.
    pattern += QRegularExpression::escape(source.mid(at, p.capturedStart() - at));
    m.literal += p.capturedStart() - at;
    at = p.capturedEnd();
    const int slot = p.captured(1) == QLatin1String("n") ? CountSlot : p.captured(1).toInt();
    if (group[slot] != 0) {
      // A placeholder that occurs again must carry the same text again. "CAN-Schnittstelle %1 ist
      // nicht aktiv (ip link set %1 up)" matches with can0 in both places, but not with can0 in
      // one and can1 in the other. No new group is opened, so places gets no second entry.
      pattern += QStringLiteral("\\g{%1}").arg(group[slot]);
      continue;
    }
    m.places.push_back(slot);
    // Taken after the push, so the size is the one-based number of the group added next.
    group[slot] = int(m.places.size());
    // A count as QCoreApplication::translate writes it, so the German comes back unchanged.
    pattern += slot == CountSlot ? QStringLiteral("(0|[1-9][0-9]{0,8})") : QStringLiteral("(.*?)");
  }
  // The text behind the last placeholder. A shape without placeholders is added here as a whole,
  // since `at` is still 0.
  pattern += QRegularExpression::escape(source.mid(at));
  m.literal += source.size() - at;
  // The pattern has to cover the whole text. Without the anchors a lazy group at the end would be
  // content with nothing and the rest of the text would be lost. The option lets a piece contain
  // line breaks.
  m.pattern = QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                                 QRegularExpression::DotMatchesEverythingOption);
  return m;
}

// The most specific shape first: "Serielle Schnittstelle %1 lässt sich nicht öffnen: %2" before
// "%1 lässt sich nicht öffnen: %2".
const std::vector<Matcher> &matchers() {
  // Built on the first call and kept; the language guarantees that the initialisation of a local
  // static runs once, even with several threads.
  static const std::vector<Matcher> all = [] {
    std::vector<Matcher> list;
    for (const Shape &shape : Table)
      list.push_back(compile(shape));
    // Stable, so shapes with the same number of literal characters keep their order in Table and
    // the choice between them does not vary.
    std::stable_sort(list.begin(), list.end(),
                     [](const Matcher &a, const Matcher &b) { return a.literal > b.literal; });
    return list;
  }();
  return all;
}

// %1..%9 of `shown` replaced in one pass, so a piece that holds "%2" stays as it is.
QString fill(const QString &shown, const std::array<QString, 10> &pieces) {
  QString out;
  out.reserve(shown.size() + 32);
  for (qsizetype i = 0; i < shown.size(); ++i) {
    const QChar c = shown.at(i);
    // Only "%" followed by 1 to 9 is a placeholder. A "%" at the end of the text or before another
    // character is copied as it is, and the length test comes first so that i + 1 is never read
    // past the end.
    if (c == QLatin1Char('%') && i + 1 < shown.size() && shown.at(i + 1) >= QLatin1Char('1') &&
        shown.at(i + 1) <= QLatin1Char('9')) {
      // A placeholder that the German shape does not have was never captured; its piece is an
      // empty string and it vanishes from the output.
      out += pieces[size_t(shown.at(i + 1).unicode() - '0')];
      ++i;
    } else {
      out += c;
    }
  }
  return out;
}

// Returns the translated text, or nullopt when no shape fits, so that the caller can tell an
// unknown text from one whose translation happens to be identical.
std::optional<QString> known(const QString &text, int depth) {
  if (text.isEmpty() || text.size() > MaxLength || depth > MaxDepth)
    return std::nullopt;
  for (const Matcher &m : matchers()) {
    // The groups are lazy, so the earliest possible split wins: "Zeile 5: a: b" gives "5" and "a:
    // b". Only this one split is examined; if its pieces are refused below, the whole shape is
    // passed over.
    const QRegularExpressionMatch match = m.pattern.match(text);
    if (!match.hasMatch())
      continue;
    std::array<QString, 10> pieces;
    // -1 tells QCoreApplication::translate that there is no count to insert.
    int count = -1;
    bool fits = true;
    for (size_t g = 0; g < m.places.size() && fits; ++g) {
      const QString piece = match.captured(int(g) + 1);
      const int slot = m.places[g];
      if (slot == CountSlot) {
        // The pattern lets through nine digits at most, so the largest count, 999999999, fits an
        // int. The number reaches the text through translate, not through pieces.
        count = piece.toInt();
        continue;
      }
      const std::optional<QString> inner = known(piece, depth + 1);
      // An unknown piece is normally kept as it is, as a device name must be. In "Fehler beim
      // Senden auf can0: Gerät nicht vorhanden" the first piece is a known text, can0 stays and
      // the third piece is translated. With an unknown first piece such a shape is refused and the
      // search goes on with the looser ones.
      fits = inner || !(m.shape->firstIsText && slot == 1);
      pieces[size_t(slot)] = inner.value_or(piece);
    }
    if (!fits)
      continue;
    // The count is inserted before the pieces, so a "%n" that happens to be inside a piece is not
    // replaced.
    return fill(QCoreApplication::translate("PlatformText", m.shape->source, nullptr, count), pieces);
  }
  return std::nullopt;
}

} // namespace

QString PlatformText::translate(const QString &text) { return known(text, 0).value_or(text); }

// Gives the shapes in the order of Table with their placeholders unfilled, not in the order in
// which they are tried.
QStringList PlatformText::shapes() {
  QStringList list;
  for (const Shape &shape : Table)
    list.append(QString::fromUtf8(shape.source));
  return list;
}
