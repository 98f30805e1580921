#pragma once

#include "catalogue.h"

#include <QDialog>
#include <memory>
#include <optional>

struct DeviceData;
namespace Ui {
class TParameter;
}

// "Parameter": the machine step values, the lane section and the on/off options of the chosen
// controller. It edits DeviceData only; the values reach the controller with "Programmieren".
class TParameter : public QDialog {
  Q_OBJECT
public:
  explicit TParameter(DeviceData &data, QWidget *parent = nullptr);
  ~TParameter() override;

  // Enables the controls the controller kind has and loads DeviceData into all of them.
  void prepare(std::optional<ControllerKind> kind);
  // BtnDevParameterClick: prepare, centre on the screen, show modally.
  int run(std::optional<ControllerKind> kind);

  void BtnOkClick();

private:
  std::unique_ptr<Ui::TParameter> ui;
  DeviceData &m_data;
};
