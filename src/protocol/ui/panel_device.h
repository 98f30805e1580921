#pragma once

#include <QWidget>

class DeviceController;
class DevicePanelModel;
class QAction;
class QCalendarWidget;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QTimeEdit;

// The work panel "RTC programmieren": the configuration of the chosen controller, with
// the buttons to read and program it and to open the dialogs for the remaining settings.
// Every field mirrors DevicePanelModel; the panel keeps no values of its own.
class PanelDevice : public QWidget {
  Q_OBJECT
public:
  explicit PanelDevice(QWidget *parent = nullptr);

  // Binds the panel to the device logic; until then the buttons do nothing.
  void setController(DeviceController *controller);
  DeviceController *controller() const { return m_controller; }

  QLabel *LDevAnschluss = nullptr;
  QTimeEdit *EDevZeit = nullptr;
  QLineEdit *EDevDatum = nullptr;
  QLabel *ImageNoDate = nullptr;
  QLabel *ImageNoTime = nullptr;
  QLineEdit *EDevCal = nullptr;
  QLineEdit *EDevAnlage = nullptr;
  QComboBox *CDevTiming1 = nullptr;
  QComboBox *CDevTiming2 = nullptr;
  QComboBox *CDevSeriell1 = nullptr;
  QLineEdit *EDevSeriell1 = nullptr;
  QComboBox *CDevDrucker = nullptr;
  QLineEdit *EDevDrucker = nullptr;
  QComboBox *CDevHelligkeit = nullptr;
  QComboBox *CDevBahnen = nullptr;
  QLabel *LDevStartbahn = nullptr;
  QLineEdit *EDevStartbahn = nullptr;
  QLabel *LDevVolume = nullptr;
  QComboBox *CDevVolume = nullptr;
  QLineEdit *EDevVersion = nullptr;
  QLineEdit *EPasswort = nullptr;
  QPushButton *BtnDevLesen = nullptr;
  QPushButton *BtnDevProg = nullptr;
  QPushButton *BtnDevParameter = nullptr;
  QPushButton *BtnDevAnzeige = nullptr;
  QPushButton *BtnDevWurfvorwahl = nullptr;
  // Busy while a read or a programming is under way, and its last word.
  QProgressBar *ProgressDev = nullptr;
  QLabel *LDevStatus = nullptr;

signals:
  // The popup fields are about to drop down; the dialogs that edit DeviceData hook in here.
  void EDevSeriell1InitPopup();
  void EDruckerInitPopup();
  void EDevCalInitPopup();
  // "Parameter", "Anzeige" and "Wurfvorwahl": the dialogs open modally and edit DeviceData.
  void parameterDialogRequested();
  void displayDialogRequested();
  void throwPresetDialogRequested();

private:
  void refresh();
  // Volume for scoreboards, machines and the touch controller; start lane for the
  // competition controller.
  void showVolumeField(bool volume);
  void datumEdited();
  void pickDate();

  DeviceController *m_controller = nullptr;
  DevicePanelModel *m_model = nullptr;
  void makeCalendar();
  QMenu *m_calendarMenu = nullptr;
  QCalendarWidget *m_calendar = nullptr;
};
