// tavrin-cli's `program --lanes 1-16` in this process against the simulated installation, on the
// pump's real timers. The send timer sends one message per 10 ms tick, so the messages sent set
// the budget: wall time / (messages x 10 ms) should stay at or below 1.05. The baseline, in the
// same run, is the send timer's own pace: the same number of bare 10 ms ticks restarted the way
// the pump restarts its timer, which shows what this machine's load does to any 10 ms timer.
#include "bus/bus_pump.h"
#include "cli/cli_program.h"
#include "session_fixture.h"
#include "support/bare_ticks.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

int main(int argc, char *argv[]) {
  QCoreApplication app(argc, argv);
  const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
  QTemporaryDir dir;
  {
    QFile settings(dir.filePath(QStringLiteral("Tavrin.inf")));
    settings.open(QIODevice::WriteOnly);
    settings.write(SimSettingsFile());
    QFile file(dir.filePath(QStringLiteral("lanes.ini")));
    file.open(QIODevice::WriteOnly);
    file.write("[Geraet]\nHelligkeit=12\nAnlage=Kegelzentrum\n[Parameter]\nSound=ja\n");
  }
  const QStringList arguments{QStringLiteral("tavrin-cli"), QStringLiteral("program"),
                              QStringLiteral("--lanes"),    QStringLiteral("1-16"),
                              dir.filePath("lanes.ini"),    QStringLiteral("--program-dir"),
                              dir.path(),                   QStringLiteral("--device"),
                              QStringLiteral("sim")};
  std::printf("%-6s %9s %10s %10s %10s %8s %10s %8s\n", "round", "messages", "budget ms", "bus ms", "run ms",
              "bus/bud", "bare ms", "bare/bud");
  double worst = 0;
  for (int round = 1; round <= rounds; ++round) {
    std::FILE *sink = std::fopen("/dev/null", "w");
    CliProgram program(arguments, sink, stderr);
    QElapsedTimer wall;
    wall.start();
    const int code = program.run();
    const qint64 runMs = wall.elapsed();
    std::fclose(sink);
    if (code != ExitOk) {
      std::fprintf(stderr, "program failed with %d\n", code);
      return 1;
    }
    const int messages = program.messagesSent();
    const qint64 budget = qint64(messages) * BusPump::SendInterval;
    const qint64 bare = BareSendTicks(messages);
    const double ratio = double(program.busMilliseconds()) / double(budget);
    worst = std::max(worst, ratio);
    std::printf("%-6d %9d %10lld %10lld %10lld %8.3f %10lld %8.3f\n", round, messages, budget,
                program.busMilliseconds(), runMs, ratio, bare, double(bare) / double(budget));
  }
  std::printf("worst bus/budget %.3f (target <= 1.05)\n", worst);
  return 0;
}
