/*
 * Turns two INI-like texts into the description of an installation. The program's settings yield a
 * table of identifiers, and the simulation's own file then alters a standard set of controllers
 * built on such a table. That file is read in passes: its sections are collected, [Anlage] fixes
 * the number of lanes and units and the identifiers, and the remaining sections refine or add
 * single controllers. Bad input does not stop the reading: a rejected value leaves the default,
 * and for the simulation file a message is noted. The messages reach the caller's list when the
 * Reader is destroyed, on return from readInstallationSetup.
 */
#include "sim_setup.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <map>
#include <sstream>

namespace sim {

namespace {

// Gives the identifier of lane 1; AddressTable::standard adds 8 for each further lane. Lane 3 of
// PC unit 2 thus gets 0x086 + 16 = 0x096.
uint16_t scoreboardOutBase(int pcUnit) {
  switch (pcUnit) {
  case 2:
    return 0x086;
  case 3:
    return 0x106;
  case 4:
    return 0x206;
  default:
    return 0x006;
  }
}

// The casts matter because isspace is undefined for negative values, which the bytes of an umlaut
// can have where char is signed. Text made up of blanks gives an empty string.
std::string trim(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
    ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])))
    --e;
  return std::string(s.substr(b, e - b));
}

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

// Decimal, or hexadecimal with 0x.
std::optional<long> number(const std::string &text) {
  const std::string t = lower(text);
  long value = 0;
  const char *first = t.data();
  const char *last = t.data() + t.size();
  int base = 10;
  // The text must be longer than the prefix: a bare "0x" is read as decimal and fails at the x.
  // Lowering the case first lets "0X1F" through as 31.
  if (t.size() > 2 && t[0] == '0' && t[1] == 'x') {
    first += 2;
    base = 16;
  }
  bool negative = false;
  if (base == 10 && first < last && *first == '-') {
    negative = true;
    ++first;
  }
  const auto r = std::from_chars(first, last, value, base);
  // The whole text has to be used up, so "12a" is refused just like empty text or a number too
  // large for long.
  if (r.ec != std::errc() || r.ptr != last || first == last)
    return std::nullopt;
  return negative ? -value : value;
}

// An unknown word gives nullopt instead of false, so the caller can report it and keep the
// default.
std::optional<bool> flag(const std::string &text) {
  const std::string t = lower(text);
  if (t == "1" || t == "ja" || t == "yes" || t == "on" || t == "true")
    return true;
  if (t == "0" || t == "nein" || t == "no" || t == "off" || t == "false")
    return false;
  return std::nullopt;
}

// One "key = value" line, both parts trimmed and a trailing comment removed from the value. The
// key keeps its spelling for messages and is lowered for comparison.
struct Line {
  int number;
  std::string key;
  std::string value;
};

struct Section {
  int line = 0;
  std::string name;  // lower case
  std::string title; // as written
  std::vector<Line> lines;
};

// Checks values and gathers messages for one file. It writes to the caller's list in its
// destructor, so that list must outlive it and is still without these messages while reading goes
// on.
class Reader {
public:
  Reader(const std::string &fileName, std::vector<std::string> &problems)
      : m_file(fileName), m_problems(problems) {}
  // The messages go out in line order, whichever pass found them.
  ~Reader() {
    std::stable_sort(m_found.begin(), m_found.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &[line, text] : m_found)
      m_problems.push_back(m_file + ", Zeile " + std::to_string(line) + ": " + text);
  }

  void problem(int line, const std::string &text) { m_found.emplace_back(line, text); }

  // Both limits are included. Unreadable and out-of-range values are treated alike: one message
  // and nullopt, on which the callers skip their assignment.
  std::optional<long> ranged(const Line &l, long from, long to) {
    const auto v = number(l.value);
    if (!v || *v < from || *v > to) {
      problem(l.number, "„" + l.value + "“ ist für " + l.key + " nicht zulässig (" + std::to_string(from) +
                            " bis " + std::to_string(to) + ") – Vorgabe bleibt");
      return std::nullopt;
    }
    return v;
  }

