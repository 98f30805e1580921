// The four adapter families against our libraries, over the simulated bus.
#include "bus/adapter_families.h"
#include "bus/bus_device.h"
#include "bus/canusb_family.h"
#include "bus/ixxat_v2_family.h"
#include "bus/ixxat_v3_family.h"
#include "bus/pcan_family.h"
#include "canlink.h"
#include "lawicel_adapter.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <dlfcn.h>

#include <chrono>
#include <thread>

using canlink::Frame;
using canlink::VirtualBus;

namespace {

// The result serves both as an AdapterFamily value and as an index into the array from
// MakeAdapterFamilies, so the enum's order and the array's order must agree. A card number without
// a family falls back to Lawicel.
int slotFor(int card) { return static_cast<int>(AdapterFamilyOfCard(card).value_or(AdapterFamily::Lawicel)); }

LibraryLocation testLibraries() { return {QStringLiteral(TAVRIN_TEST_LIBDIR), false}; }

// The default location holds the test builds, which keep a journal and obey TAVRIN_FAKE_FAIL.
// Tests for missing or shipped libraries use another location.
std::unique_ptr<AdapterBackEnd> makeFamily(int card, const LibraryLocation &where = testLibraries()) {
  return MakeAdapterFamily(static_cast<AdapterFamily>(slotFor(card)), where);
}

// Only PEAK chooses its file by card, with one library for the PCI cards and one for USB. Lawicel
// leaves the switch by break, so the final return serves it and any value outside the enum.
QString libraryFile(int card) {
  switch (static_cast<AdapterFamily>(slotFor(card))) {
  case AdapterFamily::IxxatV2:
    return QString::fromLatin1(IxxatV2Family::LibraryFile);
  case AdapterFamily::IxxatV3:
    return QString::fromLatin1(IxxatV3Family::LibraryFile);
  case AdapterFamily::Peak:
    return QString::fromLatin1(PcanFamily::libraryFileFor(card));
  case AdapterFamily::Lawicel:
    break;
  }
  return QString::fromLatin1(CanUsbFamily::LibraryFile);
}

// open() writes Status and Name into the state, so a test that opens twice takes a fresh state or
// clears both fields, or it might read the first open's texts. The device "sim" is the in-process
// bus that TestNode is attached to.
TCanState simState(int card, uint8_t btr0 = 0x00, uint8_t btr1 = 0x2B) {
  TCanState state;
  state.Karte = card;
  state.Geraet = QStringLiteral("sim");
  state.Takt0 = btr0;
  state.Takt1 = btr1;
  return state;
}

// Length is taken from the list, which must hold no more than the eight bytes that Data has room
// for. Tests that need a Length unlike the byte count overwrite it afterwards.
BusMessage message(uint32_t id, std::initializer_list<uint8_t> bytes) {
  BusMessage m;
  m.Id = id;
  m.Length = static_cast<uint8_t>(bytes.size());
  std::copy(bytes.begin(), bytes.end(), m.Data.begin());
  return m;
}

// Holds a test build of a library loaded (only if the family loaded it) and reads its journal.
class LoadedLibrary {
public:
  // RTLD_NOLOAD yields a handle only if the library is already in the process and null otherwise,
  // so asking does not load it. A handle obtained this way counts as a further reference and keeps
  // the library, with its journal, in memory after the family has closed its own.
  explicit LoadedLibrary(const QString &file)
      : m_handle(dlopen(QFile::encodeName(QStringLiteral(TAVRIN_TEST_LIBDIR "/") + file).constData(),
                        RTLD_NOW | RTLD_NOLOAD)) {}
  // Gives the extra reference back. If it were kept, the library would stay mapped and a later
  // check that a family had really unloaded it would fail.
  ~LoadedLibrary() {
    if (m_handle != nullptr)
      dlclose(m_handle);
  }
  bool isLoaded() const { return m_handle != nullptr; }
  QStringList journal() const {
    // Needs isLoaded(): with a null handle dlsym would search the global symbols, not this
    // library. A library that lacks the function yields an empty list. Otherwise there is one
    // entry for each recorded call, in order.
    auto fn = reinterpret_cast<const char *(*)()>(dlsym(m_handle, "TavrinTestJournal"));
    return fn != nullptr ? QString::fromUtf8(fn()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                         : QStringList();
  }

private:
  void *m_handle;
};

// A controller on the simulated bus.
class TestNode : public canlink::Node {
public:
  // The bus is given a plain pointer to this object, so the node attaches for exactly its own
  // lifetime and the destructor has to detach it before the pointer goes stale.
  TestNode() { VirtualBus::instance().attach(this); }
  ~TestNode() override { VirtualBus::instance().detach(this); }
  void deliver(const Frame &frame) override { heard.push_back(frame); }
  // With the default of -1 the frame's length is the number of bytes given. An explicit length
  // allows a code that does not match the data, such as 15 with eight bytes, while the copy still
  // covers only the bytes listed.
  void transmit(uint32_t id, std::initializer_list<uint8_t> bytes, int length = -1) {
    Frame f;
    f.id = id;
    f.len = static_cast<uint8_t>(length >= 0 ? length : int(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), f.data);
    VirtualBus::instance().transmit(this, f);
  }
  // Filled by deliver() as the bus hands out frames, so a test calls settleBus() before it looks
  // at what a family has sent.
  std::vector<Frame> heard;
};

// The adapter must have been created before path() can name its pseudo-terminal for an "slcan:"
// device. Without a terminal the serial tests cannot run at all, so failure ends the whole program
// and not just one test.
std::unique_ptr<sim::LawicelAdapter> plugInLawicel() {
  auto adapter = std::make_unique<sim::LawicelAdapter>();
  std::string error;
  if (!adapter->create(error))
    qFatal("pseudo-terminal: %s", error.c_str());
  adapter->start();
  return adapter;
}

// Polls like the receive timer does, for up to five seconds.
bool receiveWithin(AdapterBackEnd &family, BusMessage &into) {
  QElapsedTimer timer;
  timer.start();
  // Frames from the pseudo-terminal arrive in their own time, so a single receive() could come too
  // early. On the in-process bus the tests do without this loop and expect the frame at the first
  // call.
  while (!family.receive(into)) {
    if (timer.elapsed() > 5000)
      return false;
    QThread::usleep(500);
  }
  return true;
}

// Steps the bus until no frame is pending. The limit of 100 steps keeps a bus that never empties
// from hanging the test run.
void settleBus() {
  for (int i = 0; i < 100 && VirtualBus::instance().pending() > 0; ++i)
    VirtualBus::instance().step();
}

} // namespace

// Most tests follow one path: make the family for a card, open it, exchange frames with a TestNode
// or a serial adapter, then close it so that the library is unloaded. Control over the libraries
// goes through the environment: TAVRIN_FAKE_FAIL names the library call that is to fail, or
// "unplug" for a device that has gone, and TAVRIN_CAN_DEVICE overrides the device. The virtual bus
// and the environment are shared by all tests in the process, which is why init() and cleanup()
// reset them around each row.
class TestAdapterFamilies : public QObject {
  Q_OBJECT
private slots:
  void initTestCase() {
    // The tests count on a bus that carries just their own frames: trafficOverSim, for one,
    // expects its first receive() to find nothing. This is set once, before any family opens a
    // library.
    qputenv("TAVRIN_SIM_INSTALLATION", "none");
    VirtualBus::instance().markInstallationJoined();
  }
  void init() {
    // A failing QVERIFY returns from the test at once, possibly between qputenv and qunsetenv, so
    // the variables cannot be left to the tests alone to clear.
    qunsetenv("TAVRIN_FAKE_FAIL");
    qunsetenv("TAVRIN_CAN_DEVICE");
  }
  void cleanup() {
    init();
    // Frames still pending on the shared bus would otherwise reach the next test's node and upset
    // its counts.
    settleBus();
  }

