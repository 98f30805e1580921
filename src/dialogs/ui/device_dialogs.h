#pragma once

#include <QObject>

class PanelDevice;
class QWidget;
class Session;
class TAnzeige;
class TParameter;
class TRtc;
class TSerial;
class TWurfvorwahl;

// The dialogs and drop-downs of the device panel: "Parameter", "Anzeige", "Wurfvorwahl" and
// the popups of EDevSeriell1, EDevDrucker and EDevCal. Each is made when it is first opened
// and kept for the rest of the run; all of them edit the session's DeviceData.
class DeviceDialogs : public QObject {
  Q_OBJECT
public:
  DeviceDialogs(Session &session, PanelDevice &panel, QWidget *dialogParent);

  void BtnDevParameterClick();
  void BtnDevAnzeigeClick();
  void BtnDevWurfvorwahlClick();
  void EDevSeriell1InitPopup();
  void EDruckerInitPopup();
  void EDevCalInitPopup();

  TParameter *parameterDialog();
  TAnzeige *displayDialog();
  TWurfvorwahl *throwPresetDialog();
  TSerial *serialDialog();
  TRtc *calibrationDialog();
  // For the exit question: what the throw-preset table would lose, or empty.
  QString unsavedText() const;

protected:
  // Alt+Down and F4 drop the popup fields down from the keyboard, as on a list.
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  Session &m_session;
  PanelDevice &m_panel;
  QWidget *m_dialogParent;
  TParameter *m_parameter = nullptr;
  TAnzeige *m_display = nullptr;
  TWurfvorwahl *m_throwPresets = nullptr;
  TSerial *m_serial = nullptr;
  TRtc *m_calibration = nullptr;
};
