/*
 * Drives the bus pump with scripted adapters and checks what leaves, what arrives and what the bus
 * monitor shows of it. Outgoing messages go from the queue through one send tick at a time to the
 * open adapter; incoming ones go from the adapter through the pump to its listeners in the order
 * they were added. The tests call the tick methods directly and run no event loop, so the number
 * of ticks is exact. The adapters that a test scripts belong to the pump, and an adapter must be
 * open before anything is sent or received.
 */
#include "bus/bus_pump.h"
#include "monitor/bus_monitor.h"
#include "monitor/command_library.h"
#include "monitor/log_texts.h"
#include "monitor/receive_log.h"
#include "monitor/send_log.h"
#include "receive_function.h"
#include "scripted_seams.h"
#include "test_adapter.h"

#include <QtTest>

namespace {
// The options dialog's standard identifiers for PC 1.
LaneAddressTable standardLanes() {
  // n counts from 0 and lanes from 1. Lane 3 is n = 2, with MessageTQIn 8 * 2 + 2 = 0x012; lane 16
  // is n = 15, with MessageTQOut 0x006 + 120 = 0x07E. The lane numbers expected further down rest
  // on these values.
  LaneAddressTable t;
  for (int n = 0; n < 16; ++n) {
    t.MessageTQIn[n] = uint16_t(8 * n + 2);
    t.MessageTQOut[n] = uint16_t(0x006 + 8 * n);
    t.MessageWQIn[n] = uint16_t(8 * n + 8);
    t.MessageWQOut[n] = uint16_t(0x408 + 8 * n);
  }
  t.MessageMaschIn = 5;
  t.MessageMaschOut = 1;
  return t;
}

std::array<uint8_t, 8> bytes(std::initializer_list<int> values) {
  // Bytes that are not given stay 0. The list may hold at most eight values, since the copy below
  // has no bound of its own.
  std::array<uint8_t, 8> a{};
  size_t i = 0;
  for (int v : values)
    a[i++] = uint8_t(v);
  return a;
}

// One pump with a test adapter in each family slot, the bus monitor listening, and everything
// they show recorded.
struct Rig {
  CanBusSettings state;
  LaneAddressTable lanes = standardLanes();
  FixedClock clock;
  // Declared before the pump because the adapters write to it through a pointer. Members are
  // destroyed in reverse order, so the pump and its adapters are gone before this list.
  QStringList calls;
  BusPump pump;
  CommandLibrary library;
  BusMonitor monitor{pump, lanes, library, clock};
  // install runs while the members are being initialised, so calls and pump have to be declared
  // above these four lines.
  TestAdapter *v2 = install(AdapterFamily::IxxatV2, "V2");
  TestAdapter *v3 = install(AdapterFamily::IxxatV3, "V3");
  TestAdapter *peak = install(AdapterFamily::Peak, "PEAK");
  TestAdapter *lawicel = install(AdapterFamily::Lawicel, "LAWICEL");
  QStringList statuses;
  std::vector<ReceiveDisplay> displays;
  int laneClears = 0;

  explicit Rig(int card = CardLawicel) {
    state.Karte = card;
    // Status texts, displays and lane clears are recorded as they are signalled, so a test can
    // compare the whole sequence and not just the last state.
    QObject::connect(&pump, &BusPump::sendStatusChanged, &pump, [this](const QString &t) { statuses << t; });
    QObject::connect(&monitor, &BusMonitor::receiveDisplayChanged, &pump,
                     [this](const ReceiveDisplay &d) { displays.push_back(d); });
    QObject::connect(&monitor, &BusMonitor::laneSelectionCleared, &pump, [this] { ++laneClears; });
    // The monitor is added first, so it comes before the listeners that a test adds later.
    pump.addListener(&monitor);
  }
  TestAdapter *install(AdapterFamily slot, const char *name) {
    auto adapter = std::make_unique<TestAdapter>(QString::fromLatin1(name), &calls);
    // The raw pointer is taken before the move empties the unique_ptr. The pump owns the adapter;
    // the pointer serves for scripting and inspection while the adapter stays in its slot.
    TestAdapter *raw = adapter.get();
    pump.setFamily(slot, std::move(adapter));
    return raw;
  }
  void queue(uint32_t id, uint8_t length, std::array<uint8_t, 8> data = {}) {
    pump.QueueMessage(id, length, data);
  }
  // Ticks the send timer until the queue is drained (bounded, so a fault cannot hang the test).
  int drain(int limit) {
    // Refused attempts count as ticks too, so the result can be larger than the number of
    // messages. A caller that needs an empty queue checks SendingActive as well, because the loop
    // also ends at the limit.
    int ticks = 0;
    while (pump.SendingActive() && ticks < limit) {
      pump.TimerSendenGo();
      ++ticks;
    }
    return ticks;
  }
};
} // namespace

