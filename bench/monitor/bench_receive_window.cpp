// The receive protocol window open over a log of a million rows while the bus delivers 20,000
// frames per second (a saturated 1 Mbit/s bus gives about 8,500): frames taken per second, frames
// lost, and the longest pause of the event loop, seen by a 5 ms probe timer; once while the log grows
// and once at its row limit, where every tick also drops the oldest rows. Then the one-off deletes.
// Run it as `chrt -f 50 bench_receive_window` (as root) on a shared machine, so other work does not
// make the pauses; the bare event loop's longest pause in the same run shows what is left of that.
//
// Usage: bench_receive_window [seconds, default 5]  (run with QT_QPA_PLATFORM=offscreen)

#include "app/file_chooser.h"
#include "app/notices.h"
#include "monitor/receive_log.h"
#include "monitor/ui/receive_log_window.h"
#include "support/receive_rig.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {
class SilentNotices : public Notices {
public:
  void showNotice(const QString &, const QString &) override {}
  void showNoticeDetails(const QString &, const QString &, const QString &) override {}
  Answer askYesNo(const QString &, const QString &) override { return Answer::No; }
  Answer askYesNoCancel(const QString &) override { return Answer::Cancel; }
  FirmwareChoice askFirmwareKind() override { return {}; }
  bool confirmExit(const QString &) override { return false; }
};

class NoFiles : public FileChooser {
public:
  QString openFile(const QString &, const QString &, const QString &) override { return {}; }
  QString saveFile(const QString &, const QString &, const QString &, const QString &, TypedName) override {
    return {};
  }
};
} // namespace

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 5;
  constexpr int FramesPerTick = 1000; // every 50 ms: 20,000 frames per second

  bench::ReceiveRig rig(bench::laneReplies, bench::standardLanes());
  bench::fillCommandLibrary(rig.library, QStringLiteral("Beschreibung"));
  BusPump &pump = rig.pump;
  BusMonitor &monitor = rig.monitor;
  bench::FloodAdapter *adapter = rig.adapter;
  pump.setMaxMessagesPerTick(4 * FramesPerTick);
  rig.open();
  rig.drain(1000000);
  SilentNotices notices;
  NoFiles files;
  QElapsedTimer once;
  once.start();
  TProtokoll window(monitor, notices, files);
  const qint64 made = once.elapsed();
  window.show();
  app.processEvents();
  std::printf("the window made over %d rows: %lld ms, then shown: %lld ms\n", monitor.receiveLog().rowCount(),
              (long long)made, (long long)(once.elapsed() - made));

  // The event loop runs for `runSeconds` with a 5 ms probe timer (and `work` every receive tick);
  // the longest gap between two probes after the first `settleMs` is the longest pause.
  struct Pauses {
    qint64 longest = 0;
    int over50 = 0;
  };
  auto runLoop = [&app](int runSeconds, qint64 settleMs, const std::function<void()> &work) {
    Pauses pauses;
    QElapsedTimer probeClock;
    qint64 last = 0;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    QObject::connect(&probe, &QTimer::timeout, [&] {
      const qint64 now = probeClock.elapsed();
      if (now > settleMs) {
        pauses.longest = qMax(pauses.longest, now - last);
        pauses.over50 += now - last > 50 ? 1 : 0;
      }
      last = now;
    });
    QTimer feed;
    feed.setTimerType(Qt::PreciseTimer);
    if (work)
      QObject::connect(&feed, &QTimer::timeout, work);
    probeClock.start();
    feed.start(BusPump::ReceiveInterval);
    probe.start(5);
    QTimer::singleShot(runSeconds * 1000, &app, &QApplication::quit);
    app.exec();
    return pauses;
  };

  // Baseline in the same run: the event loop alone with the probe, for the machine's own pauses.
  const Pauses baseline = runLoop(seconds, 0, {});
  std::printf("baseline, the event loop alone: longest pause %lld ms, pauses over 50 ms: %d\n",
              (long long)baseline.longest, baseline.over50);

  bool ok = true;
  // Appending; then appending with the row limit reached, so every tick also drops the oldest rows.
  for (const bool trimming : {false, true}) {
    ReceiveLog &log = monitor.receiveLog();
    if (trimming)
      log.setRowLimit(log.rowCount());
    const int before = log.rowCount();
    const qint64 droppedBefore = log.droppedRows();
    uint64_t delivered = 0;
    uint64_t taken = 0;
    qint64 longestTickNs = 0;
    QElapsedTimer tick;
    QElapsedTimer run;
    run.start();
    // The first second of the first run lays the window out over the million rows.
    const Pauses pauses = runLoop(seconds, trimming ? 0 : 1000, [&] {
      adapter->remaining += FramesPerTick;
      delivered += FramesPerTick;
      tick.start();
      taken += uint64_t(pump.ReceiveMessages());
      longestTickNs = qMax(longestTickNs, tick.nsecsElapsed());
    });
    const double elapsed = run.elapsed() / 1000.0;
    const int rows = log.rowCount();
    const uint64_t lost = delivered - taken;
    const qint64 accounted = rows - before + (log.droppedRows() - droppedBefore);
    std::printf("%s: rows before %d, after %d, dropped %lld; frames delivered %llu, taken %llu, lost %llu\n",
                trimming ? "appending at the row limit" : "appending", before, rows,
                (long long)(log.droppedRows() - droppedBefore), (unsigned long long)delivered,
                (unsigned long long)taken, (unsigned long long)lost);
    std::printf("  frames per second taken and shown: %.0f (target at least 10000)\n",
                double(taken) / elapsed);
    std::printf("  longest receive tick (taking the frames, the model and view told): %.1f ms\n",
                longestTickNs / 1e6);
    std::printf("  longest pause of the event loop: %lld ms, pauses over 50 ms: %d (baseline %lld ms; target "
                "under 50 ms)\n",
                (long long)pauses.longest, pauses.over50, (long long)baseline.longest);
    ok = ok && lost == 0 && double(taken) / elapsed >= 10000 && pauses.longest < 50 &&
         accounted == qint64(taken);
  }

  // One-off actions over the full log, each timed until the window has repainted.
  auto timed = [&app, &once](const char *what, const std::function<void()> &action) {
    once.restart();
    action();
    app.processEvents();
    std::printf("%s: %lld ms\n", what, (long long)once.elapsed());
  };
  ReceiveLog &log = monitor.receiveLog();
  timed("deleting 3 scattered rows", [&log] { log.removeRowList({10, 500000, 900000}); });
  QList<int> many;
  for (int row = 0; row < log.rowCount(); row += 1000)
    many.append(row);
  timed("deleting 1000 scattered rows", [&log, &many] { log.removeRowList(many); });
  timed("deleting all rows", [&log] { log.clear(); });
  std::printf("%s\n", ok ? "PASS" : "FAIL");
  return ok ? 0 : 1;
}
