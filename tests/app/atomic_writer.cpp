// Saves one file over and over until it is killed; the crash-safe save test kills it at random
// moments and checks what is left.
//
// Usage: atomic_writer file <path> <size>  — alternately `size` bytes of 'a' lines and of 'b' lines
//        atomic_writer settings <path>     — alternately the two settings of SettingsPair()
// Prints "go <microseconds one save took>" once the first save is done.

#include "app/atomic_file.h"
#include "app/settings.h"
#include "atomic_writer_content.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 3)
    return 2;
  const QString path = args[2];
  const bool settings = args[1] == QLatin1String("settings");
  const qsizetype size = args.size() > 3 ? args[3].toLongLong() : 0;
  const QByteArray contents[2] = {WriterContent('a', size), WriterContent('b', size + 4096)};
  const auto pair = SettingsPair();
  const auto save = [&](unsigned round) {
    return settings ? SaveSettings(path, pair[round % 2]) : SaveFileAtomically(path, contents[round % 2]);
  };
  // The first save tells the test how long one takes, so that its kills land inside saves on a
  // fast and on a busy machine alike.
  QElapsedTimer timer;
  timer.start();
  if (!save(0))
    return 1;
  std::printf("go %lld\n", static_cast<long long>(timer.nsecsElapsed() / 1000));
  std::fflush(stdout);
  for (unsigned round = 1;; ++round)
    if (!save(round))
      return 1;
}
