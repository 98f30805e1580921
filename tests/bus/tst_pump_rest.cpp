#include "bus/bus_pump.h"
#include "test_adapter.h"

#include <QtTest>
#include <sys/eventfd.h>
#include <unistd.h>

namespace {

// A test adapter with a wait handle, as our libraries give one: the descriptor is readable
// while frames wait; taking the last one quiets it.
class WakingAdapter : public TestAdapter {
public:
  WakingAdapter() : m_event(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}
  ~WakingAdapter() override { ::close(m_event); }
  int waitHandle() const override { return withHandle ? m_event : -1; }
  bool deviceLost(QString &why) const override {
    why = lostText;
    return !lostText.isEmpty();
  }
  void arrive(uint32_t id) {
    BusMessage m;
    m.Id = id;
    m.Length = 1;
    incoming.push_back(m);
    const uint64_t one = 1;
    (void)::write(m_event, &one, sizeof one);
  }
  bool receive(BusMessage &into) override {
    const bool got = TestAdapter::receive(into);
    if (incoming.empty()) {
      uint64_t count = 0;
      (void)::read(m_event, &count, sizeof count);
    }
    return got;
  }
  bool withHandle = true;
  QString lostText;

private:
  int m_event;
};

struct Counter : BusListener {
  int ticks = 0;
  std::vector<uint32_t> received;
  QStringList lost;
  bool awaiting = false;
  void receiveTickStarted() override { ++ticks; }
  void messageReceived(const BusMessage &m) override { received.push_back(m.Id); }
  void adapterLost(const QString &why) override { lost << why; }
  bool awaitsTicks() const override { return awaiting; }
};

struct Rig {
  BusPump pump;
  WakingAdapter *adapter = nullptr;
  Counter counter;
  explicit Rig(bool withHandle = true) {
    auto a = std::make_unique<WakingAdapter>();
    adapter = a.get();
    adapter->withHandle = withHandle;
    pump.setFamily(AdapterFamily::Lawicel, std::move(a));
    pump.addListener(&counter);
    CanBusSettings settings;
    settings.Karte = CardLawicel;
    pump.OpenAdapter(settings);
    pump.start();
  }
};

} // namespace

// Quiet when idle: the receive timer runs only while something moves, a wake-up of the
// adapter's handle starts it again, and adapters without a handle are polled as before.
class TstPumpRest : public QObject {
  Q_OBJECT
private slots:
  void restsOnAQuietBusAndWakesForFrames();
  void ticksWhileSendingAndWhileAListenerWaits();
  void adapterWithoutHandleIsPolled();
  void lostAdapterIsToldOnce();
};

void TstPumpRest::restsOnAQuietBusAndWakesForFrames() {
  Rig rig;
  QTRY_VERIFY_WITH_TIMEOUT(rig.pump.Resting(), 2000);
  const int ticks = rig.counter.ticks;
  QTest::qWait(300);
  QCOMPARE(rig.counter.ticks, ticks); // no tick at all while resting

  rig.pump.setMaxMessagesPerTick(2);
  for (uint32_t id : {0x12u, 0x13u, 0x14u})
    rig.adapter->arrive(id);
  QTRY_COMPARE_WITH_TIMEOUT(rig.counter.received.size(), size_t(3), 2000);
  // The tick's batching stays: two, then one, in order.
  QCOMPARE(rig.counter.received, (std::vector<uint32_t>{0x12, 0x13, 0x14}));
  QVERIFY(rig.counter.ticks >= ticks + 2);
  QTRY_VERIFY_WITH_TIMEOUT(rig.pump.Resting(), 2000);
}

void TstPumpRest::ticksWhileSendingAndWhileAListenerWaits() {
  Rig rig;
  QTRY_VERIFY_WITH_TIMEOUT(rig.pump.Resting(), 2000);
  rig.adapter->sendResults = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}; // refused a while: the message waits
  rig.pump.QueueMessage(0x16, 1, {0xC6});
  QVERIFY(!rig.pump.Resting());
  QTRY_VERIFY_WITH_TIMEOUT(!rig.pump.SendingActive(), 3000);
  QCOMPARE(rig.adapter->sent.size(), size_t(1));
  QTRY_VERIFY_WITH_TIMEOUT(rig.pump.Resting(), 2000);

  rig.counter.awaiting = true;
  rig.pump.QueueMessage(0x16, 1, {0xC8});
  QTest::qWait(400);
  QVERIFY(!rig.pump.Resting()); // a read waiting for its quiet spell keeps the ticks coming
  const int ticks = rig.counter.ticks;
  QTest::qWait(200);
  QVERIFY(rig.counter.ticks > ticks);
  rig.counter.awaiting = false;
  QTRY_VERIFY_WITH_TIMEOUT(rig.pump.Resting(), 2000);
}

void TstPumpRest::adapterWithoutHandleIsPolled() {
  Rig rig(false);
  QTest::qWait(300);
  QVERIFY(!rig.pump.Resting());
  QVERIFY(rig.pump.timerEmpfangen()->isActive());
  QVERIFY(rig.counter.ticks >= 2);
}

void TstPumpRest::lostAdapterIsToldOnce() {
  Rig rig;
  QStringList signalled;
  QObject::connect(&rig.pump, &BusPump::adapterLost, &rig.pump,
                   [&](const QString &why) { signalled << why; });
  rig.adapter->lostText = QStringLiteral("Verbindung zu socketcand 10.0.0.1:29536 getrennt");
  rig.adapter->sendResults = {0};
  rig.pump.QueueMessage(0x16, 1, {0xC6});
  QTRY_VERIFY_WITH_TIMEOUT(!rig.counter.lost.isEmpty(), 2000);
  QTest::qWait(200);
  QCOMPARE(rig.counter.lost, QStringList{rig.adapter->lostText});
  QCOMPARE(signalled, QStringList{rig.adapter->lostText});
  QCOMPARE(rig.pump.canState().Status, rig.adapter->lostText);
  QVERIFY(rig.pump.CardReady()); // like an unplugged adapter: the card stays, sends fail and wait

  // Opening again starts afresh.
  rig.adapter->lostText.clear();
  CanBusSettings settings;
  settings.Karte = CardLawicel;
  QVERIFY(rig.pump.OpenAdapter(settings));
  QVERIFY(rig.pump.LostText().isEmpty());
}

QTEST_GUILESS_MAIN(TstPumpRest)
#include "tst_pump_rest.moc"
