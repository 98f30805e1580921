#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <optional>

// The calibration popup TRtc without its widgets: the text of EEingabe, the two step buttons
// and their auto-repeat. A press steps at once and then every 300 ms until the release.
class CalibrationStepper : public QObject {
  Q_OBJECT
public:
  enum class Direction { None, Up, Down };
  static constexpr int RepeatInterval = 300;
  static constexpr int StepMin = -127;
  static constexpr int StepMax = 127;

  explicit CalibrationStepper(QObject *parent = nullptr);

  // The host field's text; an empty field starts as "0".
  void load(const QString &hostText);
  QString text() const { return m_text; }
  void setText(const QString &text);

  // One step from the text read as a number (0 if it is none), never beyond -127 .. 127.
  static QString stepUp(const QString &text);
  static QString stepDown(const QString &text);

  // What "Ok" hands to EDevCal: a whole number within -127 .. 127. Text that is no number is
  // refused (no value); a number beyond the range is brought to its limit and `limited` says so.
  struct Checked {
    std::optional<int> value;
    bool limited = false;
  };
  static Checked check(const QString &text);

  // Mouse button pressed on EBtnUp or EBtnDown, and released on either.
  void press(Direction direction);
  void release();
  // Each tick of TimerBtn steps once more in the direction of the last press.
  void TimerBtnTimer();

  QTimer &TimerBtn() { return m_timer; }
  Direction direction() const { return m_direction; }

signals:
  void textChanged(const QString &text);

private:
  void step();

  QString m_text;
  QTimer m_timer;
  Direction m_direction = Direction::None;
};
