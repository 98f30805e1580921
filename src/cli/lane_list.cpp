#include "cli/lane_list.h"

#include <QStringList>

namespace {
bool lane(const QString &text, int highest, int &value, QString &error) {
  bool ok = false;
  value = text.trimmed().toInt(&ok);
  if (!ok) {
    error = QStringLiteral("\"%1\" ist keine Bahnnummer").arg(text.trimmed());
    return false;
  }
  if (value < 1 || value > highest) {
    error = QStringLiteral("Bahn %1 gibt es nicht (1 bis %2)").arg(value).arg(highest);
    return false;
  }
  return true;
}
} // namespace

bool ParseLaneList(const QString &text, int highest, QList<int> &lanes, QString &error) {
  lanes.clear();
  if (text.trimmed().isEmpty()) {
    error = QStringLiteral("keine Bahn angegeben");
    return false;
  }
  for (const QString &part : text.split(u',')) {
    const QStringList range = part.split(u'-');
    int first = 0;
    int last = 0;
    if (range.size() > 2 || !lane(range.at(0), highest, first, error) ||
        !lane(range.size() == 2 ? range.at(1) : range.at(0), highest, last, error)) {
      if (range.size() > 2)
        error = QStringLiteral("\"%1\" ist kein Bahnbereich").arg(part.trimmed());
      return false;
    }
    if (last < first) {
      error = QStringLiteral("\"%1\": der Bereich läuft rückwärts").arg(part.trimmed());
      return false;
    }
    for (int n = first; n <= last; ++n) {
      if (lanes.contains(n)) {
        error = QStringLiteral("Bahn %1 steht doppelt in der Liste").arg(n);
        return false;
      }
      lanes.append(n);
    }
  }
  return true;
}
