#pragma once

#include "app/settings.h"
#include "bus/connection_model.h"

#include <QHash>
#include <QList>
#include <QStringList>

// Settings as a technician's PC 1 would have them after "Standard" in the options dialog,
// written out here so the tests do not lean on the code under test.
inline Settings standardSettings() {
  Settings s;
  for (int n = 1; n <= 16; ++n) {
    const auto i = static_cast<size_t>(n - 1);
    s.Adressen.MessageTQIn[i] = static_cast<uint16_t>(8 * (n - 1) + 2);
    s.Adressen.MessageTQOut[i] = static_cast<uint16_t>(0x006 + 8 * (n - 1));
    s.Adressen.MessageWQIn[i] = static_cast<uint16_t>(8 * (n - 1) + 8);
    s.Adressen.MessageWQOut[i] = static_cast<uint16_t>(0x408 + 8 * (n - 1));
  }
  s.Adressen.MessageMaschIn = 5;
  s.Adressen.MessageMaschOut = 1;
  s.CanBus.Takt = 3;
  s.CanBus.Takt0 = 0x00;
  s.CanBus.Takt1 = 0x2B;
  s.Device.VersionWQ4700 = QStringLiteral("1.20");
  s.Device.VersionWQ4702 = QStringLiteral("2.05");
  s.Device.VersionQuendal = QStringLiteral("3.1");
  return s;
}

// Version lists and saves answered in memory; records what was saved.
struct ScriptedConnectionStore {
  QHash<QString, QStringList> versionLists{
      {QStringLiteral("WQ4700"), {QStringLiteral("1.10"), QStringLiteral("1.20")}},
      {QStringLiteral("WQ4702"), {QStringLiteral("2.01"), QStringLiteral("2.05")}},
      {QStringLiteral("Quendal"), {QStringLiteral("3.0"), QStringLiteral("3.1")}},
  };
  QList<CanBusSettings> busSpeedSaves;
  QList<SerialSettings> serialSaves;
  bool saveSucceeds = true;

  void attach(ConnectionModel &model) {
    model.readVersionList = [this](const QString &, const QString &section) {
      return versionLists.value(section);
    };
    model.saveBusSpeed = [this](const QString &, const CanBusSettings &canBus) {
      busSpeedSaves.append(canBus);
      return saveSucceeds;
    };
    model.saveSerial = [this](const QString &, const SerialSettings &serial) {
      serialSaves.append(serial);
      return saveSucceeds;
    };
  }
};
