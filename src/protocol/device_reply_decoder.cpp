#include "protocol/device_reply_decoder.h"

#include "app/clock.h"
#include "protocol/device_panel_model.h"

#include <QTime>

namespace {
enum : uint8_t {
  CmdDatum = 0x4E,
  CmdUhrzeit = 0x4F,
  CmdAnlage1 = 0x93,
  CmdAnlage5 = 0x97,
  CmdCanTiming1 = 0x9C,
  CmdCanTiming2 = 0x9D,
  CmdSeriell1 = 0x9E,
  CmdDrucker = 0x9F,
  CmdHelligkeit = 0xA0,
  CmdLautstaerke = 0xA1,
  CmdBahnen = 0xA2,
  CmdZentrierzeit = 0xA4,
  CmdWurferkennung = 0xAA,
  CmdParameterFlags1 = 0xAB,
  CmdParameterFlags2 = 0xAC,
  CmdMannschaftsanzeige = 0xAD,
  CmdNamenanzeige = 0xAE,
  CmdDruckerTyp = 0xB0,
  CmdStartFeed = 0xB1,
  CmdEndFeed = 0xB2,
  CmdFormFeed = 0xB3,
  CmdKalibrierung = 0xC4,
  CmdLeseStatus = 0xC9,
  CmdWurfvorwahl = 0xCC,
  CmdDatumWk = 0xEE,
  CmdUhrzeitWk = 0xEF,
  CmdVersion1 = 0xF8,
  CmdVersion2 = 0xF9,
};
constexpr uint8_t ReadingOpen = 26;

// Two ASCII digits as a number, or -1.
int twoDigits(uint8_t high, uint8_t low) {
  if (high < '0' || high > '9' || low < '0' || low > '9')
    return -1;
  return (high - '0') * 10 + (low - '0');
}

// A two-digit year lies in the hundred years that start fifty years before today, the
// usual century window of regional settings.
int expandYear(int twoDigitYear, int currentYear) {
  const int base = currentYear - 50;
  int year = base / 100 * 100 + twoDigitYear;
  if (year < base)
    year += 100;
  return year;
}

// Texts travel one character per byte; a byte 0xFF counts as 0 and the text ends at 0.
template <std::size_t N> QString textOf(const uint8_t (&bytes)[N], std::size_t count) {
  QString text;
  for (std::size_t i = 0; i < count && i < N; ++i) {
    if (bytes[i] == 0 || bytes[i] == 0xFF)
      break;
    text.append(QChar::fromLatin1(static_cast<char>(bytes[i])));
  }
  return text;
}

int entryOf(const QStringList &texts, const QString &text) { return texts.indexOf(text); }
} // namespace

DeviceReplyDecoder::DeviceReplyDecoder(DevicePanelModel &panel, const Clock &clock)
    : m_panel(panel), m_clock(clock) {}

bool DeviceReplyDecoder::accepts(const BusMessage &received) const {
  if (!link)
    return false;
  const DeviceLink now = link();
  return now.devicePanelActive && now.portKind == DeviceLink::PortCan && now.replyId >= 0 &&
         received.Id == static_cast<uint32_t>(now.replyId);
}

void DeviceReplyDecoder::DecodeDeviceReply(const BusMessage &received) {
  if (!accepts(received))
    return;
  const auto &data = received.Data;
  switch (data[0]) {
  case CmdLeseStatus:
    m_readingActive = data[1] == ReadingOpen;
    return;
  case CmdWurfvorwahl:
    // Throw presets are taken whether a read is open or not; the table shows them when
    // it is next opened.
    if (data[1] >= 1 && data[1] <= 5) {
      ThrowPreset &preset = m_panel.data().ThrowPresets[data[1] - 1];
      preset = {data[2], data[3], data[4], data[5], data[6], data[7]};
      m_panel.notifyRecordChanged();
    }
    return;
  default:
    if (m_readingActive)
      applyConfiguration(received);
  }
}

