#pragma once

#include "app/file_chooser.h"

// The headless twin shows no file dialogs: every choice is cancelled. Files are named on its
// command line instead.
class RefusingFileChooser : public FileChooser {
public:
  QString openFile(const QString &, const QString &, const QString &) override { return {}; }
  QString saveFile(const QString &, const QString &, const QString &, const QString &, TypedName) override {
    return {};
  }
};
