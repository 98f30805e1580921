/*
 * Moves the display settings between the device record and list positions. load() looks each
 * number up as text in its list, and writeBack() turns the position back into a number, so both
 * depend on the order of the texts.
 */
#include "dialogs/display_values.h"

#include "protocol/device_panel_model.h"

namespace {
QString entryText(const QStringList &texts, int entry) {
  return entry >= 0 && entry < texts.size() ? texts.at(entry) : QString();
}
} // namespace

QStringList DisplayValues::anzahlTexts() {
  return {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
}

QStringList DisplayValues::stellenTexts() { return {QStringLiteral("9"), QStringLiteral("11")}; }

DisplayValues DisplayValues::load(const DeviceData &data) {
  DisplayValues v;
  v.MaAnzeige = data.MaAnzeige;
  v.maAnzahl = int(anzahlTexts().indexOf(QString::number(data.MaAnzahl)));
  // A number the list lacks gives -1: 10 digits load as no selection and are written back as 11.
  v.maStellen = int(stellenTexts().indexOf(QString::number(data.MaStellen)));
  v.NaAnzeige = data.NaAnzeige;
  v.naStellen = int(stellenTexts().indexOf(QString::number(data.NaStellen)));
  v.NaSaP = data.NaSaP;
  v.SaPWechsel = data.SaPWechsel;
  return v;
}

void DisplayValues::writeBack(DeviceData &data) const {
  data.MaAnzeige = MaAnzeige;
  data.MaAnzahl = DevicePanelModel::numberOr(entryText(anzahlTexts(), maAnzahl), 1);
  data.MaStellen = DevicePanelModel::numberOr(entryText(stellenTexts(), maStellen), 11);
  data.NaAnzeige = NaAnzeige;
  data.NaStellen = DevicePanelModel::numberOr(entryText(stellenTexts(), naStellen), 11);
  data.NaSaP = NaSaP;
  data.SaPWechsel = SaPWechsel;
}

void DisplayValues::setNaAnzeige(bool on) {
  NaAnzeige = on;
  if (!on)
    NaSaP = false;
}

DisplayPanels DisplayPanels::forKind(std::optional<ControllerKind> kind) {
  DisplayPanels p;
  if (!kind)
    return p;
  const int k = controllerKindEntry(*kind);
  // Entries other than 0 to 4, like no kind at all, leave both panels off.
  p.panel1 = k == 0 || k == 3 || k == 4;
  p.panel2 = k == 1 || k == 2;
  return p;
}
