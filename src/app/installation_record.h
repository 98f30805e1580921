#pragma once

#include <QString>

class Registry;

// Records the running program in the registry store the way an installer does, so that the
// updater finds it: App Paths\<program file> and the maker's key hold the program's folder;
// the maker's key also holds the installed version, written only when it has none yet (the
// updater keeps it from then on). A folder that changed is written again.
// False when the store could not be written.
bool RecordInstallation(Registry &registry, const QString &programFile, const QString &programName,
                        const QString &version);
