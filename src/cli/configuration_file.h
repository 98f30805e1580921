#pragma once

#include "catalogue.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class DevicePanelModel;

// A controller's configuration as an INI file of readable keys, the exchange format of
// tavrin-cli: `read` writes one, `program` takes one (whole, or only the keys to change).
// Keys and values are documented in docs/cli.md.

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
QByteArray ConfigurationText(const DevicePanelModel &panel, ControllerKind kind, const QString &place,
                             const QDateTime &readAt);

// Reads a file: UTF-8, or Windows-1252 when it is not valid UTF-8. Every line is checked before
// anything is used; false with a German message naming the line in `error`.
bool ParseConfiguration(const QByteArray &bytes, ConfigurationFile &file, QString &error);

// Puts the file's values into the panel and its record; `now` stands for "jetzt".
void ApplyConfiguration(const ConfigurationFile &file, DevicePanelModel &panel, const QDateTime &now);

// "Abschnitt/Schlüssel" of every value the programming of `kind` sends and a read reports back,
// the clock left out (it runs on).
QStringList ProgrammedKeys(ControllerKind kind);
// The value of "Abschnitt/Schlüssel" as the file shows it.
QString ConfigurationValueText(const DevicePanelModel &panel, const QString &sectionAndKey);
