/*
 * Checks the Intel HEX parser by building records as text, parsing them and comparing the
 * resulting image or the reported error and its line. One helper makes the records with correct
 * checksums, so the fault cases begin with good text and break one thing at a time. Overlapping
 * data is also checked against a plain map from address to byte, which serves as the reference for
 * merging blocks.
 */
#include "intel_hex.h"

#include <QtTest>

// Data records as (address, bytes), in file order.
using Records = QList<QPair<uint, QByteArray>>;

// Builds one record with its checksum.
static std::string record(uint8_t type, uint16_t address, std::vector<uint8_t> data) {
  // The record begins with the data length, then the address with its high byte first, then the
  // type. The length is one byte, so data must hold at most 255 bytes or the field wraps.
  std::vector<uint8_t> bytes = {uint8_t(data.size()), uint8_t(address >> 8), uint8_t(address), type};
  bytes.insert(bytes.end(), data.begin(), data.end());
  uint8_t sum = 0;
  for (uint8_t b : bytes)
    sum = uint8_t(sum + b);
  // The checksum is the two's complement of the sum, so all bytes of a record, checksum included,
  // add up to 0 modulo 256. The end record has the bytes 00 00 00 01, which sum to 1 and give FF:
  // ":00000001FF".
  bytes.push_back(uint8_t(-sum));
  std::string out = ":";
  char hex[3];
  for (uint8_t b : bytes) {
    std::snprintf(hex, sizeof hex, "%02X", b);
    out += hex;
  }
  return out;
}

