#pragma once

#include "app/shared_library.h"

#include <QCoreApplication>
#include <QString>
#include <memory>

// Features that need large system libraries (mail transport, the desktop's secret store, .xlsx
// workbooks, the system's time service, printing) keep them in small libraries of our own in
// lib/tavrin, loaded when the feature is first used, so start-up never loads or relocates them.
//
// A module exports one C entry point that makes its interface object, e.g.
//   extern "C" SecretStore *tavrin_secret_store_1();
// The number at the end changes with the interface: a module of another build is refused rather
// than called with the wrong layout.
namespace BackEndModules {

// Where modules are looked for: the program's own library folder, never the system's search path.
LibraryLocation location();
// Tests point this at another folder; an empty LibraryLocation restores the program's own.
void setLocation(const LibraryLocation &where);

// The entry point `entryPoint` of module `fileName`, loading it on first use (it stays loaded).
// Null when the module is missing, cannot be loaded or lacks the entry point; then `reason` says
// which, in German, as a clause to follow "...nicht möglich: " ("die Bibliothek ... fehlt").
void *entryPoint(const QString &fileName, const char *entryPoint, QString *reason);

} // namespace BackEndModules

// Makes the interface object of a module whose entry point is `Interface *name()`.
template <typename Interface>
std::unique_ptr<Interface> MakeFromModule(const QString &fileName, const char *entryPoint, QString *reason) {
  using Make = Interface *(*)();
  auto make = reinterpret_cast<Make>(BackEndModules::entryPoint(fileName, entryPoint, reason));
  if (make == nullptr)
    return nullptr;
  std::unique_ptr<Interface> made(make());
  if (!made && reason)
    *reason = QCoreApplication::translate("BackEndModules", "die Bibliothek %1 kann nicht gestartet werden")
                  .arg(fileName);
  return made;
}
