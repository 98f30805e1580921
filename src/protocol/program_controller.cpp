#include "protocol/program_controller.h"

#include "protocol/device_panel_model.h"

#include <QDate>
#include <algorithm>
#include <initializer_list>

namespace {
constexpr uint8_t ForwardPrefix = 0x70;
constexpr uint8_t NoPrinter = 0xFF;
constexpr int DefaultTimingEntry = 1;
constexpr uint8_t TimingPairs[9][2] = {{0x34, 0x00}, {0x25, 0x00}, {0x27, 0x00}, {0x25, 0x01}, {0x25, 0x03},
                                       {0x25, 0x04}, {0x34, 0x07}, {0x34, 0x09}, {0x7A, 0x09}};

enum Family { Scoreboard, MachineForwarded, MachineDirect, Competition, NoSequence };

Family familyOf(int controllerKind) {
  switch (controllerKind) {
  case 0:
  case 4:
    return Scoreboard;
  case 1:
    return MachineForwarded;
  case 2:
    return MachineDirect;
  case 3:
    return Competition;
  default:
    return NoSequence;
  }
}

// Collects the messages of one sequence; for the machine behind a scoreboard every
// command goes out behind the forwarding prefix, one byte longer.
class Sequence {
public:
  explicit Sequence(bool forwarded) : m_forwarded(forwarded) {}

  void add(uint8_t code, std::initializer_list<uint8_t> bytes) {
    BusMessage message;
    int at = 0;
    if (m_forwarded)
      message.Data[at++] = ForwardPrefix;
    message.Data[at++] = code;
    for (uint8_t byte : bytes)
      message.Data[at++] = byte;
    message.Length = static_cast<uint8_t>(at);
    m_messages.push_back(message);
  }

  void addDigits(uint8_t code, const QString &six) {
    const QByteArray digits = six.toLatin1();
    add(code, {uint8_t(digits[0]), uint8_t(digits[1]), uint8_t(digits[2]), uint8_t(digits[3]),
               uint8_t(digits[4]), uint8_t(digits[5])});
  }

  void addLine(uint8_t code, const SerialParams &line) {
    add(code, {uint8_t(line.Baud >> 8), uint8_t(line.Baud & 0xFF), line.Datenbit, line.Stopbit, line.Parity,
               line.Mode});
  }

  std::vector<BusMessage> take() { return std::move(m_messages); }

private:
  bool m_forwarded;
  std::vector<BusMessage> m_messages;
};

// The time field always holds hh:mm:ss; its six digits travel as ASCII.
QString timeDigits(const QString &text) {
  const QString padded = text.leftJustified(8, QLatin1Char('0'), true);
  return padded.mid(0, 2) + padded.mid(3, 2) + padded.mid(6, 2);
}

// The date is programmed only from a complete date field: ten characters that are a real
// date in the field's format. Day, month and year of the century travel as ASCII.
QString dateDigits(const DevicePanelModel &panel) {
  const QString text = panel.datum();
  if (text.size() != 10)
    return {};
  const QDate date = panel.parseDate(text);
  if (!date.isValid())
    return {};
  return date.toString(QStringLiteral("ddMM")) + QStringLiteral("%1").arg(date.year() % 100, 2, 10, QLatin1Char('0'));
}

// The installation name as thirty bytes: one character per byte, cut and padded with 0.
std::array<uint8_t, 30> nameBytes(const QString &name) {
  std::array<uint8_t, 30> bytes{};
  const QString cut = name.left(30);
  for (int i = 0; i < cut.size(); ++i) {
    const char16_t c = cut.at(i).unicode();
    bytes[i] = c < 0x100 ? static_cast<uint8_t>(c) : static_cast<uint8_t>('?');
  }
  return bytes;
}

uint8_t timingByte(int entry, int index) {
  return TimingPairs[entry >= 0 && entry < 9 ? entry : DefaultTimingEntry][index];
}

uint8_t byteOf(int value) { return static_cast<uint8_t>(value & 0xFF); }
} // namespace

