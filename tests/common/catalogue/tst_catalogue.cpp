/*
 * Checks the protocol catalogue: its message table, the pack and unpack functions, the programming
 * sequences and read requests per controller kind, the acceptance of received values, and the
 * forwarding prefix. The table drives the round trips: each two-way entry becomes a test row, and
 * the entry's layout selects the sample values. A round trip would also pass if packing and
 * unpacking shared the same mistake, so wireBytes and receivedBytes pin both directions to literal
 * bytes. The tests keep no common state and can run in any order.
 */
#include "catalogue.h"

#include <QTest>

#include <set>

namespace {

// Takes just the m.length bytes that belong to the message, so whatever the array holds behind
// them doesn't enter a comparison.
QByteArray bytes(const ProtocolMessage &m) {
  return QByteArray(reinterpret_cast<const char *>(m.data.data()), m.length);
}

// Drops the length, because most unpack functions take the data array alone.
MessageBytes dataOf(std::initializer_list<uint8_t> list) { return makeMessage(list).data; }

// Sample values per layout: each is packed, checked against the table, and unpacked again.
void roundTrip(const MessageSpec &described) {
  const uint8_t code = described.code;
  // The packed message must carry the code of the table entry and a length the entry allows. The
  // macros return from the lambda alone; the failure is still recorded for the test.
  auto check = [&](const ProtocolMessage &m) {
    QCOMPARE(m.code(), code);
    QVERIFY2(lengthAllowed(described, m.length), qPrintable(QString("length %1").arg(m.length)));
  };
  switch (described.layout) {
  case MessageLayout::ClockDigits:
    // One type serves times and dates, and packing doesn't judge the values: {29, 2, 24} goes
    // through as a time as well. {8, 5, 9} needs leading zeros.
    for (ClockTriple v :
         {ClockTriple{0, 0, 0}, ClockTriple{23, 59, 59}, ClockTriple{8, 5, 9}, ClockTriple{29, 2, 24}}) {
      const ProtocolMessage m = packClock(code, v);
      check(m);
      QCOMPARE(unpackClock(m.data), std::optional<ClockTriple>(v));
    }
    break;
  case MessageLayout::Signed8:
    // Counted in an int, since an int8_t can't exceed 127 and the loop would not end.
    for (int v = -128; v <= 127; ++v) {
      const ProtocolMessage m = packCalibration(static_cast<int8_t>(v));
      check(m);
      QCOMPARE(int(unpackCalibration(m.data)), v);
    }
    break;
  case MessageLayout::NamePiece: {
    // Thirty characters fill five pieces of six, so no padding helps to find the end of the text.
    const std::string name = "Kegelcenter Musterstadt 1234XY"; // exactly 30 characters
    const auto pieces = packName(name);
    // Dereferenced without a test: a code with this layout has to be one that namePieceIndex
    // knows.
    const int index = *namePieceIndex(code);
    check(pieces[index]);
    // A piece means little alone, so the whole name is sent and joined for each piece code; the
    // rows differ in the piece whose code and length are checked.
    std::array<NamePiece, NamePieceCount> received{};
    for (int p = 0; p < NamePieceCount; ++p)
      received[p] = unpackNamePiece(pieces[p].data);
    QCOMPARE(assembleName(received), name);
    break;
  }
  case MessageLayout::TimingPair:
    // Packing goes from table index to bytes and unpacking back to the index, so two equal entries
    // in CanTimingTable would fail here: both can't return their own index.
    for (int e = 0; e < int(CanTimingTable.size()); ++e) {
      const ProtocolMessage m = packCanTiming(code, e);
      check(m);
      QCOMPARE(unpackCanTiming(m.data), std::optional<int>(e));
    }
    break;
  case MessageLayout::SerialLine:
    for (uint16_t baud : SerialBaudRates) {
      // The values after the baud rate are all non-zero, so a field lost on the way shows up.
      const SerialParams line{baud, 8, 1, 2, 1};
      const ProtocolMessage m = packSerialParams(code, line);
      check(m);
      QVERIFY(unpackSerialParams(m.data) == line);
    }
    break;
  case MessageLayout::Brightness:
    // The wire value is one lower: 1 travels as 0x00 and 16 as 0x0F.
    for (int v = 1; v <= 16; ++v) {
      const ProtocolMessage m = packBrightness(v);
      check(m);
      QCOMPARE(unpackBrightness(m.data), v);
    }
    break;
  case MessageLayout::Byte:
    for (int v = 0; v <= 255; ++v) {
      const ProtocolMessage m = packByte(code, uint8_t(v));
      check(m);
      QCOMPARE(int(unpackByte(m.data)), v);
    }
    break;
  case MessageLayout::Lanes:
    for (bool withStart : {false, true})
      for (uint8_t lanes = 2; lanes <= 16; lanes += 2) {
        // Without a start the message is a byte shorter and must unpack with start 0, hence 0 as
        // the expected value. 99 is easily told from that.
        const LanesValue v{lanes, uint8_t(withStart ? 99 : 0)};
        const ProtocolMessage m = packLanes(v, withStart);
        check(m);
        QVERIFY(unpackLanes(m.data) == v);
      }
    break;
  case MessageLayout::Flags1:
  case MessageLayout::Flags2: {
    // Unpacking one byte leaves the other byte's options alone.
    const uint8_t other = code == CmdParameterFlags1 ? CmdParameterFlags2 : CmdParameterFlags1;
    const int unused = code == CmdParameterFlags2 ? 0x08 : 0; // bit 3 of the second byte
    for (int v = 0; v <= 255; ++v) {
      // Fresh defaults for each value. Both default bytes are non-zero (0x7C and 0x01), so
      // clearing the other byte by mistake would be noticed.
      ParameterFlags f;
      const uint8_t before = flagsByte(f, other);
      setFlagsByte(f, code, uint8_t(v));
      // The unused bit is lost on purpose: 0xFF written to the second byte reads back as 0xF7.
      QCOMPARE(int(flagsByte(f, code)), v & ~unused);
      QCOMPARE(flagsByte(f, other), before);
    }
    break;
  }
  case MessageLayout::TeamDisplay:
    for (uint8_t teams = 1; teams <= 4; ++teams)
      for (uint8_t digits : {9, 11}) {
        // Only the switched-on state is tried, because switching the display off drops the number
        // of teams: {false, 3, 11} packs to 0x0B, where the 3 is gone.
        const TeamDisplay d{true, teams, digits};
        QVERIFY(teamDisplay(teamDisplayByte(d)) == d);
      }
    break;
  case MessageLayout::NameDisplay:
    // Unlike the team display, the switched-off state must keep its other option, so all
    // combinations are tried.
    for (bool shown : {false, true})
      for (bool sap : {false, true})
        for (uint8_t digits : {9, 11}) {
          const NameDisplay d{shown, sap, digits};
          QVERIFY(nameDisplay(nameDisplayByte(d)) == d);
        }
    break;
  case MessageLayout::PrinterKind:
    for (int e = 0; e < PrinterKindCount; ++e) {
      const ProtocolMessage m = packPrinterKind(e);
      check(m);
      QCOMPARE(int(unpackByte(m.data)), e);
    }
    break;
  case MessageLayout::FormFeed:
    for (bool v : {false, true}) {
      const ProtocolMessage m = packFormFeed(v);
      check(m);
      QCOMPARE(unpackFormFeed(m.data), v);
    }
    break;
  case MessageLayout::ThrowPreset:
    for (int slot = 1; slot <= ThrowPresetSlots; ++slot) {
      // slot * 11 gives each slot a different first value, so mixed-up slots are noticed; 200
      // would come back wrong if a byte were read as signed.
      const ThrowPreset p{uint8_t(slot * 11), 100, 200, 45, 4, 1};
      const ProtocolMessage m = packThrowPreset(slot, p);
      check(m);
      const auto r = unpackThrowPreset(m.data);
      QVERIFY(r);
      QCOMPARE(r->slot, slot);
      QVERIFY(r->preset == p);
    }
    break;
  default:
    // Reached when a two-way entry gets a layout with no case above; add sample values for it
    // there.
    QFAIL("configuration code without a round trip");
  }
}

} // namespace

