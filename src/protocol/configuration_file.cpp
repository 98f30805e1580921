/*
 * Turns a controller's settings into readable INI text and back, and works out what programming a
 * changed file would do. One table of keys, built by buildKeys, serves both directions: an entry
 * holds a key's section, checking rule, configuration code and the two functions that read and
 * write the panel or its record. For output, the getters run over the keys a controller kind
 * carries. For input, ParseConfiguration checks the lines into the setters' form, then
 * PlanProgramming applies them to the panel, compares the shown texts before and after and builds
 * the message sequence. Setters rely on checked values, so the check must come first.
 */
#include "protocol/configuration_file.h"

#include "app/windows_1252.h"
#include "protocol/device_panel_model.h"
#include "protocol/program_controller.h"

#include <QCoreApplication>
#include <QStringDecoder>
#include <QTime>
#include <functional>

namespace {

// The key table has no entry for this section, so hasSection does not find it and
// ParseConfiguration has to admit it by name.
const QString Steuerung = QStringLiteral("Steuerung");
const QString Geraet = QStringLiteral("Geraet");
const QString Seriell1 = QStringLiteral("Seriell1");
const QString Drucker = QStringLiteral("Drucker");
const QString Parameter = QStringLiteral("Parameter");
const QString Anzeige = QStringLiteral("Anzeige");
// checkValue returns exactly this spelling whatever case the file used, because ApplyConfiguration
// later compares with a plain ==.
const QString Jetzt = QStringLiteral("jetzt");
// Also the format in which PlanProgramming parses the panel's zeit() and hands the advanced time
// back to editZeit.
const QString TimeFormat = QStringLiteral("HH:mm:ss");
const QString DateFormat = QStringLiteral("dd.MM.yyyy");

// The position is the entry number used with controllerKindFromEntry and controllerKindEntry, so
// reordering would attach names to the wrong kinds. "wq4700" stands at index 3, hence the name and
// the number 3 select the same kind.
const char *const KindNames[ControllerKindCount] = {"tq4700", "mq4700", "mq4700-direkt", "wq4700",
                                                    "tq4702", "mq4702", "mq4702-direkt", "quendal"};

// Selects the branch of checkValue and with it the form the setter receives: Number a plain
// decimal, Choice the entry index, Switch "1" or "0", Time and Date the text as given or "jetzt".
enum class Type { Text, Number, Choice, Switch, Time, Date };

// One key of the file: how its value is checked, where it lives and which code carries it.
struct Key {
  QString section;
  QString key;
  uint8_t code = 0; // the configuration code that carries it; 0: none (not compared after programming)
  Type type = Type::Number;
  // For Text, max is the greatest length and min is not looked at. For Number, both are ignored
  // once allowed is filled.
  int min = 0;
  int max = 255;
  QList<int> allowed;  // Number: the only values taken (empty: min..max)
  QStringList choices; // Choice: the list texts, the entry number is the value
  bool mayBeEmpty = false;
  std::function<QString(const DevicePanelModel &)> get;         // as the file shows it
  std::function<void(DevicePanelModel &, const QString &)> set; // the checked value
};

// Leaves choices, mayBeEmpty, get and set to the caller. Both functions must be assigned before
// the key enters the table, since calling an empty std::function throws.
Key makeKey(const QString &section, const QString &name, uint8_t code, Type type, int min = 0, int max = 255,
            const QList<int> &allowed = {}) {
  Key k;
  k.section = section;
  k.key = name;
  k.code = code;
  k.type = type;
  k.min = min;
  k.max = max;
  k.allowed = allowed;
  return k;
}

QString yesNo(bool on) { return on ? QStringLiteral("ja") : QStringLiteral("nein"); }
// An entry outside the list, such as -1, gives an empty text instead of an access out of range.
QString entryText(const QStringList &texts, int entry) {
  return entry >= 0 && entry < texts.size() ? texts.at(entry) : QString();
}
// The way back from entryText: an empty value becomes -1, so "no entry" survives being written to
// a file and read again.
int number(const QString &value) { return value.isEmpty() ? -1 : value.toInt(); }

// The position in the list is the value stored in the record: "gerade" is found at index 1 and 1
// goes into Parity. New texts may only be appended.
QStringList parityTexts() {
  return {QStringLiteral("keine"), QStringLiteral("gerade"), QStringLiteral("ungerade")};
}
// As with the parity texts, the index is what is stored in Mode, so the order is fixed.
QStringList modeTexts() {
  return {QStringLiteral("kein Handshake"), QStringLiteral("CTS prüfen"), QStringLiteral("XOnXOff")};
}
QList<int> baudRates() {
  QList<int> rates;
  for (uint16_t rate : SerialBaudRates)
    rates.append(rate);
  return rates;
}

// One accessor returning a reference serves both directions. It takes a mutable record, so the
// getter has to cast const away, but it only reads through the reference. The accessor is captured
// by copy because the key lives on in the table after this call.
Key numberKey(const QString &section, const QString &key, uint8_t code, int min, int max,
              std::function<int &(DeviceData &)> field) {
  Key k = makeKey(section, key, code, Type::Number, min, max);
  k.get = [field](const DevicePanelModel &panel) {
    return QString::number(field(const_cast<DeviceData &>(panel.data())));
  };
  k.set = [field](DevicePanelModel &panel, const QString &value) { field(panel.data()) = value.toInt(); };
  return k;
}

// The setter narrows to a byte without looking, so the range given here must stay within 0 to 255;
// a 256 let through by the check would be stored as 0.
Key byteKey(const QString &section, const QString &key, uint8_t code, int min, int max,
            std::function<uint8_t &(DeviceData &)> field) {
  Key k = makeKey(section, key, code, Type::Number, min, max);
  k.get = [field](const DevicePanelModel &panel) {
    return QString::number(field(const_cast<DeviceData &>(panel.data())));
  };
  k.set = [field](DevicePanelModel &panel, const QString &value) {
    field(panel.data()) = static_cast<uint8_t>(value.toInt());
  };
  return k;
}

// The setter knows only the checked form: "1" is on and everything else is off. Passing it a raw
// "ja" would switch the field off, so values have to go through checkValue first.
Key switchKey(const QString &section, const QString &key, uint8_t code,
              std::function<bool &(DeviceData &)> field) {
  Key k = makeKey(section, key, code, Type::Switch);
  k.get = [field](const DevicePanelModel &panel) {
    return yesNo(field(const_cast<DeviceData &>(panel.data())));
  };
  k.set = [field](DevicePanelModel &panel, const QString &value) {
    field(panel.data()) = value == QLatin1String("1");
  };
  return k;
}

// Adds the five settings of one serial line under the given section. They share one code, so
// ProgrammedKeys takes or drops them together. The accessor picks which SerialParams of the record
// is meant, which lets Seriell1 and the printer use the same definitions.
void addLine(QList<Key> &keys, const QString &section, uint8_t code,
             std::function<SerialParams &(DeviceData &)> line) {
  // The 0, 0 range is never consulted, because the rate list fills allowed and checkValue then
  // tests membership only.
  Key baud = makeKey(section, QStringLiteral("Baud"), code, Type::Number, 0, 0, baudRates());
  baud.get = [line](const DevicePanelModel &panel) {
    return QString::number(line(const_cast<DeviceData &>(panel.data())).Baud);
  };
  baud.set = [line, code](DevicePanelModel &panel, const QString &value) {
    line(panel.data()).Baud = static_cast<uint16_t>(value.toInt());
    // The rate list of the panel shows the line's rate.
    if (code == CmdSeriell1)
      panel.setSeriell1(DevicePanelModel::rateTexts().indexOf(value));
  };
  keys.append(baud);
  Key datenbit = makeKey(section, QStringLiteral("Datenbit"), code, Type::Number, 0, 0, {7, 8});
  datenbit.get = [line](const DevicePanelModel &panel) {
    return QString::number(line(const_cast<DeviceData &>(panel.data())).Datenbit);
  };
  datenbit.set = [line](DevicePanelModel &panel, const QString &value) {
    line(panel.data()).Datenbit = static_cast<uint8_t>(value.toInt());
  };
  keys.append(datenbit);
  Key stopbit = makeKey(section, QStringLiteral("Stopbit"), code, Type::Number, 0, 0, {0, 1, 2});
  stopbit.get = [line](const DevicePanelModel &panel) {
    return QString::number(line(const_cast<DeviceData &>(panel.data())).Stopbit);
  };
  stopbit.set = [line](DevicePanelModel &panel, const QString &value) {
    line(panel.data()).Stopbit = static_cast<uint8_t>(value.toInt());
  };
  keys.append(stopbit);
  Key parity = makeKey(section, QStringLiteral("Parity"), code, Type::Choice);
  parity.choices = parityTexts();
  parity.get = [line](const DevicePanelModel &panel) {
    const uint8_t p = line(const_cast<DeviceData &>(panel.data())).Parity;
    // A stored value without a text is shown as its bare number, which also keeps at() inside the
    // list.
    return p < 3 ? parityTexts().at(p) : QString::number(p);
  };
  parity.set = [line](DevicePanelModel &panel, const QString &value) {
    line(panel.data()).Parity = static_cast<uint8_t>(value.toInt());
  };
  keys.append(parity);
  Key mode = makeKey(section, QStringLiteral("Mode"), code, Type::Choice);
  mode.choices = modeTexts();
  mode.get = [line](const DevicePanelModel &panel) {
    const uint8_t m = line(const_cast<DeviceData &>(panel.data())).Mode;
    return m < 3 ? modeTexts().at(m) : QString::number(m);
  };
  mode.set = [line](DevicePanelModel &panel, const QString &value) {
    line(panel.data()).Mode = static_cast<uint8_t>(value.toInt());
  };
  keys.append(mode);
}

// List fields of the panel: the entry is the value, the list text is what the file shows.
Key listKey(const QString &key, uint8_t code, QStringList texts,
            std::function<int(const DevicePanelModel &)> get,
            std::function<void(DevicePanelModel &, int)> set) {
  Key k = makeKey(Geraet, key, code, Type::Choice);
  k.choices = texts;
  // An entry outside the list is shown as an empty text, so the file must be allowed to bring the
  // empty text back; the setter then receives -1.
  k.mayBeEmpty = true;
  k.get = [get, texts](const DevicePanelModel &panel) { return entryText(texts, get(panel)); };
  k.set = [set](DevicePanelModel &panel, const QString &value) { set(panel, number(value)); };
  return k;
}

// Number lists of the panel ("1".."16"): written and taken as the number.
Key numberListKey(const QString &key, uint8_t code, QStringList texts,
                  std::function<QString(const DevicePanelModel &)> get,
                  std::function<void(DevicePanelModel &, int)> set) {
  Key k = makeKey(Geraet, key, code, Type::Number);
  for (const QString &text : texts)
    k.allowed.append(text.toInt());
  k.mayBeEmpty = true;
  k.get = get;
  // The panel wants the position, not the number. The lookup compares texts and works because
  // checkValue has normalised the value: "08" arrives as "8". An empty value is not among the
  // numbers and gives -1.
  k.set = [set, texts](DevicePanelModel &panel, const QString &value) { set(panel, texts.indexOf(value)); };
  return k;
}

// The order here is the order of the written file. Keys of one section must stay together, since
// ConfigurationText starts a new header whenever the section changes and would otherwise write the
// same header twice.
QList<Key> buildKeys() {
  QList<Key> keys;
  // The clock is set only when the file asks for it; `read` shows it under [Steuerung].
  Key zeit = makeKey(Geraet, QStringLiteral("Uhrzeit"), 0, Type::Time);
  // Code 0 keeps both clock keys out of ProgrammedKeys and so out of the before and after
  // comparison; PlanProgramming lists them separately.
  zeit.get = [](const DevicePanelModel &panel) { return panel.zeit(); };
  zeit.set = [](DevicePanelModel &panel, const QString &value) { panel.editZeit(value); };
  keys.append(zeit);
  Key datum = makeKey(Geraet, QStringLiteral("Datum"), 0, Type::Date);
  datum.mayBeEmpty = true;
  // The panel holds the date in its own notation, so it is parsed by the panel and written as
  // dd.MM.yyyy. A date that cannot be parsed is shown as empty, which mayBeEmpty lets back in.
  datum.get = [](const DevicePanelModel &panel) {
    const QDate date = panel.parseDate(panel.datum());
    return date.isValid() ? date.toString(DateFormat) : QString();
  };
  // Converts from the file's notation to the panel's. "jetzt" must already have been replaced by
  // ApplyConfiguration, as it would not parse here and would clear the date.
  datum.set = [](DevicePanelModel &panel, const QString &value) {
    const QDate date = QDate::fromString(value, DateFormat);
    panel.editDatum(date.isValid() ? panel.formatDate(date) : QString());
  };
  keys.append(datum);

  Key cal = makeKey(Geraet, QStringLiteral("TimerKalibrierung"), CmdKalibrierung, Type::Number,
                    CalibrationMin, CalibrationMax);
  cal.get = [](const DevicePanelModel &panel) {
    return QString::number(DevicePanelModel::numberOr(panel.cal(), 0));
  };
  cal.set = [](DevicePanelModel &panel, const QString &value) { panel.editCal(value); };
  keys.append(cal);
  // NameLength is passed as max and therefore limits the number of characters.
  Key anlage = makeKey(Geraet, QStringLiteral("Anlage"), CmdAnlage1, Type::Text, 0, NameLength);
  anlage.mayBeEmpty = true;
  anlage.get = [](const DevicePanelModel &panel) { return panel.anlage(); };
  anlage.set = [](DevicePanelModel &panel, const QString &value) { panel.editAnlage(value); };
  keys.append(anlage);
  keys.append(listKey(QStringLiteral("CanTiming1"), CmdCanTiming1, DevicePanelModel::timingTexts(),
                      &DevicePanelModel::timing1, &DevicePanelModel::editTiming1));
  keys.append(listKey(QStringLiteral("CanTiming2"), CmdCanTiming2, DevicePanelModel::timingTexts(),
                      &DevicePanelModel::timing2, &DevicePanelModel::editTiming2));
  keys.append(listKey(QStringLiteral("DruckerTyp"), CmdDruckerTyp, DevicePanelModel::druckerTexts(),
                      &DevicePanelModel::drucker, &DevicePanelModel::editDrucker));
  keys.append(numberListKey(QStringLiteral("Helligkeit"), CmdHelligkeit, DevicePanelModel::helligkeitTexts(),
                            &DevicePanelModel::helligkeitText, &DevicePanelModel::editHelligkeit));
  keys.append(numberListKey(QStringLiteral("Lautstaerke"), CmdLautstaerke, DevicePanelModel::volumeTexts(),
                            &DevicePanelModel::volumeText, &DevicePanelModel::editVolume));
  keys.append(numberListKey(QStringLiteral("Bahnen"), CmdBahnen, DevicePanelModel::bahnenTexts(),
                            &DevicePanelModel::bahnenText, &DevicePanelModel::editBahnen));
  // Shares CmdBahnen with the key Bahnen, so the code alone cannot tell which kinds take it.
  // ProgrammedKeys singles it out by this key name, which must be changed in both places.
  Key start = makeKey(Geraet, QStringLiteral("Startbahn"), CmdBahnen, Type::Number, 0, StartLaneMax);
  start.mayBeEmpty = true;
  start.get = [](const DevicePanelModel &panel) { return panel.startbahn(); };
  start.set = [](DevicePanelModel &panel, const QString &value) { panel.editStartbahn(value); };
  keys.append(start);

  addLine(keys, Seriell1, CmdSeriell1, [](DeviceData &d) -> SerialParams & { return d.Seriell1; });
  addLine(keys, Drucker, CmdDrucker, [](DeviceData &d) -> SerialParams & { return d.DruckerParams; });
  keys.append(byteKey(Drucker, QStringLiteral("StartFeed"), CmdStartFeed, 0, 126,
                      [](DeviceData &d) -> uint8_t & { return d.DruckerParams.StartFeed; }));
  keys.append(byteKey(Drucker, QStringLiteral("EndFeed"), CmdEndFeed, 0, 126,
                      [](DeviceData &d) -> uint8_t & { return d.DruckerParams.EndFeed; }));
  keys.append(switchKey(Drucker, QStringLiteral("FormFeed"), CmdFormFeed,
                        [](DeviceData &d) -> bool & { return d.DruckerParams.FormFeed; }));

  keys.append(numberKey(Parameter, QStringLiteral("Zentrierzeit"), CmdZentrierzeit, 0, 255,
                        [](DeviceData &d) -> int & { return d.Zentrierzeit; }));
  keys.append(numberKey(Parameter, QStringLiteral("Stopfunktion"), CmdStopfunktion, 0, 255,
                        [](DeviceData &d) -> int & { return d.Stopfunktion; }));
  keys.append(numberKey(Parameter, QStringLiteral("Kegelauslauf"), CmdKegelauslauf, 0, 255,
                        [](DeviceData &d) -> int & { return d.Kegelauslauf; }));
  keys.append(numberKey(Parameter, QStringLiteral("Stellzeit"), CmdStellzeit, 0, 255,
                        [](DeviceData &d) -> int & { return d.Stellzeit; }));
  keys.append(numberKey(Parameter, QStringLiteral("Anlaufzeit"), CmdAnlaufzeit, 0, 255,
                        [](DeviceData &d) -> int & { return d.Anlaufzeit; }));
  keys.append(numberKey(Parameter, QStringLiteral("EuroZeit"), CmdEuroZeit, 0, 255,
                        [](DeviceData &d) -> int & { return d.EuroZeit; }));
  keys.append(numberKey(Parameter, QStringLiteral("Wurferkennung"), CmdWurferkennung, 0, 255,
                        [](DeviceData &d) -> int & { return d.Wurferkennung; }));
// The key text is made from the field's own name, so renaming a field of DeviceData also renames
// the key and files written earlier would no longer be accepted.
#define TAVRIN_FLAG(name, code)                                                                              \
  keys.append(                                                                                               \
      switchKey(Parameter, QStringLiteral(#name), code, [](DeviceData &d) -> bool & { return d.name; }))
  TAVRIN_FLAG(NoZero, CmdParameterFlags1);
  TAVRIN_FLAG(Autostop, CmdParameterFlags1);
  TAVRIN_FLAG(DurchlaeuferEin, CmdParameterFlags1);
  TAVRIN_FLAG(BandeEin, CmdParameterFlags1);
  TAVRIN_FLAG(UebertrittEin, CmdParameterFlags1);
  TAVRIN_FLAG(WurfzeitEin, CmdParameterFlags1);
  TAVRIN_FLAG(WurffehlerEin, CmdParameterFlags1);
  TAVRIN_FLAG(SaPWechsel, CmdParameterFlags1);
  TAVRIN_FLAG(SektionAsphalt, CmdParameterFlags2);
  TAVRIN_FLAG(SektionBohle, CmdParameterFlags2);
  TAVRIN_FLAG(SektionSchere, CmdParameterFlags2);
  TAVRIN_FLAG(Rundlaeufer, CmdParameterFlags2);
  TAVRIN_FLAG(Timerabschaltung, CmdParameterFlags2);
  TAVRIN_FLAG(Sound, CmdParameterFlags2);
  TAVRIN_FLAG(DruckerEin, CmdParameterFlags2);
#undef TAVRIN_FLAG

  keys.append(switchKey(Anzeige, QStringLiteral("MaAnzeige"), CmdMannschaftsanzeige,
                        [](DeviceData &d) -> bool & { return d.MaAnzeige; }));
  keys.append(numberKey(Anzeige, QStringLiteral("MaAnzahl"), CmdMannschaftsanzeige, 1, 4,
                        [](DeviceData &d) -> int & { return d.MaAnzahl; }));
  // The 0, 0 range is only a filler: the list set below decides, so 9 and 11 pass and 10 is
  // refused.
  Key maStellen = numberKey(Anzeige, QStringLiteral("MaStellen"), CmdMannschaftsanzeige, 0, 0,
                            [](DeviceData &d) -> int & { return d.MaStellen; });
  maStellen.allowed = {9, 11};
  keys.append(maStellen);
  keys.append(switchKey(Anzeige, QStringLiteral("NaAnzeige"), CmdNamenanzeige,
                        [](DeviceData &d) -> bool & { return d.NaAnzeige; }));
  Key naStellen = numberKey(Anzeige, QStringLiteral("NaStellen"), CmdNamenanzeige, 0, 0,
                            [](DeviceData &d) -> int & { return d.NaStellen; });
  naStellen.allowed = {9, 11};
  keys.append(naStellen);
  keys.append(switchKey(Anzeige, QStringLiteral("NaSaP"), CmdNamenanzeige,
                        [](DeviceData &d) -> bool & { return d.NaSaP; }));

  // Sections count from 1 and the array from 0: [Wurfvorwahl1] is ThrowPresets[0]. All slots share
  // one code, so a kind carries either all of them or none.
  for (int slot = 1; slot <= ThrowPresetSlots; ++slot) {
    const QString section = QStringLiteral("Wurfvorwahl%1").arg(slot);
    // The slot is captured by value because the accessor is called long after the loop variable is
    // gone.
    auto preset = [slot](DeviceData &d) -> ThrowPreset & { return d.ThrowPresets[size_t(slot - 1)]; };
    keys.append(byteKey(section, QStringLiteral("Nummer"), CmdWurfvorwahl, 0, 255,
                        [preset](DeviceData &d) -> uint8_t & { return preset(d).Nummer; }));
    keys.append(byteKey(section, QStringLiteral("Volle"), CmdWurfvorwahl, 0, 255,
                        [preset](DeviceData &d) -> uint8_t & { return preset(d).Volle; }));
    keys.append(byteKey(section, QStringLiteral("Abraeumen"), CmdWurfvorwahl, 0, 255,
                        [preset](DeviceData &d) -> uint8_t & { return preset(d).Abraeumen; }));
    keys.append(byteKey(section, QStringLiteral("Wurfzeit"), CmdWurfvorwahl, 0, 255,
                        [preset](DeviceData &d) -> uint8_t & { return preset(d).Wurfzeit; }));
    Key saetze = byteKey(section, QStringLiteral("Saetze"), CmdWurfvorwahl, 0, 0,
                         [preset](DeviceData &d) -> uint8_t & { return preset(d).Saetze; });
    saetze.allowed = {0, 1, 2, 4}; // 0 only in an unused slot
    keys.append(saetze);
    keys.append(byteKey(section, QStringLiteral("Punktespiel"), CmdWurfvorwahl, 0, 1,
                        [preset](DeviceData &d) -> uint8_t & { return preset(d).Punktespiel; }));
  }
  return keys;
}

// Built on first use and never changed afterwards, so the pointers handed out by findKey stay
// valid until the program ends.
const QList<Key> &keys() {
  static const QList<Key> table = buildKeys();
  return table;
}

// Upper and lower case do not matter in a file, but the entry returned has the table's spelling,
// which callers use for later exact comparisons. Returns nullptr for an unknown key.
const Key *findKey(const QString &section, const QString &key) {
  for (const Key &k : keys())
    if (k.section.compare(section, Qt::CaseInsensitive) == 0 && k.key.compare(key, Qt::CaseInsensitive) == 0)
      return &k;
  return nullptr;
}

// A section exists only through its keys; adding the first key of a new section makes the parser
// accept its header.
bool hasSection(const QString &section) {
  for (const Key &k : keys())
    if (k.section.compare(section, Qt::CaseInsensitive) == 0)
      return true;
  return false;
}

// Returns no value for anything but the listed words, the empty text included, so that a typing
// error is reported and not taken as off.
std::optional<bool> switchValue(const QString &text) {
  const QString t = text.toLower();
  if (t == QLatin1String("ja") || t == QLatin1String("1") || t == QLatin1String("an") ||
      t == QLatin1String("true"))
    return true;
  if (t == QLatin1String("nein") || t == QLatin1String("0") || t == QLatin1String("aus") ||
      t == QLatin1String("false"))
    return false;
  return std::nullopt;
}

// The wording for error messages. More than four consecutive numbers are shortened to a range: for
// 1 to 16, 16 - 1 equals the 16 entries less one, giving "1 bis 16". Short lists such as 7, 8 or
// lists with gaps are spelled out. The test looks only at both ends and the size, so allowed must
// be ascending and free of duplicates.
QString allowedText(const Key &k) {
  QStringList texts;
  if (k.type == Type::Choice)
    for (const QString &choice : k.choices)
      texts.append(QStringLiteral("\"%1\"").arg(choice));
  else if (!k.allowed.isEmpty() && k.allowed.size() > 4 &&
           k.allowed.last() - k.allowed.first() == k.allowed.size() - 1)
    return QCoreApplication::translate("ConfigurationFile", "%1 bis %2")
        .arg(k.allowed.first())
        .arg(k.allowed.last());
  else if (!k.allowed.isEmpty())
    for (int value : k.allowed)
      texts.append(QString::number(value));
  else
    return QCoreApplication::translate("ConfigurationFile", "%1 bis %2").arg(k.min).arg(k.max);
  return texts.join(QStringLiteral(", "));
}

// The value in the setter's form, or an error text.
std::optional<QString> checkValue(const Key &k, const QString &value, QString &error) {
  // Where empty is not permitted, it falls through to the check of its type; a number, for
  // example, then fails in toInt.
  if (value.isEmpty() && k.mayBeEmpty)
    return QString();
  switch (k.type) {
  case Type::Text:
    if (value.size() > k.max) {
      error = QCoreApplication::translate("ConfigurationFile", "höchstens %1 Zeichen").arg(k.max);
      return std::nullopt;
    }
    // Only code points from 0x20 to 0xFF pass. "é" (0xE9) is taken, a tab is refused, and so is
    // "€", which is U+20AC after decoding even if it was a single byte in the file.
    for (QChar c : value)
      if (c.unicode() >= 0x100 || c.unicode() < 0x20) {
        error = QCoreApplication::translate("ConfigurationFile",
                                            "das Zeichen \"%1\" kann die Steuerung nicht anzeigen")
                    .arg(c);
        return std::nullopt;
      }
    return value;
  case Type::Number: {
    bool ok = false;
    const int n = value.toInt(&ok);
    // A filled list replaces the range altogether: MaAnzahl has no list and takes 1 to 4, while
    // NaStellen takes 9 or 11 whatever its min and max say.
    const bool fits = ok && (k.allowed.isEmpty() ? n >= k.min && n <= k.max : k.allowed.contains(n));
    if (!fits) {
      error = QCoreApplication::translate("ConfigurationFile", "erlaubt sind %1").arg(allowedText(k));
      return std::nullopt;
    }
    // Written anew from the number, so "08" and "+8" both become "8". The setters of the number
    // lists look this text up and need the plain form.
    return QString::number(n);
  }
  case Type::Choice: {
    // Texts are tried before numbers, so a list text that is itself a number wins over the entry
    // of that number. For Parity, "gerade" gives "1", and "1" gives the same by way of the number.
    for (int i = 0; i < k.choices.size(); ++i)
      if (k.choices.at(i).compare(value, Qt::CaseInsensitive) == 0)
        return QString::number(i);
    bool ok = false;
    const int n = value.toInt(&ok);
    if (ok && n >= 0 && n < k.choices.size())
      return QString::number(n);
    error = QCoreApplication::translate("ConfigurationFile", "erlaubt sind %1 oder die Nummer 0 bis %2")
                .arg(allowedText(k))
                .arg(k.choices.size() - 1);
    return std::nullopt;
  }
  case Type::Switch:
    if (const auto on = switchValue(value))
      return *on ? QStringLiteral("1") : QStringLiteral("0");
    error = QCoreApplication::translate("ConfigurationFile", "erlaubt sind \"ja\" und \"nein\"");
    return std::nullopt;
  case Type::Time:
    if (value.compare(Jetzt, Qt::CaseInsensitive) == 0)
      return Jetzt;
    if (QTime::fromString(value, TimeFormat).isValid())
      return value;
    error = QCoreApplication::translate("ConfigurationFile", "erwartet wird hh:mm:ss oder \"jetzt\"");
    return std::nullopt;
  case Type::Date:
    if (value.compare(Jetzt, Qt::CaseInsensitive) == 0)
      return Jetzt;
    // Parsing also rejects days that do not exist, such as 31.02.2024.
    if (QDate::fromString(value, DateFormat).isValid())
      return value;
    error = QCoreApplication::translate("ConfigurationFile", "erwartet wird TT.MM.JJJJ oder \"jetzt\"");
    return std::nullopt;
  }
  // Each enumerator returns within the switch, so this is reached only by a value outside the
  // enumeration.
  return std::nullopt;
}

// The encoding is decided for the file as a whole. A single byte 0xFC for "ü" is not valid UTF-8,
// so one such byte makes the entire text be read as Windows-1252. The byte order mark is removed
// first, otherwise it would stick to the first line and hide its "[" or ";".
QString decode(const QByteArray &bytes) {
  QByteArray body = bytes;
  if (body.startsWith("\xEF\xBB\xBF"))
    body.remove(0, 3);
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString text = utf8.decode(body);
  if (!utf8.hasError())
    return text;
  return DecodeWindows1252(body);
}

// Output is UTF-8 in all cases, also when the values came from a Windows-1252 file.
QByteArray line(const QString &key, const QString &value) { return (key + u'=' + value).toUtf8() + '\n'; }

} // namespace

// Names are tried first, then the text is read as an entry number. Text that is neither, the empty
// one included, gives no value.
std::optional<ControllerKind> ControllerKindByName(const QString &name) {
  const QString n = name.trimmed().toLower();
  for (int i = 0; i < ControllerKindCount; ++i)
    if (n == QLatin1String(KindNames[i]))
      return controllerKindFromEntry(i);
  bool ok = false;
  const int entry = n.toInt(&ok);
  return ok ? controllerKindFromEntry(entry) : std::nullopt;
}

// Indexes KindNames directly, so each kind needs its name at the position controllerKindEntry
// returns.
QString ControllerKindName(ControllerKind kind) {
  return QString::fromLatin1(KindNames[controllerKindEntry(kind)]);
}

bool IsDirectMachine(ControllerKind kind) {
  return kind == ControllerKind::MQ4700Direct || kind == ControllerKind::MQ4702Direct;
}

// Walks the table and not the list of carried names, which gives the result the table's order and
// keeps the keys of a section together.
QList<std::pair<QString, QString>> ConfigurationValues(const DevicePanelModel &panel, ControllerKind kind) {
  const QStringList carried = CarriedKeys(kind);
  QList<std::pair<QString, QString>> values;
  for (const Key &k : keys()) {
    const QString name = k.section + u'/' + k.key;
    if (carried.contains(name))
      values.append({name, k.get(panel)});
  }
  return values;
}

// place and kindNote are inserted as they are and must be single lines, since a line break would
// end the comment or value they stand in.
QByteArray ConfigurationText(const DevicePanelModel &panel, ControllerKind kind, const QString &place,
                             const QDateTime &readAt, const QString &kindNote) {
  // A string_view need not end in a zero byte, so the length is passed along.
  const std::string_view kindText = controllerKindText(kind);
  QByteArray out;
  out += "; tavrin-cli: " + QByteArray(kindText.data(), qsizetype(kindText.size())) + ", " + place.toUtf8() +
         ", gelesen " + readAt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")).toUtf8() + '\n';
  out += "; Schlüssel und Werte: docs/cli.md. Für \"tavrin-cli program\" genügen die Schlüssel, die sich "
         "ändern sollen.\n";
  out += "[Steuerung]\n";
  out += "; nur zur Information, wird nicht programmiert\n";
  out += line(QStringLiteral("Art"), ControllerKindName(kind));
  if (!kindNote.isEmpty())
    out += "; " + kindNote.toUtf8() + '\n';
  out += line(QStringLiteral("Ort"), place);
  out += line(QStringLiteral("Version"), panel.version());
  // The clock stands here because [Geraet] leaves it out in a written file. ParseConfiguration
  // ignores it under this section, so programming a saved file does not set an old time.
  out += line(QStringLiteral("Uhrzeit"), panel.zeit());
  const QDate date = panel.parseDate(panel.datum());
  out += line(QStringLiteral("Datum"), date.isValid() ? date.toString(DateFormat) : QString());

  // Only what this kind's programming carries: the file programs back without leftovers.
  QString section;
  // "Drucker/Baud" is split into the section "Drucker" and the key "Baud". The remembered section
  // starts empty, so the first key opens a header too.
  for (const auto &[name, value] : ConfigurationValues(panel, kind)) {
    const QString keySection = name.section(u'/', 0, 0);
    if (keySection != section) {
      section = keySection;
      out += "\n[" + section.toUtf8() + "]\n";
    }
    out += line(name.section(u'/', 1), value);
  }
  return out;
}

// Stops at the first bad line. By then file may already hold the values of earlier lines, so
// callers may use it only when true is returned.
bool ParseConfiguration(const QByteArray &bytes, ConfigurationFile &file, QString &error) {
  file = {};
  // Windows line ends leave a carriage return on each line, which trimmed() removes below.
  const QStringList lines = decode(bytes).split(u'\n');
  QString section;
  QStringList seen;
  for (int i = 0; i < lines.size(); ++i) {
    const int lineNumber = i + 1;
    // Returns false so that a check can report and leave in one statement.
    auto fail = [&](const QString &text) {
      error = QCoreApplication::translate("ConfigurationFile", "Zeile %1: %2").arg(lineNumber).arg(text);
      return false;
    };
    const QString text = lines.at(i).trimmed();
    if (text.isEmpty() || text.startsWith(u';') || text.startsWith(u'#'))
      continue;
    if (text.startsWith(u'[')) {
      if (!text.endsWith(u']'))
        return fail(QCoreApplication::translate("ConfigurationFile", "\"]\" fehlt"));
      section = text.mid(1, text.size() - 2).trimmed();
      if (section.compare(Steuerung, Qt::CaseInsensitive) != 0 && !hasSection(section))
        return fail(
            QCoreApplication::translate("ConfigurationFile", "unbekannter Abschnitt [%1]").arg(section));
      continue;
    }
    const qsizetype eq = text.indexOf(u'=');
    // Covers both a missing "=" (-1) and a missing key (0). Only the first "=" separates, so a
    // value may contain more of them.
    if (eq <= 0)
      return fail(QCoreApplication::translate("ConfigurationFile", "erwartet wird Schlüssel=Wert"));
    const QString key = text.left(eq).trimmed();
    QString value = text.mid(eq + 1).trimmed();
    // One pair of quotes is removed after trimming, which is how a value can keep blanks at its
    // ends. The size test stops a lone quote from being taken as both the opening and the closing
    // one.
    if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
      value = value.mid(1, value.size() - 2);
    if (section.isEmpty())
      return fail(
          QCoreApplication::translate("ConfigurationFile", "\"%1\" steht vor dem ersten Abschnitt").arg(key));
    // Lower case, because keys are found without regard to case: "baud" and "Baud" count as the
    // same key, also when the section is opened a second time further down.
    const QString name = (section + u'/' + key).toLower();
    if (seen.contains(name))
      return fail(
          QCoreApplication::translate("ConfigurationFile", "%1 steht doppelt in [%2]").arg(key, section));
    seen.append(name);
    if (section.compare(Steuerung, Qt::CaseInsensitive) == 0) {
      if (key.compare(QStringLiteral("Art"), Qt::CaseInsensitive) == 0) {
        file.kind = ControllerKindByName(value);
        if (!file.kind)
          return fail(
              QCoreApplication::translate("ConfigurationFile", "unbekannte Steuerungsart \"%1\"").arg(value));
      }
      continue; // the rest of [Steuerung] is what a read found, not something to program
    }
    ConfigurationValue checked;
    QString why;
    if (!CheckConfigurationValue(section, key, value, checked, why))
      return fail(why);
    // CheckConfigurationValue sets the line to 0, as it knows only the value; the real number is
    // added here.
    checked.line = lineNumber;
    file.values.append(checked);
  }
  return true;
}

// out is written only on success and error only on failure; the other one keeps its content.
bool CheckConfigurationValue(const QString &section, const QString &key, const QString &value,
                             ConfigurationValue &out, QString &error) {
  const Key *k = findKey(section, key);
  if (!k) {
    error = QCoreApplication::translate("ConfigurationFile", "unbekannter Schlüssel %1 in [%2]")
                .arg(key, section);
    return false;
  }
  QString why;
  const std::optional<QString> checked = checkValue(*k, value, why);
  if (!checked) {
    // The three texts are filled in by one call, so a "%1" typed by the user in the value is not
    // taken for a placeholder.
    error = QStringLiteral("%1=%2: %3").arg(k->key, value, why);
    return false;
  }
  // Takes section and key from the table, not from the file. PlanProgramming compares them
  // case-sensitively with "Uhrzeit", "Datum" and the names of ProgrammedKeys, so a "helligkeit"
  // from the file must become "Helligkeit" here.
  out = {k->section, k->key, *checked, 0};
  return true;
}

// Expects values from CheckConfigurationValue, since the setters convert without checking. Keys
// the table does not know are skipped. "jetzt" is resolved only now, so the time is that of
// applying and not of parsing.
void ApplyConfiguration(const ConfigurationFile &file, DevicePanelModel &panel, const QDateTime &now) {
  for (const ConfigurationValue &value : file.values) {
    const Key *k = findKey(value.section, value.key);
    if (!k)
      continue;
    QString v = value.value;
    if (v == Jetzt)
      v = k->type == Type::Time ? now.time().toString(TimeFormat) : now.date().toString(DateFormat);
    k->set(panel, v);
  }
  // Many setters write straight into the record through data(), so the change is announced once
  // after the last value.
  panel.notifyRecordChanged();
}

// A key belongs to a kind when its code occurs in that kind's programming sequence. Keys sharing a
// code, such as the flags under CmdParameterFlags1, therefore come and go together.
QStringList ProgrammedKeys(ControllerKind kind) {
  const std::span<const uint8_t> sequence = programmingSequence(kind);
  QStringList names;
  for (const Key &k : keys()) {
    if (k.code == 0 || std::find(sequence.begin(), sequence.end(), k.code) == sequence.end())
      continue;
    // Only the competition controller takes the start lane.
    if (k.key == QLatin1String("Startbahn") && kind != ControllerKind::WQ4700)
      continue;
    names.append(k.section + u'/' + k.key);
  }
  return names;
}

// Differs from ProgrammedKeys only for the three kinds named here, and PlanProgramming uses that
// difference to stay quiet about keys such a file contains as a matter of course.
QStringList CarriedKeys(ControllerKind kind) {
  switch (kind) {
  case ControllerKind::MQ4702Forwarded:
    return ProgrammedKeys(ControllerKind::MQ4700Forwarded);
  case ControllerKind::MQ4702Direct:
    return ProgrammedKeys(ControllerKind::MQ4700Direct);
  case ControllerKind::Quendal:
    return ProgrammedKeys(ControllerKind::TQ4700);
  default:
    return ProgrammedKeys(kind);
  }
}

QString ProgrammingPlan::summary(bool translated) const {
  // The texts reach translate() through a variable, so QT_TRANSLATE_NOOP below marks them for the
  // translation tools; without it they would not be collected.
  const auto text = [translated](const char *source) {
    return translated ? QCoreApplication::translate("ConfigurationFile", source) : QString::fromUtf8(source);
  };
  const QString list = changes.join(QStringLiteral(", "));
  const QString changed = changes.isEmpty()
                              ? text(QT_TRANSLATE_NOOP("ConfigurationFile", "keine Änderung"))
                              : text(QT_TRANSLATE_NOOP("ConfigurationFile", "geändert: %1")).arg(list);
  // With an empty sequence nothing is sent at all, so naming single keys as not carried would
  // mislead.
  if (notCarried.isEmpty() || sequence.empty())
    return changed;
  // Both parts go in with one call, because the list of changes contains user text and a "%2" in
  // it must not be replaced.
  return text(QT_TRANSLATE_NOOP("ConfigurationFile", "%1; nicht für diese Steuerungsart: %2"))
      .arg(changed, notCarried.join(QStringLiteral(", ")));
}

// The order is essential: advance the clock, note the old texts, apply the file, compare, then
// build the sequence. The panel is changed in place and keeps the new values afterwards.
ProgrammingPlan PlanProgramming(DevicePanelModel &panel, ControllerKind kind, const ConfigurationFile &file,
                                qint64 sinceReadMs, const QDateTime &now) {
  ProgrammingPlan plan;
  // The controller's clock runs on while we work: what goes back is its time now, unless the
  // file sets the clock.
  const QDate readDate = panel.parseDate(panel.datum());
  const QTime readTime = QTime::fromString(panel.zeit(), TimeFormat);
  if (readTime.isValid()) {
    // Date and time are advanced together so that midnight carries over: 23:59:50 plus 15000 ms is
    // 00:00:05 on the next day. Without a readable date, 1 January 2000 merely allows the
    // calculation, and the panel's date is left alone.
    const QDateTime carried =
        QDateTime(readDate.isValid() ? readDate : QDate(2000, 1, 1), readTime).addMSecs(sinceReadMs);
    panel.editZeit(carried.time().toString(TimeFormat));
    if (readDate.isValid())
      panel.editDatum(panel.formatDate(carried.date()));
  }
  const QStringList programmed = ProgrammedKeys(kind);
  // Holds the texts in the order of programmed, so the same index fits both lists in the
  // comparison below.
  QStringList before;
  for (const QString &key : programmed)
    before.append(ConfigurationValueText(panel, key));
  ApplyConfiguration(file, panel, now);
  auto shown = [](const QString &value) {
    return value.isEmpty() ? QCoreApplication::translate("ConfigurationFile", "(leer)") : value;
  };
  for (int i = 0; i < programmed.size(); ++i) {
    // Compares the texts as the file shows them, so writing the value already present, or the same
    // value in another notation, is not a change.
    const QString after = ConfigurationValueText(panel, programmed.at(i));
    if (after != before.at(i))
      plan.changes.append(
          QStringLiteral("%1 %2 → %3").arg(programmed.at(i), shown(before.at(i)), shown(after)));
  }
  const QStringList carried = CarriedKeys(kind);
  for (const ConfigurationValue &value : file.values) {
    // The clock is never in programmed, so a clock key from the file is always listed as a change.
    // Its text is taken from the panel after applying, which shows the actual time in place of
    // "jetzt".
    const bool clock = value.key == QLatin1String("Uhrzeit") || value.key == QLatin1String("Datum");
    if (clock)
      plan.changes.append(QStringLiteral("%1 → %2").arg(
          value.key, value.key == QLatin1String("Uhrzeit") ? panel.zeit() : panel.datum()));
    // Keys a read of this kind writes but its sequence cannot send (a file read from an MQ4702)
    // are taken silently: only a key foreign to the kind is worth a word.
    const QString name = value.section + u'/' + value.key;
    if (!clock && !programmed.contains(name) && !carried.contains(name))
      plan.notCarried.append(name);
  }
  // Built last, because the messages are made from the panel with the advanced clock and the
  // file's values in it.
  plan.sequence = ProgramSequence(kind, panel);
  return plan;
}

// Expects exactly one "/". A malformed or unknown name gives an empty text, which looks the same
// as a key whose value is empty.
QString ConfigurationValueText(const DevicePanelModel &panel, const QString &sectionAndKey) {
  const QStringList parts = sectionAndKey.split(u'/');
  const Key *k = parts.size() == 2 ? findKey(parts.at(0), parts.at(1)) : nullptr;
  return k ? k->get(panel) : QString();
}
