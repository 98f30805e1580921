/*
 * Checks the SLCAN text format in both directions, with no adapter attached. Single lines go to
 * SlcanParser::parseLine without their CR, while the stream tests push bytes through feed in
 * pieces and collect the items handed to the callback. The encoder test compares the exact line,
 * CR included, and then gives it back to the parser, so both sides are held to one format. A
 * data-driven slot takes its rows from the function of the same name ending in _data, and the
 * column names there must match the QFETCH variables.
 */
#include "slcan_codec.h"
#include "slcan_parser.h"

#include <QtTest>

#include <vector>

using canlink::Frame;
using canlink::SlcanCodec;
using canlink::SlcanItem;
using canlink::SlcanParser;

// QTest carries row values in a QVariant, which needs the enum to be a declared metatype. The
// macro has to stand at global scope, before the first use in addColumn.
Q_DECLARE_METATYPE(SlcanItem::Kind)

namespace {

// One parser serves all pieces, so a line cut between two feeds has to survive inside it. The
// chunk must be above zero, or the loop would never advance.
std::vector<SlcanItem> feedAll(const QByteArray &bytes, int chunk) {
  SlcanParser parser;
  std::vector<SlcanItem> items;
  // The last piece may be shorter: 7 bytes with a chunk of 3 are fed as 3, 3 and 1.
  for (int at = 0; at < bytes.size(); at += chunk)
    parser.feed(bytes.constData() + at, static_cast<std::size_t>(std::min(chunk, int(bytes.size()) - at)),
                [&](const SlcanItem &item) { items.push_back(item); });
  return items;
}

// Only the first len bytes are copied, so whatever lies behind them in the frame cannot spoil a
// comparison.
QByteArray dataOf(const SlcanItem &item) {
  return QByteArray(reinterpret_cast<const char *>(item.frame.data), item.frame.len);
}

} // namespace

class TestSlcanParser : public QObject {
  Q_OBJECT
private slots:
  // The id, data and time columns count only in rows that expect a frame; for the other kinds they
  // are fillers that parsesLines never compares.
  void parsesLines_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<SlcanItem::Kind>("kind");
    QTest::addColumn<uint>("id");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("time"); // -1: none

