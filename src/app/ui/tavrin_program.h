#pragma once

#include "app/clock.h"
#include "app/ui/desktop_shell.h"
#include "app/ui/dialog_file_chooser.h"
#include "app/ui/dialog_notices.h"
#include "app/ui/main_window.h"

#include <memory>

// The running program: its real services and its main window, created in start-up order.
struct TavrinProgram {
  TavrinProgram();

  DialogNotices notices{nullptr};
  DialogFileChooser files{nullptr};
  DesktopShell shell;
  SystemClock clock;
  std::unique_ptr<TMain> window;
};

// Sets the application's names and icon theme (the QApplication must exist).
void PrepareApplication();