  // In each row, fail names the library call that is made to fail, ready is the expected result of
  // open(), and named tells whether the device name was already known when the open stopped.
  void openReportsEachStep_data() {
    QTest::addColumn<int>("card");
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("fail");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("ready");
    QTest::addColumn<bool>("named");
    const QString sim = QStringLiteral("sim"), none = QStringLiteral("socketcan:tavrinnone0");
    QTest::newRow("V2 ok") << 2 << sim << ""
                           << "CanBus VCI V2 initialisiert !" << true << true;
    QTest::newRow("V2 no board") << 2 << none << ""
                                 << "CAN Karte nicht gefunden !" << false << false;
    QTest::newRow("V2 name") << 1 << sim << "VCI_GetBrdNameByType"
                             << "CAN Karte nicht gefunden !" << false << false;
    // The board name is read before the board is prepared, so from this step on a failed open
    // still leaves Name filled, unlike the two rows before it.
    QTest::newRow("V2 prepare") << 1 << sim << "VCI_PrepareBoard"
                                << "Fehler VCI_PrepareBoard !" << false << true;
    QTest::newRow("V2 init") << 2 << sim << "VCI_InitCan"
                             << "Fehler VCI_InitCan !" << false << true;
    QTest::newRow("V2 tx queue") << 2 << sim << "VCI_ConfigTXQueue"
                                 << "Fehler VCI_ConfigTXQueue !" << false << true;
    QTest::newRow("V2 rx queue") << 2 << sim << "VCI_ConfigRXQueue"
                                 << "Fehler VCI_ConfigRXQueue !" << false << true;
    // The status says VCI_AssignQueue although the call is VCI_AssignRxQueObj. The texts are
    // compared exactly, so the shorter form has to stay.
    QTest::newRow("V2 assign") << 2 << sim << "VCI_AssignRxQueObj"
                               << "Fehler VCI_AssignQueue !" << false << true;
    QTest::newRow("V2 start") << 2 << sim << "VCI_StartCan"
                              << "Fehler VCI_StartCan !" << false << true;
    QTest::newRow("V3 ok") << 3 << sim << ""
                           << "CanBus VCI V3 initialisiert !" << true << true;
    QTest::newRow("V3 no device") << 3 << none << ""
                                  << "Device nicht gefunden !" << false << false;
    QTest::newRow("V3 enum open") << 3 << sim << "vciEnumDeviceOpen"
                                  << "Device nicht gefunden !" << false << false;
    QTest::newRow("V3 enum next") << 3 << sim << "vciEnumDeviceNext"
                                  << "Device nicht gefunden !" << false << false;
    // The status is the same as for a missing device, but the enumeration has already supplied the
    // name. Only the named column tells this case from the ones above.
    QTest::newRow("V3 device open") << 3 << sim << "vciDeviceOpen"
                                    << "Device nicht gefunden !" << false << true;
    QTest::newRow("V3 channel open") << 3 << sim << "canChannelOpen"
                                     << "Fehler VCI_CanChannel open !" << false << true;
    QTest::newRow("V3 channel init") << 3 << sim << "canChannelInitialize"
                                     << "Fehler VCI_CanChannel initialize !" << false << true;
    QTest::newRow("V3 channel activate") << 3 << sim << "canChannelActivate"
                                         << "Fehler VCI_CanChannel activate !" << false << true;
    QTest::newRow("V3 control open") << 3 << sim << "canControlOpen"
                                     << "Fehler VCI_CanControl open !" << false << true;
    QTest::newRow("V3 control init") << 3 << sim << "canControlInitialize"
                                     << "Fehler VCI_CanControl initialize !" << false << true;
    QTest::newRow("V3 filter") << 3 << sim << "canControlSetAccFilter"
                               << "Fehler VCI_CanControl set !" << false << true;
    QTest::newRow("V3 start") << 3 << sim << "canControlStart"
                              << "Fehler VCI_CanControl start !" << false << true;
    QTest::newRow("PEAK ok") << 4 << sim << ""
                             << "CAN Karte Ok !" << true << true;
    QTest::newRow("PEAK absent") << 6 << none << ""
                                 << "CAN Karte nicht gefunden !" << false << false;
    // PEAK asks for its name with CAN_VersionInfo, which comes after CAN_Init, so a failure here
    // leaves the name empty. LAWICEL behaves alike with canusb_Open.
    QTest::newRow("PEAK init") << 5 << sim << "CAN_Init"
                               << "CAN Karte nicht gefunden !" << false << false;
    QTest::newRow("LAWICEL ok") << 7 << sim << ""
                                << "CAN Karte Ok !" << true << true;
    QTest::newRow("LAWICEL absent") << 7 << "slcan:/dev/tavrin-none"
                                    << ""
                                    << "CAN Karte nicht gefunden !" << false << false;
    QTest::newRow("LAWICEL open") << 7 << sim << "canusb_Open"
                                  << "CAN Karte nicht gefunden !" << false << false;
  }
  void openReportsEachStep() {
    QFETCH(int, card);
    QFETCH(QString, device);
    QFETCH(QString, fail);
    QFETCH(QString, status);
    QFETCH(bool, ready);
    QFETCH(bool, named);
    // The variable must be set before open(), which makes the calls that are to fail. The rows
    // that succeed pass an empty text, which matches no call.
    qputenv("TAVRIN_FAKE_FAIL", fail.toLatin1());
    auto family = makeFamily(card);
    TCanState state = simState(card);
    state.Geraet = device;
    bool timeStampMode = false;
    QCOMPARE(family->open(state, timeStampMode), ready);
    QCOMPARE(state.Status, status);
    QCOMPARE(!state.Name.isEmpty(), named);
    if (ready) // a technician must see which device is behind the adapter
      QVERIFY2(state.Name.endsWith(QStringLiteral("[sim]")), qPrintable(state.Name));
    // Only the two IXXAT V2 cards, numbers 1 and 2, switch time stamp mode on, and only when the
    // whole open succeeds. After a failure the flag must still be false.
    QCOMPARE(timeStampMode, ready && card <= 2);
    QVERIFY(family->isLoaded()); // a failed open stays half set up until the next close
    family->close();
    QVERIFY(!family->isLoaded());
    // The temporary LoadedLibrary finds nothing only if the family gave up the last reference, so
    // a library handle leaked by close() would show here.
    QVERIFY(!LoadedLibrary(libraryFile(card)).isLoaded()); // really unloaded, not just forgotten
  }

