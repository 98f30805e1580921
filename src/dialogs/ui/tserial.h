#pragma once

#include "dialogs/serial_values.h"

#include <QFrame>
#include <memory>

class DevicePanelModel;
class QLineEdit;
namespace Ui {
class TSerial;
}

// "Serielle Schnittstelle": the drop-down below EDevSeriell1 (the serial interface) or
// EDevDrucker (the printer line with its paper format). Ok writes DeviceData; for the serial
// interface the panel's rate list follows.
class TSerial : public QFrame {
  Q_OBJECT
public:
  static constexpr int DropDownHeight = 306;

  explicit TSerial(DevicePanelModel &panel, QWidget *parent = nullptr);
  ~TSerial() override;

  // Sets the mode and loads the controls (the handlers EDevSeriell1InitPopup, EDruckerInitPopup).
  void load(SerialValues::Mode mode);
  // load, then drops down below the host field.
  void dropDown(SerialValues::Mode mode, QWidget *host);
  SerialValues::Mode mode() const { return m_mode; }

  void BtnOkClick();
  void BtnAbbrechenClick();
  // Leaving a paper field: more than 126 becomes 126.
  void paperFieldExit(QLineEdit *field);

protected:
  void keyPressEvent(QKeyEvent *event) override;

private:
  std::unique_ptr<Ui::TSerial> ui;
  DevicePanelModel &m_panel;
  SerialValues::Mode m_mode = SerialValues::Mode::SerialInterface;
};
