// Our CAN adapter libraries called directly, for what the program's families do not reach:
// argument checks, filters, the V3 controller notices.
#include "bus_device_abi.h"
#include "canlink.h"
#include "canusb_abi.h"
#include "pcan_abi.h"
#include "vci2_abi.h"
#include "vci3_abi.h"

#include <QtTest>

#include <dlfcn.h>

using canlink::Frame;
using canlink::VirtualBus;

namespace {

// One of the shipped libraries, loaded for one test and unloaded after it.
class Library {
public:
  // RTLD_NOW resolves the library's symbols at load time, so an unresolved one stops the test here
  // with the loader's text instead of in the middle of a call. RTLD_LOCAL keeps its exports out of
  // the global symbol scope.
  explicit Library(const char *file)
      : m_handle(dlopen((QByteArray(TAVRIN_LIBDIR "/") + file).constData(), RTLD_NOW | RTLD_LOCAL)) {
    if (m_handle == nullptr)
      qFatal("%s", dlerror());
    // The bus device is chosen before the test makes its first adapter call. The result is not
    // looked at here; busDeviceText checks the return values.
    fn<TavrinSetBusDeviceFn>(TavrinSetBusDeviceName)("sim");
  }
  // Function pointers fetched through fn point into the library and must not be called after this.
  // The tests keep them as locals declared after the Library, so they go out of scope first.
  ~Library() { dlclose(m_handle); }
  template <typename F> F fn(const char *name) const {
    // dlsym returns an untyped address, so F has to match the exported function's real signature;
    // the compiler cannot check it.
    auto f = reinterpret_cast<F>(dlsym(m_handle, name));
    if (f == nullptr)
      qFatal("%s lacks %s", "library", name);
    return f;
  }

private:
  void *m_handle;
};

// A second participant on the virtual bus, standing in for the device at the far end of the line.
class TestNode : public canlink::Node {
public:
  // The bus is handed a raw pointer, so attaching and detaching are tied to the node's lifetime
  // and nothing can be delivered to a destroyed node.
  TestNode() { VirtualBus::instance().attach(this); }
  ~TestNode() override { VirtualBus::instance().detach(this); }
  void deliver(const Frame &frame) override { heard.push_back(frame); }
  // Sends a one-byte frame. Passing this tells the bus who the sender is.
  void transmit(uint32_t id, uint8_t first = 0) {
    Frame f;
    f.id = id;
    f.len = 1;
    f.data[0] = first;
    VirtualBus::instance().transmit(this, f);
  }
  std::vector<Frame> heard;
};

} // namespace

class TestCanLibraries : public QObject {
  Q_OBJECT
private slots:
  void initTestCase() {
    // QtTest runs initTestCase before the other slots, so the environment variable is in place
    // before the first library is loaded.
    qputenv("TAVRIN_SIM_INSTALLATION", "none");
    VirtualBus::instance().markInstallationJoined();
  }

  void busDeviceText() {
    Library lib("libpcan_usb.so");
    auto set = lib.fn<TavrinSetBusDeviceFn>(TavrinSetBusDeviceName);
    QCOMPARE(set(nullptr), 0);
    QCOMPARE(set(""), 0);
    // Null, empty and over-long texts give 0. The final "sim" shows that a good text is still
    // accepted after the refusals.
    QCOMPARE(set(QByteArray(5000, 'x').constData()), 0);
    QCOMPARE(set("sim"), 1);
  }

