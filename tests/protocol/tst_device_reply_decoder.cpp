// DecodeDeviceReply: acceptance, ReadingActive and every configuration reply.
#include "device_fixture.h"

#include <QtTest>

// Each test, and each data row, builds a fresh DeviceFixture, so defaults such as a Zentrierzeit
// of 4 hold at its start. Replies go in through DecodeDeviceReply, and the checks look at two
// results: the DeviceData record and what the panel model shows. The two may differ on bad input,
// which is why many tests compare both.
class TestDeviceReplyDecoder : public QObject {
  Q_OBJECT
private slots:
  void acceptance_data();
  void acceptance();
  void readingActiveGatesConfigurationReplies();
  void time_data();
  void time();
  void date_data();
  void date();
  void warningImagesStayUntilAGoodReply();
  void calibrationIsSigned();
  void nameArrivesInPieces();
  void versionArrivesInPieces();
  void lists_data();
  void lists();
  void serialAndPrinterLines();
  void startLaneOnlyFromAReplyThatCarriesIt();
  void recordOnlyValues();
  void throwPresets();
};

// Each row after the first changes one condition of the accepted case, so a failing row names the
// condition that broke.
void TestDeviceReplyDecoder::acceptance_data() {
  QTest::addColumn<bool>("panelActive");
  QTest::addColumn<int>("port");
  QTest::addColumn<int>("replyId");
  QTest::addColumn<int>("messageId");
  QTest::addColumn<bool>("applied");
  QTest::newRow("device panel, CAN, ReplyId") << true << 2 << 0x002 << 0x002 << true;
  QTest::newRow("test panel in front") << false << 2 << 0x002 << 0x002 << false;
  QTest::newRow("serial port kind") << true << 1 << 0x002 << 0x002 << false;
  QTest::newRow("USB port kind") << true << 3 << 0x002 << 0x002 << false;
  QTest::newRow("another identifier") << true << 2 << 0x002 << 0x003 << false;
  QTest::newRow("no ReplyId yet") << true << 2 << -1 << 0x002 << false;
}

void TestDeviceReplyDecoder::acceptance() {
  QFETCH(bool, panelActive);
  QFETCH(int, port);
  QFETCH(int, replyId);
  QFETCH(int, messageId);
  QFETCH(bool, applied);
  DeviceFixture f;
  // Reading is opened under the fixture's own link, which is accepted, and only then is the link
  // replaced. In the other order a refused row would prove nothing, because the closed reading
  // would already hold back 0xA4. The fixture's callback returns the current link at each call, so
  // the swap takes effect at once.
  f.openReading();
  QVERIFY(f.device.decoder().readingActive());
  f.link = {port, ControllerKind::TQ4700, 0x402, replyId, panelActive, {}};
  f.reply({0xA4, 0x09}, messageId);
  f.reply({0xCC, 0x02, 5, 6, 7, 8, 2, 1}, messageId);
  // Would end reading if accepted. In the refused rows reading stays active, which shows that the
  // message was dropped before its code was looked at.
  f.reply({0xC9, 0x00}, messageId);
  QCOMPARE(f.data.Zentrierzeit, applied ? 9 : 4);
  // Slot 2 in the message is index 1 in the array.
  QCOMPARE(f.data.ThrowPresets[1].Nummer, uint8_t(applied ? 5 : 0));
  QCOMPARE(f.device.decoder().readingActive(), !applied);
}

void TestDeviceReplyDecoder::readingActiveGatesConfigurationReplies() {
  DeviceFixture f;
  f.reply({0xA4, 0x09});
  QCOMPARE(f.data.Zentrierzeit, 4);
  // 0x19 (25) does not open reading; openReading sends 0x1A (26), which does.
  f.reply({0xC9, 0x19});
  f.reply({0xA4, 0x09});
  QCOMPARE(f.data.Zentrierzeit, 4);
  f.openReading();
  f.reply({0xA4, 0x09});
  QCOMPARE(f.data.Zentrierzeit, 9);
  // Stays open for replies the controller sends on its own, until another 0xC9 or a read.
  f.reply({0xA5, 0x07});
  QCOMPARE(f.data.Stopfunktion, 7);
  // Starting a read closes the gate until the controller's own 0xC9 arrives, so the 2 sent next is
  // ignored and the 7 stays.
  f.device.BtnDevLesenClick();
  f.reply({0xA5, 0x02});
  QCOMPARE(f.data.Stopfunktion, 7);
  // Codes that carry no configuration change nothing, also while open.
  f.openReading();
  // A copy, not a reference, so that it keeps the state from before the three replies.
  const DeviceData before = f.data;
  f.reply({0x98, 1, 2, 3});
  f.reply({0xA3, 1});
  f.reply({0xC5});
  QCOMPARE(f.data.Anlage, before.Anlage);
  QCOMPARE(f.data.parameterFlags1(), before.parameterFlags1());
}

