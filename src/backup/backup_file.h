#pragma once

#include "catalogue.h"
#include "protocol/configuration_file.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

// The backup of a whole installation: one text file (UTF-8, LF), a header and one block per
// controller with the keys of tavrin-cli's `read` (docs/backup.md):
//
//   [Sicherung]
//   Format=1
//   ...
//   [Bahn 3 Tableau]
//   Art=tq4700
//   Antwort=ja
//   ...
//   [Bahn 3 Tableau/Geraet]
//   Helligkeit=8
//
// Readable, and diffable line by line: the order of controllers and keys is fixed.

inline constexpr int BackupFormatVersion = 1;

struct BackupController {
  QString name; // "Bahn 3 Tableau", "Einheit 2", "Maschine"
  ControllerKind kind = ControllerKind::TQ4700;
  bool kindKnown = false; // the version reply told the kind; otherwise its place did
  bool answered = false;
  QString version;
  QString zeit; // the controller's clock when it was read, for information
  QString datum;
  QList<std::pair<QString, QString>> values; // "Geraet/Helligkeit" → "8", as `read` writes them

  // The values as a file for `program` (checked when the backup was read).
  ConfigurationFile configuration() const;
};

struct BackupFile {
  int format = BackupFormatVersion;
  QDateTime written;
  int pcUnit = 1; // 1..4
  QString program;
  QList<BackupController> controllers;

  const BackupController *find(const QString &name) const;
};

QByteArray BackupText(const BackupFile &backup);

// Reads a backup; every line is checked before anything is used. False with a message naming
// the line in `error`. Files of a newer format are refused, not guessed at.
bool ParseBackup(const QByteArray &bytes, BackupFile &backup, QString &error);

// The differences between a saved and a fresh reading, one line per controller and key with
// both values ("Bahn 3 Tableau: Helligkeit 13 → 4"), and controllers missing on either side.
// Empty when they agree. The clocks are not compared: they run on. The lines are German (the
// report of tavrin-cli); `shownTexts`, where given, gets each line's text after the controller's
// name in the program's language.
QStringList CompareBackups(const BackupFile &saved, const BackupFile &now, QStringList *shownTexts = nullptr);
