#pragma once

#include <QWidget>

class QLabel;
class QComboBox;
class QLineEdit;
class QPushButton;

// The work panel "RTC programmieren": the configuration of the chosen controller.
class PanelDevice : public QWidget {
  Q_OBJECT
public:
  explicit PanelDevice(QWidget *parent = nullptr);

  QLabel *LDevAnschluss = nullptr;
  QLabel *ImageNoTime = nullptr;
  QLabel *ImageNoDate = nullptr;
  QComboBox *CDevBahnen = nullptr;
  QPushButton *BtnDevAnzeige = nullptr;
  QLabel *LDevVolume = nullptr;
  QComboBox *CDevVolume = nullptr;
  QLabel *LDevStartbahn = nullptr;
  QLineEdit *EDevStartbahn = nullptr;

  // Volume for scoreboards, machines and the touch controller; start lane for the
  // competition controller.
  void showVolumeField(bool volume);
};