    const auto F = SlcanItem::Frame;
    const auto X = SlcanItem::Invalid;
    // Reads as t, three identifier digits 3F2, the length digit 3, then three bytes of two digits
    // each.
    QTest::newRow("standard") << QByteArray("t3F23C60102") << F << 0x3F2u << QByteArray("\xC6\x01\x02", 3)
                              << -1;
    // The four digits left after the two data bytes are the time stamp: EA5F is 59999 ms.
    QTest::newRow("standard, time stamp")
        << QByteArray("t12320A0BEA5F") << F << 0x123u << QByteArray("\x0A\x0B") << 0xEA5F;
    QTest::newRow("length 0") << QByteArray("t7FF0") << F << 0x7FFu << QByteArray() << -1;
    // With length 0 the time stamp follows the length digit directly: 000, 0, 0001.
    QTest::newRow("length 0, time stamp") << QByteArray("t00000001") << F << 0u << QByteArray() << 1;
    QTest::newRow("eight bytes") << QByteArray("t0018FFEEDDCCBBAA9988") << F << 1u
                                 << QByteArray("\xFF\xEE\xDD\xCC\xBB\xAA\x99\x88") << -1;
    QTest::newRow("lower-case hex") << QByteArray("t1a21ff") << F << 0x1A2u << QByteArray("\xFF") << -1;
    // The capital letter takes eight identifier digits; 1FFFFFFF is the highest value that fits 29
    // bits.
    QTest::newRow("extended") << QByteArray("T1FFFFFFF211223344") << F << 0x1FFFFFFFu
                              << QByteArray("\x11\x22") << 0x3344;
    // A remote frame states a length but carries no bytes, so this line is complete although the
    // length digit is 2.
    QTest::newRow("remote") << QByteArray("r1232") << SlcanItem::RemoteFrame << 0x123u
                            << QByteArray("\0\0", 2) << -1;
    QTest::newRow("remote extended, time")
        << QByteArray("R0000012300010") << SlcanItem::RemoteFrame << 0x123u << QByteArray() << 0x10;
    QTest::newRow("ack z") << QByteArray("z") << SlcanItem::TransmitAck << 0u << QByteArray() << -1;
    QTest::newRow("ack Z") << QByteArray("Z") << SlcanItem::TransmitAck << 0u << QByteArray() << -1;
    QTest::newRow("bare CR") << QByteArray("") << SlcanItem::Ok << 0u << QByteArray() << -1;
    QTest::newRow("version") << QByteArray("V1013") << SlcanItem::Version << 0u << QByteArray() << -1;
    QTest::newRow("serial") << QByteArray("NA123") << SlcanItem::Serial << 0u << QByteArray() << -1;
    QTest::newRow("status flags") << QByteArray("F08") << SlcanItem::StatusFlags << 0u << QByteArray() << -1;
    // 800 fits the three digits but is one above the 11-bit limit 7FF. The next row does the same
    // for 29 bits with 20000000.
    QTest::newRow("identifier above 7FF") << QByteArray("t8000") << X << 0u << QByteArray() << -1;
    QTest::newRow("extended above 29 bit") << QByteArray("T200000000") << X << 0u << QByteArray() << -1;
    // Nine full bytes follow the digit, so the line must fail because of the length itself and not
    // because data is missing.
    QTest::newRow("length 9") << QByteArray("t1239001122334455667788") << X << 0u << QByteArray() << -1;
    QTest::newRow("data shorter than length") << QByteArray("t123301") << X << 0u << QByteArray() << -1;
    // One byte is announced and two digits remain after it, which is neither an end of line nor a
    // four-digit time stamp.
    QTest::newRow("data longer than length") << QByteArray("t12310102") << X << 0u << QByteArray() << -1;
    QTest::newRow("bad hex in data") << QByteArray("t1231G0") << X << 0u << QByteArray() << -1;
    QTest::newRow("bad hex in time") << QByteArray("t1231001X2") << X << 0u << QByteArray() << -1;
    QTest::newRow("cut identifier") << QByteArray("t12") << X << 0u << QByteArray() << -1;
    QTest::newRow("unknown letter") << QByteArray("q123") << X << 0u << QByteArray() << -1;
    QTest::newRow("z with tail") << QByteArray("zz") << X << 0u << QByteArray() << -1;
    // The literal is split because a hex escape takes every hex digit that follows; in one piece
    // the 3 would become part of the escape.
    QTest::newRow("version with control char") << QByteArray("V10\x01"
                                                             "3")
                                               << X << 0u << QByteArray() << -1;
    QTest::newRow("bare V") << QByteArray("V") << X << 0u << QByteArray() << -1;
  }
  void parsesLines() {
    QFETCH(QByteArray, line);
    QFETCH(SlcanItem::Kind, kind);
    QFETCH(uint, id);
    QFETCH(QByteArray, data);
    QFETCH(int, time);
    SlcanItem item;
    SlcanParser::parseLine(line.constData(), static_cast<std::size_t>(line.size()), item);
    QCOMPARE(item.kind, kind);
    if (kind == SlcanItem::Frame || kind == SlcanItem::RemoteFrame) {
      QCOMPARE(item.frame.id, id);
      QCOMPARE(int(item.frame.len), kind == SlcanItem::Frame ? data.size() : int(item.frame.len));
      if (kind == SlcanItem::Frame)
        QCOMPARE(dataOf(item), data);
      QCOMPARE(item.hasTime, time >= 0);
      if (time >= 0)
        QCOMPARE(int(item.adapterTimeMs), time);
      // The letter decides, not the size of the identifier: R00000123 is extended although 123
      // would fit 11 bits.
      QCOMPARE(item.extended, line.startsWith('T') || line.startsWith('R'));
    }
    // The text comes without its leading letter. Expected texts are fixed here instead of in a
    // column, so another version or serial row with a different text would need one.
    if (kind == SlcanItem::Version)
      QCOMPARE(QByteArray(item.text), QByteArray("1013"));
    if (kind == SlcanItem::Serial)
      QCOMPARE(QByteArray(item.text), QByteArray("A123"));
    if (kind == SlcanItem::StatusFlags)
      QCOMPARE(int(item.flags), 8);
  }

  // The same stream, whole or in pieces, gives the same items: BEL stands alone and ends a
  // partial line, LF is ignored, an overlong line is dropped whole up to its CR.
  void splitsStreamIntoItems() {
    const QByteArray stream = QByteArray("t1231AA\rz\r\a") + "t12" + "\a" + "t3212BBCC\r\n" +
                              QByteArray(40, '7') + "\r" + "t0010\r" + "\r";
    // Size 1 cuts the stream at every possible place; 1000 exceeds its 74 bytes and so delivers it
    // in one feed.
    for (int chunk : {1, 2, 3, 7, 1000}) {
      const auto items = feedAll(stream, chunk);
      QVector<SlcanItem::Kind> kinds;
      for (const auto &item : items)
        kinds << item.kind;
      // The cut t12 yields Invalid first and the BEL behind it a second Error. The LF adds
      // nothing, the forty sevens give a single Invalid, and the final lone CR gives Ok.
      const QVector<SlcanItem::Kind> expected{SlcanItem::Frame,   SlcanItem::TransmitAck, SlcanItem::Error,
                                              SlcanItem::Invalid, SlcanItem::Error,       SlcanItem::Frame,
                                              SlcanItem::Invalid, SlcanItem::Frame,       SlcanItem::Ok};
      // This must come before the indexed checks: a failed QCOMPARE leaves the function, so items
      // 5 and 7 are known to exist below.
      QCOMPARE(kinds, expected);
      QCOMPARE(items[5].frame.id, 0x321u);
      QCOMPARE(dataOf(items[5]), QByteArray("\xBB\xCC"));
      QCOMPARE(items[7].frame.id, 0x001u);
    }
  }

  void longestValidLineIsKeptOneMoreIsDropped() {
    // One letter, 8 identifier digits, the length digit, 16 data digits and 4 time digits make 30.
    // The limit does not count the CR.
    const QByteArray longest("T1FFFFFFF81122334455667788FFFF"); // 30 characters
    QCOMPARE(std::size_t(longest.size()), SlcanParser::kMaxLine);
    auto items = feedAll(longest + "\r", 5);
    QCOMPARE(items.size(), std::size_t(1));
    QCOMPARE(items[0].kind, SlcanItem::Frame);
    // The extra letter makes 31 characters. The line must give one Invalid, not a frame cut from
    // its tail, and the line after it must read normally.
    items = feedAll("t" + longest + "\rt1230\r", 5);
    QCOMPARE(items.size(), std::size_t(2));
    QCOMPARE(items[0].kind, SlcanItem::Invalid);
    QCOMPARE(items[1].kind, SlcanItem::Frame);
  }

  void encodesFrames_data() {
    QTest::addColumn<uint>("id");
    QTest::addColumn<QByteArray>("data");
    // The length has its own column so that a row can ask for more than the eight bytes a frame
    // holds.
    QTest::addColumn<int>("len");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("two bytes") << 0x3F2u << QByteArray("\xC6\x0A") << 2 << QByteArray("t3F22C60A\r");
    QTest::newRow("empty") << 0x001u << QByteArray() << 0 << QByteArray("t0010\r");
    QTest::newRow("eight bytes") << 0x7FFu << QByteArray("\x01\x23\x45\x67\x89\xAB\xCD\xEF") << 8
                                 << QByteArray("t7FF80123456789ABCDEF\r");
    QTest::newRow("length capped at 8") << 0x10u << QByteArray("\x01\x02\x03\x04\x05\x06\x07\x08") << 15
                                        << QByteArray("t01080102030405060708\r");
    // The test sets no extended flag: 12345 is above 7FF, and that alone selects the T form with
    // eight digits.
    QTest::newRow("extended") << 0x12345u << QByteArray("\xFF") << 1 << QByteArray("T000123451FF\r");
  }
  void encodesFrames() {
    QFETCH(uint, id);
    QFETCH(QByteArray, data);
    QFETCH(int, len);
    QFETCH(QByteArray, line);
    Frame frame;
    frame.id = id;
    frame.len = static_cast<uint8_t>(len);
    // The copy goes by the size of the data and not by len, which is 15 in one row.
    std::memcpy(frame.data, data.constData(), static_cast<std::size_t>(data.size()));
    char out[SlcanCodec::kMaxFrameLine];
    const std::size_t n = SlcanCodec::encodeFrame(frame, out);
    QCOMPARE(QByteArray(out, int(n)), line);
    // and what we write, we read back
    SlcanItem item;
    // The encoder ends its line with a CR, which parseLine does not take, hence n - 1.
    SlcanParser::parseLine(out, n - 1, item);
    QCOMPARE(item.kind, SlcanItem::Frame);
    QCOMPARE(item.frame.id, id);
  }

  void bitRateCommands_data() {
    // The columns are int because the literals in the rows are, and QTest checks the type of a
    // streamed value against its column. The test narrows them to bytes.
    QTest::addColumn<int>("btr0");
    QTest::addColumn<int>("btr1");
    QTest::addColumn<QString>("command");
    // the program's own list
    QTest::newRow("1 MBaud (23)") << 0x00 << 0x23 << "S8";
    QTest::newRow("1 MBaud (14)") << 0x00 << 0x14 << "S8";
    QTest::newRow("800 kBaud") << 0x00 << 0x16 << "S7";
    QTest::newRow("500 kBaud") << 0x00 << 0x2B << "S6";
    QTest::newRow("250 kBaud") << 0x01 << 0x2B << "S5";
    QTest::newRow("125 kBaud") << 0x03 << 0x2B << "S4";
    QTest::newRow("100 kBaud") << 0x03 << 0x2F << "S3";
    QTest::newRow("50 kBaud") << 0x07 << 0x2F << "S2";
    // the usual SJA1000 pairs
    QTest::newRow("10k") << 0x31 << 0x1C << "S0";
    QTest::newRow("20k") << 0x18 << 0x1C << "S1";
    QTest::newRow("500k 1C") << 0x00 << 0x1C << "S6";
    // anything else goes to the adapter unchanged
    QTest::newRow("custom") << 0x0A << 0x1C << "s0A1C";
    // The top two bits of BTR0 hold the SJW. C3 sets them, and they must reach the command instead
    // of being masked off to find a standard rate.
    QTest::newRow("custom with SJW") << 0xC3 << 0xAB << "sC3AB";
  }
  void bitRateCommands() {
    QFETCH(int, btr0);
    QFETCH(int, btr1);
    QFETCH(QString, command);
    QCOMPARE(QString::fromStdString(SlcanCodec::bitRateCommand(uint8_t(btr0), uint8_t(btr1))), command);
  }
};

// Starts a QCoreApplication, so the test needs no display. The moc output is included below it
// because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestSlcanParser)
#include "tst_slcan_parser.moc"
