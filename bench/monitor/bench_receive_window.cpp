// The receive protocol window open over a log of a million rows while the bus delivers 20,000
// frames per second (a saturated 1 Mbit/s bus gives about 8,500): frames taken per second, frames
// lost, and the longest pause of the event loop, seen by a 5 ms probe timer.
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

namespace {
class SilentNotices : public Notices {
public:
  void showNotice(const QString &, const QString &) override {}
  void showNoticeDetails(const QString &, const QString &, const QString &) override {}
  Answer askYesNo(const QString &, const QString &) override { return Answer::No; }
  Answer askYesNoCancel(const QString &) override { return Answer::Cancel; }
  FirmwareChoice askFirmwareKind() override { return {}; }
  bool confirmExit() override { return false; }
};

class NoFiles : public FileChooser {
public:
  QString openFile(const QString &, const QString &, const QString &) override { return {}; }
  QString saveFile(const QString &, const QString &, const QString &, const QString &) override { return {}; }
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
  TProtokoll window(monitor, notices, files);
  window.show();
  app.processEvents();

  // Baseline in the same run: the event loop alone with the probe, for the machine's own pauses.
  int baselinePauses = 0;
  qint64 baselineLongest = 0;
  {
    QElapsedTimer clockAlone;
    clockAlone.start();
    qint64 previous = 0;
    QTimer alone;
    alone.setTimerType(Qt::PreciseTimer);
    QObject::connect(&alone, &QTimer::timeout, [&] {
      const qint64 now = clockAlone.elapsed();
      baselineLongest = qMax(baselineLongest, now - previous);
      baselinePauses += now - previous > 50 ? 1 : 0;
      previous = now;
    });
    alone.start(5);
    QTimer::singleShot(seconds * 1000, &app, &QApplication::quit);
    app.exec();
  }
  std::printf("baseline, the event loop alone: longest pause %lld ms, pauses over 50 ms: %d\n",
              (long long)baselineLongest, baselinePauses);

  const int before = monitor.receiveLog().rowCount();
  uint64_t delivered = 0;
  uint64_t taken = 0;
  QTimer feed;
  feed.setTimerType(Qt::PreciseTimer);
  QObject::connect(&feed, &QTimer::timeout, [&] {
    adapter->remaining += FramesPerTick;
    delivered += FramesPerTick;
    taken += uint64_t(pump.ReceiveMessages());
  });
  QElapsedTimer probeClock;
  qint64 last = 0;
  qint64 longest = 0;
  QTimer probe;
  probe.setTimerType(Qt::PreciseTimer);
  int longPauses = 0;
  QObject::connect(&probe, &QTimer::timeout, [&] {
    const qint64 now = probeClock.elapsed();
    // The first second lays the window out over the million rows; appending is what is measured.
    if (now > 1000) {
      longest = qMax(longest, now - last);
      longPauses += now - last > 50 ? 1 : 0;
    }
    last = now;
  });
  QElapsedTimer run;
  run.start();
  probeClock.start();
  feed.start(BusPump::ReceiveInterval);
  probe.start(5);
  QTimer::singleShot(seconds * 1000, &app, &QApplication::quit);
  app.exec();
  const double elapsed = run.elapsed() / 1000.0;
  const int rows = monitor.receiveLog().rowCount();
  const uint64_t lost = delivered - taken;
  std::printf("rows before %d, after %d; frames delivered %llu, taken %llu, lost %llu\n", before, rows,
              (unsigned long long)delivered, (unsigned long long)taken, (unsigned long long)lost);
  std::printf("frames per second taken and shown: %.0f (target at least 10000)\n", double(taken) / elapsed);
  std::printf("longest pause of the event loop after the first second: %lld ms, pauses over 50 ms: %d "
              "(target: none beyond the baseline's)\n",
              (long long)longest, longPauses);
  const bool ok =
      lost == 0 && double(taken) / elapsed >= 10000 && longest < 50 && rows == before + int(taken);
  std::printf("%s\n", ok ? "PASS" : "FAIL");
  return ok ? 0 : 1;
}
