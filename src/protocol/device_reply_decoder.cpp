/*
 * Takes messages received from the bus, picks those that carry the current link's reply id, and
 * writes their values into the configuration record and the matching panel fields. A status reply
 * opens or closes the gate through which configuration replies pass; throw presets bypass it. Text
 * that spans several messages is collected in member arrays and assembled when its last piece
 * arrives. Date and time take their own paths because the panel lets a clock it has read run on.
 */
#include "protocol/device_reply_decoder.h"

#include "app/clock.h"
#include "protocol/device_panel_model.h"

#include <QTime>

namespace {
// A two-digit year lies in the hundred years that start fifty years before today, the
// usual century window of regional settings.
int expandYear(int twoDigitYear, int currentYear) {
  // With 2025 as the current year the window starts at 1975: 75 gives 1975, while 74 gives 1974,
  // falls below the start and becomes 2074.
  const int base = currentYear - 50;
  int year = base / 100 * 100 + twoDigitYear;
  if (year < base)
    year += 100;
  return year;
}

// A number missing from the list gives -1, which the panel takes as no selection; in the list of
// even lane counts from 2 up, 4 gives entry 1.
int entryOf(const QStringList &texts, int number) { return texts.indexOf(QString::number(number)); }

// Maps a reply code to the int in the record that holds its value. The caller dereferences the
// result unchecked, so each code in its shared case group needs an entry here.
int *stepValue(DeviceData &record, uint8_t code) {
  switch (code) {
  case CmdZentrierzeit:
    return &record.Zentrierzeit;
  case CmdStopfunktion:
    return &record.Stopfunktion;
  case CmdKegelauslauf:
    return &record.Kegelauslauf;
  case CmdStellzeit:
    return &record.Stellzeit;
  case CmdAnlaufzeit:
    return &record.Anlaufzeit;
  case CmdEuroZeit:
    return &record.EuroZeit;
  case CmdWurferkennung:
    return &record.Wurferkennung;
  default:
    return nullptr;
  }
}
} // namespace

DeviceReplyDecoder::DeviceReplyDecoder(DevicePanelModel &panel, const Clock &clock)
    : m_panel(panel), m_clock(clock) {}

// The link is asked anew for each message, so a changed connection or panel takes effect at once.
// A negative replyId is ruled out before the cast, which would turn -1 into 0xFFFFFFFF.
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
  const MessageBytes &data = received.Data;
  switch (data[0]) {
  case CmdLeseStatus:
    // The reply sets the gate both ways; while it is closed, configuration replies reach the
    // default branch and are dropped.
    m_readingActive = readStatusOpens(data);
    return;
  case CmdWurfvorwahl:
    // Throw presets are taken whether a read is open or not; the table shows them when
    // it is next opened.
    if (const auto reply = unpackThrowPreset(data)) {
      // Slots count from 1 and the array from 0, so slot 1 lands in element 0.
      m_panel.data().ThrowPresets[reply->slot - 1] = reply->preset;
      m_panel.notifyRecordChanged();
    }
    return;
  default:
    if (m_readingActive)
      applyConfiguration(received);
  }
}

