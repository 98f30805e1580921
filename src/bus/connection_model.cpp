/*
 * Keeps the lists of the connection panel and derives from them the port kind, the controller, the
 * CAN identifiers and the caption, which together form the published Connection. A choice runs
 * downwards: the port handler fills the controller and lane lists and calls their handlers, which
 * set the identifiers, then the version list, then the caption. Nested handlers share one depth
 * counter, so listeners get a single Connection, and only if it differs from the last. Timing and
 * serial edits stay in the model until their apply handlers copy them to the shared settings and
 * save them.
 */
#include "bus/connection_model.h"

#include "bus/can_state.h"

#include <functional>
#include <limits>

QString ConnectionModel::initialCaption() { return tr("Port und Anschluss"); }

namespace {

QStringList numbered(const QString &shape, int count) {
  QStringList texts;
  for (int n = 1; n <= count; ++n)
    texts.append(shape.arg(n));
  return texts;
}

// A typed number for a field of `max` at most; anything else (text, negative, too large
// for the stored field) gives the field's default rather than a truncated value.
unsigned numberOr(const QString &text, unsigned fallback, unsigned max) {
  bool ok = false;
  const unsigned value = text.trimmed().toUInt(&ok);
  // With a maximum of 65535, " 9600 " is trimmed and gives 9600, while "115200" or "abc" gives the
  // fallback.
  return ok && value <= max ? value : fallback;
}

// An empty kind equals neither value, so it counts as not direct.
bool isDirectMachine(std::optional<ControllerKind> kind) {
  return kind == ControllerKind::MQ4700Direct || kind == ControllerKind::MQ4702Direct;
}

// How the caption ends: 0 before any controller was chosen, 1 "für Bahn n", 2 "für Maschine von
// Bahn n", 3 and 4 with no lane (the competition unit, the touch controller).
int captionKindOf(std::optional<ControllerKind> kind) {
  if (!kind)
    return 0;
  switch (*kind) {
  case ControllerKind::MQ4700Direct:
  case ControllerKind::MQ4702Direct:
    return 2;
  case ControllerKind::WQ4700:
    return 3;
  case ControllerKind::Quendal:
    return 4;
  default:
    return 1;
  }
}

// Handlers call each other; the connection is published once, when the outermost one ends.
class PublishWhenDone {
public:
  // The depth is a reference to the model's own counter, so the guards of nested handlers all
  // count on it.
  PublishWhenDone(int &depth, std::function<void()> publish) : m_depth(depth), m_publish(std::move(publish)) {
    ++m_depth;
  }
  ~PublishWhenDone() {
    // Running this in the destructor covers early returns too, and lets the handler finish its
    // changes before the Connection is built.
    if (--m_depth == 0)
      m_publish();
  }

private:
  int &m_depth;
  std::function<void()> m_publish;
};

} // namespace

QStringList ConnectionModel::portTexts() { return {tr("seriell"), tr("Can"), QStringLiteral("USB")}; }

QStringList ConnectionModel::controllerTexts() {
  // The order matters: CAnschlussChange converts the position of the chosen text into a
  // ControllerKind.
  return {
      tr("TQ4700 - Tableausteuerung"),          tr("MQ4700 - Maschinensteuerung über Tableau"),
      tr("MQ4700 - Maschinensteuerung direkt"), tr("WQ4700 - Wettkampfsteuerung"),
      tr("TQ4702 - Tableausteuerung"),          tr("MQ4702 - Maschinensteuerung über Tableau"),
      tr("MQ4702 - Maschinensteuerung direkt"), tr("Quendal - Touchsteuerung"),
  };
}

QStringList ConnectionModel::serialPortTexts() { return numbered(QStringLiteral("COM%1"), 4); }

QStringList ConnectionModel::busSpeedTexts() {
  QStringList texts;
  // The rows keep the table's order because CCanBusTaktChange uses the list entry as an index into
  // BusSpeedTable.
  for (const BusSpeed &speed : BusSpeedTable)
    texts.append(QString::fromUtf8(speed.text));
  return texts;
}

QStringList ConnectionModel::baudTexts() {
  return {QStringLiteral("57600"), QStringLiteral("38400"), QStringLiteral("19200"),
          QStringLiteral("9600"),  QStringLiteral("7200"),  QStringLiteral("4800"),
          QStringLiteral("3600"),  QStringLiteral("2400"),  QStringLiteral("1200")};
}

