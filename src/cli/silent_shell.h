#pragma once

#include "app/shell.h"

// The headless twin opens no documents or web addresses on a desktop it may not have.
class SilentShell : public Shell {
public:
  void open(const QString &, const QString &, const QString &) override {}
};