  void canusbBitRateText_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("opens");
    // The pair is the two SJA1000 bit timing registers in decimal. With a 16 MHz clock, 0:43 is
    // 0x00 and 0x2B: 1 + 12 + 3 = 16 quanta at 8 MHz, so 500 kbit/s. 3:47 is 0x03 and 0x2F: 20
    // quanta at 2 MHz, so 100 kbit/s.
    QTest::newRow("500 kBaud pair") << QByteArray("0:43") << true;
    QTest::newRow("100 kBaud pair") << QByteArray("3:47") << true;
    QTest::newRow("rate in kbit/s") << QByteArray("500") << true;
    QTest::newRow("empty") << QByteArray("") << false;
    QTest::newRow("byte too large") << QByteArray("256:1") << false;
    QTest::newRow("three parts") << QByteArray("1:2:3") << false;
    QTest::newRow("no such rate") << QByteArray("12") << false;
    // These are the same values as 3:47, refused because they are written in hexadecimal.
    QTest::newRow("letters") << QByteArray("0x3:0x2F") << false;
    QTest::newRow("missing part") << QByteArray(":5") << false;
    QTest::newRow("signed") << QByteArray("-1:43") << false;
  }
  void canusbBitRateText() {
    QFETCH(QByteArray, text);
    QFETCH(bool, opens);
    Library lib("libcanusbdrv.so");
    auto open = lib.fn<CanUsbOpenFn>("canusb_Open");
    // Code 0 with a mask of all ones makes each bit don't care, so the filter plays no part here.
    const int32_t handle = open(nullptr, text.constData(), 0, 0xFFFFFFFF, 0);
    QCOMPARE(handle > 0, opens);
    // In the rows that did not open, no handle is in use, so there the 0 can come only from the
    // missing text.
    QCOMPARE(open(nullptr, nullptr, 0, 0xFFFFFFFF, 0), 0);
    if (opens) {
      QCOMPARE(open(nullptr, "500", 0, 0xFFFFFFFF, 0), 0); // one open at a time
      QCOMPARE(lib.fn<CanUsbCloseFn>("canusb_Close")(handle), int32_t(CanUsbOk));
      // The first close ends the handle, so a second one is an error and not a silent success.
      QCOMPARE(lib.fn<CanUsbCloseFn>("canusb_Close")(handle), int32_t(CanUsbErrHandle));
    }
  }

  void canusbAcceptanceFilter() {
    Library lib("libcanusbdrv.so");
    // Identifier bits in 31..21 (SJA1000 single filter); everything else don't care.
    const int32_t h = lib.fn<CanUsbOpenFn>("canusb_Open")(nullptr, "0:43", 0x012u << 21, ~(0x7FFu << 21), 0);
    QVERIFY(h > 0);
    TestNode node;
    // Code and mask work out as 0x02400000 and 0x001FFFFF. 0x013 differs from 0x012 in bit 21,
    // which the mask leaves significant, so this frame must be dropped and the first read must
    // find the second one.
    node.transmit(0x013);
    node.transmit(0x012, 7);
    CanUsbMessage m{};
    auto read = lib.fn<CanUsbReadFn>("canusb_Read");
    QCOMPARE(read(h, &m), int32_t(CanUsbOk));
    QCOMPARE(m.Id, 0x012u);
    QCOMPARE(m.Data[0], uint8_t(7));
    QCOMPARE(read(h, &m), int32_t(CanUsbErrNoMessage));
    QCOMPARE(read(h + 1, &m), int32_t(CanUsbErrHandle));
    CanUsbMessage out{};
    // Identifier and length are put wrong one after the other. Here Length is still 0 from the
    // initialisation, so the error can only be due to the identifier, one above 0x7FF.
    out.Id = 0x800; // not a standard identifier
    QCOMPARE(lib.fn<CanUsbWriteFn>("canusb_Write")(h, &out), int32_t(CanUsbErrParameter));
    out.Id = 0x10;
    out.Length = 9;
    QCOMPARE(lib.fn<CanUsbWriteFn>("canusb_Write")(h, &out), int32_t(CanUsbErrParameter));
    lib.fn<CanUsbCloseFn>("canusb_Close")(h);
  }

  void pcanChecksAndFilter() {
    Library lib("libpcan_pci.so");
    PcanMessage m{};
    auto read = lib.fn<PcanReadFn>("CAN_Read");
    auto write = lib.fn<PcanWriteFn>("CAN_Write");
    auto filter = lib.fn<PcanMsgFilterFn>("CAN_MsgFilter");
    // Reading and writing are tried before CAN_Init, and reading again after CAN_Close, to show
    // that both ends of the session are guarded.
    QCOMPARE(read(&m), uint32_t(PcanErrNotInitialised));
    QCOMPARE(write(&m), uint32_t(PcanErrNotInitialised));
    QCOMPARE(lib.fn<PcanInitFn>("CAN_Init")(0x001C, 0), uint32_t(PcanOk));
    QCOMPARE(filter(0x10, 0x1F, 0), uint32_t(PcanOk));
    // A range that runs backwards and one that ends beyond 0x7FF are refused. The range 0x10 to
    // 0x1F set before them stays in force, as the dropped 0x020 below shows.
    QCOMPARE(filter(5, 4, 0), uint32_t(PcanErrParameter));
    QCOMPARE(filter(0, 0x800, 0), uint32_t(PcanErrParameter));
    TestNode node;
    node.transmit(0x020);
    node.transmit(0x012, 3);
    QCOMPARE(read(&m), uint32_t(PcanOk));
    QCOMPARE(m.Id, 0x012u);
    QCOMPARE(read(&m), uint32_t(PcanErrRxEmpty));
    // m still holds the message just read, so only the length is wrong. It is set back to 1 before
    // the remote type is tried, so that each refusal has one cause.
    m.Length = 9;
    QCOMPARE(write(&m), uint32_t(PcanErrParameter));
    m.Length = 1;
    m.Type = PcanMessageRemote;
    QCOMPARE(write(&m), uint32_t(PcanErrNotSupported));
    QCOMPARE(lib.fn<PcanCloseFn>("CAN_Close")(), uint32_t(PcanOk));
    QCOMPARE(read(&m), uint32_t(PcanErrNotInitialised));
  }

  void vci2QueuesAndFilters() {
    Library lib("libvci11un6.so");
    char name[Vci2BoardNameSize] = {};
    QCOMPARE(lib.fn<Vci2GetBrdNameByTypeFn>("VCI_GetBrdNameByType")(7, name), int(Vci2Fail)); // unknown type
    auto prepare = lib.fn<Vci2PrepareBoardFn>("VCI_PrepareBoard");
    const int board = prepare(15, 0, 0, nullptr, nullptr, nullptr);
    QCOMPARE(board, 0);
    // A board that is already prepared cannot be taken a second time.
    QCOMPARE(prepare(15, 0, 0, nullptr, nullptr, nullptr), int(Vci2ErrResource));
    QCOMPARE(lib.fn<Vci2InitCanFn>("VCI_InitCan")(0, 0, 0x00, 0x1C, 0), int(Vci2Ok));
    uint16_t tx = 0, rx = 0;
    auto config = lib.fn<Vci2ConfigQueueFn>("VCI_ConfigQueue");
    // The queue's handle comes back through the last argument; the later calls name the queue by
    // it.
    QCOMPARE(config(0, 0, Vci2TransmitQueue, 20, 0, 0, 10, &tx), int(Vci2Ok));
    QCOMPARE(config(0, 0, Vci2ReceiveQueue, 100, 0, 0, 0, &rx), int(Vci2ErrParameter)); // resolution 0
    QCOMPARE(config(0, 0, Vci2ReceiveQueue, 100, 0, 0, 1, &rx), int(Vci2Ok));
    // Mask bits set must match: only 0x010..0x01F.
    QCOMPARE(lib.fn<Vci2AssignRxQueObjFn>("VCI_AssignRxQueObj")(0, rx, 1, 0x010, 0x7F0), int(Vci2Ok));
    QCOMPARE(lib.fn<Vci2AssignRxQueObjFn>("VCI_AssignRxQueObj")(0, tx, 1, 0, 0), int(Vci2ErrQueue));
    const uint8_t data[8] = {1};
    auto transmit = lib.fn<Vci2TransmitObjFn>("VCI_TransmitObj");
    // The same call succeeds after VCI_StartCan below, so the missing start is the only reason for
    // this error.
    QCOMPARE(transmit(0, tx, 0x10, 1, data), int(Vci2ErrTransmit)); // not started
    QCOMPARE(lib.fn<Vci2StartCanFn>("VCI_StartCan")(0, 0), int(Vci2Ok));
    // The array holds eight bytes, so a length of 9 must be refused before the data is read.
    QCOMPARE(transmit(0, tx, 0x10, 9, data), int(Vci2ErrParameter));
    QCOMPARE(transmit(0, rx, 0x10, 1, data), int(Vci2ErrQueue));
    QCOMPARE(transmit(0, tx, 0x10, 1, data), int(Vci2Ok));

    TestNode node;
    // 0x020 & 0x7F0 is 0x020 and does not match 0x010, while 0x01A & 0x7F0 is 0x010 and passes.
    // The queue therefore holds one message.
    node.transmit(0x020);
    node.transmit(0x01A, 5);
    auto status = lib.fn<Vci2ReadQueStatusFn>("VCI_ReadQueStatus");
    QCOMPARE(status(0, rx), 1);
    Vci2RxObject objects[4] = {};
    // There is room for four objects, and the return value is the number actually delivered.
    QCOMPARE(lib.fn<Vci2ReadQueObjFn>("VCI_ReadQueObj")(0, rx, 4, objects), 1);
    QCOMPARE(objects[0].Id, 0x01Au);
    // The data length sits in the low four bits, so the others are masked off before comparing.
    QCOMPARE(objects[0].LengthBits & 0x0F, 1);
    QCOMPARE(objects[0].Data[0], uint8_t(5));
    QCOMPARE(status(0, rx), 0);
    QCOMPARE(status(1, rx), int(Vci2ErrParameter)); // no such board
    lib.fn<Vci2ResetBoardFn>("VCI_ResetBoard")(0);
    QCOMPARE(lib.fn<Vci2CancelBoardFn>("VCI_CancelBoard")(0), int(Vci2Ok));
    QCOMPARE(lib.fn<Vci2CancelBoardFn>("VCI_CancelBoard")(0), int(Vci2ErrParameter));
  }

  void vci3ControllerNoticesAndChecks() {
    Library lib("libvcinpl.so");
    uint32_t en = 0, dev = 0, ch = 0, ctl = 0;
    Vci3DeviceInfo info{};
    QCOMPARE(lib.fn<Vci3EnumDeviceOpenFn>("vciEnumDeviceOpen")(&en), int32_t(Vci3Ok));
    QCOMPARE(lib.fn<Vci3EnumDeviceNextFn>("vciEnumDeviceNext")(en, &info), int32_t(Vci3Ok));
    QCOMPARE(lib.fn<Vci3EnumDeviceNextFn>("vciEnumDeviceNext")(en, &info), int32_t(Vci3ErrNoMoreItems));
    // info was filled by the first Next; the test relies on the failed second one leaving its
    // ObjectId usable.
    QCOMPARE(lib.fn<Vci3DeviceOpenFn>("vciDeviceOpen")(&info.ObjectId, &dev), int32_t(Vci3Ok));
    QCOMPARE(lib.fn<Vci3ChannelOpenFn>("canChannelOpen")(dev, 0, 0, &ch), int32_t(Vci3Ok));
    QCOMPARE(lib.fn<Vci3ChannelInitializeFn>("canChannelInitialize")(ch, 100, 1, 20, 1), int32_t(Vci3Ok));
    QCOMPARE(lib.fn<Vci3ChannelActivateFn>("canChannelActivate")(ch, -1), int32_t(Vci3Ok));
    QCOMPARE(lib.fn<Vci3ControlOpenFn>("canControlOpen")(dev, 0, &ctl), int32_t(Vci3Ok));
    uint32_t second = 0;
    // The controller has a single owner, so a second open is denied while ctl is held.
    QCOMPARE(lib.fn<Vci3ControlOpenFn>("canControlOpen")(dev, 0, &second), int32_t(Vci3ErrAccessDenied));
    // The bit timing is the same in both calls, so it is the mode of 0 that is refused.
    QCOMPARE(lib.fn<Vci3ControlInitializeFn>("canControlInitialize")(ctl, 0, 0, 0x1C),
             int32_t(Vci3ErrParameter));
    QCOMPARE(lib.fn<Vci3ControlInitializeFn>("canControlInitialize")(ctl, 5, 0, 0x1C), int32_t(Vci3Ok));
    Vci3Message m{};
    m.Flags = 1;
    auto post = lib.fn<Vci3ChannelPostMessageFn>("canChannelPostMessage");
    QCOMPARE(post(ch, &m), int32_t(Vci3ErrNotReady)); // controller not started
    QCOMPARE(lib.fn<Vci3ControlStartFn>("canControlStart")(ctl, -1), int32_t(Vci3Ok));

    auto peek = lib.fn<Vci3ChannelPeekMessageFn>("canChannelPeekMessage");
    // Starting the controller puts a notice into the channel's receive queue. It has to be taken
    // out before the data check below, which expects the next message to be the node's.
    QCOMPARE(peek(ch, &m), int32_t(Vci3Ok));
    QCOMPARE(m.Type, uint8_t(Vci3MessageInfo));
    QCOMPARE(m.Data[0], uint8_t(Vci3InfoStarted));
    // Running into the 10 ms timeout shows that the start left exactly one notice.
    QCOMPARE(lib.fn<Vci3ChannelReadMessageFn>("canChannelReadMessage")(ch, 10, &m), int32_t(Vci3ErrTimeout));

    // Clears what the notice left in m, so that the length of 9 in the low bits of Flags is the
    // only thing wrong.
    m = Vci3Message{};
    m.Id = 0x10;
    m.Flags = 9;
    QCOMPARE(post(ch, &m), int32_t(Vci3ErrParameter));
    m.Flags = 1;
    // Info messages come from the controller; a program may receive them but not post them.
    m.Type = Vci3MessageInfo;
    QCOMPARE(post(ch, &m), int32_t(Vci3ErrNotSupported));
    m.Type = Vci3MessageData;
    QCOMPARE(post(ch, &m), int32_t(Vci3Ok));
    QCOMPARE(post(0xDEAD, &m), int32_t(Vci3ErrHandle));

    TestNode node;
    node.transmit(0x123, 9);
    // The first message read is the node's 0x123, so the channel did not get its own 0x10 back.
    QCOMPARE(lib.fn<Vci3ChannelReadMessageFn>("canChannelReadMessage")(ch, 1000, &m), int32_t(Vci3Ok));
    QCOMPARE(m.Type, uint8_t(Vci3MessageData));
    QCOMPARE(m.Id, 0x123u);
    QCOMPARE(m.Flags & 0x0F, 1);
    QCOMPARE(lib.fn<Vci3DeviceCloseFn>("vciDeviceClose")(dev), int32_t(Vci3Ok));
    QCOMPARE(peek(ch, &m), int32_t(Vci3ErrHandle)); // the device took its channel along
  }
};

// The guiless main creates a QCoreApplication, so the test runs without a display. The moc file is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestCanLibraries)
#include "tst_can_libraries.moc"
