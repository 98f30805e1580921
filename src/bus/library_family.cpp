/*
 * Loads an adapter library in a fixed order and asks it two optional questions: its wait handle
 * and whether the device is lost.
 */
#include "bus/library_family.h"

#include "bus/bus_device.h"
#include "bus/platform_text.h"
#include "bus_device_abi.h"

bool LibraryFamily::loadLibrary(const QString &file, TCanState &state) {
  // Reopening goes through the family's own close(), so the old adapter is let go before its
  // library is replaced.
  if (isLoaded())
    close();
  if (!m_library.load(file, m_where))
    return false;
  EntryPoints entryPoints(m_library);
  takeEntryPoints(entryPoints);
  if (!entryPoints.complete()) {
    state.Status = entryPoints.missingText();
    release();
    return false;
  }
  PassBusDevice(m_library, state);
  return true;
}

int LibraryFamily::waitHandle() const {
  auto handle = reinterpret_cast<TavrinBusWaitHandleFn>(m_library.symbol(TavrinBusWaitHandleName));
  return GuardedCall(-1, handle);
}

bool LibraryFamily::deviceLost(QString &why) const {
  auto lost = reinterpret_cast<TavrinBusDeviceLostFn>(m_library.symbol(TavrinBusDeviceLostName));
  char text[512] = {};
  // Any result other than 1 leaves why unchanged.
  if (GuardedCall(0, lost, text, unsigned(sizeof text)) != 1)
    return false;
  why = PlatformText::translate(QString::fromUtf8(text));
  return true;
}
