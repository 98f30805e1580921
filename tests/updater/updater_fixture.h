/*
 * Supplies the updater tests with a temporary folder tree and with scripted answers in place of
 * dialogs.
 */
#pragma once

#include "app/registry.h"
#include "updater/installation_run.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// An update folder, an installation with its registry store and a trash of its own.
struct UpdaterFixture {
  // Must stay the first member: the paths below are built from it, and it is destroyed last,
  // removing the whole tree.
  QTemporaryDir root;
  QString start = root.filePath("update");
  QString install = root.filePath("installation");
  QString registryFile = root.filePath("config/registry.ini");
  FileRegistry registry{{registryFile}};

  UpdaterFixture() {
    QDir().mkpath(start);
    QDir().mkpath(install);
    // Applies to the whole process, so with two fixtures alive the later one decides where the
    // trash is.
    qputenv("XDG_DATA_HOME", root.filePath("share").toUtf8());
    write(install + "/tavrin", "old program");
  }

  static void write(const QString &path, const QByteArray &bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // A failure here leaves only this function; the test is marked as failed but runs on.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  static QByteArray read(const QString &path) {
    QFile f(path);
    // The marker tells a missing file from an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }
  void control(const QByteArray &text) { write(start + "/Update.inf", text); }
  // The installation as the program records it.
  void installed(const QString &version) {
    registry.setValue(MakerKey + "Tavrin", "Path", install);
    registry.setValue(MakerKey + "Tavrin", "Update", version);
  }
  QString trashed(const QString &name) const { return root.filePath("share/Trash/files/" + name); }
};

// Answers from a script, records what was shown.
struct ScriptedPrompts : UpdaterPrompts {
  bool anyway = true;
  // Empty means that the user cancelled the folder prompt.
  std::optional<QString> folder;
  int questions = 0;
  int folderPrompts = 0;
  bool installingShown = false;
  QList<int> bar;

  bool installAnyway() override {
    ++questions;
    return anyway;
  }
  std::optional<QString> programFolder() override {
    ++folderPrompts;
    return folder;
  }
  void installing() override { installingShown = true; }
  void progress(int percent) override { bar.append(percent); }
};