// Each table slot ending in _data feeds the test slot of the same name, and the test runs once for
// every row.
class TestIntelHex : public QObject {
  Q_OBJECT
private slots:
  void addressing_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<uint>("lowest");
    QTest::addColumn<uint>("highest");
    QTest::addColumn<int>("bytes");
    const std::string end = record(1, 0, {});
    // The rows also vary the line ends: CR LF here, LF alone and CR alone further on, and some
    // without a line end after the last record.
    QTest::newRow("plain data") << QByteArray::fromStdString(record(0, 0x0100, {1, 2, 3}) + "\r\n" + end +
                                                             "\r\n")
                                << 0x100u << 0x102u << 3;
    // A type 02 value is shifted left by four bits: 0x1234 becomes 0x12340, and adding the record
    // address 0x0010 gives 0x12350.
    QTest::newRow("segment 02") << QByteArray::fromStdString(record(2, 0, {0x12, 0x34}) + "\n" +
                                                             record(0, 0x0010, {9, 9}) + "\n" + end + "\n")
                                << 0x12350u << 0x12351u << 2;
    // A type 04 value supplies the upper 16 bits, so 0x0800 with 0xFFFF gives 0x0800FFFF. The
    // single byte sits on the last address that this base can reach.
    QTest::newRow("linear 04") << QByteArray::fromStdString(record(4, 0, {0x08, 0x00}) + "\r" +
                                                            record(0, 0xFFFF, {7}) + "\r" + end)
                               << 0x0800FFFFu << 0x0800FFFFu << 1;
    // Four bytes are written to three addresses, 0x10 to 0x12, because both records cover 0x11.
    // The count is of occupied addresses, not of bytes read.
    QTest::newRow("overlap counts once, lower case")
        << QByteArray::fromStdString(QString::fromStdString(record(0, 0x10, {1, 2}) + "\r\n" +
                                                            record(0, 0x11, {5, 6}) + "\r\n" + end +
                                                            "\r\n\r\n")
                                         .toLower()
                                         .toStdString())
        << 0x10u << 0x12u << 3;
    // Types 03 and 05 carry a start address. They must neither move the data that follows, which
    // stays at 0, nor count as data.
    QTest::newRow("start records") << QByteArray::fromStdString(record(3, 0, {0, 0, 0x12, 0x34}) + "\n" +
                                                                record(5, 0, {0x08, 0, 0, 0}) + "\n" +
                                                                record(0, 0, {1}) + "\n" + end)
                                   << 0u << 0u << 1;
  }
  void addressing() {
    QFETCH(QByteArray, text);
    QFETCH(uint, lowest);
    QFETCH(uint, highest);
    QFETCH(int, bytes);
    const ihex::Result r = ihex::parse(text.toStdString());
    QVERIFY2(r.ok(), ihex::describe(r).c_str());
    QCOMPARE(r.image.lowest(), lowest);
    QCOMPARE(r.image.highest(), highest);
    QCOMPARE(int(r.image.dataBytes), bytes);
  }

  void mergedBlocksKeepLaterBytes() {
    const std::string text = record(0, 0x10, {1, 2}) + "\n" + record(0, 0x11, {5, 6}) + "\n" +
                             record(0, 0x20, {9}) + "\n" + record(1, 0, {});
    const ihex::Result r = ihex::parse(text);
    QVERIFY(r.ok());
    QCOMPARE(r.image.blocks.size(), std::size_t(2));
    // The second record overwrites address 0x11, turning 1, 2 into 1, 5, 6. The record at 0x20 is
    // separated by a gap and so stays a block of its own.
    QCOMPARE(r.image.blocks[0].bytes, (std::vector<uint8_t>{1, 5, 6}));
    QCOMPARE(r.image.startAddress.has_value(), false);
    // Both bounds are inclusive. The first block ends at 0x12 and the next starts at 0x20, so 0x12
    // to 0x1F meets its last byte while 0x13 to 0x1F lies wholly in the gap.
    QVERIFY(r.image.touches(0x12, 0x1F));
    QVERIFY(!r.image.touches(0x13, 0x1F));
  }

  // Overlapping records in any order: the later record's bytes win, as a byte-by-byte memory
  // would hold them.
  void overlapsAsByteByByte_data() {
    QTest::addColumn<Records>("records");
    using R = Records;
    QTest::newRow("later inside earlier") << R{{0x10, "ABCDEFGH"}, {0x12, "xy"}};
    QTest::newRow("later over both ends") << R{{0x12, "ab"}, {0x10, "ABCDEFGH"}};
    QTest::newRow("downwards, touching") << R{{0x20, "CD"}, {0x1E, "AB"}, {0x1C, "01"}};
    // The third record covers 0x11 to 0x14, replacing B and E and closing the gap, which leaves
    // the single block "AwxyzF" from 0x10.
    QTest::newRow("bridging a gap") << R{{0x10, "AB"}, {0x14, "EF"}, {0x11, "wxyz"}};
    QTest::newRow("many small over one")
        << R{{0x00, "0123456789"}, {0x09, "a"}, {0x00, "b"}, {0x04, "cd"}, {0x05, "e"}, {0x0A, "f"}};
    // Worked through by address, the four records leave "ACCBBDD" at 0x00 to 0x06.
    QTest::newRow("partly covered twice") << R{{0x00, "AAAA"}, {0x02, "BBBB"}, {0x01, "CC"}, {0x05, "DD"}};
  }
  void overlapsAsByteByByte() {
    QFETCH(Records, records);
    std::string text;
    // The reference image: writing in file order lets a later byte replace an earlier one at the
    // same address, and the size of the map is the number of distinct addresses.
    std::map<uint32_t, uint8_t> expected;
    for (const auto &[address, data] : records) {
      text += record(0, uint16_t(address), std::vector<uint8_t>(data.begin(), data.end())) + "\n";
      for (int i = 0; i < data.size(); ++i)
        expected[address + uint32_t(i)] = uint8_t(data[i]);
    }
    text += record(1, 0, {});
    const ihex::Result r = ihex::parse(text);
    QVERIFY(r.ok());
    std::map<uint32_t, uint8_t> got;
    for (const ihex::Block &b : r.image.blocks) {
      QVERIFY(!b.bytes.empty());
      for (std::size_t i = 0; i < b.bytes.size(); ++i)
        got[b.address + uint32_t(i)] = b.bytes[i];
    }
    QCOMPARE(got, expected);
    QCOMPARE(r.image.dataBytes, expected.size());
    // Needed besides the map comparison, since a map would hide blocks that overlap or are out of
    // order. The comparison is strict, so a block whose end equals the next address fails too.
    for (std::size_t i = 1; i < r.image.blocks.size(); ++i) // ascending, merged where they touch
      QVERIFY(r.image.blocks[i - 1].end() < r.image.blocks[i].address);
  }

  void faults_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("error");
    // Lines count from 1. Faults of the whole text, such as an empty file or a missing end record,
    // belong to no line and report 0.
    QTest::addColumn<int>("line");
    const std::string data = record(0, 0, {1, 2, 3, 4});
    const std::string end = record(1, 0, {});
    std::string badSum = data;
    // Replaces the last checksum digit by one that is sure to differ, whatever the digit was, and
    // leaves the record length alone.
    badSum[badSum.size() - 1] = badSum.back() == '0' ? '1' : '0';
    QTest::newRow("checksum") << QByteArray::fromStdString(data + "\n" + badSum + "\n" + end)
                              << int(ihex::Error::BadChecksum) << 2;
    QTest::newRow("no end: truncated")
        << QByteArray::fromStdString(data + "\n" + data + "\n") << int(ihex::Error::MissingEnd) << 0;
    // Nine characters are the colon and the four header bytes, so the promised four data bytes are
    // missing. The end record is missing as well, but the short line has to be reported first.
    QTest::newRow("cut mid-record") << QByteArray::fromStdString(data + "\n" + data.substr(0, 9))
                                    << int(ihex::Error::BadLength) << 2;
    QTest::newRow("html error page") << QByteArray("<html><body>404</body></html>")
                                     << int(ihex::Error::NoStartCode) << 1;
    QTest::newRow("empty") << QByteArray() << int(ihex::Error::Empty) << 0;
    QTest::newRow("blank lines only") << QByteArray("\r\n\r\n") << int(ihex::Error::Empty) << 0;
    QTest::newRow("bad digit") << QByteArray(":0G0000000\n") << int(ihex::Error::BadDigit) << 1;
    QTest::newRow("type 06") << QByteArray::fromStdString(record(6, 0, {}) + "\n" + end)
                             << int(ihex::Error::BadType) << 1;
    QTest::newRow("end with data") << QByteArray::fromStdString(record(1, 0, {1}))
                                   << int(ihex::Error::BadRecord) << 1;
    QTest::newRow("04 of wrong length")
        << QByteArray::fromStdString(record(4, 0, {1}) + "\n" + end) << int(ihex::Error::BadRecord) << 1;
    QTest::newRow("data after end") << QByteArray::fromStdString(end + "\n" + data)
                                    << int(ihex::Error::DataAfterEnd) << 2;
    // The base 0xFFFF0000 plus 0xFFFF is 0xFFFFFFFF, the last 32-bit address. The first byte still
    // fits there and the second would wrap to 0.
    QTest::newRow("beyond 4 GiB") << QByteArray::fromStdString(record(4, 0, {0xFF, 0xFF}) + "\n" +
                                                               record(0, 0xFFFF, {1, 2}) + "\n" + end)
                                  << int(ihex::Error::AddressOverflow) << 2;
    // The length byte says 5 but three data bytes follow. The checksum F7 would suit a length of
    // 3, so with 05 the sum is wrong too, and the parser has to report the length before the
    // checksum.
    QTest::newRow("length byte lies")
        << QByteArray(":05000000010203F7\n:00000001FF\n") << int(ihex::Error::BadLength) << 1;
  }
  void faults() {
    QFETCH(QByteArray, text);
    QFETCH(int, error);
    QFETCH(int, line);
    const ihex::Result r = ihex::parse(text.toStdString());
    QCOMPARE(int(r.error), error);
    QCOMPARE(int(r.line), line);
    QVERIFY(!ihex::describe(r).empty());
  }

  void describeNamesTheLine() {
    ihex::Result r;
    r.error = ihex::Error::BadChecksum;
    r.line = 12;
    QCOMPARE(QString::fromStdString(ihex::describe(r)), QStringLiteral("Zeile 12: Prüfsumme falsch"));
  }
};

// No window system is needed to run these tests. The moc include below belongs to the Q_OBJECT
// class defined in this source file.
QTEST_GUILESS_MAIN(TestIntelHex)
#include "tst_intel_hex.moc"