// A reply is the code byte followed by six ASCII digits, hours, minutes and seconds; 0x4F and 0xEF
// are decoded alike.
void TestDeviceReplyDecoder::time_data() {
  QTest::addColumn<QByteArray>("reply");
  QTest::addColumn<QString>("shown");
  QTest::addColumn<bool>("warning");
  // The literal is split after the code because a \x escape takes in every hex digit that follows
  // it; joined, "\x4F123000" would be one oversized escape.
  QTest::newRow("12:30:00") << QByteArray("\x4F"
                                          "123000")
                            << "12:30:00" << false;
  QTest::newRow("competition 23:59:59") << QByteArray("\xEF"
                                                      "235959")
                                        << "23:59:59" << false;
  QTest::newRow("25:00:00") << QByteArray("\x4F"
                                          "250000")
                            << "00:00:00" << true;
  QTest::newRow("12:60:00") << QByteArray("\x4F"
                                          "126000")
                            << "00:00:00" << true;
  QTest::newRow("not digits") << QByteArray("\x4F\xFF\xFF\xFF\xFF\xFF\xFF") << "00:00:00" << true;
}

void TestDeviceReplyDecoder::time() {
  QFETCH(QByteArray, reply);
  QFETCH(QString, shown);
  QFETCH(bool, warning);
  DeviceFixture f;
  // A time of its own beforehand makes a failed conversion visible in the record.
  f.panel().editZeit(QStringLiteral("07:07:07"));
  f.openReading();
  BusMessage message;
  message.Id = 0x002;
  message.Length = 7;
  std::copy(reply.begin(), reply.end(), message.Data.begin());
  f.device.DecodeDeviceReply(message);
  QCOMPARE(f.panel().zeit(), shown);
  QCOMPARE(f.panel().noTimeShown(), warning);
  // On a bad reply the panel shows 00:00:00 with the warning, but the record keeps the earlier
  // time, here 07:07:07.
  QCOMPARE(f.data.Uhrzeit, warning ? QStringLiteral("07:07:07") : shown);
}

// The six digits are day, month and two-digit year. The year is placed in a century: 26 gives
// 2026, 99 gives 1999.
void TestDeviceReplyDecoder::date_data() {
  QTest::addColumn<QByteArray>("reply");
  QTest::addColumn<QDate>("date");
  QTest::addColumn<bool>("warning");
  // Also the day of the fixture's clock, to which bad dates fall back, so in this row only the
  // warning flag tells a decoded date from the fallback.
  QTest::newRow("15.12.26") << QByteArray("\x4E"
                                          "151226")
                            << QDate(2026, 12, 15) << false;
  QTest::newRow("competition 01.03.24") << QByteArray("\xEE"
                                                      "010324")
                                        << QDate(2024, 3, 1) << false;
  QTest::newRow("29.02.24, a leap day") << QByteArray("\x4E"
                                                      "290224")
                                        << QDate(2024, 2, 29) << false;
  QTest::newRow("two-digit year of the last century") << QByteArray("\x4E"
                                                                    "010199")
                                                      << QDate(1999, 1, 1) << false;
  // All digits and in the usual ranges, but no such day exists, so checking day and month
  // separately would not be enough.
  QTest::newRow("31.02.24") << QByteArray("\x4E"
                                          "310224")
                            << QDate(2026, 12, 15) << true;
  QTest::newRow("00.00.00") << QByteArray("\x4E"
                                          "000000")
                            << QDate(2026, 12, 15) << true;
  QTest::newRow("not digits") << QByteArray("\x4E"
                                            "1a.1b.")
                              << QDate(2026, 12, 15) << true;
}