class TestBusPump : public QObject {
  Q_OBJECT
private slots:
  // Fixes the locale, so that results do not depend on the settings of the machine.
  void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }

  void startsIdle() {
    Rig rig;
    // 1 is the result of a successful send, so a fresh pump has nothing to retry.
    QCOMPARE(rig.pump.LastSendResult(), 1);
    QVERIFY(!rig.pump.SendingActive());
    QVERIFY(!rig.pump.CardReady());
    QCOMPARE(rig.pump.timerSenden()->objectName(), QString("TimerSenden"));
    QCOMPARE(rig.pump.timerSenden()->interval(), 10);
    QVERIFY(!rig.pump.timerSenden()->isActive());
    QCOMPARE(rig.pump.timerEmpfangen()->objectName(), QString("TimerEmpfangen"));
    QCOMPARE(rig.pump.timerEmpfangen()->interval(), 50);
    // Starting the pump runs the receive timer. The send timer starts when a message is queued, as
    // the next test shows.
    rig.pump.start();
    QVERIFY(rig.pump.timerEmpfangen()->isActive());
  }

  // N queued messages leave one per tick in queue order; the queue drains right after the last.
  void queuedMessagesLeaveInOrder_data() {
    QTest::addColumn<int>("count");
    QTest::newRow("three") << 3;
    QTest::newRow("programming sequence") << 36;
    // 256 and 257 lie on either side of the ring size, and 600 is more than two rings full. An
    // index that wrapped at 256 would lose or overwrite messages in the last two cases.
    QTest::newRow("full ring") << 256;
    QTest::newRow("one beyond the ring") << 257;
    QTest::newRow("600 at once") << 600;
  }
  void queuedMessagesLeaveInOrder() {
    QFETCH(int, count);
    Rig rig;
    QVERIFY(rig.pump.OpenAdapter(rig.state));
    // Identifier and data both carry the index, low byte first: message 300 has the bytes 0x2C,
    // 0x01 and 0xA5. A swapped or overwritten entry therefore shows up even when the count is
    // right.
    for (int i = 0; i < count; ++i)
      rig.queue(uint32_t(i), 8, bytes({i & 0xFF, i >> 8, 0xA5}));
    QVERIFY(rig.pump.SendingActive());
    QVERIFY(rig.pump.timerSenden()->isActive());
    for (int tick = 1; tick <= count; ++tick) {
      // The queue must still count as active before each tick and become idle with the last one,
      // neither earlier nor a tick later.
      QVERIFY(rig.pump.SendingActive());
      rig.pump.TimerSendenGo();
      QCOMPARE(int(rig.lawicel->sent.size()), tick);
    }
    QVERIFY(!rig.pump.SendingActive());
    // Both indices go back to 0 once the queue is empty; they do not stay at count.
    QCOMPARE(rig.pump.ReadIndex(), 0);
    QCOMPARE(rig.pump.WriteIndex(), 0);
    for (int i = 0; i < count; ++i) {
      QCOMPARE(rig.lawicel->sent[size_t(i)].Id, uint32_t(i));
      QCOMPARE(rig.lawicel->sent[size_t(i)].Data, bytes({i & 0xFF, i >> 8, 0xA5}));
    }
    QCOMPARE((&rig.monitor.sendLog())->rowCount(), count);
    QCOMPARE(rig.statuses, QStringList(count, "Senden Ok"));
    // The timer ticks once more and then stays off.
    rig.pump.TimerSendenGo();
    QVERIFY(!rig.pump.timerSenden()->isActive());
    QCOMPARE(int(rig.lawicel->sent.size()), count);
  }

  // Messages queued while the queue is draining (and retried sends in between) keep their order,
  // none lost or repeated, however far the backlog grows beyond 256.
  void queueingWhileSendingKeepsEveryMessageOnce() {
    Rig rig;
    rig.pump.OpenAdapter(rig.state);
    // next numbers the messages without gaps across both loops and so doubles as the expected
    // total: 250 + 40 * 20 = 1050.
    uint32_t next = 0;
    for (; next < 250; ++next)
      rig.queue(next, 1, bytes({int(next & 0xFF)}));
    for (int round = 0; round < 40; ++round) {
      // Four of the seven attempts succeed, so a round takes 4 messages out and puts 20 in. The
      // backlog passes 256 in the first round (250 - 4 + 20 = 266) and stands at 890 after the
      // last. The seven ticks use up the seven results, so the next assignment discards none.
      rig.lawicel->sendResults = {1, 0, 1, 1, 0, 0, 1};
      for (int t = 0; t < 7; ++t)
        rig.pump.TimerSendenGo();
      for (int k = 0; k < 20; ++k, ++next)
        rig.queue(next, 1, bytes({int(next & 0xFF)}));
    }
    // With its script used up the adapter accepts what it is given, so the rest leaves at one
    // message per tick, well within the limit.
    rig.drain(5000);
    QVERIFY(!rig.pump.SendingActive());
    QCOMPARE(rig.lawicel->sent.size(), size_t(next));
    for (uint32_t i = 0; i < next; ++i)
      QCOMPARE(rig.lawicel->sent[i].Id, i);
    QCOMPARE((&rig.monitor.sendLog())->rowCount(), int(next));
  }

  void refusedMessageIsRetriedUntilItLeaves() {
    Rig rig;
    rig.pump.OpenAdapter(rig.state);
    // Tick 1 sends 0x10, ticks 2 and 3 are refused with 0x20, tick 4 sends it and tick 5 sends
    // 0x30. That makes five attempts and five status texts, but three messages sent and three log
    // rows.
    rig.lawicel->sendResults = {1, 0, 0, 1, 1};
    rig.queue(0x10, 1, bytes({1}));
    rig.queue(0x20, 1, bytes({2}));
    rig.queue(0x30, 1, bytes({3}));
    // The queue stays active through the refusals and is still active after the fourth tick,
    // because 0x30 is waiting.
    for (int tick = 0; tick < 4; ++tick) {
      rig.pump.TimerSendenGo();
      QVERIFY(rig.pump.SendingActive());
    }
    rig.pump.TimerSendenGo();
    QVERIFY(!rig.pump.SendingActive());
    QCOMPARE(rig.statuses, QStringList({"Senden Ok", "Fehler beim Senden", "Fehler beim Senden", "Senden Ok",
                                        "Senden Ok"}));
    QCOMPARE(rig.lawicel->sendAttempts, 5);
    QCOMPARE(rig.lawicel->sent.size(), size_t(3));
    QCOMPARE(rig.lawicel->sent[1].Id, 0x20u);
    QCOMPARE(rig.lawicel->sent[2].Id, 0x30u);
    QCOMPARE((&rig.monitor.sendLog())->rowCount(), 3);
  }

  // A message the adapter can never carry is dropped with its own error; what follows still goes,
  // and a later refusal for now is retried as before.
  void messageRefusedForGoodIsDropped() {
    Rig rig;
    rig.pump.OpenAdapter(rig.state);
    struct Refusals : BusListener {
      // Collects the identifiers reported as dropped.
      std::vector<uint32_t> ids;
      void messageRefused(const BusMessage &message) override { ids.push_back(message.Id); }
    } refusals;
    rig.pump.addListener(&refusals);
    // Tick 1 drops 0x800, tick 2 sends 0xC6, tick 3 is put off with 0xC8 and tick 4 sends it,
    // hence the four ticks expected from drain.
    rig.lawicel->sendResults = {AdapterBackEnd::SendRefused, 1, AdapterBackEnd::SendAgain, 1};
    rig.queue(0x800, 1, bytes({0xF0}));
    // These two share an identifier, so the first data byte tells which of them left first.
    rig.queue(0x402, 1, bytes({0xC6}));
    rig.queue(0x402, 1, bytes({0xC8}));
    QCOMPARE(rig.drain(10), 4);
    QVERIFY(!rig.pump.SendingActive());
    QCOMPARE(rig.pump.ReadIndex(), 0);
    QCOMPARE(rig.statuses,
             QStringList({"Fehler beim Senden: Nachricht an $0800 vom Adapter abgewiesen und verworfen",
                          "Senden Ok", "Fehler beim Senden", "Senden Ok"}));
    QCOMPARE(refusals.ids, std::vector<uint32_t>({0x800}));
    QCOMPARE(rig.lawicel->sent.size(), size_t(2));
    QCOMPARE(int(rig.lawicel->sent[0].Data[0]), 0xC6);
    QCOMPARE(int(rig.lawicel->sent[1].Data[0]), 0xC8);
    // The dropped message gets no row in the send log.
    QCOMPARE((&rig.monitor.sendLog())->rowCount(), 2);
    // refusals is destroyed before rig, so it is taken off first and the pump is not left with a
    // pointer to a dead listener.
    rig.pump.removeListener(&refusals);
  }

  // A fault inside the library is a refusal, not a success: the message is sent again.
  void libraryFaultOnSendIsARefusal() {
    Rig rig;
    rig.pump.OpenAdapter(rig.state);
    // The exception must stop inside the pump: the tick returns normally, reports the usual send
    // error and writes no log row. The second tick then sends the same message.
    rig.lawicel->throwOnNextSend = true;
    rig.queue(0x42, 2, bytes({7, 8}));
    rig.pump.TimerSendenGo();
    QCOMPARE(rig.statuses, QStringList({"Fehler beim Senden"}));
    QVERIFY(rig.pump.LastSendResult() != 1);
    QCOMPARE((&rig.monitor.sendLog())->rowCount(), 0);
    rig.pump.TimerSendenGo();
    QCOMPARE(rig.lawicel->sent.size(), size_t(1));
    QCOMPARE(rig.lawicel->sent[0].Id, 0x42u);
    QVERIFY(!rig.pump.SendingActive());
  }

  void cardNotReadyKeepsQueueAndStatus() {
    Rig rig;
    rig.lawicel->openResult = false;
    QVERIFY(!rig.pump.OpenAdapter(rig.state));
    QCOMPARE(rig.pump.canState().Status, QString("CAN Karte nicht gefunden !"));
    rig.queue(1, 1);
    rig.queue(2, 1);
    // With the card not ready a tick does not even try the adapter. No status text appears, the
    // timer keeps running and both messages stay where they are.
    for (int tick = 0; tick < 5; ++tick)
      rig.pump.TimerSendenGo();
    QCOMPARE(rig.lawicel->sendAttempts, 0);
    QVERIFY(rig.statuses.isEmpty());
    QVERIFY(rig.pump.SendingActive());
    QVERIFY(rig.pump.timerSenden()->isActive());
    QCOMPARE(rig.pump.queue().size(), 2);
    QCOMPARE(rig.pump.ReadIndex(), 0);
    QCOMPARE(rig.pump.WriteIndex(), 2);
    // Reopening leaves the queue alone; it then drains.
    rig.lawicel->openResult = true;
    QVERIFY(rig.pump.OpenAdapter(rig.state));
    QCOMPARE(rig.drain(10), 2);
    QCOMPARE(rig.lawicel->sent.size(), size_t(2));
  }

  // A card type without family sends nothing and takes nothing from the queue.
  void cardTypeWithoutFamilyLosesNothing() {
    Rig rig;
    rig.pump.OpenAdapter(rig.state);
    rig.queue(1, 1);
    // Changing the settings has no effect by itself; the pump works with the new card type after
    // the next OpenAdapter.
    rig.state.Karte = 9;
    rig.pump.OpenAdapter(rig.state);
    // Calls the send step directly, without the timer method around it.
    rig.pump.SendQueuedMessage();
    QCOMPARE(rig.pump.queue().size(), 1);
    QVERIFY(rig.statuses.isEmpty());
    rig.state.Karte = CardLawicel;
    rig.pump.OpenAdapter(rig.state);
    rig.pump.SendQueuedMessage();
    QCOMPARE(rig.lawicel->sent.size(), size_t(1));
  }

  void reopeningKeepsMessageBeingRetried() {
    Rig rig;
    rig.pump.OpenAdapter(rig.state);
    // The script holds one refusal, so 0x11 is still waiting for its second attempt when the
    // adapter is opened again.
    rig.lawicel->sendResults = {0};
    rig.queue(0x11, 1, bytes({1}));
    rig.queue(0x22, 1, bytes({2}));
    rig.pump.TimerSendenGo();
    QCOMPARE(rig.pump.LastSendResult(), 0);
    rig.pump.OpenAdapter(rig.state);
    // The failed result has to survive the reopening, since it marks 0x11 as not yet sent. The
    // message must neither be lost nor be overtaken by 0x22.
    QCOMPARE(rig.pump.LastSendResult(), 0);
    rig.drain(10);
    QCOMPARE(rig.lawicel->sent.size(), size_t(2));
    QCOMPARE(rig.lawicel->sent[0].Id, 0x11u);
  }

  void sendLogRow() {
    Rig rig;
    rig.pump.OpenAdapter(rig.state);
    // The send panel's message carries its description; one queued by another panel has none.
    rig.monitor.send(0x012, 3, bytes({0xA4, 0x05, 0x00, 0x77}), "Daten lesen");
    rig.pump.TimerSendenGo();
    rig.queue(0x300, 0, bytes({0xC6}));
    rig.pump.TimerSendenGo();
    const SendLog *log = (&rig.monitor.sendLog());
    QCOMPARE(log->rowCount(), 2);
    QCOMPARE(log->cellText(0, SendLog::ColSendenZeit), QString("10:30:00"));
    QCOMPARE(log->cell(0, SendLog::ColSendenByte), QVariant(3));
    // Four bytes were passed with a length of 3, so 0x77 must not appear. This column is
    // hexadecimal, while the separate address and code columns are decimal: 0x012 shows as 18 and
    // 0xA4 as 164.
    QCOMPARE(log->cellText(0, SendLog::ColSendenCode), QString("$0012  $A4 05 00"));
    QCOMPARE(log->cellText(0, SendLog::ColSendenAdresse), QString("18"));
    QCOMPARE(log->cellText(0, SendLog::ColSendenCode1), QString("164"));
    QCOMPARE(log->cellText(0, SendLog::ColSendenCode1 + 1), QString("5"));
    // 0x012 is 8 * 2 + 2, the MessageTQIn of index 2, which is lane 3.
    QCOMPARE(log->cell(0, SendLog::ColSendenBahn), QVariant(3));
    QCOMPARE(log->cellText(0, SendLog::ColSendenBez), QString("Daten lesen"));
    // Length 0 still shows byte 0, which is what the message before left (only the first Length
    // bytes are copied); identifier 0x300 belongs to no lane.
    QCOMPARE(log->cellText(1, SendLog::ColSendenCode), QString("$0300  $A4"));
    QVERIFY(!log->cell(1, SendLog::ColSendenBahn).isValid());
    QCOMPARE(log->cellText(1, SendLog::ColSendenBez), QString(""));
    QCOMPARE(log->headerData(SendLog::ColSendenBez, Qt::Horizontal).toString(), QString("Bezeichnung"));
  }

  // Which family each card type opens; every open empties Name and Status and closes the others.
  void openDispatchesByCardType_data() {
    QTest::addColumn<int>("card");
    QTest::addColumn<QString>("family");
    QTest::newRow("1 PCMCIA Ixxat V2") << 1 << "V2";
    QTest::newRow("2 USB Ixxat V2") << 2 << "V2";
    QTest::newRow("3 USB Ixxat V3") << 3 << "V3";
    QTest::newRow("4 PCIe Peak") << 4 << "PEAK";
    QTest::newRow("5 PCI Peak") << 5 << "PEAK";
    QTest::newRow("6 USB Peak") << 6 << "PEAK";
    QTest::newRow("7 Lawicel") << 7 << "LAWICEL";
  }
  void openDispatchesByCardType() {
    QFETCH(int, card);
    QFETCH(QString, family);
    Rig rig(card);
    // What an earlier open reported is gone before the family opens.
    rig.peak->openStatus = "alt";
    // Opening Peak first leaves the status "alt" behind. The opened adapter records what it finds
    // at its own open, and that must be empty again.
    CanBusSettings earlier;
    earlier.Karte = CardPeakPci;
    rig.pump.OpenAdapter(earlier);
    rig.pump.CloseAdapters();
    rig.calls.clear();
    // The flags are set by hand, so the expected closes are the same for all card types: V2 and
    // LAWICEL count as loaded, V3 and PEAK do not.
    rig.peak->loaded = false;
    rig.v2->loaded = true;
    rig.lawicel->loaded = true;
    QSignalSpy ready(&rig.pump, &BusPump::cardReadyChanged);
    QVERIFY(rig.pump.OpenAdapter(rig.state));
    // The closes come before the open, and a loaded family is closed even when it is the one about
    // to be opened: card 1 gives V2 close, LAWICEL close, V2 open.
    QCOMPARE(rig.calls, QStringList({"V2 close", "LAWICEL close", family + " open"}));
    const TestAdapter *opened = family == "V2"     ? rig.v2
                                : family == "V3"   ? rig.v3
                                : family == "PEAK" ? rig.peak
                                                   : rig.lawicel;
    QCOMPARE(opened->nameSeenAtOpen, QString(""));
    QCOMPARE(opened->statusSeenAtOpen, QString(""));
    // Listeners hear of the change once, not a second time for the closing that goes before it.
    QCOMPARE(ready.count(), 1);
    QVERIFY(rig.pump.CardReady());
  }

  void noCardOpensNothing_data() {
    QTest::addColumn<int>("card");
    QTest::addColumn<bool>("closeOthers");
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("0, start-up") << 0 << false << QStringList();
    // V3 is loaded because the test opened it, PEAK because its flag is set. Only the options
    // dialog's variant closes them; at start-up the adapters are left alone.
    QTest::newRow("0, options Ok") << 0 << true << QStringList({"V3 close", "PEAK close"});
    QTest::newRow("9, start-up") << 9 << false << QStringList();
  }
  void noCardOpensNothing() {
    QFETCH(int, card);
    QFETCH(bool, closeOthers);
    QFETCH(QStringList, calls);
    Rig rig(CardIxxatV3Usb);
    rig.pump.OpenAdapter(rig.state);
    rig.peak->loaded = true;
    rig.calls.clear();
    rig.state.Karte = card;
    // An open with a real card type empties the status text. Without a card the text stays as it
    // was, so it is kept here for comparison.
    const QString status = rig.pump.canState().Status;
    QVERIFY(!rig.pump.OpenAdapter(rig.state, closeOthers ? BusPump::NoCard::CloseAdapters
                                                         : BusPump::NoCard::ClearCardReady));
    QVERIFY(!rig.pump.CardReady());
    QCOMPARE(rig.calls, calls);
    QCOMPARE(rig.pump.canState().Status, status);
  }

  void closeAdaptersClosesLoadedFamiliesInOrder() {
    Rig rig;
    rig.pump.OpenAdapter(rig.state);
    rig.v2->loaded = true;
    rig.peak->loaded = true;
    rig.calls.clear();
    rig.pump.CloseAdapters();
    QVERIFY(!rig.pump.CardReady());
    // The order is that of the family slots and not that of opening: LAWICEL was opened first and
    // is closed last. V3 is not loaded and is skipped.
    QCOMPARE(rig.calls, QStringList({"V2 close", "PEAK close", "LAWICEL close"}));
  }

  void missingFamilyLeavesCardNotReady() {
    CanBusSettings state;
    state.Karte = CardPeakUsb;
    // This pump has no families installed, so the card type is valid but its slot is empty. The
    // open must report failure and not call into the empty slot.
    BusPump pump;
    QVERIFY(!pump.OpenAdapter(state));
    QVERIFY(!pump.CardReady());
  }

  void shutdownReleasesV2AndPeakOnly() {
    Rig rig;
    rig.pump.OpenAdapter(rig.state);
    rig.pump.start();
    rig.calls.clear();
    rig.pump.Shutdown();
    // LAWICEL is the open adapter here and still gets no call.
    QCOMPARE(rig.calls, QStringList({"V2 shutdown", "PEAK shutdown"}));
    QVERIFY(!rig.pump.timerEmpfangen()->isActive());
  }

  void receiveLogWindowPreparesTimeStamps_data() {
    QTest::addColumn<int>("card");
    QTest::addColumn<bool>("ready");
    QTest::addColumn<bool>("reset");
    QTest::addColumn<bool>("timeStampMode");
    // The time stamp is reset just for a V2 adapter that is ready. The mode follows the card type
    // alone: both Ixxat families use it, even when the card did not open.
    QTest::newRow("V2 ready") << 1 << true << true << true;
    QTest::newRow("V2 not ready") << 2 << false << false << true;
    QTest::newRow("V3") << 3 << true << false << true;
    QTest::newRow("Peak") << 4 << true << false << false;
    QTest::newRow("none") << 0 << false << false << false;
  }
  void receiveLogWindowPreparesTimeStamps() {
    QFETCH(int, card);
    QFETCH(bool, ready);
    QFETCH(bool, reset);
    QFETCH(bool, timeStampMode);
    Rig rig(card);
    // This affects the two V2 rows; the other card types do not open this adapter.
    rig.v2->openResult = ready;
    rig.pump.OpenAdapter(rig.state);
    rig.calls.clear();
    rig.pump.PrepareReceiveLog();
    QCOMPARE(rig.calls.contains("V2 resetTimeStamp"), reset);
    QCOMPARE(rig.pump.TimeStampMode(), timeStampMode);
  }

  // The receive display and the log row of one message.
  void receiveDisplay_data() {
    QTest::addColumn<uint>("id");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QStringList>("data");
    QTest::addColumn<int>("lane");
    // The message before each case left 11 22 .. 88 in the record.
    QTest::newRow("length 0 shows the old byte 0")
        << 0x012u << 0 << "$0012" << QStringList({"$11", "", "", "", "", "", "", ""}) << 3;
    QTest::newRow("length 3, lane 3")
        << 0x012u << 3 << "$0012" << QStringList({"$A4", "05", "00", "", "", "", "", ""}) << 3;
    QTest::newRow("PC to lane 16") << 0x07Eu << 8 << "$007E"
                                   << QStringList({"$A4", "05", "00", "FF", "10", "20", "30", "40"}) << 16;
    QTest::newRow("length code 12 capped at 8")
        << 0x7FFu << 12 << "$07FF" << QStringList({"$A4", "05", "00", "FF", "10", "20", "30", "40"}) << 0;
    // Identifiers are padded to four digits, but a wider one is shown in full.
    QTest::newRow("wide identifier") << 0x12345u << 2 << "$12345"
                                     << QStringList({"$A4", "05", "", "", "", "", "", ""}) << 0;
  }
  void receiveDisplay() {
    QFETCH(uint, id);
    QFETCH(int, length);
    QFETCH(QString, address);
    QFETCH(QStringList, data);
    QFETCH(int, lane);
    Rig rig;
    rig.pump.OpenAdapter(rig.state);
    // Fills the reused record with known bytes, so that anything left over from the previous
    // message can be recognised.
    rig.lawicel->incoming.push_back(
        makeFrame(0x100, 8, bytes({0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88})));
    rig.lawicel->incoming.push_back(
        makeFrame(id, uint8_t(length), bytes({0xA4, 0x05, 0x00, 0xFF, 0x10, 0x20, 0x30, 0x40})));
    QCOMPARE(rig.pump.ReceiveMessages(), 2);
    QCOMPARE(int(rig.displays.size()), 2);
    const ReceiveDisplay &d = rig.displays.back();
    QCOMPARE(d.LEmpfAdresse, address);
    for (int k = 0; k < 8; ++k)
      QCOMPARE(d.LEmpfDaten[size_t(k)], data[k]);
    // The lane selection is cleared once per message, not once per tick.
    QCOMPARE(rig.laneClears, 2);
    const ReceiveLog *log = (&rig.monitor.receiveLog());
    QCOMPARE(log->rowCount(), 2);
    // The log shows the capped length, so a length code of 12 appears as 8.
    QCOMPARE(log->cell(1, ReceiveLog::ColByte), QVariant(qMin(length, 8)));
    QCOMPARE(log->cellText(1, ReceiveLog::ColAdresse), address);
    for (int k = 0; k < 8; ++k)
      QCOMPARE(log->cellText(1, ReceiveLog::ColCode1 + k), data[k]);
    // Empty places still add their separator: with length 3 the text ends in five blanks after
    // "00". The send log's text has none.
    QCOMPARE(log->cellText(1, ReceiveLog::ColCode), address + "  " + data.join(' '));
    // An identifier without a lane leaves the cell invalid; it does not show 0.
    QCOMPARE(log->cell(1, ReceiveLog::ColBahn), lane ? QVariant(lane) : QVariant());
    QCOMPARE(log->cellText(1, ReceiveLog::ColZeit), QString("10:30:00"));
  }

  // Only the first Length bytes are written; the rest keep what the previous message left.
  void receivedMessageKeepsBytesBeyondLength() {
    Rig rig;
    rig.pump.OpenAdapter(rig.state);
    rig.lawicel->incoming.push_back(makeFrame(1, 8, bytes({1, 2, 3, 4, 5, 6, 7, 8})));
    rig.lawicel->incoming.push_back(makeFrame(2, 2, bytes({0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF, 0xFE, 0xFD})));
    rig.lawicel->incoming.push_back(makeFrame(3, 0, bytes({0x99, 0x98})));
    std::vector<BusMessage> seen;
    // The recorder stores copies, because the pump fills one record again for each message.
    ReceiveFunction recorder([&seen](const BusMessage &m) { seen.push_back(m); });
    rig.pump.addListener(&recorder);
    rig.pump.ReceiveMessages();
    QCOMPARE(seen.size(), size_t(3));
    // The second message has length 2, so 0xAA and 0xBB replace 1 and 2 while 3 to 8 remain from
    // the first. The third has length 0 and changes no byte, so its 0x99 does not appear.
    QCOMPARE(seen[1].Data, bytes({0xAA, 0xBB, 3, 4, 5, 6, 7, 8}));
    QCOMPARE(seen[2].Length, uint8_t(0));
    QCOMPARE(seen[2].Data, bytes({0xAA, 0xBB, 3, 4, 5, 6, 7, 8}));
    QCOMPARE(rig.pump.ReceivedMessage().Id, 3u);
  }

  void commandLookupNamesTheMessage() {
    Rig rig;
    CommandLibrary &library = rig.library;
    // Fills the first code and leaves the others at their defaults, so the lookup depends on the
    // first data byte alone.
    const auto entry = [](const char *name, const char *text, const char *code1) {
      CommandEntry e;
      e.Name = name;
      e.Bezeichnung = text;
      e.Codes[0] = code1;
      return e;
    };
    // The first byte is compared as two upper-case hexadecimal digits. 0xA0 becomes "A0", passes
    // over "a0" although it stands first, and takes "Start" before the equal "Start2". 0x00
    // becomes "00", which the entry "0" does not match, so the second message stays unnamed.
    library.append(entry("klein", "kleingeschrieben", "a0"));
    library.append(entry("kurz", "eine Ziffer", "0"));
    library.append(entry("Start", "Spiel starten", "A0"));
    library.append(entry("Start2", "zweiter Eintrag", "A0"));
    rig.pump.OpenAdapter(rig.state);
    rig.lawicel->incoming.push_back(makeFrame(0x002, 2, bytes({0xA0, 1})));
    rig.lawicel->incoming.push_back(makeFrame(0x002, 1, bytes({0x00})));
    rig.pump.ReceiveMessages();
    QCOMPARE(rig.displays[0].LEmpfArt1, QString("Start"));
    QCOMPARE(rig.displays[0].LEmpfArt2, QString("Spiel starten"));
    QCOMPARE(rig.displays[1].LEmpfArt1, QString(""));
    QCOMPARE(rig.displays[1].LEmpfArt2, QString(""));
    QCOMPARE((&rig.monitor.receiveLog())->cellText(0, ReceiveLog::ColBez), QString("Spiel starten"));
    QCOMPARE((&rig.monitor.receiveLog())->cellText(1, ReceiveLog::ColBez), QString(""));
  }

  void recordingStoppedStillDisplaysAndDecodes() {
    Rig rig;
    rig.pump.OpenAdapter(rig.state);
    int decoded = 0;
    ReceiveFunction decoder([&decoded](const BusMessage &) { ++decoded; });
    rig.pump.addListener(&decoder);
    // Stopping affects the log rows only; the display and the other listeners still get the
    // message.
    rig.monitor.setReceiveLogStopped(true);
    rig.lawicel->incoming.push_back(makeFrame(0x002, 1, bytes({0x01})));
    rig.pump.TimerEmpfangenGo();
    QCOMPARE(int(rig.displays.size()), 1);
    QCOMPARE(decoded, 1);
    QCOMPARE((&rig.monitor.receiveLog())->rowCount(), 0);
    rig.monitor.setReceiveLogStopped(false);
    rig.lawicel->incoming.push_back(makeFrame(0x00A, 1, bytes({0x02})));
    rig.pump.TimerEmpfangenGo();
    QCOMPARE((&rig.monitor.receiveLog())->rowCount(), 1);
    // The log goes on with the first message after the restart; the one that came while it was
    // stopped is not added later.
    QCOMPARE((&rig.monitor.receiveLog())->cellText(0, ReceiveLog::ColAdresse), QString("$000A"));
  }

  void nothingIsReceivedWhileCardNotReady() {
    Rig rig;
    // No adapter has been opened, so the frame must stay in the adapter and not be fetched and
    // thrown away.
    rig.lawicel->incoming.push_back(makeFrame(1, 1));
    QCOMPARE(rig.pump.ReceiveMessages(), 0);
    QCOMPARE(rig.lawicel->incoming.size(), size_t(1));
    QVERIFY(rig.displays.empty());
    QCOMPARE(rig.laneClears, 0);
  }

  void timeStampModeShowsTheFrameTime() {
    Rig rig(CardIxxatV2Usb);
    rig.v2->setTimeStampModeOnOpen = true;
    rig.pump.OpenAdapter(rig.state);
    QVERIFY(rig.pump.TimeStampMode());
    // The time is in microseconds: 3723 seconds are 1 h 2 min 3 s, and the remaining 004005 gives
    // 004 ms and 005 µs. Without this mode the row would show the fixed clock's 10:30:00.
    rig.v2->incoming.push_back(makeFrame(2, 1, {}, 3723004005u));
    rig.pump.ReceiveMessages();
    QCOMPARE((&rig.monitor.receiveLog())->cellText(0, ReceiveLog::ColZeit), QString("01:02:03:004:005"));
  }

  // A burst far beyond one message per tick: each tick takes up to its bound, nothing is lost, and
  // every message passes display, log and both decoders (device first) in arrival order.
  void burstIsTakenCompletelyInOrder() {
    Rig rig;
    rig.pump.OpenAdapter(rig.state);
    const int burst = 1000;
    // The two data bytes hold the index, low byte first, so the second one, i >> 8, can be checked
    // in the log below.
    for (int i = 0; i < burst; ++i)
      rig.lawicel->incoming.push_back(makeFrame(uint32_t(i), 2, bytes({i & 0xFF, i >> 8})));
    QStringList decoderCalls;
    ReceiveFunction device(
        [&decoderCalls](const BusMessage &m) { decoderCalls << QString("device %1").arg(m.Id); });
    ReceiveFunction test(
        [&decoderCalls](const BusMessage &m) { decoderCalls << QString("test %1").arg(m.Id); });
    // The order of adding decides the order of calls: device has to see a message before test
    // does.
    rig.pump.addListener(&device);
    rig.pump.addListener(&test);
    QSignalSpy inserted((&rig.monitor.receiveLog()), &QAbstractItemModel::rowsInserted);
    // One call takes at most 500 messages, so 1000 need two calls and the third finds nothing.
    QCOMPARE(rig.pump.ReceiveMessages(), 500);
    QCOMPARE(rig.pump.ReceiveMessages(), 500);
    QCOMPARE(rig.pump.ReceiveMessages(), 0);
    // The rows are inserted once per call as a block and not one by one, which spares an attached
    // view 998 updates here.
    QCOMPARE(inserted.count(), 2);
    QCOMPARE(int(rig.displays.size()), burst);
    QCOMPARE(rig.laneClears, burst);
    QCOMPARE(decoderCalls.size(), 2 * burst);
    const ReceiveLog *log = (&rig.monitor.receiveLog());
    QCOMPARE(log->rowCount(), burst);
    for (int i = 0; i < burst; ++i) {
      // The calls alternate by message: both decoders handle message i before either of them sees
      // i + 1.
      QCOMPARE(decoderCalls[2 * i], QString("device %1").arg(i));
      QCOMPARE(decoderCalls[2 * i + 1], QString("test %1").arg(i));
      QCOMPARE(rig.displays[size_t(i)].LEmpfAdresse, IdentifierText(uint32_t(i)));
      QCOMPARE(log->cellText(i, ReceiveLog::ColAdresse), IdentifierText(uint32_t(i)));
      QCOMPARE(log->cellText(i, ReceiveLog::ColCode1 + 1), ByteText(uint8_t(i >> 8)));
    }
  }

  void libraryFaultOnReceiveEndsTheTick() {
    // Throws on the first fetch. The pump must catch it and end the tick with a count of 0, since
    // an exception that escaped here would reach the timer's event loop in the running program.
    struct FaultyAdapter : TestAdapter {
      bool receive(BusMessage &) override { throw std::runtime_error("library fault"); }
    };
    CanBusSettings state;
    state.Karte = CardPeakPci;
    BusPump pump;
    pump.setFamily(AdapterFamily::Peak, std::make_unique<FaultyAdapter>());
    QVERIFY(pump.OpenAdapter(state));
    QCOMPARE(pump.ReceiveMessages(), 0);
  }
};

QTEST_GUILESS_MAIN(TestBusPump)
#include "tst_bus_pump.moc"
