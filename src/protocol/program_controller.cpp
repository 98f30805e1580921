/*
 * Builds the messages that program a controller and queues them. The codes listed for the
 * controller kind decide what is sent and in what order; for each code the matching value is
 * packed, either from a snapshot of the panel's fields taken beforehand or directly from the
 * record behind the panel. The whole sequence is built before its first message is queued, so it
 * reflects a single state of both.
 */
#include "protocol/program_controller.h"

#include "catalogue.h"
#include "protocol/device_panel_model.h"

#include <QDate>
#include <algorithm>

namespace {
// What the panel shows, read once for the whole sequence.
struct PanelValues {
  std::string time;
  std::optional<ClockTriple> date;
  int8_t calibration = 0;
  std::string name;
  std::optional<int> timing1;
  std::optional<int> timing2;
  int brightness = 8;
  LanesValue lanes;
  uint8_t volume = 5;
  std::optional<int> printer;
};

// Turns the panel's -1 for no selection into an empty optional, so that the pack functions receive
// a missing choice and not a number.
std::optional<int> selection(int entry) { return entry >= 0 ? std::optional<int>(entry) : std::nullopt; }

// The date is programmed only from a complete date field: ten characters that make a real
// date in the field's format.
std::optional<ClockTriple> completeDate(const DevicePanelModel &panel) {
  const QString text = panel.datum();
  if (text.size() != 10)
    return std::nullopt;
  const QDate date = panel.parseDate(text);
  if (!date.isValid())
    return std::nullopt;
  // Only the last two digits of the year go out: 2025 becomes 25, which the reply decoder expands
  // again with its hundred-year window.
  return ClockTriple{date.day(), date.month(), date.year() % 100};
}

// One character per byte; what Latin-1 cannot carry goes out as "?".
std::string latin1(const QString &text) {
  // The letter ü (0x00FC) stays one byte, the euro sign (0x20AC) becomes one question mark, and a
  // character that takes two QChars becomes two.
  std::string bytes;
  for (QChar c : text)
    bytes.push_back(c.unicode() < 0x100 ? static_cast<char>(c.unicode()) : '?');
  return bytes;
}

// Gathers the panel's fields, with a fallback for each number that cannot be read: an empty list
// text, which means no selection, gives brightness 8, 2 lanes or volume 5.
PanelValues valuesOf(const DevicePanelModel &panel) {
  PanelValues v;
  v.time = latin1(panel.zeit());
  v.date = completeDate(panel);
  // A calibration beyond one signed byte is held at its limit rather than wrapped into a
  // value of the other sign.
  v.calibration = static_cast<int8_t>(
      std::clamp(DevicePanelModel::numberOr(panel.cal(), 0), CalibrationMin, CalibrationMax));
  // Cut before the conversion; as each QChar makes exactly one byte, the result holds at most
  // NameLength bytes.
  v.name = latin1(panel.anlage().left(NameLength));
  v.timing1 = selection(panel.timing1());
  v.timing2 = selection(panel.timing2());
  v.brightness = DevicePanelModel::numberOr(panel.helligkeitText(), 8);
  v.lanes.lanes = static_cast<uint8_t>(DevicePanelModel::numberOr(panel.bahnenText(), 2));
  // The field takes two digits, but a controller's reply may have put anything there; a start
  // lane no controller takes goes out as if the field held no number.
  const int startLane = DevicePanelModel::numberOr(panel.startbahn(), 1);
  v.lanes.startLane = static_cast<uint8_t>(startLane >= 0 && startLane <= StartLaneMax ? startLane : 1);
  v.volume = static_cast<uint8_t>(DevicePanelModel::numberOr(panel.volumeText(), 5));
  v.printer = selection(panel.drucker());
  return v;
}

// Keeps the low eight bits: 300 goes out as 44 and -1 as 255.
uint8_t byteOf(int value) { return static_cast<uint8_t>(value & 0xFF); }
} // namespace