// Qt Test runs a function named with _data before its namesake, then calls the namesake once per
// row.
class TestCatalogue : public QObject {
  Q_OBJECT
private slots:
  void tableIsConsistent();
  void sequencesMatchTable();
  void configurationRoundTrip_data();
  void configurationRoundTrip();
  void testMessagesRoundTrip();
  void wireBytes_data();
  void wireBytes();
  void receivedBytes();
  void acceptance_data();
  void acceptance();
  void forwardingEdges();
};

void TestCatalogue::tableIsConsistent() {
  std::set<std::pair<uint8_t, int>> seen; // code and direction (0 to, 1 from)
  for (const MessageSpec &described : messageCatalogue()) {
    QVERIFY(!described.name.empty());
    // Bit n of `lengths` allows length n. 0x1FE has bits 1 to 8 set, so an empty message or one
    // above the 8 bytes of a CAN frame is refused.
    QVERIFY2(described.lengths != 0 && (described.lengths & ~0x1FE) == 0, described.name.data()); // lengths 1..8 only
    // An entry for both directions counts in each of them, so no second entry with its code may
    // exist. Two one-way entries may share a code, as CmdSchalter does below.
    const bool to = described.direction != MessageDirection::FromController;
    const bool from = described.direction != MessageDirection::ToController;
    if (to)
      QVERIFY2(seen.insert({described.code, 0}).second, described.name.data());
    if (from)
      QVERIFY2(seen.insert({described.code, 1}).second, described.name.data());
    // The two-way messages are exactly the values that some controller kind is programmed with.
    QCOMPARE(described.programmedFor != 0, described.direction == MessageDirection::Both);
    // Compares addresses: the lookup has to return the table's own row, not an equal one.
    QCOMPARE(findMessage(described.code, described.direction == MessageDirection::Both ? MessageDirection::ToController
                                                                             : described.direction),
             &described);
  }
  QVERIFY(findMessage(0x55, MessageDirection::Both) == nullptr);
  QCOMPARE(findMessage(CmdSchalter, MessageDirection::FromController)->layout, MessageLayout::SwitchReply);
  QCOMPARE(findMessage(CmdSchalter, MessageDirection::ToController)->layout, MessageLayout::NoData);

  // Every option has exactly one bit of its own: one row per field, no bit twice.
  static_assert(sizeof(ParameterFlags) == ParameterFlagBits.size(), "an option without a row");
  // Code and mask together identify a bit, since both bytes use the same masks. With sizeof equal
  // to the number of rows, at one byte per option, no option is left out.
  std::set<std::pair<uint8_t, uint8_t>> bits;
  for (const ParameterFlagBit &bit : ParameterFlagBits) {
    QVERIFY(bit.code == CmdParameterFlags1 || bit.code == CmdParameterFlags2);
    QVERIFY2(bits.insert({bit.code, bit.mask}).second, bit.name.data());
    // Starts with every option off instead of the defaults, so that setting one field must give
    // exactly its mask and nothing in the other byte.
    ParameterFlags only = parameterFlags(0, 0);
    only.*bit.field = true;
    QCOMPARE(flagsByte(only, bit.code), bit.mask);
    const uint8_t other = bit.code == CmdParameterFlags1 ? CmdParameterFlags2 : CmdParameterFlags1;
    QCOMPARE(int(flagsByte(only, other)), 0);
  }
}

