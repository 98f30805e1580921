/*
 * Chooses the bus device, environment variable before setting before a default built from card and
 * unit, and passes it to an adapter library as UTF-8.
 */
#include "bus/bus_device.h"

#include "app/library_call.h"
#include "app/shared_library.h"
#include "bus_device_abi.h"

#include <algorithm>
#include <cstring>

QString ChooseBusDevice(const TCanState &state) {
  const QString env = qEnvironmentVariable("TAVRIN_CAN_DEVICE").trimmed();
  if (!env.isEmpty())
    return env;
  const QString configured = state.Geraet.trimmed();
  if (!configured.isEmpty())
    return configured;
  // Units outside 0 to 99 are clamped: 120 gives can99, -1 gives can0.
  const int unit = std::clamp<int32_t>(state.Einheit, 0, 99);
  if (state.Karte == CardLawicel)
    return QStringLiteral("slcan:/dev/ttyUSB%1").arg(unit);
  return QStringLiteral("socketcan:can%1").arg(unit);
}

void PassBusDevice(const SharedLibrary &library, const TCanState &state) {
  auto setDevice = reinterpret_cast<TavrinSetBusDeviceFn>(library.symbol(TavrinSetBusDeviceName));
  // Kept in a local so the bytes outlive the call.
  const QByteArray device = ChooseBusDevice(state).toUtf8();
  GuardedCall(0, setDevice, device.constData());
}
