#pragma once

#include "app/shared_library.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// Calls into a vendor library: a missing entry point or a failure raised inside the call
// gives `previous`, the result the caller had before the call.
template <typename R, typename Fn, typename... Args> R GuardedCall(R previous, Fn fn, Args... args) noexcept {
  if (fn == nullptr)
    return previous;
  try {
    return fn(args...);
  } catch (...) {
    return previous;
  }
}

// Takes a family's entry points by name and remembers the first missing one it calls.
class EntryPoints {
public:
  explicit EntryPoints(const SharedLibrary &library) : m_library(library) {}

  // `called`: the family calls it (a missing one makes the library unusable); otherwise it is
  // only taken, like the vendor's own program did.
  template <typename F> F take(const char *name, bool called = true) {
    auto fn = reinterpret_cast<F>(m_library.symbol(name));
    if (fn == nullptr && called && m_missing.isEmpty())
      m_missing = QString::fromLatin1(name);
    return fn;
  }

  bool complete() const { return m_missing.isEmpty(); }
  // "Funktion VCI_InitCan fehlt in libvci11un6.so !"
  QString missingText() const {
    return QCoreApplication::translate("EntryPoints", "Funktion %1 fehlt in %2 !")
        .arg(m_missing, m_library.fileName());
  }

private:
  const SharedLibrary &m_library;
  QString m_missing;
};

// Text a library wrote into a buffer of `size` bytes, read no further than the buffer.
QString LibraryText(const char *buffer, std::size_t size);
