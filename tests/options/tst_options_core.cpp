/*
 * Checks the rules behind the options pages without a widget: how typed text is completed, which
 * controls a card entry switches on, and how list entries, lane tables, device lists and port
 * devices map to stored values. The two completion rules run from data tables, while the other
 * tests call the functions directly. Where files matter, a test builds them in its own temporary
 * folder and passes that path in, so the expected lists do not depend on the devices of the
 * machine.
 */
#include "app/settings.h"
#include "options/adapter_choice.h"
#include "options/device_choices.h"
#include "options/hex_field.h"
#include "options/lane_table_editor.h"
#include "other_language.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestOptionsCore : public QObject {
  Q_OBJECT
private slots:
  // Qt Test runs acceptanceFields once for each row added here. Only exactly eight hex digits are
  // taken, shown in upper case. Seven other digits or fewer are not padded, because the previous
  // value 5 comes back as 00000005.
  void acceptanceFields_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("eight digits") << "0000ff87"
                                  << "0000FF87";
    QTest::newRow("short takes back") << "FF87"
                                      << "00000005";
    QTest::newRow("empty takes back") << ""
                                      << "00000005";
    QTest::newRow("not hex takes back") << "0000FG87"
                                        << "00000005";
    QTest::newRow("too long takes back") << "123456789"
                                         << "00000005";
  }
  void acceptanceFields() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QCOMPARE(CompleteAcceptanceField(typed, 5), shown);
  }

  // Unlike the acceptance fields, short input is padded here to four digits: "7ff" becomes 07FF.
  // Empty or unreadable text falls back to the previous value 0x86, shown as 0086.
  void identifierFields_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("four digits") << "0206"
                                 << "0206";
    QTest::newRow("short is padded") << "12"
                                     << "0012";
    QTest::newRow("lower case") << "7ff"
                                << "07FF";
    QTest::newRow("empty keeps previous") << ""
                                          << "0086";
    QTest::newRow("unreadable keeps previous") << "xyz"
                                               << "0086";
  }
  void identifierFields() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QCOMPARE(CompleteIdentifierField(typed, 0x86), shown);
  }

  void cardTypeRule() {
    // Packs the four switches into one string in the order unit, memory, interrupt, clock, so
    // "1101" means that only the interrupt is off.
    const auto on = [](int entry) {
      const CardControls c = CardControlsFor(entry);
      return QString("%1%2%3%4").arg(c.einheit).arg(c.speicher).arg(c.interrupt).arg(c.bustakt);
    };
    QCOMPARE(on(0), QString("0000"));
    for (int entry : {1, 2, 5, 6})
      QCOMPARE(on(entry), QString("1101"));
    for (int entry : {3, 4})
      QCOMPARE(on(entry), QString("1111"));
    QCOMPARE(on(7), QString("1001"));
    // An index of -1, a combo box without a selection, must switch everything off just as entry 0
    // does.
    QCOMPARE(on(-1), QString("0000"));
  }

  void memoryAndInterruptEntries() {
    QCOMPARE(MemoryEntryFor(0xD000), MemoryEntries().indexOf("$D000"));
    // A number that is not in the list gives -1, which a combo box takes as no selection.
    QCOMPARE(MemoryEntryFor(0x1234), -1);
    QCOMPARE(InterruptEntryFor(12), InterruptEntries().indexOf("12"));
    QCOMPARE(InterruptEntryFor(4), -1);
    QCOMPARE(NumberInEntry("$DA00", 0xFFFF), std::optional<uint32_t>(0xDA00));
    // "suchen" is a valid entry that stands for 0, so it must stay distinct from nullopt, the
    // answer for text that gives no number.
    QCOMPARE(NumberInEntry("suchen", 0xFF), std::optional<uint32_t>(0));
    QCOMPARE(NumberInEntry("12", 0xFF), std::optional<uint32_t>(12));
    QCOMPARE(NumberInEntry("", 0xFF), std::nullopt);
    // The second argument is the largest number allowed: 300 is above 0xFF (255) and is refused,
    // not cut down to fit.
    QCOMPARE(NumberInEntry("300", 0xFF), std::nullopt);
  }

  // The lists' "suchen" entry is shown translated and still stands for 0; the German word typed
  // into the field does too.
  void searchEntryInAnotherLanguage() {
    const OtherLanguage english;
    const QString shown = MemoryEntries().first();
    QCOMPARE(shown, OtherLanguage::marked("suchen"));
    QCOMPARE(InterruptEntries().first(), shown);
    QCOMPARE(NumberInEntry(shown, 0xFFFF), std::optional<uint32_t>(0));
    QCOMPARE(NumberInEntry("suchen", 0xFF), std::optional<uint32_t>(0));
    // The translated first entry must not shift or hide the addresses behind it.
    QCOMPARE(MemoryEntryFor(0xD000), MemoryEntries().indexOf("$D000"));
  }

  void standardLanesOfPc4() {
    LaneTableEditor editor;
    LaneAddressTable stored;
    stored.MessageMaschIn = 0x55;
    stored.PCEinheit = 1;
    editor.load(stored);
    // The unit counts from zero, so 3 is PC 4. Identifiers rise by 8 per lane: for lane index 15
    // that adds 120 (0x78), and 0x002 becomes 0x07A.
    editor.applyStandard(3);
    QCOMPARE(editor.lane(0), (LaneTableEditor::LaneFields{0x002, 0x206, 0x008, 0x408}));
    QCOMPARE(editor.lane(15), (LaneTableEditor::LaneFields{0x07A, 0x206 + 8 * 15, 0x080, 0x480}));
    // The machine identifiers and the unit belong to their own controls.
    QCOMPARE(editor.table().MessageMaschIn, uint16_t(0x55));
    QCOMPARE(editor.table().PCEinheit, 1);
    editor.storeLane(2, {1, 2, 3, 4});
    QCOMPARE(editor.table().MessageTQOut[2], uint16_t(2));
    editor.storeLane(16, {9, 9, 9, 9}); // no lane 17: nothing happens
    QCOMPARE(editor.lane(16), (LaneTableEditor::LaneFields{}));
  }

  // A machine of our own: two CAN interfaces among others, a stable serial name and ttys.
  void deviceChoices() {
    QTemporaryDir dir;
    QDir root(dir.path());
    // Creates the parent folders too. A failed QVERIFY in here leaves only the lambda, not the
    // test.
    const auto file = [&](const QString &path, const QByteArray &content = {}) {
      QVERIFY(root.mkpath(QFileInfo(root.filePath(path)).path()));
      QFile f(root.filePath(path));
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(content);
    };
    file("net/eth0/type", "1\n");
    file("net/can1/type", "280\n");
    file("net/can0/type", "280\n");
    file("net/vcan10/type", "280\n");
    file("net/broken/type", "x");
    file("dev/serial/by-id/usb-LAWICEL_CANUSB_LW123-if00-port0");
    file("dev/ttyUSB0");
    // Created before ttyS2 on purpose: the expected list sorts by number, where plain text order
    // would put ttyS10 first.
    file("dev/ttyS10");
    file("dev/ttyS2");
    file("dev/ttyACM0");
    file("dev/null");
    const DeviceFolders folders{root.filePath("net"), root.filePath("dev")};
    QCOMPARE(CanInterfaces(folders), QStringList({"can0", "can1", "vcan10"}));
    const QString dev = root.filePath("dev");
    QCOMPARE(SerialDevices(folders),
             QStringList({dev + "/serial/by-id/usb-LAWICEL_CANUSB_LW123-if00-port0", dev + "/ttyUSB0",
                          dev + "/ttyACM0", dev + "/ttyS2", dev + "/ttyS10"}));
    const QStringList choices = BusDeviceChoices(folders);
    QCOMPARE(choices.first(), QString("sim"));
    QVERIFY(choices.contains("socketcan:can0"));
    QVERIFY(choices.contains("slcan:" + dev + "/ttyUSB0"));
    QCOMPARE(choices.last(), QString("socketcand:localhost/can0"));
    // With neither folder present, the two fixed choices remain.
    QCOMPARE(BusDeviceChoices(DeviceFolders{root.filePath("none"), root.filePath("none")}),
             QStringList({"sim", "socketcand:localhost/can0"}));
  }

  void serialPortDevicesStored() {
    QTemporaryDir dir;
    const QString file = dir.filePath("Tavrin.inf");
    Settings s = LoadSettings(file, QDateTime::currentDateTime());
    QCOMPARE(SerialPortDevice(s, 1), QString("/dev/ttyS0"));
    QCOMPARE(SerialPortDevice(s, 4), QString("/dev/ttyS3"));
    QCOMPARE(SerialPortDevice(s, 5), QString());
    // The array counts from zero while ports count from one, so index 1 is port 2. Port 1 has no
    // device of its own and keeps its default.
    s.PortGeraet[1] = "/dev/serial/by-id/usb-FTDI-if00";
    QVERIFY(SaveSettings(file, s));
    const Settings back = LoadSettings(file, QDateTime::currentDateTime());
    QCOMPARE(SerialPortDevice(back, 2), QString("/dev/serial/by-id/usb-FTDI-if00"));
    QCOMPARE(SerialPortDevice(back, 1), QString("/dev/ttyS0"));
  }
};

QTEST_GUILESS_MAIN(TestOptionsCore)
#include "tst_options_core.moc"