  // Keys every controller section knows. Returns false for a key it does not know.
  bool controllerKey(const Line &l, ControllerSetup &c) {
    // A known key with a bad value still returns true, because its message has already been noted;
    // false would make the caller add a second one about an unknown key.
    const std::string key = lower(l.key);
    // "in" and "out" are seen from the PC: "in" is the identifier the controller answers on, "out"
    // the one it listens on.
    if (key == "in") {
      if (auto v = ranged(l, 0, 0x7FF))
        c.replyId = static_cast<uint16_t>(*v);
    } else if (key == "out") {
      if (auto v = ranged(l, 0, 0x7FF))
        c.receiveId = static_cast<uint16_t>(*v);
    } else if (key == "version") {
      // Text that is too long is cut and still used, whereas a number out of range is dropped.
      if (l.value.size() > static_cast<std::size_t>(VersionLength))
        problem(l.number, "Version länger als 10 Zeichen – gekürzt");
      c.version = l.value.substr(0, VersionLength);
    } else if (key == "anlage") {
      if (l.value.size() > static_cast<std::size_t>(NameLength))
        problem(l.number, "Anlage länger als 30 Zeichen – gekürzt");
      c.start.name = l.value.substr(0, NameLength);
    } else if (key == "kalibrierung") {
      if (auto v = ranged(l, -128, 127))
        c.start.calibration = int(*v);
    } else if (key == "helligkeit") {
      if (auto v = ranged(l, 1, 16))
        c.start.brightness = int(*v);
    } else if (key == "lautstaerke") {
      if (auto v = ranged(l, 1, 9))
        c.start.volume = int(*v);
    } else if (key == "bahnen") {
      if (auto v = ranged(l, 2, 16))
        c.start.lanes = int(*v);
    } else if (key == "startbahn") {
      if (auto v = ranged(l, 0, 99))
        c.start.startLane = int(*v);
    } else if (key == "timing1") {
      if (auto v = ranged(l, 0, 8))
        c.start.timing1 = int(*v);
    } else if (key == "timing2") {
      if (auto v = ranged(l, 0, 8))
        c.start.timing2 = int(*v);
    } else if (key == "baud") {
      const auto v = number(l.value);
      // A range would not do here, since the rate must be one of the listed ones.
      if (v && std::find(SerialBaudRates.begin(), SerialBaudRates.end(), *v) != SerialBaudRates.end())
        c.start.baud = int(*v);
      else
        problem(l.number, "„" + l.value + "“ ist keine Baudrate der Steuerung – Vorgabe bleibt");
    } else if (key == "druckertyp") {
      if (auto v = ranged(l, 0, 7))
        c.start.printerKind = int(*v);
    } else if (key == "schalter") {
      if (auto v = ranged(l, 0, 0xFFFF))
        c.switchWord = static_cast<uint16_t>(*v);
    } else {
      return false;
    }
    return true;
  }

private:
  std::string m_file;
  std::vector<std::string> &m_problems;
  std::vector<std::pair<int, std::string>> m_found;
};

// Expects the name in lower case. Blanks before the number do not matter: "bahn3" and "bahn 3"
// both give 3. A missing, unreadable or out-of-range number gives nullopt, as a different prefix
// does.
std::optional<int> sectionNumber(const std::string &name, const std::string &prefix, int max) {
  if (name.rfind(prefix, 0) != 0)
    return std::nullopt;
  const auto v = number(trim(name.substr(prefix.size())));
  if (!v || *v < 1 || *v > max)
    return std::nullopt;
  return int(*v);
}

// A number as the program reads its settings: an optional sign, then decimal, "$hex" or "0xhex";
// the value may stand in one pair of double quotes.
std::optional<long long> profileNumber(std::string text) {
  text = trim(text);
  // The length check keeps a single quote character from counting as both ends of a pair.
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
    text = trim(text.substr(1, text.size() - 2));
  bool negative = false;
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '-' || text[at] == '+'))
    negative = text[at++] == '-';
  int base = 10;
  if (at < text.size() && text[at] == '$') {
    base = 16;
    ++at;
  } else if (text.size() > at + 1 && text[at] == '0' && (text[at + 1] == 'x' || text[at + 1] == 'X')) {
    base = 16;
    at += 2;
  }
  // At most 16 digits may follow the sign and prefix, leading zeros included. Even 16 hexadecimal
  // digits fit into 64 bits.
  if (at >= text.size() || text.size() - at > 16)
    return std::nullopt;
  // For an unsigned type from_chars accepts no minus sign, so a second sign, as in "--5" or "$-5",
  // is refused.
  unsigned long long magnitude = 0;
  const char *last = text.data() + text.size();
  const auto r = std::from_chars(text.data() + at, last, magnitude, base);
  // The limit keeps the cast and the negation below within long long. "$7FF" gives 2047 and
  // "-0x10" gives -16.
  if (r.ec != std::errc() || r.ptr != last || magnitude > static_cast<unsigned long long>(LLONG_MAX))
    return std::nullopt;
  return negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
}