std::vector<BusMessage> ProgramSequence(int controllerKind, const DevicePanelModel &panel) {
  const Family family = familyOf(controllerKind);
  if (family == NoSequence)
    return {};
  const DeviceData &data = panel.data();
  const bool competition = family == Competition;
  const bool machine = family == MachineForwarded || family == MachineDirect;
  Sequence out(family == MachineForwarded);

  const QString time = timeDigits(panel.zeit());
  const QString date = dateDigits(panel);
  // A calibration beyond what the popup can step to is held at its limit rather than
  // wrapped into a value of the other sign.
  const int calibration = std::clamp(DevicePanelModel::numberOr(panel.cal(), 0), -127, 127);
  const auto name = nameBytes(panel.anlage());
  const int brightness = DevicePanelModel::numberOr(panel.helligkeitText(), 8);
  const int lanes = DevicePanelModel::numberOr(panel.bahnenText(), 2);
  const int startLane = DevicePanelModel::numberOr(panel.startbahn(), 1);
  const int volume = DevicePanelModel::numberOr(panel.volumeText(), 5);
  const uint8_t printer = panel.drucker() >= 0 ? byteOf(panel.drucker()) : NoPrinter;

  // Clock first; the scoreboard takes the date before the calibration, the others after.
  out.addDigits(competition ? 0xEF : 0x4F, time);
  if (family == Scoreboard && !date.isEmpty())
    out.addDigits(0x4E, date);
  out.add(0xC4, {byteOf(calibration)});
  if (family != Scoreboard && !date.isEmpty())
    out.addDigits(competition ? 0xEE : 0x4E, date);

  for (int piece = 0; piece < 5; ++piece) {
    const uint8_t *p = name.data() + piece * 6;
    out.add(static_cast<uint8_t>(0x93 + piece), {p[0], p[1], p[2], p[3], p[4], p[5]});
  }
  out.add(0x9C, {timingByte(panel.timing1(), 0), timingByte(panel.timing1(), 1)});
  out.add(0x9D, {timingByte(panel.timing2(), 0), timingByte(panel.timing2(), 1)});
  out.addLine(0x9E, data.Seriell1);
  out.addLine(0x9F, data.DruckerParams);
  out.add(0xA0, {byteOf(brightness - 1)});

  if (family == Scoreboard) {
    out.add(0xA2, {byteOf(lanes)});
    out.add(0xA1, {byteOf(volume)});
  } else {
    out.add(0xA1, {byteOf(volume)});
    if (competition)
      out.add(0xA2, {byteOf(lanes), byteOf(startLane)});
    else
      out.add(0xA2, {byteOf(lanes)});
  }
  out.add(0xAB, {data.parameterFlags1()});
  out.add(0xAC, {data.parameterFlags2()});

  auto displayAndPrinter = [&] {
    out.add(0xAD, {data.teamDisplayByte()});
    out.add(0xAE, {data.nameDisplayByte()});
    out.add(0xB0, {printer});
    out.add(0xB1, {data.DruckerParams.StartFeed});
    out.add(0xB2, {data.DruckerParams.EndFeed});
    out.add(0xB3, {uint8_t(data.DruckerParams.FormFeed ? 1 : 0)});
  };
  auto stepValues = [&] {
    // The machines have no Stellzeit of their own.
    const int values[] = {data.Zentrierzeit, data.Stopfunktion, data.Kegelauslauf, data.Stellzeit,
                          data.Anlaufzeit,   data.EuroZeit,     data.Wurferkennung};
    for (int i = 0; i < 7; ++i)
      if (!(machine && i == 3))
        out.add(static_cast<uint8_t>(0xA4 + i), {byteOf(values[i])});
  };
  if (family == Scoreboard) {
    displayAndPrinter();
    stepValues();
  } else if (competition) {
    stepValues();
    displayAndPrinter();
  } else {
    stepValues();
  }
  out.add(0xC5, {});

  // The competition controller takes its throw presets after the end message.
  if (competition) {
    for (int slot = 0; slot < 5; ++slot) {
      const ThrowPreset &preset = data.ThrowPresets[slot];
      if (preset.Nummer != 0)
        out.add(0xCC, {uint8_t(slot + 1), preset.Nummer, preset.Volle, preset.Abraeumen, preset.Wurfzeit,
                       preset.Saetze, preset.Punktespiel});
    }
  }
  return out.take();
}

void ProgramController(const DeviceLink &link, const DevicePanelModel &panel, const QueueMessageFunction &queue) {
  if (link.portKind != DeviceLink::PortCan || link.sendId < 0 || !queue)
    return;
  for (const BusMessage &message : ProgramSequence(link.controllerKind, panel))
    queue(static_cast<uint32_t>(link.sendId), message.Length, message.Data);
}