QStringList ConnectionModel::datenbitTexts() {
  return {QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8")};
}

QStringList ConnectionModel::stopbitTexts() { return {QStringLiteral("1"), QStringLiteral("2")}; }

QStringList ConnectionModel::parityTexts() {
  return {tr("keine"), tr("gerade"), tr("ungerade"), QStringLiteral("Mark"), QStringLiteral("Space")};
}

QStringList ConnectionModel::modeTexts() { return {tr("kein Handshake"), tr("CTS prüfen")}; }

QString ConnectionModel::versionSection(ControllerKind kind) {
  // The range tests depend on the order of the kinds: everything up to WQ4700 belongs to the first
  // family, everything after it up to MQ4702Direct to the second. A kind inserted between them
  // changes family silently.
  const int controllerKind = controllerKindEntry(kind);
  if (controllerKind <= controllerKindEntry(ControllerKind::WQ4700))
    return QStringLiteral("WQ4700");
  if (controllerKind <= controllerKindEntry(ControllerKind::MQ4702Direct))
    return QStringLiteral("WQ4702");
  if (kind == ControllerKind::Quendal)
    return QStringLiteral("Quendal");
  return QString();
}

// Must group the kinds exactly as versionSection does, because fillLayoutVersions looks for this
// version in the list read from that section.
QString ConnectionModel::currentVersion(const DeviceVersions &versions, ControllerKind kind) {
  const int controllerKind = controllerKindEntry(kind);
  if (controllerKind <= controllerKindEntry(ControllerKind::WQ4700))
    return versions.VersionWQ4700;
  if (controllerKind <= controllerKindEntry(ControllerKind::MQ4702Direct))
    return versions.VersionWQ4702;
  if (kind == ControllerKind::Quendal)
    return versions.VersionQuendal;
  return QString();
}

// The reader and the two savers are replaceable function members. They may be empty, so the
// callers test them before use.
ConnectionModel::ConnectionModel(Settings &settings, QObject *parent)
    : QObject(parent), readVersionList(&ReadVersionList), saveBusSpeed(&SaveBusSpeed),
      saveSerial(&SaveSerial), m_settings(settings),
      m_settingsFile(ProgramLocations::current().settingsFile()), m_caption(initialCaption()),
      m_serial(settings.Serial) {
  // Makes the published state match the starting state, so a first publish without any change
  // emits nothing.
  m_published.caption = m_caption;
  m_schnittstelle.items = portTexts();
  m_anschluss.enabled = false;
  m_canBusTakt.items = busSpeedTexts();
  m_baud.items = baudTexts();
  m_baud.editable = true;
  m_datenbit.items = datenbitTexts();
  m_datenbit.editable = true;
  m_stopbit.items = stopbitTexts();
  m_stopbit.editable = true;
  m_parity.items = parityTexts();
  m_mode.items = modeTexts();
}

void ConnectionModel::selectStoredPortKind() {
  const PublishWhenDone done(m_nesting, [this] { publish(); });
  const int stored = m_settings.Schnittstelle;
  // Stored values count from 1 and entries from 0: a stored 2 selects entry 1, the CAN port.
  // Values outside 1..3 select nothing.
  CSchnittstelleChange(stored >= Connection::PortSerial && stored <= Connection::PortUsb ? stored - 1 : -1);
  if (m_portKind != Connection::PortSerial)
    return;
  // The port handler has just selected the first port, so the stored one must be applied after it.
  // A stored 3 selects entry 2, "COM3".
  m_anschluss.select(m_serial.Port - 1);
  // The stored numbers stay in the typed text even where no entry matches them, so
  // "Übernehmen" never replaces an unlisted rate by the default.
  m_baud.index = m_baud.items.indexOf(QString::number(m_serial.Baud));
  m_datenbit.index = m_datenbit.items.indexOf(QString::number(m_serial.Datenbit));
  m_stopbit.index = m_stopbit.items.indexOf(QString::number(m_serial.Stopbit));
  m_parity.select(m_serial.Parity - 1);
  m_mode.select(m_serial.Mode - 1);
  emit viewChanged();
}

// Recomputes only visibility, enabling and caption. The lists and their chosen entries stay as the
// user left them.
void ConnectionModel::activate() {
  const PublishWhenDone done(m_nesting, [this] { publish(); });
  m_anschluss.enabled = m_schnittstelle.index >= 0;
  m_panelSeriellVisible = m_portKind == Connection::PortSerial;
  m_panelCanBusVisible = m_portKind == Connection::PortCan;
  refreshCaptions();
  emit viewChanged();
}

// Takes over changed settings without touching the chosen controller or lane: only what was
// derived from the settings is read again. On other ports just the view is refreshed.
void ConnectionModel::followSettings() {
  const PublishWhenDone done(m_nesting, [this] { publish(); });
  if (m_portKind == Connection::PortCan) {
    if (m_controllerKind) {
      setIdentifiersForLane();
      fillLayoutVersions();
    }
    CCanBusTaktChange(m_settings.CanBus.Takt);
    // Must follow CCanBusTaktChange, which loads the pair of the table row. The stored pair may
    // differ from that row after edits in the timing dialog and would otherwise be lost.
    m_timing = {m_settings.CanBus.Takt0, m_settings.CanBus.Takt1};
    refreshCaptions();
  }
  emit viewChanged();
}

// Needs a chosen controller, since the kind is dereferenced without a test; both callers make sure
// of it.
void ConnectionModel::fillLayoutVersions() {
  const QString current = currentVersion(m_settings.Device, *m_controllerKind);
  m_layoutVersion.fill(readVersionList ? readVersionList(m_settingsFile, versionSection(*m_controllerKind))
                                       : QStringList());
  // A current version that the list does not contain gives -1 from indexOf, so nothing is
  // selected, just as for an empty one.
  m_layoutVersion.select(current.isEmpty() ? -1 : m_layoutVersion.items.indexOf(current));
}

void ConnectionModel::CSchnittstelleChange(int entry) {
  const PublishWhenDone done(m_nesting, [this] { publish(); });
  m_schnittstelle.select(entry);
  // Without a selected entry the index is -1, which gives 0, PortNone.
  m_portKind = m_schnittstelle.index + 1;
  m_anschluss.enabled = m_schnittstelle.index >= 0;
  switch (m_portKind) {
  case Connection::PortSerial:
    m_panelSeriellVisible = true;
    m_panelCanBusVisible = false;
    m_anschluss.fill(serialPortTexts());
    m_anschluss.select(0);
    // Emptying the list also drops its index to -1, so no lane is published for the serial port.
    m_bahn.fill({});
    m_bahn.enabled = false;
    showStoredSerial();
    refreshCaptions();
    break;
  case Connection::PortCan:
    m_panelSeriellVisible = false;
    m_panelCanBusVisible = true;
    m_anschluss.fill(controllerTexts());
    m_bahn.fill(numbered(tr("Bahn %1"), 16));
    m_bahn.enabled = true;
    // Relies on m_portKind being set to the CAN port already; otherwise this handler would return
    // before it chose a controller.
    CAnschlussChange(0);
    CBahnChange(0);
    CCanBusTaktChange(m_settings.CanBus.Takt);
    // The stored pair again replaces the one from the table row, as in followSettings.
    m_timing = {m_settings.CanBus.Takt0, m_settings.CanBus.Takt1};
    refreshCaptions();
    break;
  case Connection::PortUsb:
    m_panelSeriellVisible = false;
    m_panelCanBusVisible = false;
    break;
  default:
    break;
  }
  emit viewChanged();
}

void ConnectionModel::CAnschlussChange(int entry) {
  const PublishWhenDone done(m_nesting, [this] { publish(); });
  m_anschluss.select(entry);
  const std::optional<ControllerKind> kind = controllerKindFromEntry(m_anschluss.index);
  // On the serial port the same list holds port names, so its entry must not be read as a
  // controller. The controller last chosen on the CAN port is kept.
  if (m_portKind != Connection::PortCan || !kind) {
    emit viewChanged();
    return;
  }
  m_controllerKind = kind;

  if (isDirectMachine(m_controllerKind)) {
    m_bahn.enabled = false;
    // A directly attached machine has no lane: the entries stay in the list, but -1 is published
    // as the lane.
    m_bahn.index = -1;
  } else {
    m_bahn.fill(m_controllerKind == ControllerKind::WQ4700 ? numbered(tr("Einheit %1"), 4)
                                                           : numbered(tr("Bahn %1"), 16));
    m_bahn.enabled = true;
    m_bahn.select(0);
  }
  // Comes after the lane list is settled, because the identifiers are looked up by its index.
  setIdentifiersForLane();

  // The version list is filled before the captions are built, so they carry the
  // version of the family just chosen and not the previous family's.
  fillLayoutVersions();
  refreshCaptions();
  emit viewChanged();
}

void ConnectionModel::CBahnChange(int entry) {
  const PublishWhenDone done(m_nesting, [this] { publish(); });
  m_bahn.select(entry);
  // The identifiers depend on both controller and lane, so a lane alone changes nothing but the
  // list.
  if (m_portKind == Connection::PortCan && m_controllerKind) {
    setIdentifiersForLane();
    refreshCaptions();
  }
  emit viewChanged();
}

void ConnectionModel::CLayoutVersionChange(int entry) {
  const PublishWhenDone done(m_nesting, [this] { publish(); });
  m_layoutVersion.select(entry);
  refreshCaptions();
  emit viewChanged();
}

// Needs no publish guard, because the timing is not part of Connection. An entry outside the list
// clears the selection but leaves the current pair in place.
void ConnectionModel::CCanBusTaktChange(int entry) {
  m_canBusTakt.select(entry);
  if (m_canBusTakt.index >= 0) {
    const BusSpeed &speed = BusSpeedTable[static_cast<size_t>(m_canBusTakt.index)];
    m_timing = {speed.btr0, speed.btr1};
  }
  emit viewChanged();
}

void ConnectionModel::BtnUebernehmenClick() {
  // Without a chosen rate (a stored index outside the list) the stored index stays.
  if (m_canBusTakt.index >= 0)
    m_settings.CanBus.Takt = static_cast<uint8_t>(m_canBusTakt.index);
  // The pair is stored as it stands, so after edits in the timing dialog it can differ from the
  // table row that Takt names.
  m_settings.CanBus.Takt0 = m_timing.Btr0;
  m_settings.CanBus.Takt1 = m_timing.Btr1;
  // A missing saver is reported like a failed one. The settings in memory already hold the new
  // values and keep them even then.
  if (!saveBusSpeed || !saveBusSpeed(m_settingsFile, m_settings.CanBus))
    emit saveFailed(tr("Der Bustakt konnte nicht gespeichert werden !"), m_settingsFile);
}

void ConnectionModel::BtnUebernSeriellClick() {
  SerialSettings serial = m_serial;
  // The port comes from the settings, not from the list, so this handler never changes the stored
  // port.
  serial.Port = m_settings.Serial.Port;
  // The field has 16 bits: 57600 fits, whereas a typed 115200 becomes 9600.
  serial.Baud = static_cast<uint16_t>(numberOr(m_baud.editText, 9600, std::numeric_limits<uint16_t>::max()));
  serial.Datenbit =
      static_cast<uint8_t>(numberOr(m_datenbit.editText, 8, std::numeric_limits<uint8_t>::max()));
  serial.Stopbit = static_cast<uint8_t>(numberOr(m_stopbit.editText, 1, std::numeric_limits<uint8_t>::max()));
  // A list without a chosen entry keeps the stored value instead of writing 0.
  if (m_parity.index >= 0)
    serial.Parity = static_cast<uint8_t>(m_parity.index + 1);
  // Stored values are one higher than the entry: entry 1 is written as 2, and reading subtracts
  // the 1 again.
  if (m_mode.index >= 0)
    serial.Mode = static_cast<uint8_t>(m_mode.index + 1);
  // The working copy follows the settings, so a later apply starts from these values.
  m_serial = serial;
  m_settings.Serial = serial;
  if (!saveSerial || !saveSerial(m_settingsFile, m_settings.Serial))
    emit saveFailed(tr("Die seriellen Einstellungen konnten nicht gespeichert werden !"), m_settingsFile);
}

// The typed text is what counts when the settings are applied. The index only marks a matching
// entry and is -1 for an unlisted rate, without losing the text.
void ConnectionModel::setBaudText(const QString &text) {
  m_baud.editText = text;
  m_baud.index = m_baud.items.indexOf(text);
}

void ConnectionModel::setDatenbitText(const QString &text) {
  m_datenbit.editText = text;
  m_datenbit.index = m_datenbit.items.indexOf(text);
}

void ConnectionModel::setStopbitText(const QString &text) {
  m_stopbit.editText = text;
  m_stopbit.index = m_stopbit.items.indexOf(text);
}

void ConnectionModel::setParityEntry(int entry) { m_parity.select(entry); }

void ConnectionModel::setModeEntry(int entry) { m_mode.select(entry); }

CanTimingFields ConnectionModel::timingFields() const { return SplitCanTiming(m_timing); }

void ConnectionModel::applyTimingFields(const CanTimingFields &fields) {
  // The current pair serves as the original, so fields of -1 keep their present bits. The settings
  // change only with BtnUebernehmenClick.
  m_timing = ComposeCanTiming(fields, m_timing);
  emit viewChanged();
}

// The Out tables give the identifier to send to and the In tables the one replies come from. A
// direct machine has one fixed pair and needs no lane. If the lane is outside its table, the
// previous identifiers remain.
void ConnectionModel::setIdentifiersForLane() {
  const LaneAddressTable &table = m_settings.Adressen;
  const int lane = m_bahn.index;
  if (isDirectMachine(m_controllerKind)) {
    setIdentifiers(table.MessageMaschOut, table.MessageMaschIn);
  } else if (m_controllerKind == ControllerKind::WQ4700) {
    // This list and its tables have four units, against sixteen lanes for the other controllers.
    if (lane >= 0 && lane < 4)
      setIdentifiers(table.MessageWQOut[static_cast<size_t>(lane)],
                     table.MessageWQIn[static_cast<size_t>(lane)]);
  } else if (m_controllerKind && lane >= 0 && lane < 16) {
    setIdentifiers(table.MessageTQOut[static_cast<size_t>(lane)],
                   table.MessageTQIn[static_cast<size_t>(lane)]);
  }
}

void ConnectionModel::setIdentifiers(int sendId, int replyId) {
  m_sendId = sendId;
  m_replyId = replyId;
}

void ConnectionModel::refreshCaptions() {
  const int captionKind = captionKindOf(m_controllerKind);
  // Until a controller has been chosen the caption keeps its initial text.
  if (captionKind == 0)
    return;
  const QString port = m_schnittstelle.text();
  const QString controller = m_anschluss.text();
  const QString version = m_layoutVersion.text();
  // The texts go into one arg call, which replaces all places in a single pass, so a percent sign
  // inside a version text is not taken for a placeholder.
  if (captionKind == 1)
    m_caption = tr("%1 %2 Version %3 für %4").arg(port, controller, version, m_bahn.text());
  else if (captionKind == 2)
    m_caption = tr("%1 %2 Version %3 für Maschine von %4").arg(port, controller, version, m_bahn.text());
  else
    m_caption = tr("%1 %2 Version %3").arg(port, controller, version);
}

// No list changes here, so only the connection is published; repeating the same state emits
// nothing.
void ConnectionModel::setAdapterReady(bool ready) {
  m_adapterReady = ready;
  publish();
}

void ConnectionModel::publish() {
  Connection now;
  now.portKind = m_portKind;
  now.kind = m_controllerKind;
  now.lane = m_bahn.index;
  now.sendId = m_sendId;
  now.replyId = m_replyId;
  // On the CAN port this index names a controller, so it must not be published as a serial port.
  now.serialPort = m_portKind == Connection::PortSerial ? m_anschluss.index : -1;
  now.caption = m_caption;
  now.adapterReady = m_adapterReady;
  if (now == m_published)
    return;
  // Stored before the signal goes out, so a slot that calls back into the model is compared with
  // the new state and does not cause the same signal again.
  m_published = now;
  emit connectionChanged(m_published);
}

// Reloads the working copy, which discards typed values that were not applied. An unlisted number
// such as 14400 still appears as text, with no entry selected.
void ConnectionModel::showStoredSerial() {
  m_serial = m_settings.Serial;
  setBaudText(QString::number(m_serial.Baud));
  setDatenbitText(QString::number(m_serial.Datenbit));
  setStopbitText(QString::number(m_serial.Stopbit));
  m_parity.select(m_serial.Parity - 1);
  m_mode.select(m_serial.Mode - 1);
}