void DeviceReplyDecoder::applyConfiguration(const BusMessage &received) {
  const auto &data = received.Data;
  DeviceData &record = m_panel.data();
  const uint8_t code = data[0];
  switch (code) {
  case CmdDatum:
  case CmdDatumWk:
    applyDate(data);
    break;
  case CmdUhrzeit:
  case CmdUhrzeitWk:
    applyTime(data);
    break;
  case CmdKalibrierung:
    record.TimerKalibrierung = static_cast<int8_t>(data[1]);
    m_panel.setCal(QString::number(record.TimerKalibrierung));
    break;
  case CmdAnlage1:
  case CmdAnlage1 + 1:
  case CmdAnlage1 + 2:
  case CmdAnlage1 + 3:
  case CmdAnlage5: {
    auto &piece = m_namePieces[code - CmdAnlage1];
    for (int i = 0; i < 6; ++i)
      piece[i] = data[1 + i] == 0xFF ? 0 : data[1 + i];
    if (code == CmdAnlage5) {
      uint8_t name[30];
      for (int p = 0; p < 5; ++p)
        for (int i = 0; i < 6; ++i)
          name[p * 6 + i] = m_namePieces[p][i];
      record.Anlage = textOf(name, 30);
      m_panel.setAnlage(record.Anlage);
    }
    break;
  }
  case CmdCanTiming1:
  case CmdCanTiming2: {
    static const uint8_t pairs[9][2] = {{0x34, 0x00}, {0x25, 0x00}, {0x27, 0x00}, {0x25, 0x01}, {0x25, 0x03},
                                        {0x25, 0x04}, {0x34, 0x07}, {0x34, 0x09}, {0x7A, 0x09}};
    int entry = -1;
    for (int i = 0; i < 9; ++i)
      if (pairs[i][0] == data[1] && pairs[i][1] == data[2])
        entry = i;
    if (entry < 0)
      break; // an unknown pair keeps the selection
    if (code == CmdCanTiming1) {
      record.CanTiming1 = entry;
      m_panel.setTiming1(entry);
    } else {
      record.CanTiming2 = entry;
      m_panel.setTiming2(entry);
    }
    break;
  }
  case CmdSeriell1:
  case CmdDrucker: {
    SerialParams line;
    line.Baud = static_cast<uint16_t>(data[1] << 8 | data[2]);
    line.Datenbit = data[3];
    line.Stopbit = data[4];
    line.Parity = data[5];
    line.Mode = data[6];
    if (code == CmdSeriell1) {
      record.Seriell1 = line;
      m_panel.setSeriell1(entryOf(DevicePanelModel::rateTexts(), QString::number(line.Baud)));
    } else {
      static_cast<SerialParams &>(record.DruckerParams) = line;
    }
    m_panel.notifyRecordChanged();
    break;
  }
  case CmdHelligkeit:
    record.Helligkeit = data[1] + 1;
    m_panel.setHelligkeit(entryOf(DevicePanelModel::helligkeitTexts(), QString::number(record.Helligkeit)));
    break;
  case CmdLautstaerke:
    record.Lautstaerke = data[1];
    m_panel.setVolume(entryOf(DevicePanelModel::volumeTexts(), QString::number(record.Lautstaerke)));
    break;
  case CmdBahnen:
    record.Bahnen = data[1];
    m_panel.setBahnen(entryOf(DevicePanelModel::bahnenTexts(), QString::number(record.Bahnen)));
    // Shown for every kind, also where the field is hidden.
    record.Startbahn = data[2];
    m_panel.setStartbahn(QString::number(record.Startbahn));
    break;
  case CmdZentrierzeit:
  case CmdZentrierzeit + 1:
  case CmdZentrierzeit + 2:
  case CmdZentrierzeit + 3:
  case CmdZentrierzeit + 4:
  case CmdZentrierzeit + 5:
  case CmdWurferkennung: {
    int *const steps[] = {&record.Zentrierzeit, &record.Stopfunktion, &record.Kegelauslauf, &record.Stellzeit,
                          &record.Anlaufzeit,   &record.EuroZeit,     &record.Wurferkennung};
    *steps[code - CmdZentrierzeit] = data[1];
    m_panel.notifyRecordChanged();
    break;
  }
  case CmdParameterFlags1:
    record.setParameterFlags1(data[1]);
    m_panel.notifyRecordChanged();
    break;
  case CmdParameterFlags2:
    record.setParameterFlags2(data[1]);
    m_panel.notifyRecordChanged();
    break;
  case CmdMannschaftsanzeige:
    record.setTeamDisplayByte(data[1]);
    m_panel.notifyRecordChanged();
    break;
  case CmdNamenanzeige:
    record.setNameDisplayByte(data[1]);
    m_panel.notifyRecordChanged();
    break;
  case CmdDruckerTyp:
    record.DruckerTyp = data[1];
    m_panel.setDrucker(data[1] < 8 ? data[1] : -1);
    break;
  case CmdStartFeed:
    record.DruckerParams.StartFeed = data[1];
    m_panel.notifyRecordChanged();
    break;
  case CmdEndFeed:
    record.DruckerParams.EndFeed = data[1];
    m_panel.notifyRecordChanged();
    break;
  case CmdFormFeed:
    record.DruckerParams.FormFeed = data[1] != 0;
    m_panel.notifyRecordChanged();
    break;
  case CmdVersion1:
  case CmdVersion2: {
    auto &piece = m_versionPieces[code - CmdVersion1];
    for (int i = 0; i < 5; ++i)
      piece[i] = data[1 + i] == 0xFF ? 0 : data[1 + i];
    if (code == CmdVersion2) {
      uint8_t version[10];
      for (int p = 0; p < 2; ++p)
        for (int i = 0; i < 5; ++i)
          version[p * 5 + i] = m_versionPieces[p][i];
      record.Version = textOf(version, 10);
      m_panel.setVersion(record.Version);
    }
    break;
  }
  default:
    break; // not a configuration reply
  }
}

void DeviceReplyDecoder::applyDate(const std::array<uint8_t, 8> &data) {
  DeviceData &record = m_panel.data();
  const int day = twoDigits(data[1], data[2]);
  const int month = twoDigits(data[3], data[4]);
  const int year = twoDigits(data[5], data[6]);
  QDate date;
  if (day >= 0 && month >= 0 && year >= 0)
    date = QDate(expandYear(year, m_clock.now().date().year()), month, day);
  m_panel.setNoDateShown(!date.isValid());
  if (!date.isValid())
    date = m_clock.now().date();
  record.Datum = date;
  m_panel.setDatum(m_panel.formatDate(date));
}

void DeviceReplyDecoder::applyTime(const std::array<uint8_t, 8> &data) {
  DeviceData &record = m_panel.data();
  const int hours = twoDigits(data[1], data[2]);
  const int minutes = twoDigits(data[3], data[4]);
  const int seconds = twoDigits(data[5], data[6]);
  const bool valid = hours >= 0 && minutes >= 0 && seconds >= 0 && QTime::isValid(hours, minutes, seconds);
  m_panel.setNoTimeShown(!valid);
  if (!valid) {
    m_panel.setZeit(QStringLiteral("00:00:00"));
    return;
  }
  record.Uhrzeit = QTime(hours, minutes, seconds).toString(QStringLiteral("HH:mm:ss"));
  m_panel.setZeit(record.Uhrzeit);
}