void TestDeviceReplyDecoder::date() {
  QFETCH(QByteArray, reply);
  QFETCH(QDate, date);
  QFETCH(bool, warning);
  DeviceFixture f;
  f.openReading();
  BusMessage message;
  message.Id = 0x002;
  message.Length = 7;
  std::copy(reply.begin(), reply.end(), message.Data.begin());
  f.device.DecodeDeviceReply(message);
  // Unlike the time, a bad date does change the record: it takes the same fallback day that the
  // panel shows.
  QCOMPARE(f.data.Datum, date);
  QCOMPARE(f.panel().datum(), date.toString(QStringLiteral("dd.MM.yyyy")));
  QCOMPARE(f.panel().noDateShown(), warning);
}

void TestDeviceReplyDecoder::warningImagesStayUntilAGoodReply() {
  DeviceFixture f;
  f.openReading();
  // Both replies fail to convert, 25:00:00 and 31.02.24, and so raise both warnings.
  f.reply({0x4F, '2', '5', '0', '0', '0', '0'});
  f.reply({0x4E, '3', '1', '0', '2', '2', '4'});
  QVERIFY(f.panel().noTimeShown());
  QVERIFY(f.panel().noDateShown());
  // A new read leaves them; only a reply that converts takes them away.
  f.device.BtnDevLesenClick();
  // Needed again because the click above closed reading; without it the good replies below would
  // be ignored.
  f.openReading();
  QVERIFY(f.panel().noTimeShown());
  QVERIFY(f.panel().noDateShown());
  // The two warnings are independent: a good time clears its own and leaves that of the date.
  f.reply({0x4F, '0', '8', '1', '5', '0', '0'});
  QVERIFY(!f.panel().noTimeShown());
  QVERIFY(f.panel().noDateShown());
  f.reply({0x4E, '0', '1', '0', '1', '2', '7'});
  QVERIFY(!f.panel().noDateShown());
}

void TestDeviceReplyDecoder::calibrationIsSigned() {
  DeviceFixture f;
  f.openReading();
  // The byte is read as two's complement: 0xFD is 253 - 256 = -3, and 0x80 below is the lowest
  // value, -128.
  f.reply({0xC4, 0xFD});
  QCOMPARE(f.panel().cal(), QStringLiteral("-3"));
  QCOMPARE(f.data.TimerKalibrierung, int8_t(-3));
  f.reply({0xC4, 0x7F});
  QCOMPARE(f.panel().cal(), QStringLiteral("127"));
  f.reply({0xC4, 0x80});
  QCOMPARE(f.panel().cal(), QStringLiteral("-128"));
}