std::vector<BusMessage> ProgramSequence(ControllerKind kind, const DevicePanelModel &panel) {
  const std::span<const uint8_t> codes = programmingSequence(kind);
  if (codes.empty())
    return {};
  const DeviceData &data = panel.data();
  const PanelValues v = valuesOf(panel);
  const ControllerKind k = kind;

  std::vector<BusMessage> messages;
  auto add = [&messages](const ProtocolMessage &message) {
    BusMessage bus;
    bus.Length = message.length;
    bus.Data = message.data;
    messages.push_back(bus);
  };

  for (const uint8_t code : codes) {
    switch (code) {
    case CmdUhrzeit:
    case CmdUhrzeitWk:
      // A time text that cannot be packed is replaced by a default time, so a clock message goes
      // out either way; an incomplete date sends no message at all.
      if (auto message = packTimeText(k, v.time))
        add(*message);
      else
        add(packTime(k, {}));
      break;
    case CmdDatum:
    case CmdDatumWk:
      if (v.date)
        add(packDate(k, *v.date));
      break;
    case CmdKalibrierung:
      add(packCalibration(k, v.calibration));
      break;
    // packName delivers all pieces at once, so the name goes out only if this code is in the
    // sequence; the other four add nothing.
    case CmdAnlage1:
      for (const ProtocolMessage &piece : packName(k, v.name))
        add(piece);
      break;
    case CmdAnlage2:
    case CmdAnlage3:
    case CmdAnlage4:
    case CmdAnlage5:
      break; // sent with the first piece
    case CmdCanTiming1:
      add(packCanTiming(k, code, v.timing1));
      break;
    case CmdCanTiming2:
      add(packCanTiming(k, code, v.timing2));
      break;
    case CmdSeriell1:
      // The full line settings live in the record; the panel's list entry covers only the rate.
      add(packSerialParams(k, code, data.Seriell1));
      break;
    case CmdDrucker:
      add(packSerialParams(k, code, data.DruckerParams));
      break;
    case CmdHelligkeit:
      add(packBrightness(k, v.brightness));
      break;
    case CmdLautstaerke:
      add(packByte(k, code, v.volume));
      break;
    case CmdBahnen:
      add(packLanes(k, v.lanes));
      break;
    case CmdZentrierzeit:
      add(packByte(k, code, byteOf(data.Zentrierzeit)));
      break;
    case CmdStopfunktion:
      add(packByte(k, code, byteOf(data.Stopfunktion)));
      break;
    case CmdKegelauslauf:
      add(packByte(k, code, byteOf(data.Kegelauslauf)));
      break;
    case CmdStellzeit:
      add(packByte(k, code, byteOf(data.Stellzeit)));
      break;
    case CmdAnlaufzeit:
      add(packByte(k, code, byteOf(data.Anlaufzeit)));
      break;
    case CmdEuroZeit:
      add(packByte(k, code, byteOf(data.EuroZeit)));
      break;
    case CmdWurferkennung:
      add(packByte(k, code, byteOf(data.Wurferkennung)));
      break;
    case CmdParameterFlags1:
      add(packByte(k, code, data.parameterFlags1()));
      break;
    case CmdParameterFlags2:
      add(packByte(k, code, data.parameterFlags2()));
      break;
    case CmdMannschaftsanzeige:
      add(packByte(k, code, data.teamDisplayByte()));
      break;
    case CmdNamenanzeige:
      add(packByte(k, code, data.nameDisplayByte()));
      break;
    case CmdDruckerTyp:
      add(packPrinterKind(k, v.printer));
      break;
    case CmdStartFeed:
      add(packByte(k, code, data.DruckerParams.StartFeed));
      break;
    case CmdEndFeed:
      add(packByte(k, code, data.DruckerParams.EndFeed));
      break;
    case CmdFormFeed:
      add(packFormFeed(k, data.DruckerParams.FormFeed));
      break;
    case CmdProgEnde:
      add(packProgEnde(k));
      break;
    // A Nummer of 0 marks a slot as unused; the message carries the slot number counted from 1,
    // the array index is one lower.
    case CmdWurfvorwahl:
      // Every used slot, in slot order, after the end message.
      for (int slot = 1; slot <= ThrowPresetSlots; ++slot)
        if (data.ThrowPresets[slot - 1].Nummer != 0)
          add(addressedFor(k, packThrowPreset(slot, data.ThrowPresets[slot - 1])));
      break;
    default:
      break;
    }
  }
  return messages;
}

void ProgramController(const DeviceLink &link, const DevicePanelModel &panel,
                       const QueueMessageFunction &queue) {
  // The optional kind is dereferenced below and a negative sendId would become a huge id in the
  // cast, so both are stopped before anything is queued.
  if (link.portKind != DeviceLink::PortCan || !link.kind || link.sendId < 0 || !queue)
    return;
  for (const BusMessage &message : ProgramSequence(*link.kind, panel))
    queue(static_cast<uint32_t>(link.sendId), message.Length, message.Data);
}