// The settings file as one byte per character: Windows-1252 and UTF-8 as they stand (the
// keys and numbers are ASCII), UTF-16 LE with its byte order mark reduced to its ASCII.
std::string profileBytes(const std::string &text) {
  if (text.rfind("\xFF\xFE", 0) == 0) {
    std::string narrow;
    // Takes the bytes in pairs, low byte first, starting behind the mark; an odd byte at the end
    // is dropped. A pair outside ASCII becomes one '?', so it cannot pass for a bracket, an equals
    // sign or a line end.
    for (std::size_t i = 2; i + 1 < text.size(); i += 2)
      narrow.push_back(text[i + 1] == 0 && static_cast<unsigned char>(text[i]) < 0x80 ? text[i] : '?');
    return narrow;
  }
  // Left in place, the mark would stick to the first line and hide a section header there.
  if (text.rfind("\xEF\xBB\xBF", 0) == 0)
    return text.substr(3);
  return text;
}

// The keys of the first section `section` (lower case), the first of duplicate keys; keys in
// lower case, values trimmed.
std::map<std::string, std::string> profileSection(const std::string &text, const std::string &section) {
  std::map<std::string, std::string> keys;
  std::istringstream in(profileBytes(text));
  std::string line;
  // Once inside, the next header ends the search, even if it repeats the same name, and the rest
  // of the text is not read.
  enum { Before, Inside, After } state = Before;
  while (state != After && std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    const std::string t = trim(line);
    if (t.empty() || t[0] == ';')
      continue;
    if (t[0] == '[') {
      // A header without its closing bracket still counts, with the rest of the line as its name:
      // "[Adressen" is found as "adressen".
      const auto close = t.find(']');
      const std::string name =
          lower(trim(t.substr(1, close == std::string::npos ? std::string::npos : close - 1)));
      if (state == Inside)
        state = After;
      else if (name == section)
        state = Inside;
      continue;
    }
    const auto eq = t.find('=');
    if (state == Inside && eq != std::string::npos)
      keys.try_emplace(lower(trim(t.substr(0, eq))), trim(t.substr(eq + 1)));
  }
  return keys;
}

} // namespace

// A PC unit outside 1 to 4 is treated as 1. Of these identifiers, scoreboardOut alone depends on
// the unit; the others are the same for all four. For PC unit 1, lane 1 gets in 2 and out 6, lane
// 2 in 10 and out 14.
AddressTable AddressTable::standard(int pcUnit) {
  AddressTable t;
  t.pcUnit = pcUnit >= 1 && pcUnit <= 4 ? pcUnit : 1;
  for (int i = 0; i < MaxLanes; ++i) {
    t.scoreboardIn[i] = static_cast<uint16_t>(8 * i + 2);
    t.scoreboardOut[i] = static_cast<uint16_t>(scoreboardOutBase(t.pcUnit) + 8 * i);
  }
  for (int i = 0; i < MaxUnits; ++i) {
    t.unitIn[i] = static_cast<uint16_t>(8 * i + 8);
    t.unitOut[i] = static_cast<uint16_t>(0x408 + 8 * i);
  }
  t.machineIn = 5;
  t.machineOut = 1;
  return t;
}