void TestCatalogue::sequencesMatchTable() {
  // Every code a kind programs is marked for that kind in the table, and every value marked
  // for a kind is programmed by it exactly once.
  const std::pair<ControllerKind, uint8_t> kinds[] = {{ControllerKind::TQ4700, ForScoreboard},
                                                      {ControllerKind::TQ4702, ForScoreboard},
                                                      {ControllerKind::MQ4700Forwarded, ForMachineFwd},
                                                      {ControllerKind::MQ4700Direct, ForMachine},
                                                      {ControllerKind::WQ4700, ForCompetition}};
  for (auto [kind, bit] : kinds) {
    const auto seq = programmingSequence(kind);
    // A multiset keeps repeats, so a code sent twice is counted as 2 and fails.
    std::multiset<uint8_t> codes(seq.begin(), seq.end());
    for (const MessageSpec &described : messageCatalogue())
      if (described.programmedFor & bit)
        QCOMPARE(int(codes.count(described.code)), 1);
    // The end message has no kind mark in the table that could be checked, so it is counted
    // separately and exempted in the loop below.
    QCOMPARE(int(codes.count(CmdProgEnde)), 1);
    for (uint8_t code : seq)
      QVERIFY(code == CmdProgEnde || (findMessage(code, MessageDirection::Both)->programmedFor & bit));
  }
  QCOMPARE(programmingSequence(ControllerKind::TQ4700).back(), CmdProgEnde);
  // Here the end message is not the last one; the throw preset comes after it, so code must not
  // take the end message for the end of the sequence.
  QCOMPARE(programmingSequence(ControllerKind::WQ4700).back(), CmdWurfvorwahl);
  // Kind 0 without a date: 30 messages.
  QCOMPARE(int(programmingSequence(ControllerKind::TQ4700).size()) - 1, 30);
  // Kinds that can't be programmed give an empty sequence, which callers have to expect.
  for (auto kind : {ControllerKind::MQ4702Forwarded, ControllerKind::MQ4702Direct, ControllerKind::Quendal})
    QVERIFY(programmingSequence(kind).empty());

  QCOMPARE(readRequests(ControllerKind::MQ4700Forwarded).size(), std::size_t(2));
  // The indexes pin the order of the requests as well. For a forwarded kind the prefix 0x70 stands
  // before the request code.
  QCOMPARE(bytes(readRequests(ControllerKind::MQ4700Forwarded)[1]), QByteArray::fromHex("70c8"));
  QCOMPARE(readRequests(ControllerKind::Quendal).size(), std::size_t(3));
  QCOMPARE(bytes(readRequests(ControllerKind::TQ4700)[2]), QByteArray::fromHex("cd"));
}

