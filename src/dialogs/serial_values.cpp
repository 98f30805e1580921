/*
 * Translates between the serial settings stored in DeviceData and the list positions and texts a
 * dialog shows. load and writeBack choose the same record by mode and both go through the text
 * lists defined here, so a list's order also fixes what a position means. An accepted dialog goes
 * through apply, which stores the record first and then brings the panel up to date.
 */
#include "dialogs/serial_values.h"

#include "protocol/device_panel_model.h"

#include <algorithm>

namespace {
QString entryText(const QStringList &texts, int entry) {
  return entry >= 0 && entry < texts.size() ? texts.at(entry) : QString();
}

int indexIn(int value, int count) { return value >= 0 && value < count ? value : -1; }

// The fields take three digits; a value beyond the byte the controller keeps is held at the limit.
uint8_t paperValue(const QString &text) {
  // The clamp works on the int, before the cast: 300 becomes 126, where a bare cast to 8 bits
  // would give 44.
  return static_cast<uint8_t>(std::clamp(DevicePanelModel::numberOr(text, 0), 0, SerialValues::PaperMax));
}

// No selection is kept as -1, which the 8-bit wire field carries as 255.
uint8_t indexByte(int entry) { return static_cast<uint8_t>(entry & 0xFF); }
} // namespace

QStringList SerialValues::baudTexts() { return DevicePanelModel::rateTexts(); }
QStringList SerialValues::datenbitTexts() { return {QStringLiteral("7"), QStringLiteral("8")}; }
QStringList SerialValues::stopbitTexts() {
  return {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")};
}
QStringList SerialValues::parityTexts() {
  return {QStringLiteral("keine"), QStringLiteral("gerade"), QStringLiteral("ungerade")};
}
QStringList SerialValues::modeTexts() {
  return {QStringLiteral("kein Handshake"), QStringLiteral("CTS prüfen"), QStringLiteral("XOnXOff")};
}

SerialValues SerialValues::load(Mode mode, const DeviceData &data) {
  const SerialParams &line = mode == Mode::Printer ? data.DruckerParams : data.Seriell1;
  SerialValues v;
  v.mode = mode;
  // Rate, data bits and stop bits are stored as numbers and matched by their decimal text, so 8
  // data bits give position 1. A number that is not in the list gives -1.
  v.baud = int(baudTexts().indexOf(QString::number(line.Baud)));
  v.datenbit = int(datenbitTexts().indexOf(QString::number(line.Datenbit)));
  v.stopbit = int(stopbitTexts().indexOf(QString::number(line.Stopbit)));
  // Parity and Mode are stored as positions: 0 to 2 pass, and anything else, such as the 255
  // indexByte writes for no selection, becomes -1.
  v.parity = indexIn(line.Parity, 3);
  v.handshake = indexIn(line.Mode, 3);
  if (mode == Mode::Printer) {
    v.startFeed = QString::number(data.DruckerParams.StartFeed);
    v.pageLength = QString::number(data.DruckerParams.PageLength);
    v.endFeed = QString::number(data.DruckerParams.EndFeed);
    v.formFeed = data.DruckerParams.FormFeed;
  }
  return v;
}

void SerialValues::writeBack(DeviceData &data) const {
  SerialParams &line = mode == Mode::Printer ? data.DruckerParams : data.Seriell1;
  // Without a selection entryText gives an empty string, and the second argument of numberOr
  // stands in: 9600 baud, 8 data bits, 1 stop bit.
  line.Baud = static_cast<uint16_t>(DevicePanelModel::numberOr(entryText(baudTexts(), baud), 9600));
  line.Datenbit = static_cast<uint8_t>(DevicePanelModel::numberOr(entryText(datenbitTexts(), datenbit), 8));
  line.Stopbit = static_cast<uint8_t>(DevicePanelModel::numberOr(entryText(stopbitTexts(), stopbit), 1));
  line.Parity = indexByte(parity);
  line.Mode = indexByte(handshake);
  if (mode == Mode::Printer) {
    data.DruckerParams.StartFeed = paperValue(startFeed);
    data.DruckerParams.PageLength = paperValue(pageLength);
    data.DruckerParams.EndFeed = paperValue(endFeed);
    data.DruckerParams.FormFeed = formFeed;
  }
}

void SerialValues::apply(DevicePanelModel &panel) const {
  // The record is written before the notification, so whoever reacts to it reads the new values.
  writeBack(panel.data());
  if (mode == Mode::SerialInterface)
    panel.setSeriell1(baud);
  panel.notifyRecordChanged();
}

QString SerialValues::limitPaperField(const QString &text) {
  bool ok = false;
  const int value = text.trimmed().toInt(&ok);
  return ok && value > PaperMax ? QString::number(PaperMax) : text;
}
