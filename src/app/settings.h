#pragma once

#include "app/language.h"

#include "app/can_bus_settings.h"

#include <QDateTime>
#include <QRect>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

// Section Adressen: "In" is controller to PC, "Out" PC to controller.
struct LaneAddressTable {
  std::array<uint16_t, 16> MessageTQIn{};
  std::array<uint16_t, 16> MessageTQOut{};
  std::array<uint16_t, 16> MessageWQIn{};
  std::array<uint16_t, 16> MessageWQOut{};
  uint16_t MessageMaschIn = 0;
  uint16_t MessageMaschOut = 0;
  int32_t PCEinheit = 0; // 0..3 for "PC 1".."PC 4"

  // The standard identifiers for a PC unit (the options dialog's "Standard" buttons).
  static LaneAddressTable standard(int pcUnit);
};

struct AcceptanceSettings {
  int32_t AccCodeTQ = 2;
  int32_t AccMaskTQ = 0xFF87;
  int32_t AccCodeWQ = 0;
  int32_t AccMaskWQ = 0xFF87;
  int32_t AccCodeMasch = 5;
  int32_t AccMaskMasch = 0xFF87;
};

struct MailSettings {
  int32_t EmailStandard = 0;
  QString EmailHost;
  int32_t EmailPort = 25;
  bool EmailSSLVerschl = false;
  bool EmailAuthent = false;
  QString EmailKontoname;
  QString EmailKennung; // in memory only; older files held it scrambled, it is read from there once
  QString EmailVon;
  QString EmailAbsender;
};

struct TimeSettings {
  QString TimeHost;
  int32_t TimePort = 37;
  bool ZeitUpdateStart = false;
  bool ZeitUpdate = false;
  int32_t ZeitUpdateInterv = 3600;
  QDateTime ZeitLastUpdate; // loaded as "now" when missing or unreadable
};

struct SerialSettings {
  uint8_t Port = 1;
  uint16_t Baud = 9600;
  uint8_t Datenbit = 8;
  uint8_t Stopbit = 1;
  uint8_t Parity = 1;
  uint8_t Mode = 1;
};

struct DeviceVersions {
  QString VersionWQ4700;
  QString VersionWQ4702;
  QString VersionQuendal;
};

// Firmware flashing: the maker's update server (scheme and host; section Flash). The devices
// behind "COM1".."COM4" are Settings::PortGeraet.
struct FlashSettings {
  QString UpdateServer = QStringLiteral("https://www.morvel.de");
};

inline constexpr const char *DefaultWebseite = "https://www.morvel.de";
inline constexpr int32_t DefaultEmpfangMaxZeilen = 4000000;

// The in-memory image of Tavrin.inf, owned by the main window.
struct Settings {
  CanBusSettings CanBus;
  AcceptanceSettings Acceptance;
  LaneAddressTable Adressen;
  MailSettings Mail;
  TimeSettings Time;
  int32_t Schnittstelle = 2; // PortKind: 1 serial, 2 CAN, 3 USB
  SerialSettings Serial;
  DeviceVersions Device;
  QString Webseite = QString::fromLatin1(DefaultWebseite); // the maker's web address (Programm/Webseite)
  // The newest rows the receive log keeps (Programm/EmpfangMaxZeilen, 24 bytes each).
  int32_t EmpfangMaxZeilen = DefaultEmpfangMaxZeilen;
  FlashSettings Flash;
  // The device behind "COM1".."COM4" for the flash back-ends (Programm/PortGeraet1..4); empty:
  // the port's default, see SerialPortDevice.
  std::array<QString, 4> PortGeraet;
  // Where the receive log window was last, in screen pixels (Programm/EmpfangLinks, EmpfangOben,
  // EmpfangBreite, EmpfangHoehe); null until it was first shown.
  QRect EmpfangFenster;
  // The program's language (Programm/Sprache); automatic follows the desktop. Read at start.
  LanguageChoice Sprache = LanguageChoice::Automatic;
};

// The serial device of port 1..4 ("COM1".."COM4"): the configured path, else /dev/ttyS0../dev/ttyS3.
QString SerialPortDevice(const Settings &settings, int port);

// The program's folders, derived from the program directory.
struct ProgramLocations {
  QString ProgramDirectory;
  QString DataDirectory;  // \Daten
  QString TempDirectory;  // \Temp
  QString FormsDirectory; // \Formulare
  QString settingsFile() const;

  // current(): TAVRIN_PROGRAM_DIR, the user's folder for an installed program, else the exe's.
  static ProgramLocations fromProgramDirectory(const QString &programDirectory);
  static ProgramLocations current();
};

// What the program last read from or wrote to Tavrin.inf: the file's fingerprint, to notice a
// change made by another program while Tavrin runs, and the values as they were then.
struct SettingsSnapshot {
  bool taken = false;
  QByteArray fingerprint;
  Settings values;
};

// Reads every key; the defaults stand for whatever is missing, unreadable or out of its field's
// range. A missing or unreadable ZeitLastUpdate becomes `now`. With `snapshot`, notes how the
// file looked.
Settings LoadSettings(const QString &settingsFile, const QDateTime &now,
                      SettingsSnapshot *snapshot = nullptr);
// Each save rereads the file, changes its keys and rewrites it atomically; false when the file
// cannot be read or written (the file is then left as it was).
// The options dialog's Ok: writes every section in the file's order.
bool SaveSettings(const QString &settingsFile, const Settings &settings);
// The same for the running program: when another program changed the file since `snapshot`, only
// the keys whose values changed in this run since then are written, every other key keeps the
// file's value and `settings` takes it over. Renews the snapshot. False with the reason in `error`.
bool SaveSettings(const QString &settingsFile, Settings &settings, SettingsSnapshot &snapshot,
                  QString *error = nullptr);
// The connection panel's two "Übernehmen" buttons.
bool SaveBusSpeed(const QString &settingsFile, const CanBusSettings &canBus);
bool SaveSerial(const QString &settingsFile, const SerialSettings &serial);
// The receive log window's place, kept when it is hidden.
bool SaveReceiveLogPlace(const QString &settingsFile, const QRect &place);
// Version-list sections WQ4700, WQ4702, Quendal: the values of the section in file order, at
// most MaxVersions; writing renumbers from Version1 and keeps at most MaxVersions.
inline constexpr int MaxVersions = 50;
QStringList ReadVersionList(const QString &settingsFile, const QString &section);
bool WriteVersionList(const QString &settingsFile, const QString &section, const QStringList &versions);

// The form in which older files stored the mail password: at most the first 20 characters, each substituted
// through a rotating alphabet. Characters outside the alphabet pass through unchanged.
QString ScrambleText(const QString &text);
QString UnscrambleText(const QString &text);
