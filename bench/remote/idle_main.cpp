// Idle benchmark: the program's session on a quiet bus (the bus device given as the argument,
// written into a Tavrin.inf of its own), or a plain one-window Qt Widgets program. Both just
// run until they are ended; run_remote.py counts their context switches meanwhile. The whole
// program with its window is measured from bin/tavrin where it is built.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

#ifdef TAVRIN_IDLE_SESSION
#include "session_fixture.h"
#endif

int main(int argc, char *argv[]) {
#ifdef TAVRIN_IDLE_SESSION
  QCoreApplication app(argc, argv);
  const QByteArray device = argc > 1 ? argv[1] : "sim";
  QByteArray settings = SimSettingsFile();
  settings.replace("CanBusGeraet=sim", "CanBusGeraet=" + device);
  SessionFixture fixture(settings);
  fixture.session->start(false);
#else
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Baseline"));
  window.setCentralWidget(new QLabel(QStringLiteral("Baseline")));
  window.setFixedSize(750, 578);
  window.show();
#endif
  return app.exec();
}
