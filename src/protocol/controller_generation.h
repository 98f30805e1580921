#pragma once

#include "catalogue.h"

#include <QString>
#include <QStringList>

// Which family of controllers a firmware version belongs to. The version reply carries only
// the version text; the kind follows from a model it names ("TQ4702 …") or from the version
// lists of Tavrin.inf, where the technician keeps the layout versions of each family
// (sections WQ4700, WQ4702, Quendal).
enum class ControllerGeneration { Unknown, First, Second, Touch };

struct VersionLists {
  QStringList first;  // section WQ4700: TQ4700, MQ4700, WQ4700
  QStringList second; // section WQ4702: TQ4702, MQ4702
  QStringList touch;  // section Quendal
  static VersionLists fromSettingsFile(const QString &settingsFile);
};

// The family of `version`: a model number in the text decides, else the one list whose entries
// have the same version number ("T 2.03" and "V 2.03" both have 2.03). Unknown when nothing or
// more than one family fits.
ControllerGeneration GenerationOfVersion(const QString &version, const VersionLists &lists);

// The kind of that family at the place of `assumed` (a scoreboard stays a scoreboard); `assumed`
// when the family is unknown or has no such controller.
ControllerKind KindOfGeneration(ControllerKind assumed, ControllerGeneration generation);
