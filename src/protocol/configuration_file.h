#pragma once

#include "bus/bus_message.h"
#include "catalogue.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class DevicePanelModel;

// A controller's configuration as an INI file of readable keys, the exchange format of
// tavrin-cli: `read` writes one, `program` takes one (whole, or only the keys to change); the
// installation backup keeps one such block per controller. Keys and values are documented in
// docs/cli.md.

// One key of a file the program takes, its value already checked and in the form the setter
// wants (list entries as their number, switches as 1/0, empty for "no entry").
struct ConfigurationValue {
  QString section;
  QString key;
  QString value;
  int line = 0;
};

struct ConfigurationFile {
  std::optional<ControllerKind> kind; // [Steuerung] Art, when given
  QList<ConfigurationValue> values;
};

// The kinds by the names the command line and [Steuerung] Art take: "tq4700", "mq4700",
// "mq4700-direkt", "wq4700", "tq4702", "mq4702", "mq4702-direkt", "quendal", or the entry 0..7.
std::optional<ControllerKind> ControllerKindByName(const QString &name);
QString ControllerKindName(ControllerKind kind);
// The machine controllers on the machine identifiers, which have no lane.
bool IsDirectMachine(ControllerKind kind);

// The whole configuration the panel and its record hold, as the file `read` writes. `place`
// says where it came from ("Bahn 3").
// `kindNote`, when given, is written as a comment under `Art` (how the kind is known).
QByteArray ConfigurationText(const DevicePanelModel &panel, ControllerKind kind, const QString &place,
                             const QDateTime &readAt, const QString &kindNote = {});
// The keys a read of `kind` writes ("Abschnitt/Schlüssel") with their values as the file shows
// them, in file order.
QList<std::pair<QString, QString>> ConfigurationValues(const DevicePanelModel &panel, ControllerKind kind);

// Reads a file: UTF-8, or Windows-1252 when it is not valid UTF-8. Every line is checked before
// anything is used; false with a German message naming the line in `error`.
bool ParseConfiguration(const QByteArray &bytes, ConfigurationFile &file, QString &error);

// Puts the file's values into the panel and its record; `now` stands for "jetzt".
void ApplyConfiguration(const ConfigurationFile &file, DevicePanelModel &panel, const QDateTime &now);

// "Abschnitt/Schlüssel" of every value the programming of `kind` sends and a read reports back,
// the clock left out (it runs on).
QStringList ProgrammedKeys(ControllerKind kind);
// The keys a read of `kind` writes: those its programming carries, so that a file read from a
// controller programs back without leftovers. Kinds Tavrin cannot program write the keys of
// their first-generation twin (the touch controller those of a scoreboard).
QStringList CarriedKeys(ControllerKind kind);

// Checks one key of a file as ParseConfiguration does; the value in the setter's form in `out`.
// False with a German reason (without line number) in `error`.
bool CheckConfigurationValue(const QString &section, const QString &key, const QString &value,
                             ConfigurationValue &out, QString &error);

// What "Programmieren" of one controller will do after a read: the record with the file's
// values on top and the controller's clock carried forward by `sinceReadMs`.
struct ProgrammingPlan {
  QStringList changes;    // "Geraet/Helligkeit 8 → 12"
  QStringList notCarried; // the file's keys this kind's sequence does not send
  std::vector<BusMessage> sequence;
  // "geändert: …" or "keine Änderung", with the keys not carried; in German for reports that
  // scripts read, else in the program's language.
  QString summary(bool translated = true) const;
};
ProgrammingPlan PlanProgramming(DevicePanelModel &panel, ControllerKind kind, const ConfigurationFile &file,
                                qint64 sinceReadMs, const QDateTime &now);
// The value of "Abschnitt/Schlüssel" as the file shows it.
QString ConfigurationValueText(const DevicePanelModel &panel, const QString &sectionAndKey);
