// Start-up benchmark: starts either Tavrin (in a program directory without a settings file, in
// the language TAVRIN_LANGUAGE asks for) or a plain one-window Qt Widgets program, shows the
// window and exits as soon as the event loop is idle. run_startup.py runs Tavrin in German and
// in English beside the baseline and compares wall time and peak memory.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTimer>

#ifdef TAVRIN_STARTUP
#include "app/ui/tavrin_program.h"
#endif

int main(int argc, char *argv[]) {
  QApplication app(argc, argv);
#ifdef TAVRIN_STARTUP
  QTemporaryDir programDir; // no Tavrin.inf inside: every default
  qputenv("TAVRIN_PROGRAM_DIR", programDir.path().toUtf8());
  PrepareApplication();
  TavrinProgram program;
  QWidget &window = *program.window;
#else
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Baseline"));
  window.setCentralWidget(new QLabel(QStringLiteral("Baseline")));
  window.setFixedSize(750, 578);
#endif
  window.show();
  // A zero timer fires once every pending event (show, layout, first paint) is handled.
  // exit(), not quit(): quit() would ask the main window to close, and Tavrin asks first.
  QTimer::singleShot(0, &app, [] { QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); }); });
  return app.exec();
}