// The name comes as five pieces of six characters, codes 0x93 to 0x97. The pieces are collected,
// and only the last code puts them together, so the panel shows the old name until then.
void TestDeviceReplyDecoder::nameArrivesInPieces() {
  DeviceFixture f;
  f.panel().setAnlage(QStringLiteral("alt"));
  f.openReading();
  f.reply({0x93, 'K', 'e', 'g', 'e', 'l', 'b'});
  f.reply({0x94, 'a', 'h', 'n', ' ', 'N', 'o'});
  // Unused places may be filled with 0 or with 0xFF; neither shows up in the name.
  f.reply({0x95, 0, 0, 0, 0, 0, 0});
  f.reply({0x96, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
  QCOMPARE(f.panel().anlage(), QStringLiteral("alt"));
  f.reply({0x97, 0, 0, 0, 0, 0, 0});
  QCOMPARE(f.panel().anlage(), QStringLiteral("Kegelbahn No"));
  QCOMPARE(f.data.Anlage, QStringLiteral("Kegelbahn No"));
  // A piece replaces the piece of the same number; the others are kept.
  f.reply({0x94, 'a', 'h', 'n', 0xFF, 'X', 'X'});
  // The stored pieces are joined again only when 0x97 arrives, so it has to be repeated after a
  // changed piece.
  f.reply({0x97, 0, 0, 0, 0, 0, 0});
  QCOMPARE(f.panel().anlage(), QStringLiteral("Kegelbahn"));
  // Thirty characters fill the field; bytes above 0x7F are Latin-1 letters.
  for (uint8_t code = 0x93; code <= 0x97; ++code)
    f.reply({code, 'a', 'b', 'c', 'd', 'e', 0xFC});
  // 0xFC is the letter ü in Latin-1; five pieces of six characters make the thirty.
  QCOMPARE(f.panel().anlage(), QStringLiteral("abcdeü").repeated(5));
}

// Works like the name, with two pieces of five characters; 0xF9 is the one that completes the
// text.
void TestDeviceReplyDecoder::versionArrivesInPieces() {
  DeviceFixture f;
  f.openReading();
  f.reply({0xF8, 'V', '2', '.', '1', '4'});
  QCOMPARE(f.panel().version(), QString());
  f.reply({0xF9, 0, 0, 0, 0, 0});
  QCOMPARE(f.panel().version(), QStringLiteral("V2.14"));
  // The first piece is still stored, so resending the second alone gives the full new version.
  f.reply({0xF9, 'b', 'e', 't', 'a', '1'});
  QCOMPARE(f.panel().version(), QStringLiteral("V2.14beta1"));
  QCOMPARE(f.data.Version, QStringLiteral("V2.14beta1"));
}

// For each reply, entry is the index the panel's list shows afterwards, -1 for no selection, and
// value is what the record holds. A value without a list entry is still recorded, so it is not
// lost just because the panel cannot show it.
void TestDeviceReplyDecoder::lists_data() {
  QTest::addColumn<QByteArray>("reply");
  QTest::addColumn<QString>("list");
  QTest::addColumn<int>("entry");
  QTest::addColumn<int>("value"); // the DeviceData field afterwards
  QTest::newRow("timing 50 kBaud") << QByteArray("\x9C\x7A\x09") << "timing1" << 8 << 8;
  QTest::newRow("timing 500 kBaud, machine link") << QByteArray("\x9D\x25\x01") << "timing2" << 3 << 3;
  // Differs from the other lists: a pair that is not known leaves both panel and record at entry
  // 2, which lists() sets beforehand.
  QTest::newRow("timing unknown pair keeps the entry") << QByteArray("\x9C\x11\x22") << "timing1" << 2 << 2;
  // The rate is sent high byte first: 0x4B00 is 75 * 256 = 19200. The explicit size is needed
  // because the literal contains zero bytes, at the first of which QByteArray would otherwise
  // stop.
  QTest::newRow("19200 Baud") << QByteArray("\x9E\x4B\x00\x08\x01\x00\x00", 7) << "seriell1" << 0 << 19200;
  QTest::newRow("300 baud, not in the list")
      << QByteArray("\x9E\x01\x2C\x08\x01\x00\x00", 7) << "seriell1" << -1 << 300;
  // Brightness is sent one lower than it is recorded: byte 0 means 1 and byte 0x0F means 16. The
  // list index equals the byte sent.
  QTest::newRow("brightness 1") << QByteArray("\xA0\x00", 2) << "helligkeit" << 0 << 1;
  QTest::newRow("brightness 16") << QByteArray("\xA0\x0F") << "helligkeit" << 15 << 16;
  QTest::newRow("brightness 17, beyond the list") << QByteArray("\xA0\x10") << "helligkeit" << -1 << 17;
  // Volume is sent without such an offset: byte 9 is recorded as 9 and stands at index 8, so 0 has
  // no entry.
  QTest::newRow("volume 9") << QByteArray("\xA1\x09") << "volume" << 8 << 9;
  QTest::newRow("volume 0") << QByteArray("\xA1\x00", 2) << "volume" << -1 << 0;
  QTest::newRow("lanes 12") << QByteArray("\xA2\x0C\x03") << "bahnen" << 5 << 12;
  QTest::newRow("lanes 3, not in the list") << QByteArray("\xA2\x03\x00", 3) << "bahnen" << -1 << 3;
  QTest::newRow("printer Funk") << QByteArray("\xB0\x01") << "drucker" << 1 << 1;
  QTest::newRow("printer kind 9") << QByteArray("\xB0\x09") << "drucker" << -1 << 9;
}

void TestDeviceReplyDecoder::lists() {
  QFETCH(QByteArray, reply);
  QFETCH(QString, list);
  QFETCH(int, entry);
  QFETCH(int, value);
  DeviceFixture f;
  DevicePanelModel &p = f.panel();
  // Known entries before the reply; the row with the unknown timing pair relies on the 2 staying.
  p.editTiming1(2);
  p.editTiming2(3);
  p.editHelligkeit(4);
  p.editVolume(4);
  f.openReading();
  BusMessage message;
  message.Id = 0x002;
  // The length is taken from the row, so rows with zero bytes depend on the size given to
  // QByteArray.
  message.Length = uint8_t(reply.size());
  std::copy(reply.begin(), reply.end(), message.Data.begin());
  f.device.DecodeDeviceReply(message);
  // Pairs the panel's entry with the record's value for each list name, read after the reply was
  // decoded; the row picks its pair by name.
  const QHash<QString, std::pair<int, int>> shown = {
      {"timing1", {p.timing1(), f.data.CanTiming1}},      {"timing2", {p.timing2(), f.data.CanTiming2}},
      {"seriell1", {p.seriell1(), f.data.Seriell1.Baud}}, {"helligkeit", {p.helligkeit(), f.data.Helligkeit}},
      {"volume", {p.volume(), f.data.Lautstaerke}},       {"bahnen", {p.bahnen(), f.data.Bahnen}},
      {"drucker", {p.drucker(), f.data.DruckerTyp}}};
  QCOMPARE(shown.value(list).first, entry);
  QCOMPARE(shown.value(list).second, value);
}

void TestDeviceReplyDecoder::serialAndPrinterLines() {
  DeviceFixture f;
  f.openReading();
  // 0x2580 is 9600; the remaining four bytes go into the record as sent.
  f.reply({0x9E, 0x25, 0x80, 7, 2, 1, 2});
  QCOMPARE(f.data.Seriell1, (SerialParams{9600, 7, 2, 1, 2}));
  QCOMPARE(f.panel().seriell1(), 1);
  // Moves the panel away from entry 0, where 19200 stands, so that a printer reply wrongly written
  // to this list would be noticed.
  f.panel().setSeriell1(4);
  f.reply({0x9F, 0x4B, 0x00, 8, 1, 0, 1});
  // The printer's parameters extend SerialParams by the feed settings, so the cast limits the
  // comparison to the line itself.
  QCOMPARE(static_cast<const SerialParams &>(f.data.DruckerParams), (SerialParams{19200, 8, 1, 0, 1}));
  QCOMPARE(f.panel().seriell1(), 4); // the printer line shows nothing on the panel
  f.reply({0xB1, 3});
  f.reply({0xB2, 5});
  f.reply({0xB3, 7});
  QCOMPARE(f.data.DruckerParams.StartFeed, uint8_t(3));
  QCOMPARE(f.data.DruckerParams.EndFeed, uint8_t(5));
  // Any value but 0 counts as on, here 7.
  QVERIFY(f.data.DruckerParams.FormFeed);
  f.reply({0xB3, 0});
  QVERIFY(!f.data.DruckerParams.FormFeed);
}

void TestDeviceReplyDecoder::startLaneOnlyFromAReplyThatCarriesIt() {
  DeviceFixture f;
  f.openReading();
  // A scoreboard's two-byte answer; byte 2 still holds what an earlier message left there.
  BusMessage twoBytes;
  twoBytes.Id = 0x002;
  twoBytes.Length = 2;
  // The third byte lies beyond Length and must not be read; otherwise 0x80 would turn up as start
  // lane 128.
  twoBytes.Data = {0xA2, 8, 0x80};
  f.device.DecodeDeviceReply(twoBytes);
  QCOMPARE(f.data.Bahnen, 8);
  QCOMPARE(f.panel().startbahn(), QString());
  // The record holds -1 as long as no reply has brought a start lane.
  QCOMPARE(f.data.Startbahn, -1);
  // A competition unit's answer carries it; shown for every kind, also where the field is hidden.
  f.reply({0xA2, 4, 12});
  QCOMPARE(f.panel().startbahn(), QStringLiteral("12"));
  QCOMPARE(f.data.Startbahn, 12);
  // A later short answer does not erase the start lane already known.
  f.device.DecodeDeviceReply(twoBytes);
  QCOMPARE(f.data.Startbahn, 12);
}

void TestDeviceReplyDecoder::recordOnlyValues() {
  DeviceFixture f;
  f.openReading();
  // Each code gets a value of its own, 4 for 0xA4 up to 10 for 0xAA, so fields assigned to the
  // wrong code are noticed.
  for (uint8_t code = 0xA4; code <= 0xAA; ++code)
    f.reply({code, uint8_t(code - 0xA0)});
  QCOMPARE(f.data.Zentrierzeit, 4);
  QCOMPARE(f.data.Stopfunktion, 5);
  QCOMPARE(f.data.Kegelauslauf, 6);
  QCOMPARE(f.data.Stellzeit, 7);
  QCOMPARE(f.data.Anlaufzeit, 8);
  QCOMPARE(f.data.EuroZeit, 9);
  QCOMPARE(f.data.Wurferkennung, 10);
  // 0x83 has bits 7, 1 and 0 set, which makes exactly three of the eight flags true.
  f.reply({0xAB, 0x83});
  QVERIFY(f.data.NoZero && f.data.Autostop && f.data.SaPWechsel);
  QVERIFY(!f.data.DurchlaeuferEin && !f.data.BandeEin && !f.data.UebertrittEin && !f.data.WurfzeitEin &&
          !f.data.WurffehlerEin);
  // 0x5A has bits 6, 4, 3 and 1 set, but only three flags become true.
  f.reply({0xAC, 0x5A}); // bit 3 means nothing
  QVERIFY(!f.data.SektionAsphalt && f.data.SektionBohle && !f.data.SektionSchere && f.data.Rundlaeufer &&
          !f.data.Timerabschaltung && f.data.Sound && !f.data.DruckerEin);
  // Building the byte again from the flags loses the meaningless bit: 0x5A without 0x08 is 0x52.
  QCOMPARE(f.data.parameterFlags2(), uint8_t(0x52));
  // The two halves of the byte are separate numbers: 0x3B is a count of 3 and 11 digits.
  f.reply({0xAD, 0x3B});
  QVERIFY(f.data.MaAnzeige);
  QCOMPARE(f.data.MaAnzahl, 3);
  QCOMPARE(f.data.MaStellen, 11);
  // A count of 0 switches the display off, while the number of digits is still taken over.
  f.reply({0xAD, 0x09});
  QVERIFY(!f.data.MaAnzeige);
  QCOMPARE(f.data.MaAnzahl, 0);
  QCOMPARE(f.data.MaStellen, 9);
  // The low half gives the 9 digits again, but the upper half holds flags here: the 1 sets NaSaP
  // and leaves NaAnzeige off.
  f.reply({0xAE, 0x19});
  QVERIFY(!f.data.NaAnzeige && f.data.NaSaP);
  QCOMPARE(f.data.NaStellen, 9);
}

// Throw presets bypass the reading gate, so this test does not call openReading.
void TestDeviceReplyDecoder::throwPresets() {
  DeviceFixture f;
  // Taken before any 0xC9 with 26; slot numbers outside 1..5 change nothing.
  f.reply({0xCC, 0x06, 1, 2, 3, 4, 2, 1});
  f.reply({0xCC, 0x00, 1, 2, 3, 4, 2, 1});
  for (const ThrowPreset &preset : f.data.ThrowPresets)
    QCOMPARE(preset, ThrowPreset{});
  // The byte after the code is the slot, counted from 1, so this fills index 1; the six bytes
  // behind it follow the order of the fields.
  f.reply({0xCC, 0x02, 9, 30, 0, 12, 4, 1});
  QCOMPARE(f.data.ThrowPresets[1], (ThrowPreset{9, 30, 0, 12, 4, 1}));
  QCOMPARE(f.data.ThrowPresets[0], ThrowPreset{});
}

// The panel is tested through its model without widgets, so no GUI application is needed.
QTEST_GUILESS_MAIN(TestDeviceReplyDecoder)
#include "tst_device_reply_decoder.moc"