  // The arguments of every call, as the families pass them (journal of the test builds).
  void callsAsTabled_data() {
    QTest::addColumn<int>("card");
    QTest::addColumn<int>("btr0");
    QTest::addColumn<int>("btr1");
    QTest::addColumn<QString>("library");
    QTest::addColumn<QStringList>("calls");
    const QStringList v2Close = {"VCI_TransmitObj(0,1,0x12,2)", "VCI_ResetBoard(0)", "VCI_CancelBoard(0)"};
    // %1 stands for the board type, 3 for PCMCIA and 15 for USB. In VCI_PrepareBoard, 53248 is the
    // Mem value 0xD000 set in the test body and the 5 after it is Irq. VCI_InitCan gets the two
    // timing bytes unchanged.
    const QStringList v2 = {"TavrinSetBusDevice(sim)",
                            "VCI_SearchBoard(%1)",
                            "VCI_GetBrdNameByType(%1)",
                            "VCI_PrepareBoard(%1,53248,5,0,0,0)",
                            "VCI_InitCan(0,0,0x03,0x2B,0)",
                            "VCI_ConfigQueue(0,0,0,20,0,0,10)",
                            "VCI_ConfigQueue(0,0,1,100,0,0,10)",
                            "VCI_AssignRxQueObj(0,2,1,0,0)",
                            "VCI_ResetCan(0,0)",
                            "VCI_StartCan(0,0)",
                            "VCI_ResetTimeStamp(0)"};
    auto withType = [&](const char *type) {
      QStringList calls;
      // Only entries that contain %1 go through arg(), because QString warns when there is no
      // place marker to fill.
      for (const QString &c : v2)
        calls << (c.contains(QLatin1String("%1")) ? c.arg(QLatin1String(type)) : c);
      return calls + v2Close;
    };
    QTest::newRow("V2 PCMCIA") << 1 << 0x03 << 0x2B << "libvci11un6.so" << withType("3");
    QTest::newRow("V2 USB") << 2 << 0x03 << 0x2B << "libvci11un6.so" << withType("15");
    // The numbers are handles passed on from step to step: 256 for the enumeration, 257 for the
    // device, 258 for the channel and 259 for the control. Closing runs backwards through control,
    // channel and device, so nothing is closed while something opened from it is still in use.
    QTest::newRow("V3") << 3 << 0x03 << 0x2B << "libvcinpl.so"
                        << QStringList{"TavrinSetBusDevice(sim)",
                                       "vciEnumDeviceOpen()",
                                       "vciEnumDeviceNext(256)",
                                       "vciDeviceOpen(1)",
                                       "canChannelOpen(257,0,0)",
                                       "canChannelInitialize(258,100,1,20,1)",
                                       "canChannelActivate(258,-1)",
                                       "canControlOpen(257,0)",
                                       "canControlInitialize(259,5,0x03,0x2B)",
                                       "canControlSetAccFilter(259,0,1024,1039)",
                                       "canControlStart(259,-1)",
                                       "canChannelPostMessage(258)",
                                       "canControlClose(259)",
                                       "canChannelClose(258)",
                                       "vciDeviceClose(257)"};
    // The two timing bytes travel as one word, Takt0 in the upper half: 0x03 and 0x2F become
    // 0x032F. The filter from 0 to 2047 lets every 11-bit identifier through.
    const QStringList pcan = {
        "TavrinSetBusDevice(sim)", "CAN_ResetClient()",   "CAN_Init(0x032F,0)", "CAN_VersionInfo()",
        "CAN_MsgFilter(0,2047,0)", "CAN_Write(0x12,0,2)", "CAN_Close()"};
    QTest::newRow("PEAK PCIExpress") << 4 << 0x03 << 0x2F << "libpcan_pci.so" << pcan;
    QTest::newRow("PEAK PCI") << 5 << 0x03 << 0x2F << "libpcan_pci.so" << pcan;
    QTest::newRow("PEAK USB") << 6 << 0x03 << 0x2F << "libpcan_usb.so" << pcan;
    // All eight data bytes reach the library, also those beyond the length of 2.
    QTest::newRow("LAWICEL") << 7 << 0x03 << 0x2F << "libcanusbdrv.so"
                             << QStringList{
                                    "TavrinSetBusDevice(sim)", "canusb_Open(null,3:47,0x0,0xFFFFFFFF,0)",
                                    "canusb_VersionInfo(1)",
                                    "canusb_Write(1,0x12,0,2,11 22 33 44 55 66 77 88)", "canusb_Close(1)"};
  }
  void callsAsTabled() {
    QFETCH(int, card);
    QFETCH(int, btr0);
    QFETCH(int, btr1);
    QFETCH(QString, library);
    QFETCH(QStringList, calls);
    auto family = makeFamily(card);
    TCanState state = simState(card, uint8_t(btr0), uint8_t(btr1));
    state.Mem = 0xD000;
    state.Irq = 5;
    bool timeStampMode = false;
    QVERIFY(family->open(state, timeStampMode));
    LoadedLibrary loaded(library); // the family loaded exactly this file
    QVERIFY(loaded.isLoaded());
    BusMessage sent = message(0x12, {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88});
    // The message is built with eight bytes and then shortened, so the journal can show whether a
    // family passes on just the two valid bytes or the whole buffer.
    sent.Length = 2;
    QCOMPARE(family->send(sent), 1);
    family->close();
    // The calls made by close() can be read only because loaded still holds the library. Without
    // that reference close() would have unloaded it, journal and all.
    QCOMPARE(loaded.journal(), calls);
  }