void TestCatalogue::configurationRoundTrip_data() {
  QTest::addColumn<int>("code");
  for (const MessageSpec &described : messageCatalogue())
    if (described.direction == MessageDirection::Both)
      QTest::newRow(described.name.data()) << int(described.code);
}

void TestCatalogue::configurationRoundTrip() {
  QFETCH(int, code);
  // The code comes from a two-way table entry, so the lookup finds it and the dereference is good.
  roundTrip(*findMessage(uint8_t(code), MessageDirection::Both));
}

void TestCatalogue::testMessagesRoundTrip() {
  const SwitchReply sw{0x6008, {true, false, false, true}};
  QVERIFY(unpackSwitchReply(packSwitchReply(sw).data) == sw);
  const MachineReply mr{0xA5, {false, true, true, false}};
  // The caller's value and four switches plus two leading bytes make 7.
  QCOMPARE(packMachineReply(mr).length, uint8_t(7));
  QVERIFY(unpackMachineReply(packMachineReply(mr).data) == mr);
  // The second byte belongs to the recognition: 0x71 followed by 0xF0 is a machine reply, 0x71
  // followed by 0x08 is not.
  QVERIFY(!unpackMachineReply(dataOf({0x71, 0x08, 1})));
  const ScoreboardKey key{0x0410, 5};
  QVERIFY(unpackScoreboardKey(packScoreboardKey(key).data) == key);
  const CompetitionKey ck{215, 3};
  QVERIFY(unpackCompetitionKey(packCompetitionKey(ck).data) == ck);
  // No LED, all 18 of them, a mixture, and the topmost alone.
  for (uint32_t leds : {0u, 0x3FFFFu, 0x10009u, 0x20000u}) {
    const LedStatus st{leds, 16};
    QVERIFY(unpackLedStatus(packLedStatus(st).data) == st);
  }
  const auto t = unpackTest(packMachineTest(MachineTestSeilspannung));
  QVERIFY(t && t->machine && t->machineTest == MachineTestSeilspannung);
  QCOMPARE(unpackTest(packTest(TestDrucker))->selector, TestDrucker);
  // A machine test takes four bytes, as in 07ff0200. unpackTest gets the whole message because it
  // needs the length to see that one is missing.
  QVERIFY(!unpackTest(makeMessage({CmdTest, TestMaschine, 2}))); // machine test cut short
  // Ten characters fill both version messages with five each: "V 4.1" and "0 abc".
  const auto version = packTestVersion("V 4.10 abc");
  const TestEventMessage e1 = unpackTestEvent(version[0].data), e2 = unpackTestEvent(version[1].data);
  QCOMPARE(e1.kind, TestEventVersion1);
  QCOMPARE(assembleVersion(e1.piece, e2.piece), std::string("V 4.10 abc"));
  const TestEventMessage printed = unpackTestEvent(packPrinterEvent(PrinterZeichen, 'A').data);
  QVERIFY(printed.kind == TestEventDrucker && printed.what == PrinterZeichen && printed.character == 'A');
  QVERIFY(readStatusOpens(packReadStatus(true).data));
  QVERIFY(!readStatusOpens(packReadStatus(false).data));
}

