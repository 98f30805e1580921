/*
 * Steps a number held as text, once per press and again on every timer tick, and checks the final
 * entry. Steps and host texts pass through setText(), the one place that changes m_text and
 * reports it. Stepping reads any text leniently, while check() tells no number from a number out
 * of range.
 */
#include "dialogs/calibration_stepper.h"

#include <QRegularExpression>
#include <algorithm>

namespace {
int valueOf(const QString &text) {
  bool ok = false;
  const int value = text.trimmed().toInt(&ok, 10);
  return ok ? value : 0;
}
} // namespace

CalibrationStepper::CalibrationStepper(QObject *parent) : QObject(parent) {
  m_timer.setObjectName(QStringLiteral("TimerBtn"));
  m_timer.setInterval(RepeatInterval);
  connect(&m_timer, &QTimer::timeout, this, &CalibrationStepper::TimerBtnTimer);
}

void CalibrationStepper::load(const QString &hostText) {
  // A repeat still running from an earlier press would otherwise step the freshly loaded text.
  m_timer.stop();
  m_direction = Direction::None;
  setText(hostText.isEmpty() ? QStringLiteral("0") : hostText);
}

void CalibrationStepper::setText(const QString &text) {
  if (m_text == text)
    return;
  m_text = text;
  emit textChanged(m_text);
}

// A typed value far outside the range comes back into it by one step: 500 steps down to 499,
// but up to 127.
QString CalibrationStepper::stepUp(const QString &text) {
  // Added in 64 bits, so a typed 2147483647 does not overflow before it is capped at 127.
  return QString::number(std::min(qint64(valueOf(text)) + 1, qint64(StepMax)));
}

QString CalibrationStepper::stepDown(const QString &text) {
  return QString::number(std::max(qint64(valueOf(text)) - 1, qint64(StepMin)));
}

CalibrationStepper::Checked CalibrationStepper::check(const QString &text) {
  static const QRegularExpression number(QStringLiteral("^\\s*([+-]?)(\\d+)\\s*$"));
  const QRegularExpressionMatch match = number.match(text);
  if (!match.hasMatch())
    return {};
  const bool negative = match.captured(1) == QLatin1String("-");
  // Any number of digits: a value too long for an integer is beyond the range all the same.
  bool ok = false;
  const qint64 magnitude = match.captured(2).toLongLong(&ok);
  // The range is tested on the magnitude: "-200" has the limit 127 and gives -127, limited.
  const qint64 limit = negative ? -qint64(StepMin) : qint64(StepMax);
  if (!ok || magnitude > limit)
    return {negative ? StepMin : StepMax, true};
  return {int(negative ? -magnitude : magnitude), false};
}

void CalibrationStepper::press(Direction direction) {
  m_direction = direction;
  if (direction == Direction::None) {
    m_timer.stop();
    return;
  }
  step();
  m_timer.start();
}

// The direction is kept; only the timer decides whether further steps follow.
void CalibrationStepper::release() { m_timer.stop(); }

void CalibrationStepper::TimerBtnTimer() { step(); }

void CalibrationStepper::step() {
  if (m_direction == Direction::Up)
    setText(stepUp(m_text));
  else if (m_direction == Direction::Down)
    setText(stepDown(m_text));
}
