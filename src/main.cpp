/*
 * Starts Qt, prepares the application, shows the main window and runs the event loop.
 */
#include "app/ui/tavrin_program.h"

#include <QApplication>

int main(int argc, char *argv[]) {
  QApplication app(argc, argv);
  PrepareApplication();
  TavrinProgram program;
  program.window->show();
  return app.exec();
}
