#pragma once

#include <QString>

// Where the adapter families look for their libraries: first in `directory` (our own
// libraries next to the program: <program>/../lib/tavrin), then, if allowed, by the plain
// file name through the system's library search.
struct LibraryLocation {
  QString directory;
  bool plainNameFallback = true;

  static LibraryLocation programDefault();
};

// One library loaded by file name, its entry points taken by name.
class SharedLibrary {
public:
  SharedLibrary() = default;
  ~SharedLibrary();
  SharedLibrary(const SharedLibrary &) = delete;
  SharedLibrary &operator=(const SharedLibrary &) = delete;

  bool load(const QString &fileName, const LibraryLocation &where);
  void unload();
  bool isLoaded() const { return m_handle != nullptr; }
  // Null when the library is not loaded or lacks the entry point.
  void *symbol(const char *name) const;
  const QString &fileName() const { return m_fileName; }

  // The directory of the running program (from the kernel, so it works without QCoreApplication).
  static QString programDirectory();

private:
  void *m_handle = nullptr;
  QString m_fileName;
};
