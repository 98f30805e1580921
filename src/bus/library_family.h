#pragma once

#include "app/library_call.h"
#include "app/shared_library.h"
#include "bus/adapter_backend.h"

// An adapter family behind a library loaded by file name: the part of every open that is the
// same for all of them.
class LibraryFamily : public AdapterBackEnd {
public:
  bool isLoaded() const override { return m_library.isLoaded(); }
  // From our own adapter libraries (TavrinBusWaitHandle, TavrinBusDeviceLost); vendor
  // libraries lack them and are polled as before.
  int waitHandle() const override;
  bool deviceLost(QString &why) const override;

protected:
  explicit LibraryFamily(LibraryLocation where) : m_where(std::move(where)) {}

  // Closes what is open, loads `file`, takes the entry points and hands over the bus device.
  // False without the library (Status stays empty) or when an entry point the family calls is
  // missing (Status names it, the library is unloaded again).
  bool loadLibrary(const QString &file, TCanState &state);

  virtual void takeEntryPoints(EntryPoints &entryPoints) = 0;
  // Unloads the library and forgets every handle.
  virtual void release() = 0;

  LibraryLocation m_where;
  SharedLibrary m_library;
};