  void trafficOverSim_data() {
    QTest::addColumn<int>("card");
    // One card from each family: 1 is IXXAT V2, 3 is IXXAT V3, 5 is PEAK and 7 is LAWICEL. Other
    // tests reuse this table, so a card added here runs in them as well.
    for (int card : {1, 3, 5, 7})
      QTest::addRow("%s", CardTypeTexts[card]) << card;
  }
  void trafficOverSim() {
    QFETCH(int, card);
    TestNode node;
    auto family = makeFamily(card);
    TCanState state = simState(card);
    bool timeStampMode = false;
    QVERIFY(family->open(state, timeStampMode));

    BusMessage received;
    // 0xEE marks bytes that receive() has not written, which makes an overwrite beyond the
    // received length visible below.
    received.Data.fill(0xEE);
    QVERIFY(!family->receive(received));
    node.transmit(0x012, {0xA1, 0xB2, 0xC3});
    QVERIFY(family->receive(received));
    QCOMPARE(received.Id, 0x012u);
    QCOMPARE(received.Length, uint8_t(3));
    const std::array<uint8_t, 8> expected = {0xA1, 0xB2, 0xC3, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
    QCOMPARE(received.Data, expected); // bytes beyond the length keep what was there
    QVERIFY(!family->receive(received));

    // A length code above 8 from the bus never carries more than 8 bytes.
    node.transmit(0x013, {1, 2, 3, 4, 5, 6, 7, 8}, 15);
    QVERIFY(family->receive(received));
    QCOMPARE(received.Length, uint8_t(8));
    // An empty frame is still a received message. Whether something arrived is told by the return
    // value, never by Length.
    node.transmit(0x014, {}, 0);
    QVERIFY(family->receive(received));
    QCOMPARE(received.Length, uint8_t(0));

    // An extended frame: the IXXAT and PEAK controllers, set up for standard frames, do not
    // see it; the LAWICEL adapter, open for everything, hands it on.
    node.transmit(0x1ABCDE, {0x5A});
    QCOMPARE(family->receive(received), card == CardLawicel);
    if (card == CardLawicel)
      QCOMPARE(received.Id, 0x1ABCDEu);

    QCOMPARE(family->send(message(0x034, {1, 2, 3, 4, 5})), 1);
    // Length 12 is more than a CAN frame can hold. The family must neither refuse the message nor
    // read past Data, but send it with length 8, as the second heard frame shows.
    BusMessage nonsense = message(0x7FF, {9, 8, 7, 6, 5, 4, 3, 2});
    nonsense.Length = 12;
    QCOMPARE(family->send(nonsense), 1);
    settleBus();
    QCOMPARE(node.heard.size(), std::size_t(2));
    QCOMPARE(node.heard[0].id, 0x034u);
    QCOMPARE(node.heard[0].len, uint8_t(5));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(node.heard[0].data), 5), QByteArray("\1\2\3\4\5", 5));
    QCOMPARE(node.heard[1].id, 0x7FFu);
    QCOMPARE(node.heard[1].len, uint8_t(8));
    family->close();
  }

