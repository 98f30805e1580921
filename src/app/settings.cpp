/*
 * Turns an ini file into a Settings object and back. On load the raw bytes are parsed, and
 * settingsFrom lays each value that can be read over the defaults of a fresh Settings. On save the
 * values become an ordered list of KeyWrite entries, which applyWrites sets in the freshly reread
 * file, so keys outside the list stay as they are. No state is held here between calls: the caller
 * keeps a SettingsSnapshot, filled by LoadSettings and renewed by the SaveSettings overload that
 * takes it. That overload needs the snapshot to tell this run's changes from those another program
 * made in the meantime.
 */
#include "app/settings.h"

#include "app/atomic_file.h"
#include "app/ini_file.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <climits>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

namespace {

// Section names are part of the file format and shared by reading and writing. A renamed one would
// no longer find the values in existing files, and their defaults would load instead.
const QString SecEmail = QStringLiteral("email");
const QString SecTime = QStringLiteral("Time");
const QString SecProgramm = QStringLiteral("Programm");
const QString SecDevice = QStringLiteral("Device");
const QString SecCanBus = QStringLiteral("CanBus");
const QString SecFlash = QStringLiteral("Flash");
const QString SecAcceptance = QStringLiteral("Acceptance");
const QString SecAdressen = QStringLiteral("Adressen");

// Used for both writing and parsing ZeitLastUpdate, so the two must change together. Milliseconds
// and the time zone are not kept.
const QString TimeFormat = QStringLiteral("dd.MM.yyyy HH:mm:ss");

// The same 64 symbols in two orders. Changing either makes stored passwords unreadable.
constexpr std::string_view PlainAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.-";
constexpr std::string_view CodeAlphabet = "tf0c39bVIB74Mo1ydFlANOJseCzn82x6SaigqkHDjRvPm5WhZpYrKQL.EuT-wUGX";
// A position found in one alphabet indexes the other, so the lengths must match. The check covers
// only the length, not that both hold the same symbols.
static_assert(PlainAlphabet.size() == 64 && CodeAlphabet.size() == 64);
// Limit in code points for both directions; whatever follows the 20th is dropped, so a longer text
// does not survive a round trip.
constexpr int ScrambledLength = 20;

// Decimal as the program writes it; Delphi-style "$FF" and "0xFF" as a hand edit may bring.
std::optional<qint64> parseInteger(const QString &text) {
  // Strips blanks, then the sign, then the base prefix, in this order, so " -$1F " gives -31 while
  // "$-1F" is rejected by the digit check below.
  QStringView s = QStringView(text).trimmed();
  bool negative = false;
  if (!s.isEmpty() && (s.front() == u'-' || s.front() == u'+')) {
    negative = s.front() == u'-';
    s = s.sliced(1);
  }
  int base = 10;
  if (s.startsWith(u'$')) {
    base = 16;
    s = s.sliced(1);
  } else if (s.startsWith(u"0x", Qt::CaseInsensitive)) {
    base = 16;
    s = s.sliced(2);
  }
  // A bare sign or prefix such as "-" or "$" ends up empty here. Sixteen characters are enough for
  // a full 64-bit hex number; leading zeros count towards the limit.
  if (s.isEmpty() || s.size() > 16)
    return std::nullopt;
  for (const QChar c : s) {
    // QChar::isDigit also accepts the digits of other scripts, hence the ASCII bound. Checking
    // each character also keeps out a second sign or inner blanks.
    const bool digit = c.isDigit() && c.unicode() < 0x80;
    const bool hexLetter = (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    if (!digit && !(base == 16 && hexLetter))
      return std::nullopt;
  }
  bool ok = false;
  const qulonglong magnitude = s.toULongLong(&ok, base);
  // Limiting the magnitude to the largest qint64 keeps the negation below from overflowing. The
  // smallest qint64 is therefore rejected as well, as its magnitude is one larger.
  if (!ok || magnitude > qulonglong(std::numeric_limits<qint64>::max()))
    return std::nullopt;
  return negative ? -qint64(magnitude) : qint64(magnitude);
}

// A value that is no number or does not fit the field gives the default.
template <typename T> T readInt(const IniFile &ini, const QString &section, const QString &key, T fallback) {
  const std::optional<QString> text = ini.find(section, key);
  if (!text)
    return fallback;
  const std::optional<qint64> number = parseInteger(*text);
  // The type of the fallback sets the accepted range: for the uint8_t field Port, "255" is taken,
  // while "256" and "-1" give the default instead of being cut to eight bits.
  if (!number || !std::in_range<T>(*number))
    return fallback;
  return T(*number);
}

// Any number other than zero counts as true, so "2" and "-1" do too. A word such as "true" is no
// number and gives the fallback.
bool readBool(const IniFile &ini, const QString &section, const QString &key, bool fallback) {
  const std::optional<QString> text = ini.find(section, key);
  if (!text)
    return fallback;
  const std::optional<qint64> number = parseInteger(*text);
  return number ? *number != 0 : fallback;
}

// QString::number ignores the locale and adds no group separators, so parseInteger can read the
// result back.
QString number(qint64 value) { return QString::number(value); }
QString flag(bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }

// Lanes count from 1 in the file and from 0 in the arrays, so callers pass index + 1:
// laneKey("MessageTQIn", 1) gives "MessageTQIn1" for element 0.
QString laneKey(const char *prefix, int lane) { return QLatin1String(prefix) + QString::number(lane); }

// Up to `count` characters; a character outside the basic plane counts as one.
QList<char32_t> leadingCodePoints(const QString &text, int count) {
  QList<char32_t> points;
  for (const char32_t c : text.toUcs4()) {
    if (points.size() == count)
      break;
    points.append(c);
  }
  return points;
}

// Without the ASCII bound the cast to char could turn a foreign character into a symbol of the
// alphabet: U+0141 would be cut to 0x41 and found as "A".
std::size_t indexIn(std::string_view alphabet, char32_t c) {
  return c < 0x80 ? alphabet.find(char(c)) : std::string_view::npos;
}

// One key a save writes. The list of a whole save has the same keys in the same order for any
// Settings, so two lists can be compared entry by entry.
struct KeyWrite {
  enum class Rule {
    Always,
    Secret,        // always written empty: the password never stays in the file
    WhenNotDefault // written when it differs from the default or the file has the key already
  };
  QString section;
  QString key;
  QString value;
  Rule rule = Rule::Always;
};
using KeyWrites = QList<KeyWrite>;

// Shared by the whole save and SaveSerial, so both write the same keys in the same form.
void writeSerial(KeyWrites &out, const SerialSettings &serial) {
  out.append({SecProgramm, QStringLiteral("Port"), number(serial.Port)});
  out.append({SecProgramm, QStringLiteral("Baud"), number(serial.Baud)});
  out.append({SecProgramm, QStringLiteral("Datenbit"), number(serial.Datenbit)});
  out.append({SecProgramm, QStringLiteral("Stopbit"), number(serial.Stopbit)});
  out.append({SecProgramm, QStringLiteral("Parity"), number(serial.Parity)});
  out.append({SecProgramm, QStringLiteral("Mode"), number(serial.Mode)});
}

// Used by SaveReceiveLogPlace alone. settingsWrites leaves these four keys out, so saving the
// options does not touch the stored window place.
void writeReceiveLogPlace(KeyWrites &out, const QRect &place) {
  out.append({SecProgramm, QStringLiteral("EmpfangLinks"), number(place.x())});
  out.append({SecProgramm, QStringLiteral("EmpfangOben"), number(place.y())});
  out.append({SecProgramm, QStringLiteral("EmpfangBreite"), number(place.width())});
  out.append({SecProgramm, QStringLiteral("EmpfangHoehe"), number(place.height())});
}

// The three keys belong together. DeriveTimingPair fills the pair only when both halves are zero,
// so a new CanBusTakt stored without its pair would be loaded with the timing of the old one.
void writeBusSpeed(KeyWrites &out, const CanBusSettings &canBus) {
  out.append({SecCanBus, QStringLiteral("CanBusTakt"), number(canBus.Takt)});
  out.append({SecCanBus, QStringLiteral("CanBusTakt0"), number(canBus.Takt0)});
  out.append({SecCanBus, QStringLiteral("CanBusTakt1"), number(canBus.Takt1)});
}

// Every key of the options dialog's save, in the file's order of sections.
KeyWrites settingsWrites(const Settings &s) {
  KeyWrites out;
  const MailSettings &mail = s.Mail;
  out.append({SecEmail, QStringLiteral("EmailStandard"), number(mail.EmailStandard)});
  out.append({SecEmail, QStringLiteral("EmailHost"), mail.EmailHost});
  out.append({SecEmail, QStringLiteral("EmailPort"), number(mail.EmailPort)});
  out.append({SecEmail, QStringLiteral("EmailSSLVerschl"), flag(mail.EmailSSLVerschl)});
  out.append({SecEmail, QStringLiteral("EmailAuthent"), flag(mail.EmailAuthent)});
  out.append({SecEmail, QStringLiteral("EmailKontoname"), mail.EmailKontoname});
  // The password is kept in the desktop's secret store (Session), never in the file.
  out.append({SecEmail, QStringLiteral("EmailKennung"), QString(), KeyWrite::Rule::Secret});
  out.append({SecEmail, QStringLiteral("EmailVon"), mail.EmailVon});
  out.append({SecEmail, QStringLiteral("EmailAbsender"), mail.EmailAbsender});

  const TimeSettings &time = s.Time;
  out.append({SecTime, QStringLiteral("TimeHost"), time.TimeHost});
  out.append({SecTime, QStringLiteral("TimePort"), number(time.TimePort)});
  out.append({SecTime, QStringLiteral("ZeitUpdateStart"), flag(time.ZeitUpdateStart)});
  out.append({SecTime, QStringLiteral("ZeitUpdate"), flag(time.ZeitUpdate)});
  out.append({SecTime, QStringLiteral("ZeitUpdateInterv"), number(time.ZeitUpdateInterv)});
  // An invalid time gives an empty text, which the next load replaces by its `now`.
  out.append({SecTime, QStringLiteral("ZeitLastUpdate"), time.ZeitLastUpdate.toString(TimeFormat)});

  out.append({SecProgramm, QStringLiteral("Schnittstelle"), number(s.Schnittstelle)});
  writeSerial(out, s.Serial);
  out.append({SecProgramm, QStringLiteral("Webseite"), s.Webseite});
  // Written only when changed, so a file from the Windows program keeps its layout.
  out.append({SecProgramm, QStringLiteral("EmpfangMaxZeilen"), number(s.EmpfangMaxZeilen),
              s.EmpfangMaxZeilen == DefaultEmpfangMaxZeilen ? KeyWrite::Rule::WhenNotDefault
                                                            : KeyWrite::Rule::Always});
  for (int port = 1; port <= 4; ++port)
    out.append({SecProgramm, QStringLiteral("PortGeraet") + QString::number(port), s.PortGeraet[port - 1]});
  // The entry is in the list even for the default, and only its rule differs, as with
  // EmpfangMaxZeilen above. Leaving it out would shift all later entries and break the comparison
  // by index in applyWrites.
  out.append(
      {SecProgramm, QString::fromLatin1(LanguageKey), LanguageChoiceValue(s.Sprache),
       s.Sprache == LanguageChoice::Automatic ? KeyWrite::Rule::WhenNotDefault : KeyWrite::Rule::Always});

  out.append({SecDevice, QStringLiteral("VersionWQ4700"), s.Device.VersionWQ4700});
  out.append({SecDevice, QStringLiteral("VersionWQ4702"), s.Device.VersionWQ4702});
  out.append({SecDevice, QStringLiteral("VersionQuendal"), s.Device.VersionQuendal});

  const CanBusSettings &can = s.CanBus;
  out.append({SecCanBus, QStringLiteral("CanBusKarte"), number(can.Karte)});
  out.append({SecCanBus, QStringLiteral("CanBusEinheit"), number(can.Einheit)});
  writeBusSpeed(out, can);
  out.append({SecCanBus, QStringLiteral("CanBusMem"), number(can.Mem)});
  out.append({SecCanBus, QStringLiteral("CanBusIrq"), number(can.Irq)});
  out.append({SecCanBus, QStringLiteral("CanBusGeraet"), can.Geraet});

  const AcceptanceSettings &acc = s.Acceptance;
  out.append({SecAcceptance, QStringLiteral("AccCodeTQ"), number(acc.AccCodeTQ)});
  out.append({SecAcceptance, QStringLiteral("AccMaskTQ"), number(acc.AccMaskTQ)});
  out.append({SecAcceptance, QStringLiteral("AccCodeWQ"), number(acc.AccCodeWQ)});
  out.append({SecAcceptance, QStringLiteral("AccMaskWQ"), number(acc.AccMaskWQ)});
  out.append({SecAcceptance, QStringLiteral("AccCodeMasch"), number(acc.AccCodeMasch)});
  out.append({SecAcceptance, QStringLiteral("AccMaskMasch"), number(acc.AccMaskMasch)});

  const LaneAddressTable &adr = s.Adressen;
  out.append({SecAdressen, QStringLiteral("PcEinheit"), number(adr.PCEinheit)});
  for (int i = 0; i < 16; ++i) {
    const int lane = i + 1;
    out.append({SecAdressen, laneKey("MessageTQIn", lane), number(adr.MessageTQIn[i])});
    out.append({SecAdressen, laneKey("MessageTQOut", lane), number(adr.MessageTQOut[i])});
    out.append({SecAdressen, laneKey("MessageWQIn", lane), number(adr.MessageWQIn[i])});
    out.append({SecAdressen, laneKey("MessageWQOut", lane), number(adr.MessageWQOut[i])});
  }
  out.append({SecAdressen, QStringLiteral("MessageMaschIn"), number(adr.MessageMaschIn)});
  out.append({SecAdressen, QStringLiteral("MessageMaschOut"), number(adr.MessageMaschOut)});
  return out;
}

// With `since`, the list of the values as last read or written: then only the keys whose value
// differs from there are written (the rest keep what the file holds now).
void applyWrites(IniFile &ini, const KeyWrites &writes, const KeyWrites *since = nullptr) {
  // With `since`, both lists must come from settingsWrites, because entry i has to mean the same
  // key in each. The short lists of saveKeys are applied without it.
  for (qsizetype i = 0; i < writes.size(); ++i) {
    const KeyWrite &w = writes[i];
    // Secret entries are exempt from the comparison: their value is empty in both lists, so they
    // would otherwise be skipped and an old password would stay in the file.
    if (since && w.rule != KeyWrite::Rule::Secret && w.value == since->at(i).value)
      continue;
    // A key already in the file is overwritten even with the default. If it were skipped, setting
    // EmpfangMaxZeilen back from 5000 to its default would leave 5000 in the file, and the next
    // load would bring it back.
    if (w.rule == KeyWrite::Rule::WhenNotDefault && !ini.find(w.section, w.key))
      continue;
    ini.setValue(w.section, w.key, w.value);
  }
}

// The file's bytes; a missing file reads as empty. False when it exists but cannot be read.
bool readBytes(const QString &path, QByteArray &bytes, bool &exists) {
  QFile file(path);
  // Set before opening, so that the caller can tell a missing file from an empty one; both return
  // true with no bytes.
  exists = file.exists();
  bytes.clear();
  if (!exists)
    return true;
  if (!file.open(QIODevice::ReadOnly))
    return false;
  bytes = file.readAll();
  // readAll reports no failure of its own and may return only part of the data, so the error state
  // decides. After false, `bytes` must not be used.
  return file.error() == QFileDevice::NoError;
}

// "-" stands for a missing file. It cannot equal a SHA-256 digest, which is 32 bytes long, so a
// file created after the snapshot was taken shows up as changed.
QByteArray fingerprint(const QByteArray &bytes, bool exists) {
  return exists ? QCryptographicHash::hash(bytes, QCryptographicHash::Sha256) : QByteArray("-");
}

// Declared ahead because LoadSettings calls it before its definition further down.
Settings settingsFrom(const IniFile &ini, const QDateTime &now);

} // namespace

// Only MessageTQOut depends on the PC unit. For unit 1 and lane 3 (i = 2) this gives TQIn 18, WQIn
// 24, TQOut 0x086 + 16 = 0x096 and WQOut 0x408 + 16 = 0x418. Sixteen lanes in steps of 8 take up
// 0x80 identifiers, so the TQOut ranges of the four units do not overlap.
LaneAddressTable LaneAddressTable::standard(int pcUnit) {
  // PC 4 leaves the 0x80 steps of the others: the installations expect 0x206, not 0x186.
  static constexpr std::array<uint16_t, 4> TQOutBase = {0x006, 0x086, 0x106, 0x206};
  LaneAddressTable t;
  // Kept as passed even when it is out of range; only the identifiers fall back.
  t.PCEinheit = pcUnit;
  // A unit outside PC 1..PC 4 (a hand-edited file) gets the identifiers of PC 1.
  const uint16_t base = TQOutBase[pcUnit >= 0 && pcUnit < 4 ? pcUnit : 0];
  for (int i = 0; i < 16; ++i) {
    t.MessageTQIn[i] = uint16_t(8 * i + 2);
    t.MessageWQIn[i] = uint16_t(8 * i + 8);
    t.MessageTQOut[i] = uint16_t(base + 8 * i);
    t.MessageWQOut[i] = uint16_t(0x408 + 8 * i);
  }
  t.MessageMaschIn = 5;
  t.MessageMaschOut = 1;
  return t;
}

// Each character's position in PlainAlphabet rotates the code alphabet, and the symbol that comes
// to the front is the output. As rotations add up, equal letters can give different symbols: "BB"
// rotates by one twice and becomes "f0".
QString ScrambleText(const QString &text) {
  std::string w(CodeAlphabet);
  QList<char32_t> out;
  for (const char32_t c : leadingCodePoints(text, ScrambledLength)) {
    const std::size_t p = indexIn(PlainAlphabet, c);
    if (p == std::string_view::npos) {
      out.append(c); // substituting it would lose it
      continue;
    }
    std::rotate(w.begin(), w.begin() + qsizetype(p), w.end());
    out.append(char32_t(w.front()));
  }
  return QString::fromUcs4(out.constData(), out.size());
}

// Mirrors ScrambleText: the symbol's position in the current alphabet is the amount ScrambleText
// rotated by, so it gives the plain letter and then the same rotation. "f0" finds position 1 both
// times and gives "BB".
QString UnscrambleText(const QString &text) {
  std::string w(CodeAlphabet);
  QList<char32_t> out;
  for (const char32_t s : leadingCodePoints(text, ScrambledLength)) {
    const std::size_t p = indexIn(w, s);
    if (p == std::string_view::npos) {
      // The alphabet is not rotated here, just as in ScrambleText for such a character; otherwise
      // all following characters would come out wrong.
      out.append(s);
      continue;
    }
    out.append(char32_t(PlainAlphabet[p]));
    // Must follow the lookup: the position counts in the alphabet as it stood before this
    // character.
    std::rotate(w.begin(), w.begin() + qsizetype(p), w.end());
  }
  return QString::fromUcs4(out.constData(), out.size());
}

QString SerialPortDevice(const Settings &settings, int port) {
  // A port outside 1..4 gives an empty string, and the check also guards the array access below.
  if (port < 1 || port > int(settings.PortGeraet.size()))
    return {};
  // A path of blanks alone counts as not configured, so port 2 then gives /dev/ttyS1.
  const QString configured = settings.PortGeraet[port - 1].trimmed();
  return configured.isEmpty() ? QStringLiteral("/dev/ttyS%1").arg(port - 1) : configured;
}

// One nonzero half is enough for the pair to count as set, and it is then left alone. A Takt past
// the end of BusSpeedTable leaves both at zero; that test has to come before the table is indexed.
void DeriveTimingPair(CanBusSettings &canBus) {
  if (canBus.Takt0 != 0 || canBus.Takt1 != 0 || canBus.Takt >= BusSpeedTable.size())
    return;
  canBus.Takt0 = BusSpeedTable[canBus.Takt].btr0;
  canBus.Takt1 = BusSpeedTable[canBus.Takt].btr1;
}

Settings LoadSettings(const QString &settingsFile, const QDateTime &now, SettingsSnapshot *snapshot) {
  QByteArray bytes;
  bool exists = false;
  // An unreadable file reads like a missing one: defaults.
  const bool readable = readBytes(settingsFile, bytes, exists);
  IniFile ini;
  ini.parse(readable ? bytes : QByteArray());
  Settings s = settingsFrom(ini, now);
  // A missing file still gives a taken snapshot, with the defaults as its values. An unreadable
  // one gives an untaken snapshot, so a later save has nothing to compare with and writes its
  // whole list.
  if (snapshot)
    *snapshot = readable ? SettingsSnapshot{true, fingerprint(bytes, exists), s} : SettingsSnapshot{};
  return s;
}

namespace {
Settings settingsFrom(const IniFile &ini, const QDateTime &now) {
  // Starts with the defaults from the member initialisers. The numeric and bool reads below pass
  // the field's present value as fallback, so the defaults are stated only there.
  Settings s;

  CanBusSettings &can = s.CanBus;
  can.Karte = readInt(ini, SecCanBus, QStringLiteral("CanBusKarte"), can.Karte);
  can.Einheit = readInt(ini, SecCanBus, QStringLiteral("CanBusEinheit"), can.Einheit);
  can.Takt = readInt(ini, SecCanBus, QStringLiteral("CanBusTakt"), can.Takt);
  can.Takt0 = readInt(ini, SecCanBus, QStringLiteral("CanBusTakt0"), can.Takt0);
  can.Takt1 = readInt(ini, SecCanBus, QStringLiteral("CanBusTakt1"), can.Takt1);
  can.Mem = readInt(ini, SecCanBus, QStringLiteral("CanBusMem"), can.Mem);
  can.Irq = readInt(ini, SecCanBus, QStringLiteral("CanBusIrq"), can.Irq);
  can.Geraet = ini.value(SecCanBus, QStringLiteral("CanBusGeraet"));

  AcceptanceSettings &acc = s.Acceptance;
  acc.AccCodeTQ = readInt(ini, SecAcceptance, QStringLiteral("AccCodeTQ"), acc.AccCodeTQ);
  acc.AccMaskTQ = readInt(ini, SecAcceptance, QStringLiteral("AccMaskTQ"), acc.AccMaskTQ);
  acc.AccCodeWQ = readInt(ini, SecAcceptance, QStringLiteral("AccCodeWQ"), acc.AccCodeWQ);
  acc.AccMaskWQ = readInt(ini, SecAcceptance, QStringLiteral("AccMaskWQ"), acc.AccMaskWQ);
  acc.AccCodeMasch = readInt(ini, SecAcceptance, QStringLiteral("AccCodeMasch"), acc.AccCodeMasch);
  acc.AccMaskMasch = readInt(ini, SecAcceptance, QStringLiteral("AccMaskMasch"), acc.AccMaskMasch);

  LaneAddressTable &adr = s.Adressen;
  for (int i = 0; i < 16; ++i) {
    const int lane = i + 1;
    adr.MessageTQIn[i] = readInt(ini, SecAdressen, laneKey("MessageTQIn", lane), adr.MessageTQIn[i]);
    adr.MessageTQOut[i] = readInt(ini, SecAdressen, laneKey("MessageTQOut", lane), adr.MessageTQOut[i]);
    adr.MessageWQIn[i] = readInt(ini, SecAdressen, laneKey("MessageWQIn", lane), adr.MessageWQIn[i]);
    adr.MessageWQOut[i] = readInt(ini, SecAdressen, laneKey("MessageWQOut", lane), adr.MessageWQOut[i]);
  }
  adr.MessageMaschIn = readInt(ini, SecAdressen, QStringLiteral("MessageMaschIn"), adr.MessageMaschIn);
  adr.MessageMaschOut = readInt(ini, SecAdressen, QStringLiteral("MessageMaschOut"), adr.MessageMaschOut);
  adr.PCEinheit = readInt(ini, SecAdressen, QStringLiteral("PCEinheit"), adr.PCEinheit);

  MailSettings &mail = s.Mail;
  mail.EmailStandard = readInt(ini, SecEmail, QStringLiteral("EmailStandard"), mail.EmailStandard);
  mail.EmailHost = ini.value(SecEmail, QStringLiteral("EmailHost"));
  mail.EmailPort = readInt(ini, SecEmail, QStringLiteral("EmailPort"), mail.EmailPort);
  mail.EmailSSLVerschl = readBool(ini, SecEmail, QStringLiteral("EmailSSLVerschl"), mail.EmailSSLVerschl);
  mail.EmailAuthent = readBool(ini, SecEmail, QStringLiteral("EmailAuthent"), mail.EmailAuthent);
  mail.EmailKontoname = ini.value(SecEmail, QStringLiteral("EmailKontoname"));
  // Older files may still hold the scrambled password. Every whole save empties this key, so the
  // value can be taken from the file only until then.
  mail.EmailKennung = UnscrambleText(ini.value(SecEmail, QStringLiteral("EmailKennung")));
  mail.EmailVon = ini.value(SecEmail, QStringLiteral("EmailVon"));
  mail.EmailAbsender = ini.value(SecEmail, QStringLiteral("EmailAbsender"));

  TimeSettings &time = s.Time;
  time.TimeHost = ini.value(SecTime, QStringLiteral("TimeHost"));
  time.TimePort = readInt(ini, SecTime, QStringLiteral("TimePort"), time.TimePort);
  time.ZeitUpdateStart = readBool(ini, SecTime, QStringLiteral("ZeitUpdateStart"), time.ZeitUpdateStart);
  time.ZeitUpdate = readBool(ini, SecTime, QStringLiteral("ZeitUpdate"), time.ZeitUpdate);
  time.ZeitUpdateInterv = readInt(ini, SecTime, QStringLiteral("ZeitUpdateInterv"), time.ZeitUpdateInterv);
  const QDateTime last =
      QDateTime::fromString(ini.value(SecTime, QStringLiteral("ZeitLastUpdate")).trimmed(), TimeFormat);
  // Text that does not match TimeFormat exactly, or no text, gives an invalid time and thus the
  // caller's `now`.
  time.ZeitLastUpdate = last.isValid() ? last : now;

  s.Schnittstelle = readInt(ini, SecProgramm, QStringLiteral("Schnittstelle"), s.Schnittstelle);
  SerialSettings &serial = s.Serial;
  serial.Port = readInt(ini, SecProgramm, QStringLiteral("Port"), serial.Port);
  serial.Baud = readInt(ini, SecProgramm, QStringLiteral("Baud"), serial.Baud);
  serial.Datenbit = readInt(ini, SecProgramm, QStringLiteral("Datenbit"), serial.Datenbit);
  serial.Stopbit = readInt(ini, SecProgramm, QStringLiteral("Stopbit"), serial.Stopbit);
  serial.Parity = readInt(ini, SecProgramm, QStringLiteral("Parity"), serial.Parity);
  serial.Mode = readInt(ini, SecProgramm, QStringLiteral("Mode"), serial.Mode);
  // Without an address the web button would lead nowhere.
  const QString web = ini.value(SecProgramm, QStringLiteral("Webseite"));
  if (!web.isEmpty())
    s.Webseite = web;
  // Fewer than a thousand rows would make the log useless; a typo there must not.
  s.EmpfangMaxZeilen = readInt(ini, SecProgramm, QStringLiteral("EmpfangMaxZeilen"), s.EmpfangMaxZeilen);
  // Catches zero and negative numbers too: 999 becomes the default, 1000 is kept.
  if (s.EmpfangMaxZeilen < 1000)
    s.EmpfangMaxZeilen = DefaultEmpfangMaxZeilen;
  for (int port = 1; port <= 4; ++port)
    s.PortGeraet[port - 1] = ini.value(SecProgramm, QStringLiteral("PortGeraet") + QString::number(port));
  s.Sprache = ParseLanguageChoice(ini.value(SecProgramm, QString::fromLatin1(LanguageKey)));

  s.Device.VersionWQ4700 = ini.value(SecDevice, QStringLiteral("VersionWQ4700"));
  s.Device.VersionWQ4702 = ini.value(SecDevice, QStringLiteral("VersionWQ4702"));
  s.Device.VersionQuendal = ini.value(SecDevice, QStringLiteral("VersionQuendal"));

  // No write list contains this key, so a server entered by hand stays in the file through every
  // save.
  const QString server = ini.value(SecFlash, QStringLiteral("UpdateServer")).trimmed();
  if (!server.isEmpty())
    s.Flash.UpdateServer = server;

  // A place needs all four numbers and a size; otherwise the window takes its first place again.
  const int left = readInt(ini, SecProgramm, QStringLiteral("EmpfangLinks"), INT_MIN);
  // INT_MIN marks a missing coordinate, because zero and negative ones can be real, as on a screen
  // to the left of or above the main one.
  const int top = readInt(ini, SecProgramm, QStringLiteral("EmpfangOben"), INT_MIN);
  const int width = readInt(ini, SecProgramm, QStringLiteral("EmpfangBreite"), 0);
  const int height = readInt(ini, SecProgramm, QStringLiteral("EmpfangHoehe"), 0);
  if (left != INT_MIN && top != INT_MIN && width > 0 && height > 0)
    s.EmpfangFenster = QRect(left, top, width, height);

  // Runs once all three bus keys are read. LoadSettings takes its snapshot afterwards, so a
  // derived pair is in the snapshot as well and does not count as a change made in this run.
  DeriveTimingPair(can);
  return s;
}
} // namespace

// Writes the whole list without looking for changes by others. Keys outside the list, such as the
// window place and the update server, keep what was just loaded.
bool SaveSettings(const QString &settingsFile, const Settings &s) {
  IniFile ini;
  if (!ini.load(settingsFile))
    return false;
  applyWrites(ini, settingsWrites(s));
  return ini.save(settingsFile);
}

bool SaveSettings(const QString &settingsFile, Settings &s, SettingsSnapshot &snapshot, QString *error) {
  QByteArray bytes;
  bool exists = false;
  // Reads the bytes itself instead of using IniFile::load, so that the fingerprint and the parsed
  // values come from the same reading of the file.
  if (!readBytes(settingsFile, bytes, exists)) {
    if (error)
      *error = QCoreApplication::translate("Settings", "Die Datei %1 kann nicht gelesen werden.")
                   .arg(QDir::toNativeSeparators(settingsFile));
    return false;
  }
  IniFile ini;
  ini.parse(bytes);
  // Another program (an editor, a second Tavrin) wrote the file since this run read it: only the
  // keys changed in this run are written, the others keep that program's values. A file that was removed
  // or emptied meanwhile holds nothing to keep: it is written whole.
  const bool emptied = !exists || bytes.trimmed().isEmpty();
  // An untaken snapshot gives no basis for a comparison, so it also leads to a full write.
  const bool changedOutside =
      snapshot.taken && !emptied && fingerprint(bytes, exists) != snapshot.fingerprint;
  // Built from the values at the last read or write, not from the file. If the snapshot has
  // EmailPort 25, this run set 587 and an editor changed EmailHost, only the port differs from the
  // list: the file gets 587 and keeps the editor's host.
  const KeyWrites since = changedOutside ? settingsWrites(snapshot.values) : KeyWrites();
  applyWrites(ini, settingsWrites(s), changedOutside ? &since : nullptr);
  // Serialised once, so that the bytes saved are exactly those fingerprinted below.
  const QByteArray written = ini.serialize();
  // On failure `s` and the snapshot stay untouched, so another attempt compares with the same
  // earlier state.
  if (!SaveFileAtomically(settingsFile, written, error, true))
    return false;
  if (changedOutside) {
    // `ini` now holds this run's changes together with the other program's values, so reading it
    // back gives the merged state. The present ZeitLastUpdate serves as `now` in case the file's
    // time cannot be parsed.
    Settings merged = settingsFrom(ini, s.Time.ZeitLastUpdate);
    // The key has just been written empty, so without this line the merge would drop the password
    // from memory.
    merged.Mail.EmailKennung = s.Mail.EmailKennung; // lives outside the file
    s = merged;
  }
  // Must come after the merge. With the values from before it, the next comparison would start
  // from settings that do not match this fingerprint.
  snapshot = {true, fingerprint(written, true), s};
  return true;
}

namespace {
// A few keys written into the file as it is now.
template <typename Value>
bool saveKeys(const QString &settingsFile, void (*write)(KeyWrites &, const Value &), const Value &value) {
  // A failed load must end here: saving the empty IniFile would leave a file with just these few
  // keys.
  IniFile ini;
  if (!ini.load(settingsFile))
    return false;
  KeyWrites writes;
  write(writes, value);
  applyWrites(ini, writes);
  return ini.save(settingsFile);
}
} // namespace

// Takes no snapshot, so if the file's bytes change, a snapshot taken earlier no longer matches,
// and the next SaveSettings with it goes through the merge. The same holds for the two saves
// below.
bool SaveBusSpeed(const QString &settingsFile, const CanBusSettings &canBus) {
  return saveKeys(settingsFile, &writeBusSpeed, canBus);
}

bool SaveSerial(const QString &settingsFile, const SerialSettings &serial) {
  return saveKeys(settingsFile, &writeSerial, serial);
}

// A null rectangle is stored with width and height 0, which settingsFrom does not accept as a
// place, so it loads as null again.
bool SaveReceiveLogPlace(const QString &settingsFile, const QRect &place) {
  return saveKeys(settingsFile, &writeReceiveLogPlace, place);
}

// A failed load and a section without values both give an empty list; the caller cannot tell them
// apart.
QStringList ReadVersionList(const QString &settingsFile, const QString &section) {
  IniFile ini;
  if (!ini.load(settingsFile))
    return {};
  // A hand-edited section may hold more than writing ever keeps; the lists never grow beyond it.
  return ini.sectionValues(section).mid(0, MaxVersions);
}

bool WriteVersionList(const QString &settingsFile, const QString &section, const QStringList &versions) {
  IniFile ini;
  if (!ini.load(settingsFile))
    return false;
  // Keys are numbered anew from the position in the list: the first entry becomes Version1, the
  // second Version2. Entries after the first MaxVersions are left out, so the end of a longer list
  // is lost.
  IniFile::Entries entries;
  for (qsizetype i = 0; i < std::min<qsizetype>(versions.size(), MaxVersions); ++i)
    entries.append({QStringLiteral("Version") + QString::number(i + 1), versions[i]});
  ini.replaceSection(section, entries);
  return ini.save(settingsFile);
}