void TestCatalogue::wireBytes_data() {
  QTest::addColumn<QByteArray>("produced");
  QTest::addColumn<QByteArray>("expected");
  using K = ControllerKind;
  // Nine characters: "Bahn N" fills the first piece, "ord" and three zeros the second, and the
  // other pieces go out as zeros.
  const auto name = packName(K::TQ4700, "Bahn Nord");
  const SerialParams line{9600, 8, 1, 0, 2};
  // Overloads that take a controller kind may add the prefix 0x70 or choose another code; those
  // without it give the bare message.
  auto row = [](const char *n, const ProtocolMessage &m, const char *hex) {
    QTest::newRow(n) << bytes(m) << QByteArray::fromHex(hex);
  };
  row("time 08:05:09, scoreboard", packTime(K::TQ4700, {8, 5, 9}), "4f303830353039");
  row("time 08:05:09, competition", packTime(K::WQ4700, {8, 5, 9}), "ef303830353039");
  row("time text, forwarded", *packTimeText(K::MQ4700Forwarded, "08:05:09"), "704f303830353039");
  row("time text 00:00:00", *packTimeText(K::TQ4702, "00:00:00"), "4f303030303030");
  // The century is dropped: 24.12.2026 becomes the digits 241226.
  row("date text dd.mm.yyyy", *packDateText(K::WQ4700, "24.12.2026"), "ee323431323236");
  row("name piece 1", name[0], "934261686e204e");
  row("name piece 2", name[1], "946f7264000000");
  row("name piece 3", name[2], "95000000000000");
  row("name piece 5", name[4], "97000000000000");
  // The baud rate goes high byte first: 9600 is 0x2580, sent as 25 80.
  row("serial 9600", packSerialParams(K::TQ4700, CmdSeriell1, line), "9e258008010002");
  row("serial 9600 forwarded", packSerialParams(K::MQ4700Forwarded, CmdSeriell1, line), "709e258008010002");
  row("printer line 19200", packSerialParams(CmdDrucker, {19200, 7, 2, 1, 0}), "9f4b0007020100");
  row("500 kBaud lane network", packCanTiming(K::TQ4700, CmdCanTiming1, 3), "9c2501");
  row("no timing entry", packCanTiming(CmdCanTiming2, std::nullopt), "9d2500");
  // An index outside the table packs like no entry at all, with 0 as the second byte.
  row("timing entry out of range", packCanTiming(CmdCanTiming2, 9), "9d2500");
  row("brightness 16", packBrightness(K::TQ4700, 16), "a00f");
  row("brightness default 8", packBrightness(8), "a007");
  // -3 in two's complement is 0xFD; 70 is the forwarding prefix and c4 the code.
  row("calibration -3", packCalibration(K::MQ4700Forwarded, -3), "70c4fd");
  // The start lane 5 is left out here and sent only in the competition row below.
  row("lanes scoreboard", packLanes(K::TQ4700, {8, 5}), "a208");
  row("lanes competition", packLanes(K::WQ4700, {8, 5}), "a20805");
  row("lanes forwarded", packLanes(K::MQ4700Forwarded, {2, 1}), "70a202");
  row("team display off", packByte(CmdMannschaftsanzeige, teamDisplayByte({false, 3, 11})), "ad0b");
  // The high half of the byte holds the 3 teams and the low half the 11 digits (0xB).
  row("team display on", packByte(CmdMannschaftsanzeige, teamDisplayByte({true, 3, 11})), "ad3b");
  row("name display", packByte(CmdNamenanzeige, nameDisplayByte({true, true, 9})), "ae39");
  // 0xFF stands for no kind. It can be packed, yet as a received configuration value it is
  // refused, see acceptance_data.
  row("no printer kind", packPrinterKind(K::TQ4700, std::nullopt), "b0ff");
  row("form feed", packFormFeed(K::WQ4700, true), "b301");
  const ParameterFlags factory;
  // Pins the defaults of ParameterFlags: bits 2 to 6 in the first byte, bit 0 in the second. A
  // changed default has to be changed here too.
  row("flags 1 defaults", packByte(CmdParameterFlags1, flagsByte(factory, CmdParameterFlags1)), "ab7c");
  row("flags 2 defaults", packByte(CmdParameterFlags2, flagsByte(factory, CmdParameterFlags2)), "ac01");
  row("end forwarded", packProgEnde(K::MQ4700Forwarded), "70c5");
  row("throw preset slot 4", packThrowPreset(4, {12, 30, 30, 15, 2, 0}), "cc040c1e1e0f0200");
  row("test printer", packTest(TestDrucker), "0708");
  row("machine test status", packMachineTest(MachineTestStatus), "07ff0200");
  row("switch request forwarded", packSwitchRequest(K::MQ4700Forwarded), "70f0");
  row("switch request", packSwitchRequest(K::WQ4700), "f0");
  row("version pieces", packVersion("V4.1")[0], "f856342e3100");
  row("key Karte", packScoreboardKey({0x0410, 5}), "18041005");
  // The lane counts from 0 on the wire, so lane 3 is sent as 02.
  row("key Kegel 9 lane 3", packCompetitionKey({0xD7, 3}), "0dd702");
  // Bits 0, 3 and 17 are set. Bit 17 travels as 04 in the third data byte, where a plain
  // low-byte-first number would have 02. Lane 1 is sent as 00.
  row("leds", packLedStatus({0x20009, 1}), "2a0900040000");
  row("light barrier", packLightBarrierEvent(LightBarrierUebertritt), "080402");
  row("printer on", packPrinterEvent(PrinterEin), "080801");
  row("printed A", packPrinterEvent(PrinterZeichen, 0x41), "08080341");
  row("machine reply", packMachineReply({0x80, {true, false, false, true}}), "71f08001000001");
  // The switch word goes low byte first, 08 60 for 0x6008, unlike the baud rate.
  row("switch reply", packSwitchReply({0x6008, {true, false, false, true}}), "f0086001000001");
}

