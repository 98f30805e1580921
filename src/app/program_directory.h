#pragma once

#include "app/settings.h"

#include <QString>

// Which folder is the program directory (ProgramLocations::current() asks this):
// `overridden` (TAVRIN_PROGRAM_DIR) when set; else, for an installed program without a Tavrin.inf
// next to it, the user's own folder <userDataHome>/tavrin; else the executable's directory.
QString ChooseProgramDirectory(const QString &overridden, const QString &executableDirectory,
                               const QString &userDataHome);

// Where an installed program keeps the files its program directory starts with (the flash
// library's C167CS.ini and chip files): <prefix>/share/tavrin/program.
QString InstalledProgramTemplate(const QString &executableDirectory);

// Makes the program directory with its Daten, Temp and Formulare folders and copies every file
// of `templateDirectory` that it lacks (an existing file is never replaced: the user may have
// edited it). False when a folder or file could not be made.
bool PrepareProgramDirectory(const ProgramLocations &locations, const QString &templateDirectory);
