/*
 * Expands a text of comma-separated numbers and ranges into a flat list, stopping at the first
 * mistake. Each part is split at its hyphen, both ends go through one number check, and the range
 * is then appended number by number. The units flag changes only the wording of errors.
 */
#include "cli/lane_list.h"

#include <QCoreApplication>
#include <QStringList>

// The context of the lane list's messages in the catalogue.
struct LaneList {
  Q_DECLARE_TR_FUNCTIONS(LaneList)
};

namespace {
bool lane(const QString &text, int highest, bool units, int &value, QString &error) {
  bool ok = false;
  value = text.trimmed().toInt(&ok);
  if (!ok) {
    error =
        (units ? LaneList::tr("\"%1\" ist keine Einheitnummer") : LaneList::tr("\"%1\" ist keine Bahnnummer"))
            .arg(text.trimmed());
    return false;
  }
  if (value < 1 || value > highest) {
    error = (units ? LaneList::tr("Einheit %1 gibt es nicht (1 bis %2)")
                   : LaneList::tr("Bahn %1 gibt es nicht (1 bis %2)"))
                .arg(value)
                .arg(highest);
    return false;
  }
  return true;
}
} // namespace

bool ParseLaneList(const QString &text, int highest, QList<int> &lanes, QString &error, bool units) {
  lanes.clear();
  if (text.trimmed().isEmpty()) {
    error = units ? LaneList::tr("keine Einheit angegeben") : LaneList::tr("keine Bahn angegeben");
    return false;
  }
  for (const QString &part : text.split(u',')) {
    const QStringList range = part.split(u'-');
    int first = 0;
    int last = 0;
    // A single number serves as both ends, so "5" becomes the range 5 to 5. "-3" splits into an
    // empty start and 3, and fails because the empty start is not a number.
    if (range.size() > 2 || !lane(range.at(0), highest, units, first, error) ||
        !lane(range.size() == 2 ? range.at(1) : range.at(0), highest, units, last, error)) {
      // With too many hyphens the number check never ran, so the error text is still to be set
      // here; otherwise it already holds the reason.
      if (range.size() > 2)
        error = (units ? LaneList::tr("\"%1\" ist kein Einheitbereich")
                       : LaneList::tr("\"%1\" ist kein Bahnbereich"))
                    .arg(part.trimmed());
      return false;
    }
    if (last < first) {
      error = LaneList::tr("\"%1\": der Bereich läuft rückwärts").arg(part.trimmed());
      return false;
    }
    for (int n = first; n <= last; ++n) {
      // Overlaps count as duplicates: "1-4,3" fails at the second 3. The list then still holds 1
      // to 4, so callers must go by the return value.
      if (lanes.contains(n)) {
        error = (units ? LaneList::tr("Einheit %1 steht doppelt in der Liste")
                       : LaneList::tr("Bahn %1 steht doppelt in der Liste"))
                    .arg(n);
        return false;
      }
      lanes.append(n);
    }
  }
  return true;
}