  // An identifier beyond 11 bits as a standard frame: every family's adapter refuses it for
  // good (the pump drops it), and the next message goes out as usual.
  void identifierBeyondElevenBitsRefusedForGood_data() {
    QTest::addColumn<int>("card");
    QTest::addColumn<uint32_t>("id");
    for (int card : {1, 3, 5, 7})
      for (uint32_t id : {0x800u, 0x12FFFFFu})
        QTest::addRow("%s %X", CardTypeTexts[card], id) << card << id;
  }
  void identifierBeyondElevenBitsRefusedForGood() {
    QFETCH(int, card);
    QFETCH(uint32_t, id);
    TestNode node;
    auto family = makeFamily(card);
    TCanState state = simState(card);
    bool timeStampMode = false;
    QVERIFY(family->open(state, timeStampMode));
    // SendRefused must stay distinct from SendAgain, which an unplugged adapter returns. A message
    // that can never be sent would block the queue for good if the pump kept it for another try.
    QCOMPARE(family->send(message(id, {0xF0})), AdapterBackEnd::SendRefused);
    QCOMPARE(family->send(message(0x034, {0xC6})), AdapterBackEnd::SendOk);
    settleBus();
    QCOMPARE(node.heard.size(), std::size_t(1));
    QCOMPARE(node.heard[0].id, 0x034u);
    family->close();
  }

  // A controller answering many messages at once: nothing lost, order kept, beyond the
  // library's own receive FIFO.
  void burstKeepsEveryMessage_data() { trafficOverSim_data(); }
  void burstKeepsEveryMessage() {
    QFETCH(int, card);
    TestNode node;
    auto family = makeFamily(card);
    TCanState state = simState(card);
    bool timeStampMode = false;
    QVERIFY(family->open(state, timeStampMode));
    // All 300 frames are sent before the first receive(). The data carries the index, low byte
    // first, because the identifier repeats after 256 frames: index 299 travels as 0x2B 0x01 and
    // reads back as 0x2B | 1 << 8 = 299.
    for (int i = 0; i < 300; ++i)
      node.transmit(0x100 + (i % 0x100), {uint8_t(i), uint8_t(i >> 8)});
    BusMessage received;
    for (int i = 0; i < 300; ++i) {
      QVERIFY2(family->receive(received), qPrintable(QString::number(i)));
      QCOMPARE(received.Data[0] | received.Data[1] << 8, i);
    }
    QVERIFY(!family->receive(received));
    family->close();
  }

