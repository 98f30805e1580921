#include "bus/library_family.h"

#include "bus/bus_device.h"

bool LibraryFamily::loadLibrary(const QString &file, TCanState &state) {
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
