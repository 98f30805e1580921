/*
 * Looks up functions in libraries that are loaded on first demand and then kept for the life of
 * the process. setLocation() chooses the folder, and entryPoint() combines it with the file name,
 * loads the library if its path is not in the table yet, and returns the symbol. One mutex
 * protects both the chosen folder and the table.
 */
#include "app/back_end_module.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <dlfcn.h>
#include <map>
#include <optional>

namespace {

QMutex &guard() {
  static QMutex mutex;
  return mutex;
}

std::optional<LibraryLocation> &chosenLocation() {
  static std::optional<LibraryLocation> where;
  return where;
}

// Loaded modules by path; never unloaded, since their system libraries (GLib, OpenSSL) do not
// expect to be taken out of a running process.
std::map<QString, SharedLibrary *> &loaded() {
  // Allocated and never deleted, so no destructor runs over the table at program exit.
  static auto *modules = new std::map<QString, SharedLibrary *>;
  return *modules;
}

} // namespace

namespace BackEndModules {

LibraryLocation location() {
  QMutexLocker lock(&guard());
  // A copy, so the change below does not touch the stored choice.
  LibraryLocation where = chosenLocation() ? *chosenLocation() : LibraryLocation::programDefault();
  where.plainNameFallback = false;
  return where;
}

void setLocation(const LibraryLocation &where) {
  QMutexLocker lock(&guard());
  // An empty directory returns to the program's default. Libraries already loaded stay in the
  // table under their full path.
  if (where.directory.isEmpty())
    chosenLocation().reset();
  else
    chosenLocation() = where;
}

void *entryPoint(const QString &fileName, const char *entryPoint, QString *reason) {
  const LibraryLocation where = location();
  const QString path = where.directory + QLatin1Char('/') + fileName;
  // Taken only after location() has returned, because that function locks the same non-recursive
  // mutex. Held during loading, so two threads cannot load one path twice.
  QMutexLocker lock(&guard());
  SharedLibrary *library = nullptr;
  if (auto it = loaded().find(path); it != loaded().end()) {
    library = it->second;
  } else {
    if (!QFileInfo::exists(path)) {
      if (reason)
        *reason = QCoreApplication::translate("BackEndModules", "die Bibliothek %1 fehlt").arg(path);
      // Failures are not remembered, so a later call tries again.
      return nullptr;
    }
    auto fresh = std::make_unique<SharedLibrary>();
    if (!fresh->load(fileName, where)) {
      // The system loader's own reason (a missing dependency, a wrong format) is still pending.
      const char *why = dlerror();
      if (reason)
        *reason =
            QCoreApplication::translate("BackEndModules", "die Bibliothek %1 lässt sich nicht laden (%2)")
                .arg(path, why ? QString::fromLocal8Bit(why)
                               : QCoreApplication::translate("BackEndModules", "unbekannter Fehler"));
      return nullptr;
    }
    // Ownership passes to the table, which never frees it.
    library = fresh.release();
    loaded().emplace(path, library);
  }
  void *symbol = library->symbol(entryPoint);
  // The library stays loaded even when the symbol is missing.
  if (symbol == nullptr && reason)
    *reason =
        QCoreApplication::translate("BackEndModules", "die Bibliothek %1 passt nicht zu diesem Programm")
            .arg(path);
  return symbol;
}

} // namespace BackEndModules