// Starts from the standard table and replaces single entries, so a key that is missing, unreadable
// or out of range keeps its standard identifier. Nothing is reported.
AddressTable readProgramAddresses(const std::string &text) {
  const std::map<std::string, std::string> keys = profileSection(text, "adressen");
  auto number = [&keys](const std::string &key) -> std::optional<long long> {
    const auto it = keys.find(key);
    return it == keys.end() ? std::nullopt : profileNumber(it->second);
  };
  // PCEinheit counts from 0; what the program cannot use gives PC 1, as there.
  const std::optional<long long> unit = number("pceinheit");
  // The setting is one lower than the unit it means: a value of 1 selects PC unit 2.
  AddressTable t = AddressTable::standard(unit && *unit >= 0 && *unit <= 3 ? int(*unit) + 1 : 1);
  auto take = [&number](const std::string &key, uint16_t &id) {
    // Zero is refused here too, so an entry of 0 leaves the standard identifier in place.
    if (const auto v = number(key); v && *v > 0 && *v <= 0x7FF)
      id = static_cast<uint16_t>(*v);
  };
  // Keys count from 1 and arrays from 0: "messagetqin3" fills scoreboardIn[2]. The unit tables are
  // filled in the same loop, so they need at least MaxLanes entries.
  for (int n = 1; n <= MaxLanes; ++n) {
    const std::string lane = std::to_string(n);
    take("messagetqin" + lane, t.scoreboardIn[n - 1]);
    take("messagetqout" + lane, t.scoreboardOut[n - 1]);
    take("messagewqin" + lane, t.unitIn[n - 1]);
    take("messagewqout" + lane, t.unitOut[n - 1]);
  }
  take("messagemaschin", t.machineIn);
  take("messagemaschout", t.machineOut);
  return t;
}

// The lane must lie between 1 and MaxLanes, because it indexes the table directly. Lanes 1 to 8
// get one scoreboard type, lanes from 9 on the other.
ControllerSetup InstallationSetup::standardLane(int lane, const AddressTable &addresses) {
  ControllerSetup c;
  c.model = Model::Scoreboard;
  c.modelName = lane <= 8 ? "TQ4700" : "TQ4702";
  c.number = lane;
  c.replyId = addresses.scoreboardIn[lane - 1];
  c.receiveId = addresses.scoreboardOut[lane - 1];
  c.version = lane <= 8 ? "T 4.10" : "T 2.03";
  // The machine hangs inside its scoreboard's setup and is given no identifiers here. The list
  // c.machine holds one entry, or none once the machine is taken away.
  ControllerSetup m;
  m.model = Model::Machine;
  m.modelName = "MQ4700";
  m.number = lane;
  m.version = "M 3.21";
  c.machine.push_back(m);
  return c;
}

// The unit must lie between 1 and MaxUnits, for the same reason as the lane in standardLane.
ControllerSetup InstallationSetup::standardUnit(int unit, const AddressTable &addresses) {
  ControllerSetup c;
  c.model = Model::Competition;
  c.modelName = "WQ4700";
  c.number = unit;
  c.replyId = addresses.unitIn[unit - 1];
  c.receiveId = addresses.unitOut[unit - 1];
  c.version = "W 4.10";
  return c;
}

ControllerSetup InstallationSetup::standardDirectMachine(const AddressTable &addresses) {
  ControllerSetup c;
  c.model = Model::Machine;
  c.modelName = "MQ4700";
  // Number 0 is what SimInstallation::directMachine looks for; the machines behind scoreboards
  // carry their lane number instead.
  c.number = 0;
  c.replyId = addresses.machineIn;
  c.receiveId = addresses.machineOut;
  c.version = "M 3.21";
  return c;
}

InstallationSetup InstallationSetup::standard(int pcUnit) { return standard(AddressTable::standard(pcUnit)); }

InstallationSetup InstallationSetup::standard(const AddressTable &addresses) {
  InstallationSetup s;
  for (int lane = 1; lane <= MaxLanes; ++lane)
    s.controllers.push_back(standardLane(lane, addresses));
  // The standard installation has four units, although the address table holds MaxUnits entries; a
  // simulation file can ask for more.
  for (int unit = 1; unit <= 4; ++unit)
    s.controllers.push_back(standardUnit(unit, addresses));
  s.controllers.push_back(standardDirectMachine(addresses));
  return s;
}