void TestCatalogue::wireBytes() {
  QFETCH(QByteArray, produced);
  QFETCH(QByteArray, expected);
  // Compared as hex text, so a failure prints readable bytes.
  QCOMPARE(produced.toHex(), expected.toHex());
}

void TestCatalogue::receivedBytes() {
  QCOMPARE(unpackCanTiming(dataOf({CmdCanTiming1, 0x7A, 0x09})), std::optional<int>(8));
  // Both bytes must match an entry: 7A 09 is entry 8, 7A 08 is none.
  QCOMPARE(unpackCanTiming(dataOf({CmdCanTiming1, 0x7A, 0x08})), std::nullopt);
  QCOMPARE(unpackBrightness(dataOf({CmdHelligkeit, 0x00})), 1);
  QCOMPARE(int(unpackCalibration(dataOf({CmdKalibrierung, 0xFD}))), -3);
  QCOMPARE(clockText(dataOf({CmdUhrzeit, '1', '2', '3', '0', '0', '0'}), ':'), std::string("12:30:00"));
  // Unpacking asks only for digits, so hour 25 comes through; judging it is left to isValidTime.
  QCOMPARE(unpackClock(dataOf({CmdUhrzeit, '2', '5', '0', '0', '0', '0'})),
           std::optional<ClockTriple>({25, 0, 0}));
  QVERIFY(!isValidTime({25, 0, 0}));
  QVERIFY(!isValidDate({31, 2, 24}));
  QVERIFY(isValidDate({29, 2, 24}));
  QVERIFY(!isValidDate({29, 2, 25}));
  QCOMPARE(unpackClock(dataOf({CmdDatum, '3', '1', '0', 'x', '2', '4'})), std::nullopt);
  QCOMPARE(unpackSerialParams(dataOf({CmdSeriell1, 0x4B, 0x00, 8, 1, 0, 0})).Baud, uint16_t(19200));
  QCOMPARE(unpackSerialParams(dataOf({CmdSeriell1, 0x01, 0x2C})).Baud, uint16_t(300));
  // Any non-zero byte such as 0x7F counts as on, not just the 1 that is packed.
  QVERIFY(unpackFormFeed(dataOf({CmdFormFeed, 0x7F})));
  // Slots outside the presets, here 6 and 0, give no preset rather than a wrong slot number.
  QVERIFY(!unpackThrowPreset(dataOf({CmdWurfvorwahl, 6, 1, 2, 3, 4, 1, 0})));
  QVERIFY(!unpackThrowPreset(dataOf({CmdWurfvorwahl, 0})));
  QCOMPARE(unpackThrowPreset(dataOf({CmdWurfvorwahl, 2, 7}))->preset.Nummer, uint8_t(7));
  QCOMPARE(teamDisplay(0x0B).MaAnzeige, false);
  QCOMPARE(teamDisplay(0x3B).MaAnzahl, uint8_t(3));

  // Texts: 0xFF reads as 0, the text ends at the first 0, pieces join in order.
  std::array<NamePiece, NamePieceCount> pieces{};
  // Both pieces are full, so no 0 separates them and the joined text must not gain or lose a
  // character.
  pieces[0] = unpackNamePiece(dataOf({CmdAnlage1, 'K', 'e', 'g', 'e', 'l', 'b'}));
  pieces[1] = unpackNamePiece(dataOf({CmdAnlage2, 'a', 'h', 'n', 'e', 'n', '!'}));
  QCOMPARE(assembleName(pieces), std::string("Kegelbahnen!"));
  // The 0xFF follows the seventh character, so "nen!" behind it is dropped.
  pieces[1] = unpackNamePiece(dataOf({CmdAnlage2, 'a', 0xFF, 'n', 'e', 'n', '!'}));
  QCOMPARE(assembleName(pieces), std::string("Kegelba"));
  const VersionPiece v1 = unpackVersionPiece(dataOf({CmdVersion1, 'V', '4', '.', '1', '0'}));
  const VersionPiece v2 = unpackVersionPiece(dataOf({CmdVersion2, 0, 0, 0, 0, 0}));
  QCOMPARE(assembleVersion(v1, v2), std::string("V4.10"));
  QCOMPARE(textFromBytes(std::array<uint8_t, 3>{'a', 0xFF, 'b'}), std::string("a"));
  // Low byte first, 01 80 is 0x8001: the outermost two of the sixteen switches are on.
  QCOMPARE(switchPositions(unpackSwitchReply(dataOf({CmdSchalter, 0x01, 0x80})).SwitchWord),
           std::string("1000000000000001"));
  const LedStatus leds = unpackLedStatus(dataOf({CmdLedStatus, 0x09, 0x00, 0x04, 0x00, 0x00}));
  QCOMPARE(leds.leds, 0x20009u);
  QCOMPARE(int(leds.lane), 1);

  // Long names are cut to 30 characters; a too short time text or an 8-character date gives nothing.
  const auto longName = packName(std::string(40, 'x'));
  // The last piece holds characters 25 to 30, and the ten beyond are gone. The x after \x97 ends
  // the escape; a hex digit there would become part of it.
  QCOMPARE(bytes(longName[4]), QByteArray("\x97xxxxxx"));
  QVERIFY(!packTimeText(ControllerKind::TQ4700, "8:05"));
  QVERIFY(!packDateText(ControllerKind::TQ4700, "1.2.2026"));
}