  void v2TimeStamps() {
    TestNode node;
    IxxatV2Family family(testLibraries());
    TCanState state = simState(CardIxxatV2Usb);
    bool timeStampMode = false;
    QVERIFY(family.open(state, timeStampMode));
    QVERIFY(timeStampMode);
    // The pause sets a lower bound for the stamp. Stamps are in microseconds, so 30 ms must give
    // at least 30000, and the upper limit of ten seconds catches a wrong unit or a clock that was
    // not reset by open().
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    node.transmit(0x020, {1});
    BusMessage received;
    QVERIFY(family.receive(received));
    QVERIFY2(received.TimeStamp >= 30000 && received.TimeStamp < 10000000,
             qPrintable(QString::number(received.TimeStamp)));
    // The board counts in coarser ticks, which the family scales to microseconds, so each stamp is
    // a whole multiple of the resolution.
    QCOMPARE(received.TimeStamp % IxxatV2Family::TimeStampResolution, 0u);
    const uint32_t first = received.TimeStamp;

    family.resetTimeStamp();
    node.transmit(0x020, {2});
    QVERIFY(family.receive(received));
    // The clock starts again at the reset, so the later frame carries the smaller stamp. The first
    // one was at least 30000, which leaves room for the time the second takes.
    QVERIFY(received.TimeStamp < first);
    family.close();
  }

  void v3NonDataMessageLeavesReceivedMessageUnchanged() {
    TestNode node;
    IxxatV3Family family(testLibraries());
    TCanState state = simState(CardIxxatV3Usb);
    bool timeStampMode = false;
    QVERIFY(family.open(state, timeStampMode));
    // The controller's start notice waits in the FIFO: it is not handed on.
    BusMessage received = message(0x555, {0xEE, 0xEE});
    // Every field gets a recognisable value beforehand, so a receive() that returns false after
    // copying part of the notice would be noticed.
    received.TimeStamp = 77;
    QVERIFY(!family.receive(received));
    QCOMPARE(received.Id, 0x555u);
    QCOMPARE(received.Length, uint8_t(2));
    QCOMPARE(received.Data[0], uint8_t(0xEE));
    QCOMPARE(received.TimeStamp, 77u);

    // A notice ahead of data does not hold the data back.
    qputenv("TAVRIN_FAKE_FAIL", "unplug");
    QCOMPARE(family.send(message(0x10, {1})), 0); // leaves a device-gone notice in the FIFO
    // The failure has to be lifted before the node transmits, since an unplugged adapter would not
    // take the frame in. The FIFO then holds the notice first and the data behind it.
    qunsetenv("TAVRIN_FAKE_FAIL");
    node.transmit(0x011, {0x42});
    // A single call must skip the notice and return the data. Returning false at the notice would
    // tell the caller that nothing is waiting.
    QVERIFY(family.receive(received));
    QCOMPARE(received.Id, 0x011u);
    family.close();
  }

  // Adapter unplugged while open: sends refused (the pump shows "Fehler beim Senden" and
  // keeps the message), nothing received, and a reopen works once it is back.
  void unpluggedWhileOpen_data() { trafficOverSim_data(); }
  void unpluggedWhileOpen() {
    QFETCH(int, card);
    TestNode node;
    auto family = makeFamily(card);
    TCanState state = simState(card);
    bool timeStampMode = false;
    QVERIFY(family->open(state, timeStampMode));
    qputenv("TAVRIN_FAKE_FAIL", "unplug");
    node.transmit(0x012, {1});
    BusMessage received;
    // Three rounds stand for the pump's repeated attempts: the answer must stay SendAgain each
    // time and not change after the first failure.
    for (int tick = 0; tick < 3; ++tick) {
      QCOMPARE(family->send(message(0x034, {1, 2})), AdapterBackEnd::SendAgain);
      QVERIFY(!family->receive(received));
    }
    qunsetenv("TAVRIN_FAKE_FAIL");
    settleBus();
    // None of the refused messages may turn up once the adapter is back. The pump keeps them and
    // sends them again itself, so one queued in the library as well would go out twice.
    QVERIFY(node.heard.empty());

    family->close();
    // close() comes first because the family still holds the old library and its handles. The
    // fresh state keeps the texts of the first open out of the second.
    state = simState(card);
    QVERIFY(family->open(state, timeStampMode));
    QCOMPARE(family->send(message(0x034, {1, 2})), 1);
    settleBus();
    QCOMPARE(node.heard.size(), std::size_t(1));
    family->close();
  }

