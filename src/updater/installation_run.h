#pragma once

#include "updater/update_control.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <optional>

class Registry;

// What the installation run asks of the user and shows; the window answers with its dialogs,
// tests from a script.
class UpdaterPrompts {
public:
  virtual ~UpdaterPrompts() = default;
  // THinweisJa: "Neuere Version bereits installiert !" / "Trotzdem installieren ?" — true for "&Ja".
  virtual bool installAnyway() = 0;
  // TEingabe: the program's folder, or nothing when cancelled.
  virtual std::optional<QString> programFolder() = 0;
  // Files are about to change: buttons off, progress bar on.
  virtual void installing() = 0;
  virtual void progress(int percent) = 0;
};

struct InstallOutcome {
  enum class Kind { NotWanted, NotInstalled, Incomplete, Installed };
  Kind kind = Kind::NotInstalled;
  QString text;   // the closing dialog's line
  QString detail; // why, when it did not go as planned; empty otherwise

  // Its lines and reasons are in the program's language.
  Q_DECLARE_TR_FUNCTIONS(InstallOutcome)
};

// The installation run of "&Installieren": find the installation through the registry store (or
// ask for its folder), ask when a version at least as new is installed, check every entry, then
// move the files to delete to the desktop's trash, copy the new parts over the installation
// (each file replaced whole, or not at all) and record the new version.
//
// Nothing is changed unless every entry is safe and every part to copy is there: a Delete or
// Copy entry that leads outside the installation folder ("..", an absolute path, a link that
// points out of it) refuses the whole run. A failed delete or copy is reported, and the version
// is then not recorded, so that the update can be run again.
InstallOutcome RunInstallation(const UpdateControl &control, const QString &startDirectory,
                               Registry &registry, UpdaterPrompts &prompts);
