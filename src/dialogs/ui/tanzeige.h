#pragma once

#include "catalogue.h"

#include <QDialog>
#include <memory>
#include <optional>

struct DeviceData;
namespace Ui {
class TAnzeige;
}

// "Anzeige": the team and name display of a scoreboard or competition controller, and for the
// first-generation machines whether the set points alternate with the ball speed. It edits
// DeviceData only.
class TAnzeige : public QDialog {
  Q_OBJECT
public:
  explicit TAnzeige(DeviceData &data, QWidget *parent = nullptr);
  ~TAnzeige() override;

  // Shows the panel the controller kind has and loads all controls from DeviceData.
  void prepare(std::optional<ControllerKind> kind);
  // BtnDevAnzeigeClick: prepare, centre on the screen, show modally.
  int run(std::optional<ControllerKind> kind);

  void BtnOkClick();
  void CBMaAnzeigeClick();
  void CBNaAnzeigeClick();

private:
  std::unique_ptr<Ui::TAnzeige> ui;
  DeviceData &m_data;
};