// Returns a usable setup whatever the text holds; with empty text it equals the standard
// installation on the given addresses. Messages are added to problems, and what the list already
// holds stays.
InstallationSetup readInstallationSetup(const std::string &text, const std::string &fileName,
                                        std::vector<std::string> &problems, const AddressTable &addresses) {
  Reader reader(fileName, problems);

  // Collect sections first: the [Anlage] section shapes the installation the others refine.
  std::vector<Section> sections(1);
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
    std::string line = raw;
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    // Without this a header on the first line would not begin with a bracket and would be taken
    // for a line without "=".
    if (lineNo == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0)
      line.erase(0, 3);
    const std::string t = trim(line);
    if (t.empty() || t[0] == '#' || t[0] == ';')
      continue;
    if (t.front() == '[') {
      if (t.back() != ']') {
        reader.problem(lineNo, "Abschnitt ohne „]“ – übersprungen");
        sections.push_back({lineNo, "\x01", "", {}}); // swallow its keys without a message each
        continue;
      }
      const std::string title = trim(t.substr(1, t.size() - 2));
      sections.push_back({lineNo, lower(title), title, {}});
      continue;
    }
    const auto eq = t.find('=');
    if (eq == std::string::npos) {
      reader.problem(lineNo, "Zeile ohne „=“ – übersprungen");
      continue;
    }
    // A comment may follow a value after " ;" or " #".
    std::string value = t.substr(eq + 1);
    // A blank or tab must stand before the mark, so "a;b" stays whole while "TQ4700 ; neu" becomes
    // "TQ4700". Trying the marks one after another leaves the text before the earliest of them.
    for (const char *mark : {" ;", " #", "\t;", "\t#"})
      if (const auto at = value.find(mark); at != std::string::npos)
        value.erase(at);
    // The list starts with one nameless section, so back() is valid even before the first header;
    // keys found there are reported in the next pass.
    sections.back().lines.push_back({lineNo, trim(t.substr(0, eq)), trim(value)});
  }

  std::optional<int> pcUnit;
  int lanes = MaxLanes, units = 4;
  bool directMachine = true, demo = true;
  // Looks at the whole list, so [Anlage] may stand anywhere in the file. If it occurs more than
  // once, the sections add up and the later value of a key wins.
  for (const Section &s : sections) {
    if (s.name == "" && !s.lines.empty()) {
      for (const Line &l : s.lines)
        reader.problem(l.number, "Schlüssel " + l.key + " steht vor dem ersten Abschnitt – übersprungen");
    }
    if (s.name != "anlage")
      continue;
    for (const Line &l : s.lines) {
      const std::string key = lower(l.key);
      if (key == "pceinheit") {
        if (auto v = reader.ranged(l, 1, 4))
          pcUnit = int(*v);
      } else if (key == "bahnen") {
        if (auto v = reader.ranged(l, 0, MaxLanes))
          lanes = int(*v);
      } else if (key == "einheiten") {
        if (auto v = reader.ranged(l, 0, MaxUnits))
          units = int(*v);
      } else if (key == "direktmaschine" || key == "demo") {
        // Both switches share this branch; the key picks the variable that is set at its end.
        const auto v = flag(l.value);
        if (!v)
          reader.problem(l.number,
                         "„" + l.value + "“ ist kein Ja/Nein-Wert für " + l.key + " – Vorgabe bleibt");
        else
          (key == "demo" ? demo : directMachine) = *v;
      } else {
        reader.problem(l.number, "unbekannter Schlüssel " + l.key + " in [Anlage] – übersprungen");
      }
    }
  }

  // A PC unit named here outweighs the program's table.
  const AddressTable ids = pcUnit ? AddressTable::standard(*pcUnit) : addresses;
  // Keyed by number, so the controllers come out in ascending order however the sections are
  // arranged in the file.
  std::map<int, ControllerSetup> laneSetups, unitSetups;
  for (int lane = 1; lane <= lanes; ++lane)
    laneSetups[lane] = InstallationSetup::standardLane(lane, ids);
  for (int unit = 1; unit <= units; ++unit)
    unitSetups[unit] = InstallationSetup::standardUnit(unit, ids);
  std::optional<ControllerSetup> machine;
  if (directMachine)
    machine = InstallationSetup::standardDirectMachine(ids);
  // A removed lane is marked instead of erased: its remaining keys are still checked, and a later
  // section for the same lane does not bring it back.
  std::map<int, bool> removedLanes;

  for (const Section &s : sections) {
    // Problems in these sections were reported earlier, or their keys are meant to be swallowed;
    // going on would report them as unknown sections.
    if (s.name.empty() || s.name == "anlage" || s.name == "\x01")
      continue;
    if (const auto lane = sectionNumber(s.name, "bahn", MaxLanes)) {
      // A lane beyond the count in [Anlage] is added by having a section: with "Bahnen = 4", a
      // [Bahn 6] gives lanes 1 to 4 and 6. For a lane that exists try_emplace changes nothing, so
      // two sections for one lane add up.
      auto [it, added] = laneSetups.try_emplace(*lane, InstallationSetup::standardLane(*lane, ids));
      (void)added;
      ControllerSetup &c = it->second;
      for (const Line &l : s.lines) {
        const std::string key = lower(l.key), value = lower(l.value);
        if (key == "tableau") {
          if (value == "tq4700" || value == "tq4702") {
            c.model = Model::Scoreboard;
            c.modelName = value == "tq4700" ? "TQ4700" : "TQ4702";
          } else if (value == "quendal") {
            c.model = Model::Touch;
            c.modelName = "Quendal";
            c.machine.clear();
          } else if (value == "keine" || value == "keins" || value == "none") {
            removedLanes[*lane] = true;
          } else {
            reader.problem(l.number,
                           "unbekanntes Tableau „" + l.value + "“ (TQ4700, TQ4702, Quendal, keine)");
          }
        } else if (key == "maschine") {
          if (value == "mq4700" || value == "mq4702") {
            // An earlier "keine" may have removed the machine; it then returns with its standard
            // values, without settings made before the removal.
            if (c.machine.empty())
              c.machine.push_back(InstallationSetup::standardLane(*lane, ids).machine.front());
            c.machine.front().modelName = value == "mq4700" ? "MQ4700" : "MQ4702";
          } else if (value == "keine" || value == "none") {
            c.machine.clear();
          } else {
            reader.problem(l.number, "unbekannte Maschine „" + l.value + "“ (MQ4700, MQ4702, keine)");
          }
        } else if (key == "maschineversion" || key == "maschineschalter") {
          // Keys take effect in file order, so what counts is whether the lane has a machine at
          // this point, not at the end of the section.
          if (c.machine.empty()) {
            reader.problem(l.number, l.key + " ohne Maschine an dieser Bahn – übersprungen");
          } else {
            // The copy carries the plain key name, so controllerKey applies the same checks to the
            // lane's machine as to a controller. The line number stays right for messages.
            Line inner = l;
            inner.key = key == "maschineversion" ? "Version" : "Schalter";
            reader.controllerKey(inner, c.machine.front());
          }
        } else if (!reader.controllerKey(l, c)) {
          reader.problem(l.number, "unbekannter Schlüssel " + l.key + " – übersprungen");
        }
      }
      // Repeated after the last key, because a "maschine" line following "tableau = quendal" would
      // have put a machine back.
      if (c.model == Model::Touch)
        c.machine.clear();
    } else if (const auto unit = sectionNumber(s.name, "einheit", MaxUnits)) {
      // As with lanes, a section of its own adds a unit beyond the count in [Anlage].
      auto [it, added] = unitSetups.try_emplace(*unit, InstallationSetup::standardUnit(*unit, ids));
      (void)added;
      for (const Line &l : s.lines)
        if (!reader.controllerKey(l, it->second))
          reader.problem(l.number, "unbekannter Schlüssel " + l.key + " – übersprungen");
    } else if (s.name == "maschine") {
      // The section alone is enough to bring in the direct machine, even if [Anlage] switched it
      // off.
      if (!machine)
        machine = InstallationSetup::standardDirectMachine(ids);
      for (const Line &l : s.lines) {
        if (lower(l.key) == "typ") {
          const std::string value = lower(l.value);
          if (value == "mq4700" || value == "mq4702")
            machine->modelName = value == "mq4700" ? "MQ4700" : "MQ4702";
          else
            reader.problem(l.number, "unbekannte Maschine „" + l.value + "“ (MQ4700, MQ4702)");
        } else if (!reader.controllerKey(l, *machine)) {
          reader.problem(l.number, "unbekannter Schlüssel " + l.key + " – übersprungen");
        }
      }
    } else {
      // Lane and unit sections whose number is missing or out of range end up here as well.
      reader.problem(s.line, "unbekannter Abschnitt [" + s.title + "] – übersprungen");
    }
  }

  // Lanes, then units, then the direct machine: the same order as in InstallationSetup::standard.
  // The demo draws its random numbers in this order, so changing it changes which controller gets
  // which number.
  InstallationSetup setup;
  setup.demoEvents = demo;
  for (auto &[lane, c] : laneSetups)
    if (!removedLanes.count(lane))
      setup.controllers.push_back(c);
  for (auto &[unit, c] : unitSetups)
    setup.controllers.push_back(c);
  if (machine)
    setup.controllers.push_back(*machine);
  return setup;
}

} // namespace sim
