// "Anlage sichern" of the 16-lane simulated installation (16 scoreboards, the 16 machines behind
// them, 4 competition units, the direct machine) through the session, as the window and
// tavrin-cli run it. The send timer sends one message per 10 ms tick, and the run is over when
// the last controller has been quiet for one read's closing quiet time: bound = requests x 10 ms
// + 150 ms. Target: wall time <= 1.2 x bound. The baseline in the same run is the send timer's
// own pace for the same number of ticks, which shows what this machine's load does to any
// 10 ms timer.
#include "backup/installation_backup.h"
#include "bus/bus_pump.h"
#include "session_fixture.h"
#include "support/bare_ticks.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>

namespace {
constexpr int QuietMs = 150; // a read's closing quiet time, as the window and tavrin-cli use it
} // namespace

int main(int argc, char *argv[]) {
  QCoreApplication app(argc, argv);
  const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
  SessionFixture f;
  f.session->start(false);
  InstallationBackup &backup = f.session->installation();
  std::printf("%-6s %9s %11s %9s %8s %9s %9s\n", "round", "requests", "controllers", "bound ms", "wall ms",
              "wall/bnd", "bare ms");
  double worst = 0;
  for (int round = 1; round <= rounds; ++round) {
    QEventLoop loop;
    QObject::connect(&backup, &InstallationBackup::finished, &loop, &QEventLoop::quit);
    QElapsedTimer wall;
    wall.start();
    backup.startBackup(f.dir.filePath(QStringLiteral("bench.anlage")));
    loop.exec();
    const qint64 wallMs = wall.elapsed();
    int answered = 0;
    for (const BackupController &c : backup.reading().controllers)
      answered += c.answered;
    if (!backup.saved() || answered != int(backup.reading().controllers.size())) {
      std::fprintf(stderr, "backup failed: %d of %d answered; %s\n", answered,
                   int(backup.reading().controllers.size()), qPrintable(backup.saveError()));
      return 1;
    }
    const int requests = backup.run().messagesSent();
    const qint64 bound = qint64(requests) * BusPump::SendInterval + QuietMs;
    const double ratio = double(wallMs) / double(bound);
    worst = std::max(worst, ratio);
    std::printf("%-6d %9d %11d %9lld %8lld %9.3f %9lld\n", round, requests, answered, bound, wallMs, ratio,
                BareSendTicks(requests));
  }
  std::printf("worst wall/bound %.3f (target <= 1.2)\n", worst);
  return 0;
}