// The competition flag changes what is required: lanes then need a start, and throw presets are
// judged for that controller.
void TestCatalogue::acceptance_data() {
  QTest::addColumn<QByteArray>("message");
  QTest::addColumn<bool>("competition");
  QTest::addColumn<bool>("acceptable");
  auto row = [](const char *n, const char *hex, bool competition, bool ok) {
    QTest::newRow(n) << QByteArray::fromHex(hex) << competition << ok;
  };
  row("valid time", "4f323335393539", false, true);
  row("hour 25", "4f323530303030", false, false);
  row("31st of February", "4e333130323234", false, false);
  row("letters in the date", "4e333130783234", false, false);
  row("time cut short", "4f3233", false, false);
  row("brightness 16", "a00f", false, true);
  row("brightness 17", "a010", false, false);
  row("volume 0", "a100", false, false);
  row("volume 9", "a109", false, true);
  row("printer kind none", "b0ff", false, false);
  row("unknown timing pair", "9c7a08", false, false);
  // 0x012C is 300, which unpackSerialParams reads without complaint; it is refused as a setting
  // here.
  row("300 baud", "9e012c08010000", false, false);
  row("lanes 16 start 1", "a21001", true, true);
  row("lanes without start for competition", "a210", true, false);
  row("lanes 18", "a212", false, false);
  // fromHex skips the space, so this is a full message of eight bytes.
  row("throw preset slot 6", "cc060102030401 00", true, false);
  row("throw preset 3 sets", "cc010102030403 00", true, false);
  // A preset of zeros is accepted as an empty slot.
  row("empty throw preset", "cc030000000000 00", true, true);
  row("read request is no value", "c6", false, false);
  row("unknown code", "55 01", false, false);
}

