#pragma once

#include <QList>
#include <QString>

// Lane lists of the command line: "3", "1-16", "1-8,10,12-14". Each lane once, in the order
// given; every number must lie in 1..`highest`. False with a message in `error` that speaks of
// lanes, or with `units` of the competition controller's units.
bool ParseLaneList(const QString &text, int highest, QList<int> &lanes, QString &error, bool units = false);
