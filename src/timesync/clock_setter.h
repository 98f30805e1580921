#pragma once

#include <QString>
#include <functional>

// Sets the PC clock; tests put a scripted double in its place.
//
// The clock is moved by an amount rather than set to a moment: a change that first waits for
// the user's authorisation still lands on the right time.
class ClockSetter {
public:
  enum class Outcome { Set, Refused, Failed };
  struct Result {
    Outcome outcome = Outcome::Failed;
    QString reason; // German, for the status line; empty when set
  };
  using Done = std::function<void(const Result &)>;

  virtual ~ClockSetter() = default;
  // Moves the system clock by `milliseconds` (negative: back). `done` runs once, now or later
  // on the user-interface thread.
  virtual void shiftClock(qint64 milliseconds, Done done) = 0;
};