void TestCatalogue::acceptance() {
  QFETCH(QByteArray, message);
  QFETCH(bool, competition);
  QFETCH(bool, acceptable);
  ProtocolMessage m;
  m.length = uint8_t(message.size());
  // std::copy doesn't check for room, so a row may hold at most the eight bytes of a CAN frame.
  std::copy(message.begin(), message.end(), m.data.begin());
  QCOMPARE(isAcceptableConfiguration(m, competition), acceptable);
}

void TestCatalogue::forwardingEdges() {
  // A throw preset already takes eight bytes, so the prefix would be a ninth. forwarded() then
  // returns nothing and addressedFor() hands the message back unchanged.
  const ProtocolMessage eight = packThrowPreset(1, {});
  QVERIFY(!forwarded(eight));
  QCOMPARE(addressedFor(ControllerKind::MQ4700Forwarded, eight), eight); // never cut short
  const ProtocolMessage seven = packTime(ControllerKind::TQ4700, {1, 2, 3});
  const auto fw = forwarded(seven);
  // Seven bytes plus the prefix is the longest message that can be forwarded.
  QVERIFY(fw && fw->length == 8);
  QCOMPARE(unforwarded(*fw), std::optional<ProtocolMessage>(seven));
  // The prefix alone has no message behind it, and a message without the prefix was not forwarded;
  // both give nothing.
  QVERIFY(!unforwarded(makeMessage({ForwardPrefix})));
  QVERIFY(!unforwarded(seven));
  QCOMPARE(controllerKindText(ControllerKind::MQ4700Forwarded),
           std::string_view("MQ4700 - Maschinensteuerung über Tableau"));
  // Entry numbers outside the list give no kind, so callers must test the result before using it.
  QVERIFY(!controllerKindFromEntry(8));
  QVERIFY(!controllerKindFromEntry(-1));
}

QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
