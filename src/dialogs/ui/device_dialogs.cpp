/*
 * Links the device panel's requests to the dialogs that serve them. A click, a popup request or a
 * drop key caught by the event filter ends in a handler, which gets its dialog from an accessor
 * and runs it or drops it down. The accessors create a dialog on first use and return the same one
 * afterwards, so a dialog's constructor runs once, while run or dropDown is called for every
 * showing.
 */
#include "dialogs/ui/device_dialogs.h"

#include "app/session.h"
#include "bus/connection_model.h"
#include "dialogs/ui/tanzeige.h"
#include "dialogs/ui/tparameter.h"
#include "dialogs/ui/trtc.h"
#include "dialogs/ui/tserial.h"
#include "dialogs/ui/twurfvorwahl.h"
#include "protocol/device_controller.h"
#include "protocol/ui/panel_device.h"

#include <QKeyEvent>
#include <QLineEdit>

// Qt deletes this object together with dialogParent. The session and the panel are held by
// reference and have to outlive it.
DeviceDialogs::DeviceDialogs(Session &session, PanelDevice &panel, QWidget *dialogParent)
    : QObject(dialogParent), m_session(session), m_panel(panel), m_dialogParent(dialogParent) {
  connect(&panel, &PanelDevice::parameterDialogRequested, this, &DeviceDialogs::BtnDevParameterClick);
  connect(&panel, &PanelDevice::displayDialogRequested, this, &DeviceDialogs::BtnDevAnzeigeClick);
  connect(&panel, &PanelDevice::throwPresetDialogRequested, this, &DeviceDialogs::BtnDevWurfvorwahlClick);
  connect(&panel, &PanelDevice::EDevSeriell1InitPopup, this, &DeviceDialogs::EDevSeriell1InitPopup);
  connect(&panel, &PanelDevice::EDruckerInitPopup, this, &DeviceDialogs::EDruckerInitPopup);
  connect(&panel, &PanelDevice::EDevCalInitPopup, this, &DeviceDialogs::EDevCalInitPopup);
  // A filter on the field sees key presses before the field handles them.
  for (QLineEdit *field : {panel.EDevSeriell1, panel.EDevDrucker, panel.EDevCal})
    field->installEventFilter(this);
}

bool DeviceDialogs::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::KeyPress) {
    const auto *key = static_cast<QKeyEvent *>(event);
    // Down alone stays with the field. F4 counts with any modifiers, and Alt+Down also when
    // further modifiers are held.
    const bool dropKey = key->key() == Qt::Key_F4 ||
                         (key->key() == Qt::Key_Down && key->modifiers().testFlag(Qt::AltModifier));
    if (dropKey) {
      if (watched == m_panel.EDevSeriell1)
        EDevSeriell1InitPopup();
      else if (watched == m_panel.EDevDrucker)
        EDruckerInitPopup();
      else if (watched == m_panel.EDevCal)
        EDevCalInitPopup();
      else
        return QObject::eventFilter(watched, event);
      // Returning true ends the event here, so the field does not act on the same key press as
      // well.
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

QString DeviceDialogs::unsavedText() const {
  // Looks at the pointer instead of calling throwPresetDialog(), which would create the dialog
  // just to ask. A dialog that was never opened has no rows to lose.
  if (m_throwPresets && m_throwPresets->hasUnsavedRows())
    return tr("Die Wurfvorwahl-Tabelle hat Einträge, die nicht in Wurfvorwahl.dat gespeichert "
              "sind; sie gehen verloren.");
  return QString();
}

TParameter *DeviceDialogs::parameterDialog() {
  if (!m_parameter)
    m_parameter = new TParameter(m_session.deviceData(), m_dialogParent);
  return m_parameter;
}

TAnzeige *DeviceDialogs::displayDialog() {
  if (!m_display)
    m_display = new TAnzeige(m_session.deviceData(), m_dialogParent);
  return m_display;
}

TWurfvorwahl *DeviceDialogs::throwPresetDialog() {
  if (!m_throwPresets)
    m_throwPresets = new TWurfvorwahl(m_session.deviceData().ThrowPresets, m_session.notices(),
                                      m_session.locations().DataDirectory, m_dialogParent);
  return m_throwPresets;
}

TSerial *DeviceDialogs::serialDialog() {
  if (!m_serial)
    m_serial = new TSerial(m_session.device().panel(), m_dialogParent);
  return m_serial;
}

TRtc *DeviceDialogs::calibrationDialog() {
  if (!m_calibration)
    m_calibration = new TRtc(m_session.device().panel(), m_dialogParent);
  return m_calibration;
}

void DeviceDialogs::BtnDevParameterClick() {
  // The controller kind is read at each click, so a dialog created under one connection is still
  // set up for the current one.
  parameterDialog()->run(m_session.connection().connection().kind);
}

void DeviceDialogs::BtnDevAnzeigeClick() { displayDialog()->run(m_session.connection().connection().kind); }

void DeviceDialogs::BtnDevWurfvorwahlClick() { throwPresetDialog()->run(); }

void DeviceDialogs::EDevSeriell1InitPopup() {
  // The serial interface and the printer share one TSerial; the mode passed here tells it which of
  // the two to show, and the field is its host.
  serialDialog()->dropDown(SerialValues::Mode::SerialInterface, m_panel.EDevSeriell1);
}

void DeviceDialogs::EDruckerInitPopup() {
  serialDialog()->dropDown(SerialValues::Mode::Printer, m_panel.EDevDrucker);
}

void DeviceDialogs::EDevCalInitPopup() { calibrationDialog()->dropDown(m_panel.EDevCal); }
