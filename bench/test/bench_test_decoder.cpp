// A controller in its test modes reporting keys, light barriers, printed characters, lamp lines
// and switches as fast as the adapter hands them over: test reports per second through the
// receive step (display, command lookup, receive log) with the test decoder, its model and the
// test panel's log widget listening, against the receive step alone in the same run.
// Target: the receive step with the test panel costs at most twice the receive step alone.
//
// Usage: bench_test_decoder [reports per run, default 400000] [runs, default 5]

#include "monitor/receive_log.h"
#include "protocol/test_controller.h"
#include "protocol/ui/panel_test.h"
#include "support/receive_rig.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {
constexpr uint32_t ReplyId = 0x002;

// The reports of a scoreboard and a competition unit in their test modes, in turn.
void testReports(uint64_t i, BusMessage &into) {
  const auto b = [](uint64_t v) { return uint8_t(v); };
  into.Id = ReplyId;
  into.TimeStamp = uint32_t(i * 97);
  into.Data = {};
  switch (i % 8) {
  case 0:
  case 6:
    into.Length = 4;
    into.Data = {0x18, b(1 << (i / 8 % 5)), b(1 << (i % 8)), b(i % 30)};
    break;
  case 1:
    into.Length = 3;
    into.Data = {0x0D, b(192 + i % 40), b(i % 16)};
    break;
  case 2:
    into.Length = 6;
    into.Data = {0x2A, b(i >> 3), b(i >> 11), b(i & 6), 0, b(i % 4)};
    break;
  case 3:
  case 5:
    into.Length = 3;
    into.Data = {0x08, 4, b(1 + i % 3)};
    break;
  case 4:
    into.Length = 4;
    into.Data = {0x08, 8, 3, b(33 + i % 94)};
    break;
  default:
    into.Length = 7;
    into.Data = {0xF0, b(i), b(i >> 8), b(i & 1), 0, 1, b(i & 2)};
  }
}

struct Rig : bench::ReceiveRig {
  TestController test;
  PanelTest *panel = nullptr;

  enum Listening { Alone, Decoder, Panel };
  explicit Rig(Listening listening) : ReceiveRig(testReports) {
    if (listening != Alone) {
      const TestLink link{Connection::PortCan, std::nullopt, 0x006, int(ReplyId), true};
      test.setLink([link] { return link; });
      test.enterPanel(); // no controller chosen: all three sub-panels, every decoding step runs
      if (listening == Panel) {
        panel = new PanelTest;
        panel->setController(&test);
        panel->show();
      }
      pump.addListener(&test);
    }
    open();
  }
  ~Rig() { delete panel; }

  // Receive ticks until the flood is through, the window's events handled between them.
  double run(uint64_t reports) {
    adapter->remaining = reports;
    const auto start = std::chrono::steady_clock::now();
    while (pump.ReceiveMessages() > 0)
      QCoreApplication::processEvents();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    monitor.receiveLog().clear();
    return double(reports) / seconds;
  }
};
} // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_LOGGING_RULES", "qt.qpa.*=false");
  QApplication app(argc, argv);
  const uint64_t reports = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 400000;
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;

  Rig alone(Rig::Alone);
  Rig decoding(Rig::Decoder);
  Rig listening(Rig::Panel);
  alone.run(20000); // warm-up: lookup caches, text pools, the widget's first layout
  decoding.run(20000);
  listening.run(20000);
  double aloneRate = 0;
  double decodingRate = 0;
  double listeningRate = 0;
  for (int r = 0; r < runs; ++r) { // alternating, best of each
    aloneRate = std::max(aloneRate, alone.run(reports));
    decodingRate = std::max(decodingRate, decoding.run(reports));
    listeningRate = std::max(listeningRate, listening.run(reports));
  }
  listening.panel->setRefreshInterval(0); // shows what is still waiting for the interval
  const QString memo = listening.panel->findChild<QPlainTextEdit *>("MemoTest")->toPlainText();
  if (memo.size() > TestPanelModel::MemoLimit || memo != listening.test.panel().memoText()) {
    std::fprintf(stderr, "the log lost its newest lines\n");
    return 1;
  }
  const double ratio = aloneRate / listeningRate;
  std::printf("receive step alone:             %12.0f reports/s\n", aloneRate);
  std::printf("receive step with test decoder: %12.0f reports/s\n", decodingRate);
  std::printf("receive step with test panel:   %12.0f reports/s\n", listeningRate);
  std::printf("cost with test panel / alone:   %12.2f   target <= 2.00  %s\n", ratio,
              ratio <= 2.0 ? "ok" : "MISSED");
  return ratio <= 2.0 ? 0 : 2;
}
