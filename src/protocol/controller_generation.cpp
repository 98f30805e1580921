/*
 * Turns a version text into a controller family, and the family plus an assumed kind into a
 * concrete kind. A model name in the text settles the family at once; otherwise the bare version
 * number is looked up in the three lists. No match or an ambiguous one gives Unknown, which leaves
 * the assumed kind as it is.
 */
#include "protocol/controller_generation.h"

#include "app/settings.h"

#include <QRegularExpression>

namespace {

// "T 2.03" → "2.03": the version number from the first digit on.
QString versionNumber(const QString &text) {
  // Everything after the first digit is kept, so "T 2.03b" gives "2.03b". Text without a digit
  // gives an empty string.
  const qsizetype digit = text.indexOf(QRegularExpression(QStringLiteral("[0-9]")));
  return digit < 0 ? QString() : text.mid(digit).trimmed();
}

// Entries are cut down the same way as the version, so prefixes don't matter.
bool listed(const QString &number, const QStringList &list) {
  for (const QString &entry : list)
    if (versionNumber(entry) == number)
      return true;
  return false;
}

} // namespace

VersionLists VersionLists::fromSettingsFile(const QString &settingsFile) {
  return {ReadVersionList(settingsFile, QStringLiteral("WQ4700")),
          ReadVersionList(settingsFile, QStringLiteral("WQ4702")),
          ReadVersionList(settingsFile, QStringLiteral("Quendal"))};
}

ControllerGeneration GenerationOfVersion(const QString &version, const VersionLists &lists) {
  const QString text = version.trimmed();
  // Model names must be tested first: "TQ4702 2.03" would otherwise yield the number "4702 2.03",
  // which matches no entry "V 2.03".
  if (text.contains(QLatin1String("quendal"), Qt::CaseInsensitive))
    return ControllerGeneration::Touch;
  if (text.contains(QLatin1String("4702")))
    return ControllerGeneration::Second;
  if (text.contains(QLatin1String("4700")))
    return ControllerGeneration::First;
  const QString number = versionNumber(text);
  if (number.isEmpty())
    return ControllerGeneration::Unknown;
  const bool first = listed(number, lists.first);
  const bool second = listed(number, lists.second);
  const bool touch = listed(number, lists.touch);
  // The bools add up as integers: a number found in two lists gives 2, in none 0, and both mean
  // Unknown.
  if (first + second + touch != 1)
    return ControllerGeneration::Unknown;
  return first    ? ControllerGeneration::First
         : second ? ControllerGeneration::Second
                  : ControllerGeneration::Touch;
}

ControllerKind KindOfGeneration(ControllerKind assumed, ControllerGeneration generation) {
  using K = ControllerKind;
  using G = ControllerGeneration;
  switch (assumed) {
  case K::TQ4700:
  case K::TQ4702:
  case K::Quendal:
    return generation == G::First    ? K::TQ4700
           : generation == G::Second ? K::TQ4702
           : generation == G::Touch  ? K::Quendal
                                     : assumed;
  // Touch has no forwarded kind, so it falls through to `assumed`.
  case K::MQ4700Forwarded:
  case K::MQ4702Forwarded:
    return generation == G::First    ? K::MQ4700Forwarded
           : generation == G::Second ? K::MQ4702Forwarded
                                     : assumed;
  case K::MQ4700Direct:
  case K::MQ4702Direct:
    return generation == G::First ? K::MQ4700Direct : generation == G::Second ? K::MQ4702Direct : assumed;
  case K::WQ4700:
    return assumed; // there is no second-generation competition controller
  }
  return assumed;
}
