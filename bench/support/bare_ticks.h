#pragma once

#include "bus/bus_pump.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

// The send timer's own pace on this machine: `ticks` bare 10 ms ticks, the timer stopped and
// started again each time as TimerSendenGo does. The baseline of the benchmarks that run on the
// pump's real timers: it shows what the machine's load does to any 10 ms timer.
inline qint64 BareSendTicks(int ticks) {
  QEventLoop loop;
  QTimer timer;
  timer.setInterval(BusPump::SendInterval);
  int left = ticks;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    timer.stop();
    if (--left > 0)
      timer.start();
    else
      loop.quit();
  });
  QElapsedTimer clock;
  clock.start();
  timer.start();
  loop.exec();
  return clock.elapsed();
}
