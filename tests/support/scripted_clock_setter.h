#pragma once

#include "timesync/clock_setter.h"

#include <QList>

// The PC clock for tests: records every shift and answers with the scripted outcome, at once or
// when the test calls answer() (as a pending authorisation would).
class ScriptedClockSetter : public ClockSetter {
public:
  QList<qint64> shifts;
  Result next{Outcome::Set, {}};
  bool deferred = false;
  QList<Done> waiting;

  void shiftClock(qint64 milliseconds, Done done) override {
    shifts.append(milliseconds);
    if (deferred)
      waiting.append(std::move(done));
    else
      done(next);
  }
  void answer() {
    while (!waiting.isEmpty())
      waiting.takeFirst()(next);
  }
};
