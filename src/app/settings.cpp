#include "app/settings.h"

#include "app/ini_file.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

namespace {

const QString SecEmail = QStringLiteral("email");
const QString SecTime = QStringLiteral("Time");
const QString SecProgramm = QStringLiteral("Programm");
const QString SecDevice = QStringLiteral("Device");
const QString SecCanBus = QStringLiteral("CanBus");
const QString SecFlash = QStringLiteral("Flash");
const QString SecAcceptance = QStringLiteral("Acceptance");
const QString SecAdressen = QStringLiteral("Adressen");

const QString TimeFormat = QStringLiteral("dd.MM.yyyy HH:mm:ss");

// The same 64 symbols in two orders. Changing either makes stored passwords unreadable.
constexpr std::string_view PlainAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.-";
constexpr std::string_view CodeAlphabet = "tf0c39bVIB74Mo1ydFlANOJseCzn82x6SaigqkHDjRvPm5WhZpYrKQL.EuT-wUGX";
static_assert(PlainAlphabet.size() == 64 && CodeAlphabet.size() == 64);
constexpr int ScrambledLength = 20;

// Decimal as the program writes it; Delphi-style "$FF" and "0xFF" as a hand edit may bring.
std::optional<qint64> parseInteger(const QString &text) {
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
  if (s.isEmpty() || s.size() > 16)
    return std::nullopt;
  for (const QChar c : s) {
    const bool digit = c.isDigit() && c.unicode() < 0x80;
    const bool hexLetter = (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    if (!digit && !(base == 16 && hexLetter))
      return std::nullopt;
  }
  bool ok = false;
  const qulonglong magnitude = s.toULongLong(&ok, base);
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
  if (!number || !std::in_range<T>(*number))
    return fallback;
  return T(*number);
}

bool readBool(const IniFile &ini, const QString &section, const QString &key, bool fallback) {
  const std::optional<QString> text = ini.find(section, key);
  if (!text)
    return fallback;
  const std::optional<qint64> number = parseInteger(*text);
  return number ? *number != 0 : fallback;
}

QString number(qint64 value) { return QString::number(value); }
QString flag(bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }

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

std::size_t indexIn(std::string_view alphabet, char32_t c) {
  return c < 0x80 ? alphabet.find(char(c)) : std::string_view::npos;
}

void writeSerial(IniFile &ini, const SerialSettings &serial) {
  ini.setValue(SecProgramm, QStringLiteral("Port"), number(serial.Port));
  ini.setValue(SecProgramm, QStringLiteral("Baud"), number(serial.Baud));
  ini.setValue(SecProgramm, QStringLiteral("Datenbit"), number(serial.Datenbit));
  ini.setValue(SecProgramm, QStringLiteral("Stopbit"), number(serial.Stopbit));
  ini.setValue(SecProgramm, QStringLiteral("Parity"), number(serial.Parity));
  ini.setValue(SecProgramm, QStringLiteral("Mode"), number(serial.Mode));
}

void writeBusSpeed(IniFile &ini, const CanBusSettings &canBus) {
  ini.setValue(SecCanBus, QStringLiteral("CanBusTakt"), number(canBus.Takt));
  ini.setValue(SecCanBus, QStringLiteral("CanBusTakt0"), number(canBus.Takt0));
  ini.setValue(SecCanBus, QStringLiteral("CanBusTakt1"), number(canBus.Takt1));
}

} // namespace

LaneAddressTable LaneAddressTable::standard(int pcUnit) {
  // PC 4 leaves the 0x80 steps of the others: the installations expect 0x206, not 0x186.
  static constexpr std::array<uint16_t, 4> TQOutBase = {0x006, 0x086, 0x106, 0x206};
  LaneAddressTable t;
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

QString UnscrambleText(const QString &text) {
  std::string w(CodeAlphabet);
  QList<char32_t> out;
  for (const char32_t s : leadingCodePoints(text, ScrambledLength)) {
    const std::size_t p = indexIn(w, s);
    if (p == std::string_view::npos) {
      out.append(s);
      continue;
    }
    out.append(char32_t(PlainAlphabet[p]));
    std::rotate(w.begin(), w.begin() + qsizetype(p), w.end());
  }
  return QString::fromUcs4(out.constData(), out.size());
}

QString SerialPortDevice(const Settings &settings, int port) {
  if (port < 1 || port > int(settings.PortGeraet.size()))
    return {};
  const QString configured = settings.PortGeraet[port - 1].trimmed();
  return configured.isEmpty() ? QStringLiteral("/dev/ttyS%1").arg(port - 1) : configured;
}

void DeriveTimingPair(CanBusSettings &canBus) {
  if (canBus.Takt0 != 0 || canBus.Takt1 != 0 || canBus.Takt >= BusSpeedTable.size())
    return;
  canBus.Takt0 = BusSpeedTable[canBus.Takt].btr0;
  canBus.Takt1 = BusSpeedTable[canBus.Takt].btr1;
}

Settings LoadSettings(const QString &settingsFile, const QDateTime &now) {
  IniFile ini;
  (void)ini.load(settingsFile); // an unreadable file reads like a missing one: defaults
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
  if (s.EmpfangMaxZeilen < 1000)
    s.EmpfangMaxZeilen = DefaultEmpfangMaxZeilen;
  for (int port = 1; port <= 4; ++port)
    s.PortGeraet[port - 1] = ini.value(SecProgramm, QStringLiteral("PortGeraet") + QString::number(port));

  s.Device.VersionWQ4700 = ini.value(SecDevice, QStringLiteral("VersionWQ4700"));
  s.Device.VersionWQ4702 = ini.value(SecDevice, QStringLiteral("VersionWQ4702"));
  s.Device.VersionQuendal = ini.value(SecDevice, QStringLiteral("VersionQuendal"));

  const QString server = ini.value(SecFlash, QStringLiteral("UpdateServer")).trimmed();
  if (!server.isEmpty())
    s.Flash.UpdateServer = server;

  DeriveTimingPair(can);
  return s;
}

bool SaveSettings(const QString &settingsFile, const Settings &s) {
  IniFile ini;
  if (!ini.load(settingsFile))
    return false;

  const MailSettings &mail = s.Mail;
  ini.setValue(SecEmail, QStringLiteral("EmailStandard"), number(mail.EmailStandard));
  ini.setValue(SecEmail, QStringLiteral("EmailHost"), mail.EmailHost);
  ini.setValue(SecEmail, QStringLiteral("EmailPort"), number(mail.EmailPort));
  ini.setValue(SecEmail, QStringLiteral("EmailSSLVerschl"), flag(mail.EmailSSLVerschl));
  ini.setValue(SecEmail, QStringLiteral("EmailAuthent"), flag(mail.EmailAuthent));
  ini.setValue(SecEmail, QStringLiteral("EmailKontoname"), mail.EmailKontoname);
  // The password is kept in the desktop's secret store (Session), never in the file.
  ini.setValue(SecEmail, QStringLiteral("EmailKennung"), QString());
  ini.setValue(SecEmail, QStringLiteral("EmailVon"), mail.EmailVon);
  ini.setValue(SecEmail, QStringLiteral("EmailAbsender"), mail.EmailAbsender);

  const TimeSettings &time = s.Time;
  ini.setValue(SecTime, QStringLiteral("TimeHost"), time.TimeHost);
  ini.setValue(SecTime, QStringLiteral("TimePort"), number(time.TimePort));
  ini.setValue(SecTime, QStringLiteral("ZeitUpdateStart"), flag(time.ZeitUpdateStart));
  ini.setValue(SecTime, QStringLiteral("ZeitUpdate"), flag(time.ZeitUpdate));
  ini.setValue(SecTime, QStringLiteral("ZeitUpdateInterv"), number(time.ZeitUpdateInterv));
  ini.setValue(SecTime, QStringLiteral("ZeitLastUpdate"), time.ZeitLastUpdate.toString(TimeFormat));

  ini.setValue(SecProgramm, QStringLiteral("Schnittstelle"), number(s.Schnittstelle));
  writeSerial(ini, s.Serial);
  ini.setValue(SecProgramm, QStringLiteral("Webseite"), s.Webseite);
  // Written only when changed, so a file from the Windows program keeps its layout.
  if (s.EmpfangMaxZeilen != DefaultEmpfangMaxZeilen ||
      ini.find(SecProgramm, QStringLiteral("EmpfangMaxZeilen")))
    ini.setValue(SecProgramm, QStringLiteral("EmpfangMaxZeilen"), number(s.EmpfangMaxZeilen));

  for (int port = 1; port <= 4; ++port)
    ini.setValue(SecProgramm, QStringLiteral("PortGeraet") + QString::number(port), s.PortGeraet[port - 1]);

  ini.setValue(SecDevice, QStringLiteral("VersionWQ4700"), s.Device.VersionWQ4700);
  ini.setValue(SecDevice, QStringLiteral("VersionWQ4702"), s.Device.VersionWQ4702);
  ini.setValue(SecDevice, QStringLiteral("VersionQuendal"), s.Device.VersionQuendal);

  const CanBusSettings &can = s.CanBus;
  ini.setValue(SecCanBus, QStringLiteral("CanBusKarte"), number(can.Karte));
  ini.setValue(SecCanBus, QStringLiteral("CanBusEinheit"), number(can.Einheit));
  writeBusSpeed(ini, can);
  ini.setValue(SecCanBus, QStringLiteral("CanBusMem"), number(can.Mem));
  ini.setValue(SecCanBus, QStringLiteral("CanBusIrq"), number(can.Irq));
  ini.setValue(SecCanBus, QStringLiteral("CanBusGeraet"), can.Geraet);

  const AcceptanceSettings &acc = s.Acceptance;
  ini.setValue(SecAcceptance, QStringLiteral("AccCodeTQ"), number(acc.AccCodeTQ));
  ini.setValue(SecAcceptance, QStringLiteral("AccMaskTQ"), number(acc.AccMaskTQ));
  ini.setValue(SecAcceptance, QStringLiteral("AccCodeWQ"), number(acc.AccCodeWQ));
  ini.setValue(SecAcceptance, QStringLiteral("AccMaskWQ"), number(acc.AccMaskWQ));
  ini.setValue(SecAcceptance, QStringLiteral("AccCodeMasch"), number(acc.AccCodeMasch));
  ini.setValue(SecAcceptance, QStringLiteral("AccMaskMasch"), number(acc.AccMaskMasch));

  const LaneAddressTable &adr = s.Adressen;
  ini.setValue(SecAdressen, QStringLiteral("PcEinheit"), number(adr.PCEinheit));
  for (int i = 0; i < 16; ++i) {
    const int lane = i + 1;
    ini.setValue(SecAdressen, laneKey("MessageTQIn", lane), number(adr.MessageTQIn[i]));
    ini.setValue(SecAdressen, laneKey("MessageTQOut", lane), number(adr.MessageTQOut[i]));
    ini.setValue(SecAdressen, laneKey("MessageWQIn", lane), number(adr.MessageWQIn[i]));
    ini.setValue(SecAdressen, laneKey("MessageWQOut", lane), number(adr.MessageWQOut[i]));
  }
  ini.setValue(SecAdressen, QStringLiteral("MessageMaschIn"), number(adr.MessageMaschIn));
  ini.setValue(SecAdressen, QStringLiteral("MessageMaschOut"), number(adr.MessageMaschOut));

  return ini.save(settingsFile);
}

bool SaveBusSpeed(const QString &settingsFile, const CanBusSettings &canBus) {
  IniFile ini;
  if (!ini.load(settingsFile))
    return false;
  writeBusSpeed(ini, canBus);
  return ini.save(settingsFile);
}

bool SaveSerial(const QString &settingsFile, const SerialSettings &serial) {
  IniFile ini;
  if (!ini.load(settingsFile))
    return false;
  writeSerial(ini, serial);
  return ini.save(settingsFile);
}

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
  IniFile::Entries entries;
  for (qsizetype i = 0; i < std::min<qsizetype>(versions.size(), MaxVersions); ++i)
    entries.append({QStringLiteral("Version") + QString::number(i + 1), versions[i]});
  ini.replaceSection(section, entries);
  return ini.save(settingsFile);
}