void DeviceReplyDecoder::applyConfiguration(const BusMessage &received) {
  const MessageBytes &data = received.Data;
  DeviceData &record = m_panel.data();
  const uint8_t code = data[0];
  switch (code) {
  case CmdDatum:
  case CmdDatumWk:
    applyDate(data);
    return;
  case CmdUhrzeit:
  case CmdUhrzeitWk:
    applyTime(data);
    return;
  case CmdKalibrierung:
    record.TimerKalibrierung = unpackCalibration(data);
    m_panel.setCal(QString::number(record.TimerKalibrierung));
    return;
  case CmdAnlage1:
  case CmdAnlage2:
  case CmdAnlage3:
  case CmdAnlage4:
  case CmdAnlage5:
    m_namePieces[*namePieceIndex(code)] = unpackNamePiece(data);
    // The name is shown once its last piece is in.
    if (code == CmdAnlage5) {
      record.Anlage = QString::fromLatin1(assembleName(m_namePieces));
      m_panel.setAnlage(record.Anlage);
    }
    return;
  case CmdCanTiming1:
  case CmdCanTiming2: {
    const std::optional<int> entry = unpackCanTiming(data);
    if (!entry)
      return; // an unknown pair keeps the selection
    if (code == CmdCanTiming1) {
      record.CanTiming1 = *entry;
      m_panel.setTiming1(*entry);
    } else {
      record.CanTiming2 = *entry;
      m_panel.setTiming2(*entry);
    }
    return;
  }
  case CmdSeriell1:
    record.Seriell1 = unpackSerialParams(data);
    m_panel.setSeriell1(entryOf(DevicePanelModel::rateTexts(), record.Seriell1.Baud));
    m_panel.notifyRecordChanged();
    return;
  case CmdDrucker:
    // Only the line settings are assigned, through the base class; the feeds in DruckerParams come
    // in replies of their own and must survive this one.
    static_cast<SerialParams &>(record.DruckerParams) = unpackSerialParams(data);
    m_panel.notifyRecordChanged();
    return;
  case CmdHelligkeit:
    record.Helligkeit = unpackBrightness(data);
    m_panel.setHelligkeit(entryOf(DevicePanelModel::helligkeitTexts(), record.Helligkeit));
    return;
  case CmdLautstaerke:
    record.Lautstaerke = unpackByte(data);
    m_panel.setVolume(entryOf(DevicePanelModel::volumeTexts(), record.Lautstaerke));
    return;
  case CmdBahnen: {
    const LanesValue lanes = unpackLanes(data);
    record.Bahnen = lanes.lanes;
    m_panel.setBahnen(entryOf(DevicePanelModel::bahnenTexts(), record.Bahnen));
    // Scoreboards and machines answer with two bytes: whatever stands in byte 2 then is left
    // over from an earlier message, not a start lane. A reply that carries one is shown for
    // every kind, also where the field is hidden.
    if (received.Length >= 3) {
      record.Startbahn = lanes.startLane;
      m_panel.setStartbahn(QString::number(record.Startbahn));
    }
    return;
  }
  case CmdZentrierzeit:
  case CmdStopfunktion:
  case CmdKegelauslauf:
  case CmdStellzeit:
  case CmdAnlaufzeit:
  case CmdEuroZeit:
  case CmdWurferkennung:
    *stepValue(record, code) = unpackByte(data);
    break;
  case CmdParameterFlags1:
    record.setParameterFlags1(unpackByte(data));
    break;
  case CmdParameterFlags2:
    record.setParameterFlags2(unpackByte(data));
    break;
  case CmdMannschaftsanzeige:
    record.setTeamDisplayByte(unpackByte(data));
    break;
  case CmdNamenanzeige:
    record.setNameDisplayByte(unpackByte(data));
    break;
  case CmdDruckerTyp:
    record.DruckerTyp = unpackByte(data);
    // A kind beyond the known ones stays in the record but shows as no selection.
    m_panel.setDrucker(record.DruckerTyp < PrinterKindCount ? record.DruckerTyp : -1);
    return;
  case CmdStartFeed:
    record.DruckerParams.StartFeed = unpackByte(data);
    break;
  case CmdEndFeed:
    record.DruckerParams.EndFeed = unpackByte(data);
    break;
  case CmdFormFeed:
    record.DruckerParams.FormFeed = unpackFormFeed(data);
    break;
  case CmdVersion1:
  case CmdVersion2:
    // The subtraction gives index 0 or 1, which needs the two version codes to be consecutive.
    m_versionPieces[code - CmdVersion1] = unpackVersionPiece(data);
    if (code == CmdVersion2) {
      record.Version = QString::fromLatin1(assembleVersion(m_versionPieces[0], m_versionPieces[1]));
      m_panel.setVersion(record.Version);
    }
    return;
  default:
    return; // not a configuration reply
  }
  // Values kept only in the record: whoever shows them refreshes.
  m_panel.notifyRecordChanged();
}

void DeviceReplyDecoder::applyDate(const MessageBytes &data) {
  DeviceData &record = m_panel.data();
  const QDate today = m_clock.now().date();
  // A default QDate is invalid, so a reply that does not unpack and an impossible date such as 31
  // February both end in the fallback to today.
  QDate date;
  // Day, month and year of the century, whatever order the regional format shows them in.
  if (const std::optional<ClockTriple> dmy = unpackClock(data))
    date = QDate(expandYear(dmy->third, today.year()), dmy->second, dmy->first);
  m_panel.setNoDateShown(!date.isValid());
  if (!date.isValid()) {
    record.Datum = today;
    // Set as a plain field value, not as a read one, so that today's date is not taken for the
    // controller's.
    m_panel.setDatum(m_panel.formatDate(today));
    return;
  }
  record.Datum = date;
  m_panel.setDatumRead(m_panel.formatDate(date));
}

void DeviceReplyDecoder::applyTime(const MessageBytes &data) {
  const std::optional<ClockTriple> hms = unpackClock(data);
  const bool valid = hms && isValidTime(*hms);
  m_panel.setNoTimeShown(!valid);
  if (!valid) {
    m_panel.setZeit(QStringLiteral("00:00:00"));
    return;
  }
  DeviceData &record = m_panel.data();
  record.Uhrzeit = QTime(hms->first, hms->second, hms->third).toString(QStringLiteral("HH:mm:ss"));
  // Passing the moment of receipt lets carryClockForward add the time elapsed since then.
  m_panel.setZeitRead(record.Uhrzeit, m_clock.now());
}
