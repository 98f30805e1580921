// Start-up benchmark: builds either Tavrin's main window (without a settings file) or a
// plain one-window Qt Widgets program, shows it and exits as soon as the event loop is
// idle. run_startup.py runs both side by side and compares wall time and peak memory.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTimer>

#ifdef TAVRIN_STARTUP
#include "app/clock.h"
#include "app/ui/dialog_file_chooser.h"
#include "app/ui/dialog_notices.h"
#include "app/ui/desktop_shell.h"
#include "app/ui/main_window.h"
#endif

int main(int argc, char *argv[]) {
  QApplication app(argc, argv);
#ifdef TAVRIN_STARTUP
  QTemporaryDir programDir; // no Tavrin.inf inside: every default
  DialogNotices notices;
  DialogFileChooser files;
  DesktopShell shell;
  SystemClock clock;
  TMain window(ProgramLocations::fromProgramDirectory(programDir.path()), {&notices, &files, &shell, &clock});
#else
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Baseline"));
  window.setCentralWidget(new QLabel(QStringLiteral("Baseline")));
  window.setFixedSize(750, 578);
#endif
  window.show();
  // A zero timer fires once every pending event (show, layout, first paint) is handled.
  QTimer::singleShot(0, &app, [] { QTimer::singleShot(0, qApp, &QCoreApplication::quit); });
  return app.exec();
}
