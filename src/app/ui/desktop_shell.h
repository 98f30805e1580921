#pragma once

#include "app/shell.h"

// Opens web addresses and documents with the desktop's default program and starts programs
// directly (no command shell in between). Failures are not reported.
class DesktopShell : public Shell {
public:
  void open(const QString &target, const QString &parameters = {}, const QString &directory = {}) override;
};
