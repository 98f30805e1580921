#pragma once

#include "dialogs/calibration_stepper.h"

#include <QFrame>
#include <memory>

class DevicePanelModel;
namespace Ui {
class TRtc;
}

// "Kalibrierung": the drop-down below EDevCal. The value can be typed or stepped with the two
// arrow buttons, which repeat while held; Ok hands the text to the field unchanged.
class TRtc : public QFrame {
  Q_OBJECT
public:
  static constexpr int DropDownHeight = 135;

  explicit TRtc(DevicePanelModel &panel, QWidget *parent = nullptr);
  ~TRtc() override;

  // EDevCalInitPopup: the field's text, "0" when it is empty.
  void load();
  void dropDown(QWidget *host);
  CalibrationStepper &stepper() { return m_stepper; }

  void BtnOkClick();
  void BtnAbbrechenClick();

protected:
  void keyPressEvent(QKeyEvent *event) override;
  void hideEvent(QHideEvent *event) override;

private:
  // A refused or limited value: the reason under the field, the field ready to type again.
  void showHint(const QString &text);

  std::unique_ptr<Ui::TRtc> ui;
  DevicePanelModel &m_panel;
  CalibrationStepper m_stepper;
};
