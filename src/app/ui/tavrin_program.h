#pragma once

#include "app/clock.h"
#include "app/session.h"
#include "app/ui/desktop_shell.h"
#include "app/ui/dialog_file_chooser.h"
#include "app/ui/dialog_notices.h"
#include "app/desktop_secret_store.h"
#include "app/ui/main_window.h"
#include "mail/mail_program.h"
#include "timesync/system_clock_setter.h"

#include <memory>

// The running program: its real services, the session and the main window, created in
// start-up order. The notices and file dialogs belong to the main window.
struct TavrinProgram {
  TavrinProgram();
  ~TavrinProgram();

  DialogNotices notices{nullptr};
  DialogFileChooser files{nullptr};
  DesktopShell shell;
  SystemClock clock;
  XdgMailProgram mailProgram;
  SystemClockSetter clockSetter;
  DesktopSecretStore secrets;
  Session session;
  std::unique_ptr<TMain> window;
};

// Sets the application's names, icon theme and the user's regional formats (the QApplication
// must exist).
void PrepareApplication();
