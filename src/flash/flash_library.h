#pragma once

#include "app/shared_library.h"

#include <QString>

// The one flash loader library loaded at a time (FlashLibraryHandle), by file name, its entry
// points taken by name. Tests put a library of scripted functions in its place.
class FlashLibrary {
public:
  virtual ~FlashLibrary() = default;
  virtual bool load(const QString &fileName) = 0;
  virtual void unload() = 0;
  virtual bool isLoaded() const = 0;
  // Null when not loaded or when the library lacks the entry point.
  virtual void *symbol(const char *name) const = 0;
  virtual QString fileName() const = 0;
};

// Our libraries next to the program first, then the system's library search.
class SystemFlashLibrary final : public FlashLibrary {
public:
  explicit SystemFlashLibrary(LibraryLocation where = LibraryLocation::programDefault())
      : m_where(std::move(where)) {}
  bool load(const QString &fileName) override { return m_library.load(fileName, m_where); }
  void unload() override { m_library.unload(); }
  bool isLoaded() const override { return m_library.isLoaded(); }
  void *symbol(const char *name) const override { return m_library.symbol(name); }
  QString fileName() const override { return m_library.fileName(); }

private:
  LibraryLocation m_where;
  SharedLibrary m_library;
};