  // The same with a real serial line: the simulated LAWICEL adapter on a pseudo-terminal is
  // pulled out while open, then plugged in again.
  void unpluggedSerialAdapter_data() {
    QTest::addColumn<int>("card");
    QTest::addColumn<QString>("absent");
    QTest::newRow("V2") << 2 << "CAN Karte nicht gefunden !";
    QTest::newRow("V3") << 3 << "Device nicht gefunden !";
    QTest::newRow("PEAK") << 6 << "CAN Karte nicht gefunden !";
    QTest::newRow("LAWICEL") << 7 << "CAN Karte nicht gefunden !";
  }
  void unpluggedSerialAdapter() {
    QFETCH(int, card);
    QFETCH(QString, absent);
    auto adapter = plugInLawicel();
    auto family = makeFamily(card);
    TCanState state = simState(card, 0x03, 0x2F);
    state.Geraet = QStringLiteral("slcan:") + QString::fromStdString(adapter->path());
    bool timeStampMode = false;
    QVERIFY2(family->open(state, timeStampMode), qPrintable(state.Status));
    QCOMPARE(QString::fromStdString(adapter->bitRate()), QStringLiteral("S3")); // 100 kBaud
    QVERIFY2(state.Name.contains(QString::fromStdString(adapter->path())), qPrintable(state.Name));

    QCOMPARE(family->send(message(0x034, {0xC6})), 1);
    // The frame crosses the pseudo-terminal to the adapter in its own time, so the check repeats
    // until it has arrived.
    QTRY_COMPARE(adapter->transmitted().size(), std::size_t(1));
    canlink::Frame f;
    f.id = 0x035;
    f.len = 2;
    f.data[0] = 0xC9;
    f.data[1] = 26;
    adapter->deliver(f);
    BusMessage received;
    QVERIFY(receiveWithin(*family, received));
    QCOMPARE(received.Id, 0x035u);

    adapter->unplug();
    for (int tick = 0; tick < 3; ++tick) {
      // The test asks only that the message is not reported as sent. On a real line it does not
      // fix which failure value each family returns.
      QVERIFY(family->send(message(0x034, {0xC8})) != 1);
      QVERIFY(!family->receive(received));
    }
    family->close();

    // Gone for good: the open says so.
    state.Name.clear();
    // Both texts are cleared so that the absent message checked below can only come from the new
    // open().
    state.Status.clear();
    QVERIFY(!family->open(state, timeStampMode));
    QCOMPARE(state.Status, absent);
    family->close();

    auto replugged = plugInLawicel();
    // The new adapter has its own pseudo-terminal, whose path may differ from the first, so the
    // device is set again.
    state.Geraet = QStringLiteral("slcan:") + QString::fromStdString(replugged->path());
    QVERIFY2(family->open(state, timeStampMode), qPrintable(state.Status));
    QCOMPARE(family->send(message(0x034, {0xC8})), 1);
    QTRY_COMPARE(replugged->transmitted().size(), std::size_t(1));
    family->close();
  }

  void missingLibrary_data() { trafficOverSim_data(); }
  void missingLibrary() {
    QFETCH(int, card);
    QTemporaryDir empty;
    auto family = makeFamily(card, LibraryLocation{empty.path(), false});
    TCanState state = simState(card);
    bool timeStampMode = false;
    QVERIFY(!family->open(state, timeStampMode));
    // A library that is not found leaves Status and Name empty, unlike one that lacks a function,
    // where the family writes the message itself. A caller can therefore tell the two apart.
    QCOMPARE(state.Status, QString());
    QCOMPARE(state.Name, QString());
    QVERIFY(!family->isLoaded());
    BusMessage received;
    // From here on every operation runs on a family without a library. Each must return its
    // failure value or do nothing, and not call through an entry point that was never resolved.
    QCOMPARE(family->send(message(1, {1})), 0);
    QVERIFY(!family->receive(received));
    family->resetTimeStamp();
    family->shutdown();
    family->close();
  }

  void missingEntryPoint() {
    PcanFamily family(LibraryLocation{QStringLiteral(TAVRIN_STUB_LIBDIR), false});
    TCanState state = simState(CardPeakUsb);
    bool timeStampMode = false;
    QVERIFY(!family.open(state, timeStampMode));
    // CAN_Status is missing too, but the program never calls it.
    QCOMPARE(state.Status, QStringLiteral("Funktion CAN_Write fehlt in libpcan_usb.so !"));
    // An incomplete library is dropped at once. This differs from a failed card open, after which
    // the library stays loaded until close().
    QVERIFY(!family.isLoaded());
    QCOMPARE(family.send(message(1, {1})), 0);
  }

  void failureInsideLibraryIsCaught() {
    PcanFamily family(LibraryLocation{QStringLiteral(TAVRIN_STUB_LIBDIR), false});
    // The card picks the stub: the PCI file in this directory has every needed function but throws
    // from each call, while the USB file used above lacks CAN_Write.
    TCanState state = simState(CardPeakPci);
    bool timeStampMode = false;
    QVERIFY(!family.open(state, timeStampMode));
    // An exception out of the library must end inside the family and look like an ordinary missing
    // card. The library itself was complete, so it stays loaded until close().
    QCOMPARE(state.Status, QStringLiteral("CAN Karte nicht gefunden !"));
    QVERIFY(family.isLoaded());
    QCOMPARE(family.send(message(1, {1})), 0); // not reported as sent
    BusMessage received;
    QVERIFY(!family.receive(received));
    family.close();
    QVERIFY(!family.isLoaded());
  }

