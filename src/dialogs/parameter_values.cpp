/*
 * Translates the parameter settings between the device record and what the dialog's lists and
 * boxes show. load() and writeBack() run over the seven steps by index, with stepField() choosing
 * the record's field and stepTexts() the list, so a position has meaning only together with its
 * step. ParameterEnabling separately decides by controller kind which controls can be changed.
 */
#include "dialogs/parameter_values.h"

#include "protocol/device_panel_model.h"

namespace {
QStringList numbers(int from, int to) {
  QStringList texts;
  for (int n = from; n <= to; ++n)
    texts.append(QString::number(n));
  return texts;
}

// The one mapping from step to field, shared by reading and writing. Wurferkennung leaves the
// switch so that every path returns a reference.
int &stepField(DeviceData &data, ParameterValues::Step step) {
  switch (step) {
  case ParameterValues::Zentrierzeit:
    return data.Zentrierzeit;
  case ParameterValues::Stopfunktion:
    return data.Stopfunktion;
  case ParameterValues::Kegelauslauf:
    return data.Kegelauslauf;
  case ParameterValues::Stellzeit:
    return data.Stellzeit;
  case ParameterValues::Anlaufzeit:
    return data.Anlaufzeit;
  case ParameterValues::EuroZeit:
    return data.EuroZeit;
  case ParameterValues::Wurferkennung:
    break;
  }
  return data.Wurferkennung;
}

// The cast only reuses stepField(); the value is read and copied, and data stays unchanged.
int stepValue(const DeviceData &data, ParameterValues::Step step) {
  return stepField(const_cast<DeviceData &>(data), step);
}
} // namespace

QStringList ParameterValues::stepTexts(Step step) {
  switch (step) {
  case Anlaufzeit:
    return numbers(1, 5);
  case EuroZeit:
    // Past 8 the position no longer follows the value: 12 stands at position 9, while 9 and 11 are
    // not offered.
    return numbers(1, 8) + QStringList{QStringLiteral("10"), QStringLiteral("12"), QStringLiteral("15"),
                                       QStringLiteral("20"), QStringLiteral("25"), QStringLiteral("30")};
  default:
    return numbers(1, 8);
  }
}

QStringList ParameterValues::sektionTexts() {
  return {QStringLiteral("Asphalt"), QStringLiteral("Bohle"), QStringLiteral("Schere")};
}

int ParameterValues::stepDefault(Step step) { return step == EuroZeit || step == Wurferkennung ? 5 : 4; }

ParameterValues ParameterValues::load(const DeviceData &data) {
  ParameterValues v;
  // Relies on the Step enumerators running from 0 to 6 without gaps, in step with StepCount.
  for (int s = 0; s < StepCount; ++s) {
    const Step step = static_cast<Step>(s);
    v.steps[s] = int(stepTexts(step).indexOf(QString::number(stepValue(data, step))));
  }
  // With several flags set the first one wins, and writeBack() then clears the others.
  v.sektion = data.SektionAsphalt ? Asphalt : data.SektionBohle ? Bohle : Schere;
  v.NoZero = data.NoZero;
  v.Autostop = data.Autostop;
  v.DurchlaeuferEin = data.DurchlaeuferEin;
  v.BandeEin = data.BandeEin;
  v.UebertrittEin = data.UebertrittEin;
  v.WurfzeitEin = data.WurfzeitEin;
  v.WurffehlerEin = data.WurffehlerEin;
  v.Rundlaeufer = data.Rundlaeufer;
  v.Timerabschaltung = data.Timerabschaltung;
  v.Sound = data.Sound;
  v.DruckerEin = data.DruckerEin;
  return v;
}

void ParameterValues::writeBack(DeviceData &data) const {
  for (int s = 0; s < StepCount; ++s) {
    const Step step = static_cast<Step>(s);
    const QStringList texts = stepTexts(step);
    const QString text = steps[s] >= 0 && steps[s] < texts.size() ? texts.at(steps[s]) : QString();
    stepField(data, step) = DevicePanelModel::numberOr(text, stepDefault(step));
  }
  data.SektionAsphalt = sektion == Asphalt;
  data.SektionBohle = sektion == Bohle;
  // Any value outside the list, such as -1, counts as Schere, so one flag is set in every case.
  data.SektionSchere = sektion != Asphalt && sektion != Bohle;
  data.NoZero = NoZero;
  data.Autostop = Autostop;
  data.DurchlaeuferEin = DurchlaeuferEin;
  data.BandeEin = BandeEin;
  data.UebertrittEin = UebertrittEin;
  data.WurfzeitEin = WurfzeitEin;
  data.WurffehlerEin = WurffehlerEin;
  data.Rundlaeufer = Rundlaeufer;
  data.Timerabschaltung = Timerabschaltung;
  data.Sound = Sound;
  data.DruckerEin = DruckerEin;
}

ParameterEnabling ParameterEnabling::forKind(std::optional<ControllerKind> kind) {
  ParameterEnabling e;
  if (!kind)
    return e;
  const int k = controllerKindEntry(*kind);
  const auto in = [k](std::initializer_list<int> kinds) {
    for (int entry : kinds)
      if (entry == k)
        return true;
    return false;
  };
  e.steps = in({1, 2});
  e.laneSettings = in({0, 4});
  e.noZero = in({0, 1, 2, 4});
  e.autostop = in({0, 3, 4});
  e.machineFlags = in({1, 2});
  e.sound = in({0, 1, 2});
  e.druckerEin = in({0, 3, 4});
  return e;
}
