#include "options/device_choices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

constexpr int LinkTypeCan = 280; // ARPHRD_CAN

// Natural order, so ttyS10 follows ttyS9: names compare by their text before the trailing
// number, then by that number.
void sortNaturally(QStringList &names) {
  const auto split = [](const QString &name) {
    qsizetype digitsAt = name.size();
    while (digitsAt > 0 && name.at(digitsAt - 1).isDigit())
      --digitsAt;
    return std::pair(name.left(digitsAt), name.mid(digitsAt).toULongLong());
  };
  std::stable_sort(names.begin(), names.end(),
                   [&](const QString &a, const QString &b) { return split(a) < split(b); });
}

} // namespace

QStringList CanInterfaces(const DeviceFolders &folders) {
  QStringList names;
  const QDir net(folders.sysClassNet);
  for (const QString &name : net.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System)) {
    QFile type(net.filePath(name) + QStringLiteral("/type"));
    if (!type.open(QIODevice::ReadOnly))
      continue;
    bool ok = false;
    if (type.read(16).trimmed().toInt(&ok) == LinkTypeCan && ok)
      names.append(name);
  }
  sortNaturally(names);
  return names;
}

QStringList SerialDevices(const DeviceFolders &folders) {
  QStringList devices;
  const QDir byId(folders.dev + QStringLiteral("/serial/by-id"));
  QStringList stable = byId.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot);
  sortNaturally(stable);
  for (const QString &name : stable)
    devices.append(byId.filePath(name));
  const QDir dev(folders.dev);
  for (const char *pattern : {"ttyUSB*", "ttyACM*", "ttyS*"}) {
    QStringList names = dev.entryList({QString::fromLatin1(pattern)}, QDir::Files | QDir::System);
    sortNaturally(names);
    for (const QString &name : names)
      devices.append(dev.filePath(name));
  }
  return devices;
}

QStringList BusDeviceChoices(const DeviceFolders &folders) {
  QStringList choices{QStringLiteral("sim")};
  for (const QString &name : CanInterfaces(folders))
    choices.append(QStringLiteral("socketcan:") + name);
  for (const QString &device : SerialDevices(folders))
    choices.append(QStringLiteral("slcan:") + device);
  // A remote installation through an SSH tunnel to its socketcand server (docs/remote.md); the
  // text is editable for another host or a VPN address.
  choices.append(QStringLiteral("socketcand:localhost/can0"));
  return choices;
}