  // The order of precedence is environment, then setting, then a default built from the unit
  // number: unit 2 gives socketcan:can2 for IXXAT, and unit 1 gives slcan:/dev/ttyUSB1 for
  // LAWICEL.
  void deviceChoice_data() {
    QTest::addColumn<int>("card");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("environment");
    QTest::addColumn<QString>("device");
    QTest::newRow("IXXAT default") << 1 << 2 << ""
                                   << ""
                                   << "socketcan:can2";
    QTest::newRow("IXXAT V3 default") << 3 << 0 << ""
                                      << ""
                                      << "socketcan:can0";
    QTest::newRow("PEAK default") << 6 << 3 << ""
                                  << ""
                                  << "socketcan:can3";
    QTest::newRow("LAWICEL default") << 7 << 1 << ""
                                     << ""
                                     << "slcan:/dev/ttyUSB1";
    QTest::newRow("setting") << 7 << 1 << "sim"
                             << ""
                             << "sim";
    QTest::newRow("environment wins") << 3 << 0 << "slcan:/dev/ttyS0"
                                      << "sim"
                                      << "sim";
  }
  void deviceChoice() {
    QFETCH(int, card);
    QFETCH(int, unit);
    QFETCH(QString, setting);
    QFETCH(QString, environment);
    QFETCH(QString, device);
    if (!environment.isEmpty())
      qputenv("TAVRIN_CAN_DEVICE", environment.toUtf8());
    TCanState state;
    state.Karte = card;
    state.Einheit = unit;
    state.Geraet = setting;
    QCOMPARE(ChooseBusDevice(state), device);
  }

  // Shut-down: IXXAT V2 resets and releases its board, PEAK only unloads, the others do nothing.
  void shutdown_data() {
    QTest::addColumn<int>("card");
    QTest::addColumn<QString>("library");
    QTest::addColumn<bool>("stillLoaded");
    QTest::addColumn<QStringList>("lastCalls");
    QTest::newRow("V2") << 2 << "libvci11un6.so" << false
                        << QStringList{"VCI_ResetTimeStamp(0)", "VCI_ResetBoard(0)", "VCI_CancelBoard(0)"};
    // The last call recorded is still the one that ended open(), which shows that shutdown() made
    // no library call for V3. The PEAK and LAWICEL rows prove the same in this way.
    QTest::newRow("V3") << 3 << "libvcinpl.so" << true << QStringList{"canControlStart(259,-1)"};
    QTest::newRow("PEAK") << 6 << "libpcan_usb.so" << false << QStringList{"CAN_MsgFilter(0,2047,0)"};
    QTest::newRow("LAWICEL") << 7 << "libcanusbdrv.so" << true << QStringList{"canusb_VersionInfo(1)"};
  }
  void shutdown() {
    QFETCH(int, card);
    QFETCH(QString, library);
    QFETCH(bool, stillLoaded);
    QFETCH(QStringList, lastCalls);
    auto family = makeFamily(card);
    TCanState state = simState(card);
    bool timeStampMode = false;
    QVERIFY(family->open(state, timeStampMode));
    {
      // The extra reference keeps the journal readable where shutdown() unloads the library. The
      // block ends before close(), so the reference is gone when the family lets go.
      LoadedLibrary loaded(library);
      family->shutdown();
      QCOMPARE(family->isLoaded(), stillLoaded);
      const QStringList journal = loaded.journal();
      // Only the tail is compared, since callsAsTabled already checks the calls made by open().
      QCOMPARE(journal.mid(journal.size() - lastCalls.size()), lastCalls);
    }
    // For V2 and PEAK the library is already gone at this point, so close() must also cope with a
    // family that shutdown() has unloaded.
    family->close();
  }

  // The shipped libraries, found next to the program without any environment.
  void shippedLibrariesOverSim_data() {
    QTest::addColumn<int>("card");
    QTest::addColumn<QString>("status");
    QTest::newRow("V2") << 2 << "CanBus VCI V2 initialisiert !";
    QTest::newRow("V3") << 3 << "CanBus VCI V3 initialisiert !";
    QTest::newRow("PEAK PCI") << 5 << "CAN Karte Ok !";
    QTest::newRow("PEAK USB") << 6 << "CAN Karte Ok !";
    QTest::newRow("LAWICEL") << 7 << "CAN Karte Ok !";
  }
  void shippedLibrariesOverSim() {
    QFETCH(int, card);
    QFETCH(QString, status);
    TestNode node;
    AdapterFamilies families = MakeAdapterFamilies();
    AdapterBackEnd &family = *families[slotFor(card)];
    TCanState state;
    state.Karte = card;
    state.Einheit = 1;
    state.Takt0 = 0x01;
    state.Takt1 = 0x2B;
    // Geraet is left unset, so without this variable open() would go for a default device built
    // from unit 1, such as socketcan:can1, and not for the simulated bus.
    qputenv("TAVRIN_CAN_DEVICE", "sim");
    bool timeStampMode = false;
    QVERIFY(family.open(state, timeStampMode));
    QCOMPARE(state.Status, status);
    QVERIFY2(state.Name.contains(QStringLiteral("[sim]")), qPrintable(state.Name));
    node.transmit(0x02A, {0xC9, 26});
    BusMessage received;
    QVERIFY(family.receive(received));
    QCOMPARE(received.Id, 0x02Au);
    QCOMPARE(family.send(message(0x02B, {0xC6})), 1);
    settleBus();
    QCOMPARE(node.heard.size(), std::size_t(1));
    family.close();
    QVERIFY(!family.isLoaded());
  }
};

// The guiless variant creates a QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(TestAdapterFamilies)
#include "tst_adapter_families.moc"
