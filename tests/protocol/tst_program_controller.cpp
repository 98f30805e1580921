// "Daten lesen" and "Programmieren": what each controller kind gets queued.
#include "device_fixture.h"
#include "protocol/program_controller.h"

#include <QtTest>

// Lets Qt Test store the code lists as a data column. The macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(std::vector<int>)

namespace {
// Both ends belong to the range. With 0xA7 to skip, 0xA4 to 0xAA gives six codes: A4, A5, A6, A8,
// A9 and AA.
std::vector<int> range(int from, int to, std::initializer_list<int> skip = {}) {
  std::vector<int> codes;
  for (int code = from; code <= to; ++code)
    if (std::find(skip.begin(), skip.end(), code) == skip.end())
      codes.push_back(code);
  return codes;
}

// Keeps the order of the parts and any duplicates, because the tests compare the sequence and not
// just the set of codes.
std::vector<int> join(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> all;
  for (const auto &part : parts)
    all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Copies only the bytes that Length covers, so a comparison checks the length too and ignores what
// lies behind it in the data array.
QByteArray bytesOf(const BusMessage &message) {
  return QByteArray(reinterpret_cast<const char *>(message.Data.data()), message.Length);
}

// Returns the first match or null. The pointer leads into the vector, so it must not be used after
// the queue has changed. For messages with the 0x70 prefix the code is at position 1.
const BusMessage *find(const std::vector<BusMessage> &messages, int code, int at = 0) {
  for (const BusMessage &message : messages)
    if (message.Data[at] == code)
      return &message;
  return nullptr;
}
} // namespace

// Each test function sets up its own DeviceFixture, so neither the queue nor the record carries
// anything over from one test or row to the next.
class TestProgramController : public QObject {
  Q_OBJECT
private slots:
  void sequenceByKind_data();
  void sequenceByKind();
  void nothingReadSendsTheDefaults();
  void forwardedMessagesCarryThePrefix();
  void values_data();
  void values();
  void calibrationReadIsProgrammedBack_data();
  void calibrationReadIsProgrammedBack();
  void startLaneAfterAScoreboardRead();
  void dateNeedsACompleteField_data();
  void dateNeedsACompleteField();
  void dateInAnotherRegionalFormat();
  void teamDisplayByte_data();
  void teamDisplayByte();
  void competitionPresetsFollowTheEnd();
  void noCanPortSendsNothing();
  void readRequests_data();
  void readRequests();
  void readClearsThePanelFields();
  void refusedReadKeepsThePanel();
  void refusedProgrammingIsReported();
  void secondPressAppendsBehindTheFirst();
};

void TestProgramController::sequenceByKind_data() {
  QTest::addColumn<int>("kind");
  QTest::addColumn<std::vector<int>>("codes");
  const std::vector<int> name = range(0x93, 0x97);
  const std::vector<int> common = join({name, {0x9C, 0x9D, 0x9E, 0x9F, 0xA0}});
  const std::vector<int> display = {0xAD, 0xAE, 0xB0, 0xB1, 0xB2, 0xB3};
  // With the date this makes 3 + 10 + 4 + 6 + 7 + 1 = 31 messages. 0xC5 comes last.
  const std::vector<int> scoreboard =
      join({{0x4F, 0x4E, 0xC4}, common, {0xA2, 0xA1, 0xAB, 0xAC}, display, range(0xA4, 0xAA), {0xC5}});
  // Not just a shorter scoreboard list: the calibration stands before the date, 0xA1 before 0xA2,
  // and the display group and 0xA7 are missing. That makes 24 messages.
  const std::vector<int> machine =
      join({{0x4F, 0xC4, 0x4E}, common, {0xA1, 0xA2, 0xAB, 0xAC}, range(0xA4, 0xAA, {0xA7}), {0xC5}});
  QTest::newRow("0 TQ4700") << 0 << scoreboard;
  QTest::newRow("4 TQ4702") << 4 << scoreboard;
  QTest::newRow("1 MQ4700 über Tableau") << 1 << machine;
  QTest::newRow("2 MQ4700 direkt") << 2 << machine;
  // Time and date have codes of their own here, 0xEF and 0xEE, and the display group follows the
  // 0xA4 to 0xAA block instead of preceding it.
  QTest::newRow("3 WQ4700")
      << 3
      << join({{0xEF, 0xC4, 0xEE}, common, {0xA1, 0xA2, 0xAB, 0xAC}, range(0xA4, 0xAA), display, {0xC5}});
  // An empty list demands that programming these kinds queues nothing at all.
  QTest::newRow("5 MQ4702 über Tableau") << 5 << std::vector<int>{};
  QTest::newRow("6 MQ4702 direkt") << 6 << std::vector<int>{};
  QTest::newRow("7 Quendal") << 7 << std::vector<int>{};
}

void TestProgramController::sequenceByKind() {
  QFETCH(int, kind);
  QFETCH(std::vector<int>, codes);
  DeviceFixture f;
  f.link.kind = controllerKindFromEntry(kind);
  // Without a complete date the date message would be left out and each non-empty sequence would
  // be one short.
  f.panel().editDatum(QStringLiteral("15.12.2026"));
  // Whatever the dialogs hold, the machines never get the scoreboard's own values.
  f.data.Stellzeit = 9;
  f.data.DruckerParams.FormFeed = true;
  f.device.BtnDevProgClick();
  // For kind 1 every message starts with the 0x70 prefix, and the code stands behind it.
  QCOMPARE(codesOf(f.queued, kind == 1), codes);
  for (const BusMessage &message : f.queued)
    QCOMPARE(message.Id, 0x402u);
}

// Programs without a read or any input, so every byte checked here is a default. These are values
// a controller would really receive.
void TestProgramController::nothingReadSendsTheDefaults() {
  DeviceFixture f;
  f.device.BtnDevProgClick();
  QCOMPARE(f.queued.size(), size_t(30));
  // The literal is split because a hex escape takes in every hex digit that follows; written in
  // one piece, the zeros would become part of the escape.
  QCOMPARE(bytesOf(f.queued.front()), QByteArray("\x4F"
                                                 "000000"));
  QCOMPARE(bytesOf(f.queued.back()), QByteArray("\xC5"));
  // The length is given because a QByteArray made from a plain literal ends at the first zero
  // byte.
  QCOMPARE(bytesOf(*find(f.queued, 0xC4)), QByteArray("\xC4\x00", 2));
  QCOMPARE(bytesOf(*find(f.queued, 0x93)), QByteArray("\x93\0\0\0\0\0\0", 7));
  QCOMPARE(bytesOf(*find(f.queued, 0x9C)), QByteArray("\x9C\x25\x00", 3));
  QCOMPARE(bytesOf(*find(f.queued, 0x9D)), QByteArray("\x9D\x25\x00", 3));
  QCOMPARE(bytesOf(*find(f.queued, 0x9E)), QByteArray("\x9E\0\0\0\0\0\0", 7));
  // With no brightness selected the controller gets 7, which the panel would show as 8, and not
  // the index -1.
  QCOMPARE(bytesOf(*find(f.queued, 0xA0)), QByteArray("\xA0\x07"));
  QCOMPARE(bytesOf(*find(f.queued, 0xA2)), QByteArray("\xA2\x02"));
  QCOMPARE(bytesOf(*find(f.queued, 0xA1)), QByteArray("\xA1\x05"));
  QCOMPARE(bytesOf(*find(f.queued, 0xAB)), QByteArray("\xAB\x7C"));
  QCOMPARE(bytesOf(*find(f.queued, 0xAC)), QByteArray("\xAC\x01"));
  // The upper half of the byte is the team count, the lower half the number of digits: 0x1B means
  // 1 team and 11 digits.
  QCOMPARE(bytesOf(*find(f.queued, 0xAD)), QByteArray("\xAD\x1B"));
  QCOMPARE(bytesOf(*find(f.queued, 0xAE)), QByteArray("\xAE\x2B"));
  // The printer gets no substitute value: the missing selection, -1, goes out as the byte 0xFF.
  QCOMPARE(bytesOf(*find(f.queued, 0xB0)), QByteArray("\xB0\xFF"));
  QCOMPARE(bytesOf(*find(f.queued, 0xB3)), QByteArray("\xB3\x00", 2));
  QCOMPARE(bytesOf(*find(f.queued, 0xA4)), QByteArray("\xA4\x04"));
  QCOMPARE(bytesOf(*find(f.queued, 0xAA)), QByteArray("\xAA\x05"));
}

// Messages for a machine behind the scoreboard carry 0x70 in front of the code, which moves
// everything else back by one byte.
void TestProgramController::forwardedMessagesCarryThePrefix() {
  DeviceFixture f;
  f.link.kind = controllerKindFromEntry(1);
  f.panel().editZeit(QStringLiteral("08:05:09"));
  f.data.Seriell1 = {9600, 8, 1, 0, 1};
  f.device.BtnDevProgClick();
  for (const BusMessage &message : f.queued)
    QCOMPARE(message.Data[0], uint8_t(0x70));
  QCOMPARE(bytesOf(f.queued.front()), QByteArray("\x70\x4F"
                                                 "080509"));
  // 9600 = 0x2580, high byte first. With prefix, code and six parameter bytes this message fills
  // the eight bytes of a classic CAN frame, so nothing can be added to it.
  QCOMPARE(bytesOf(*find(f.queued, 0x9E, 1)), QByteArray("\x70\x9E\x25\x80\x08\x01\x00\x01", 8));
  QCOMPARE(bytesOf(*find(f.queued, 0x9C, 1)), QByteArray("\x70\x9C\x25\x00", 4));
  // The lanes message has no start lane here; the competition controller's rows below have it as a
  // further byte.
  QCOMPARE(bytesOf(*find(f.queued, 0xA2, 1)), QByteArray("\x70\xA2\x02"));
  QCOMPARE(bytesOf(f.queued.back()), QByteArray("\x70\xC5"));
}

// Each row edits one panel field and names one whole message that must then be in the queue. List
// fields are given by index, not by the text the user sees.
void TestProgramController::values_data() {
  QTest::addColumn<int>("kind");
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QByteArray>("expected");
  QTest::newRow("time 08:05:09") << 0 << "zeit"
                                 << "08:05:09"
                                 << QByteArray("\x4F"
                                               "080509");
  QTest::newRow("time for the competition controller") << 3 << "zeit"
                                                       << "08:05:09"
                                                       << QByteArray("\xEF"
                                                                     "080509");
  // -3 as a signed byte is 256 - 3 = 253 = 0xFD.
  QTest::newRow("calibration -3") << 0 << "cal"
                                  << "-3" << QByteArray("\xC4\xFD");
  QTest::newRow("calibration not a number") << 0 << "cal"
                                            << "abc" << QByteArray("\xC4\x00", 2);
  // Values outside the signed byte are held at its limits and do not wrap: 500 becomes 127 (0x7F),
  // -200 becomes -128 (0x80).
  QTest::newRow("calibration out of range held") << 0 << "cal"
                                                 << "500" << QByteArray("\xC4\x7F");
  QTest::newRow("calibration below range held") << 0 << "cal"
                                                << "-200" << QByteArray("\xC4\x80");
  QTest::newRow("calibration -128") << 0 << "cal"
                                    << "-128" << QByteArray("\xC4\x80");
  // A name is cut into pieces of six characters for the codes 0x93 to 0x97. "Kegelbahn" gives
  // "Kegelb" and "ahn" with three zeros behind it.
  QTest::newRow("name of nine, first piece") << 0 << "anlage"
                                             << "Kegelbahn"
                                             << QByteArray("\x93"
                                                           "Kegelb");
  QTest::newRow("name of nine, second piece") << 0 << "anlage"
                                              << "Kegelbahn"
                                              << QByteArray("\x94"
                                                            "ahn\0\0\0",
                                                            7);
  // Pieces beyond the end of the name are still sent, filled with zeros.
  QTest::newRow("name of nine, third piece") << 0 << "anlage"
                                             << "Kegelbahn" << QByteArray("\x95\0\0\0\0\0\0", 7);
  // Five pieces of six characters hold 30. A name of that length fills the last piece completely,
  // without a closing zero.
  QTest::newRow("name cut to thirty") << 0 << "anlage" << QString(40, QLatin1Char('x'))
                                      << QByteArray("\x97"
                                                    "xxxxxx");
  // The umlaut is sent as one Latin-1 byte, 0xF6. Two bytes, as in UTF-8, would shift the rest of
  // the name.
  QTest::newRow("name with umlaut") << 0 << "anlage"
                                    << "Kö" << QByteArray("\x93K\xF6\0\0\0\0", 7);
  QTest::newRow("timing 500 kBaud") << 0 << "timing1"
                                    << "3" << QByteArray("\x9C\x25\x01");
  QTest::newRow("timing 50 kBaud on the machine link") << 0 << "timing2"
                                                       << "8" << QByteArray("\x9D\x7A\x09");
  // Brightness and printer are sent as the index itself, 15 as 0x0F. Lanes and volume are
  // converted to the value shown: lanes index 5 becomes 12, volume index 8 becomes 9.
  QTest::newRow("brightness 16") << 0 << "helligkeit"
                                 << "15" << QByteArray("\xA0\x0F");
  QTest::newRow("brightness 1") << 0 << "helligkeit"
                                << "0" << QByteArray("\xA0\x00", 2);
  QTest::newRow("lanes 12") << 0 << "bahnen"
                            << "5" << QByteArray("\xA2\x0C");
  QTest::newRow("volume 9") << 0 << "volume"
                            << "8" << QByteArray("\xA1\x09");
  QTest::newRow("printer Star zentral") << 0 << "drucker"
                                        << "7" << QByteArray("\xB0\x07");
  // For the competition controller the lanes message has a third byte, the start lane. The 2
  // before it is the default number of lanes.
  QTest::newRow("start lane 7") << 3 << "startbahn"
                                << "7" << QByteArray("\xA2\x02\x07");
  // An empty field sends lane 1, while a typed 0 is sent as 0. The two cases must stay distinct.
  QTest::newRow("start lane empty") << 3 << "startbahn"
                                    << "" << QByteArray("\xA2\x02\x01");
  QTest::newRow("start lane 0") << 3 << "startbahn"
                                << "0" << QByteArray("\xA2\x02\x00", 3);
  // 128 and -1 are replaced by lane 1, neither cut to a byte nor held at a limit as the
  // calibration is.
  QTest::newRow("start lane 128 not sent") << 3 << "startbahn"
                                           << "128" << QByteArray("\xA2\x02\x01");
  QTest::newRow("start lane -1 not sent") << 3 << "startbahn"
                                          << "-1" << QByteArray("\xA2\x02\x01");
}

void TestProgramController::values() {
  QFETCH(int, kind);
  QFETCH(QString, field);
  QFETCH(QString, text);
  QFETCH(QByteArray, expected);
  DeviceFixture f;
  f.link.kind = controllerKindFromEntry(kind);
  DevicePanelModel &p = f.panel();
  // A field name without a branch here leaves the panel untouched, and the row would then check a
  // default. A new name in the table needs its own branch.
  if (field == "zeit")
    p.editZeit(text);
  else if (field == "cal")
    p.editCal(text);
  else if (field == "anlage")
    p.editAnlage(text);
  else if (field == "startbahn")
    p.editStartbahn(text);
  else if (field == "timing1")
    p.editTiming1(text.toInt());
  else if (field == "timing2")
    p.editTiming2(text.toInt());
  else if (field == "helligkeit")
    p.editHelligkeit(text.toInt());
  else if (field == "bahnen")
    p.editBahnen(text.toInt());
  else if (field == "volume")
    p.editVolume(text.toInt());
  else if (field == "drucker")
    p.editDrucker(text.toInt());
  f.device.BtnDevProgClick();
  // The position of a message depends on the kind, so the whole queue is searched for an exact
  // match.
  bool found = false;
  for (const BusMessage &message : f.queued)
    found = found || bytesOf(message) == expected;
  // On a failure the queue is printed in hex, since a bare failed check would not show which bytes
  // were sent instead.
  if (!found) {
    for (const BusMessage &message : f.queued)
      qDebug() << bytesOf(message).toHex(' ');
  }
  QVERIFY(found);
}

void TestProgramController::calibrationReadIsProgrammedBack_data() {
  QTest::addColumn<int>("byte");
  // The values lie at the edges of the signed byte: -128, -127, -1, 0 and 127.
  for (int byte : {0x80, 0x81, 0xFF, 0x00, 0x7F})
    QTest::addRow("0x%02x", byte) << byte;
}

// Every value one signed byte holds goes back to the controller as it came.
void TestProgramController::calibrationReadIsProgrammedBack() {
  QFETCH(int, byte);
  DeviceFixture f;
  f.openReading();
  f.reply({0xC4, uint8_t(byte)});
  // Nothing is edited between the reply and programming, so a changed byte can only come from the
  // conversions on the way in and out: 0x80 has to be taken as -128 and become 0x80 again.
  f.device.BtnDevProgClick();
  const BusMessage *calibration = find(f.queued, 0xC4);
  QVERIFY(calibration);
  QCOMPARE(int(calibration->Data[1]), byte);
}

// Read a scoreboard, choose a competition unit without reading it, program: the scoreboard's
// two-byte lanes reply left whatever byte 2 held, which must not become the unit's start lane.
void TestProgramController::startLaneAfterAScoreboardRead() {
  DeviceFixture f;
  f.device.BtnDevLesenClick();
  f.openReading();
  // The message is built by hand so that its length is 2 while a third byte, 0x80, lies behind its
  // end.
  BusMessage lanes;
  lanes.Id = 0x002;
  lanes.Length = 2;
  lanes.Data = {0xA2, 8, 0x80};
  f.device.DecodeDeviceReply(lanes);
  // Only the kind changes; without a new read the record still holds the scoreboard's values. The
  // queue is then cleared of the read requests.
  f.link.kind = ControllerKind::WQ4700;
  f.queued.clear();
  f.device.BtnDevProgClick();
  const BusMessage *sent = find(f.queued, 0xA2);
  QVERIFY(sent);
  // The 8 lanes from the reply are kept, while the start lane is the default 1 and not the
  // leftover 0x80.
  QCOMPARE(bytesOf(*sent), QByteArray("\xA2\x08\x01"));
}

// The date is sent with a two-digit year, so 05.01.2030 becomes 050130. The last three rows give
// too short a text, no text, and a text of the right shape that is no real date.
void TestProgramController::dateNeedsACompleteField_data() {
  QTest::addColumn<int>("kind");
  QTest::addColumn<QString>("date");
  QTest::addColumn<QByteArray>("expected"); // empty: no date message
  QTest::newRow("scoreboard") << 0 << "15.12.2026"
                              << QByteArray("\x4E"
                                            "151226");
  QTest::newRow("machine through the scoreboard") << 1 << "05.01.2030"
                                                  << QByteArray("\x70\x4E"
                                                                "050130");
  QTest::newRow("competition controller") << 3 << "15.12.2026"
                                          << QByteArray("\xEE"
                                                        "151226");
  QTest::newRow("eight characters") << 0 << "1.2.2026" << QByteArray();
  QTest::newRow("empty") << 0 << "" << QByteArray();
  QTest::newRow("not a real date") << 0 << "31.02.2026" << QByteArray();
}

void TestProgramController::dateNeedsACompleteField() {
  QFETCH(int, kind);
  QFETCH(QString, date);
  QFETCH(QByteArray, expected);
  DeviceFixture f;
  f.link.kind = controllerKindFromEntry(kind);
  f.panel().editDatum(date);
  f.device.BtnDevProgClick();
  const int at = kind == 1 ? 1 : 0;
  const BusMessage *message = find(f.queued, kind == 3 ? 0xEE : 0x4E, at);
  if (expected.isEmpty()) {
    QVERIFY(!message);
    // Only the date message is missing, 23 of 24 or 30 of 31; the rest of the programming goes
    // ahead.
    QCOMPARE(f.queued.size(), size_t(kind == 1 ? 23 : 30));
  } else {
    QVERIFY(message);
    QCOMPARE(bytesOf(*message), expected);
  }
}

// Both 5 and 12 could be a month, so swapping them would still give a valid date. Only comparing
// the text and the bytes reveals such a mistake.
void TestProgramController::dateInAnotherRegionalFormat() {
  // Month first in the field; the controller still gets day, month, year.
  DeviceFixture f;
  f.panel().setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
  f.openReading();
  f.reply({0x4E, '0', '5', '1', '2', '2', '6'});
  QCOMPARE(f.panel().datum(), QStringLiteral("12/05/2026"));
  QVERIFY(!f.panel().noDateShown());
  f.device.BtnDevProgClick();
  QCOMPARE(bytesOf(*find(f.queued, 0x4E)), QByteArray("\x4E"
                                                      "051226"));
}

// The team count goes into the upper half and the digits into the lower: 3 teams and 11 digits
// give 0x3B, 4 and 9 give 0x49. With the display off the upper half is 0, whatever the count.
void TestProgramController::teamDisplayByte_data() {
  QTest::addColumn<bool>("shown");
  QTest::addColumn<int>("teams");
  QTest::addColumn<int>("digits");
  QTest::addColumn<int>("teamByte");
  QTest::newRow("team display off") << false << 3 << 11 << 0x0B;
  QTest::newRow("team display on") << true << 3 << 11 << 0x3B;
  QTest::newRow("four teams, nine digits") << true << 4 << 9 << 0x49;
}

void TestProgramController::teamDisplayByte() {
  QFETCH(bool, shown);
  QFETCH(int, teams);
  QFETCH(int, digits);
  QFETCH(int, teamByte);
  DeviceFixture f;
  f.data.MaAnzeige = shown;
  f.data.MaAnzahl = teams;
  f.data.MaStellen = digits;
  f.data.NaAnzeige = false;
  f.data.NaSaP = true;
  f.data.NaStellen = 9;
  f.device.BtnDevProgClick();
  // The result of find is used without a check, which relies on both codes being part of the
  // scoreboard's fixed sequence.
  QCOMPARE(find(f.queued, 0xAD)->Data[1], uint8_t(teamByte));
  // NaStellen 9 fills the lower half. With NaAnzeige off and NaSaP on, the upper half is 1.
  QCOMPARE(find(f.queued, 0xAE)->Data[1], uint8_t(0x19));
}

// Presets go out as 0xCC messages, one for each slot in use, behind the 0xC5 that ends the other
// sequences.
void TestProgramController::competitionPresetsFollowTheEnd() {
  DeviceFixture f;
  f.link.kind = controllerKindFromEntry(3);
  f.data.ThrowPresets[0] = {3, 30, 0, 10, 2, 1};
  f.data.ThrowPresets[1] = {0, 99, 99, 99, 4, 1}; // Nummer 0: an unused slot
  f.data.ThrowPresets[3] = {7, 0, 60, 12, 4, 0};
  f.device.BtnDevProgClick();
  // The date is empty, so 30 messages come first and 0xC5 is at index 29. Two used slots make 32.
  QCOMPARE(f.queued.size(), size_t(32));
  QCOMPARE(f.queued[29].Data[0], uint8_t(0xC5));
  // The byte behind 0xCC is the slot counted from 1, followed by the six values in record order:
  // 30 is 0x1E and 10 is 0x0A.
  QCOMPARE(bytesOf(f.queued[30]), QByteArray("\xCC\x01\x03\x1E\x00\x0A\x02\x01", 8));
  // The empty slots in between do not shift the numbering: ThrowPresets[3] is still sent as slot
  // 4.
  QCOMPARE(bytesOf(f.queued[31]), QByteArray("\xCC\x04\x07\x00\x3C\x0C\x04\x00", 8));
}

// Without a request on its way no answer can come to trigger the clearing, so here the read
// empties the panel at once.
void TestProgramController::noCanPortSendsNothing() {
  for (int port : {0, 1, 3}) {
    DeviceFixture f;
    f.link.portKind = port;
    f.panel().editAnlage(QStringLiteral("Halle"));
    f.device.BtnDevProgClick();
    f.device.BtnDevLesenClick();
    QVERIFY(f.queued.empty());
    // The read still clears the panel.
    QCOMPARE(f.panel().anlage(), QString());
  }
}

// Kind 1 gets two requests instead of three, each one byte longer because of the prefix. Kind 7
// can be read although programming it queues nothing.
void TestProgramController::readRequests_data() {
  QTest::addColumn<int>("kind");
  QTest::addColumn<QByteArray>("requests"); // two bytes per message: length, code
  QTest::newRow("0") << 0 << QByteArray("\x01\xC6\x01\xC8\x01\xCD");
  QTest::newRow("1 through the scoreboard") << 1 << QByteArray("\x02\xC6\x02\xC8");
  QTest::newRow("3") << 3 << QByteArray("\x01\xC6\x01\xC8\x01\xCD");
  QTest::newRow("7") << 7 << QByteArray("\x01\xC6\x01\xC8\x01\xCD");
}

void TestProgramController::readRequests() {
  QFETCH(int, kind);
  QFETCH(QByteArray, requests);
  DeviceFixture f;
  f.link.kind = controllerKindFromEntry(kind);
  f.device.BtnDevLesenClick();
  QCOMPARE(int(f.queued.size()), requests.size() / 2);
  for (size_t i = 0; i < f.queued.size(); ++i) {
    const BusMessage &message = f.queued[i];
    QCOMPARE(message.Id, 0x402u);
    QCOMPARE(message.Length, uint8_t(requests[int(i) * 2]));
    // The code is the last byte of a request, which holds with and without the prefix.
    QCOMPARE(message.Data[message.Length - 1], uint8_t(requests[int(i) * 2 + 1]));
    if (kind == 1)
      QCOMPARE(message.Data[0], uint8_t(0x70));
  }
}

// Fills the fields with values that differ from their cleared state, then follows a read step by
// step to find the moment at which they are emptied.
void TestProgramController::readClearsThePanelFields() {
  DeviceFixture f;
  DevicePanelModel &p = f.panel();
  p.editZeit(QStringLiteral("12:34:56"));
  p.editDatum(QStringLiteral("15.12.2026"));
  p.editCal(QStringLiteral("-3"));
  p.editAnlage(QStringLiteral("Halle"));
  p.editTiming1(3);
  p.editTiming2(4);
  // Entry 0 is 19200 Baud; the record takes the rate over, which matters for the check near the
  // end.
  p.CDevSeriell1Change(0);
  p.editDrucker(2);
  p.editHelligkeit(5);
  p.editBahnen(3);
  p.editStartbahn(QStringLiteral("5"));
  p.editVolume(6);
  f.data.ThrowPresets[2] = {1, 2, 3, 4, 2, 1};
  f.data.Zentrierzeit = 9;
  // Opening a reading without a press of the read button clears nothing: "Halle" is still expected
  // further down.
  f.openReading();
  f.reply({0xF8, 'V', '1', '.', '0', '0'});
  f.reply({0xF9, 0, 0, 0, 0, 0});
  QCOMPARE(p.version(), QStringLiteral("V1.00"));

  // The press ends the reading that was still open, so the decoder waits for the controller to
  // begin anew.
  f.device.BtnDevLesenClick();
  QVERIFY(!f.device.decoder().readingActive());
  // Until the controller begins to answer, the panel keeps what it shows: a read that never
  // gets through must not leave it half empty.
  QCOMPARE(p.anlage(), QStringLiteral("Halle"));
  QCOMPARE(p.version(), QStringLiteral("V1.00"));
  // Even a request that has left the adapter is not enough; only the beginning of the answer
  // empties the panel.
  f.device.messageSent(f.queued[0]);
  QCOMPARE(p.helligkeit(), 5);
  f.openReading();
  // The time has no empty state and returns to 00:00:00, while texts become empty and lists lose
  // their selection.
  QCOMPARE(p.zeit(), QStringLiteral("00:00:00"));
  QCOMPARE(p.datum(), QString());
  QCOMPARE(p.anlage(), QString());
  QCOMPARE(p.version(), QString());
  QCOMPARE(p.startbahn(), QString());
  QCOMPARE(p.timing1(), -1);
  QCOMPARE(p.timing2(), -1);
  QCOMPARE(p.seriell1(), -1);
  QCOMPARE(p.drucker(), -1);
  QCOMPARE(p.helligkeit(), -1);
  QCOMPARE(p.bahnen(), -1);
  QCOMPARE(f.data.ThrowPresets[2], ThrowPreset{});
  // Kept: the calibration, the volume and whatever lives only in the record.
  QCOMPARE(p.cal(), QStringLiteral("-3"));
  QCOMPARE(p.volume(), 6);
  // The list shows no selection any more, yet the record behind it still has the rate chosen
  // before the read.
  QCOMPARE(f.data.Seriell1.Baud, uint16_t(19200));
  QCOMPARE(f.data.Zentrierzeit, 9);
  QCOMPARE(p.passwort(), QString());
}

// The adapter refuses the read request for good: the panel keeps every value and says why.
void TestProgramController::refusedReadKeepsThePanel() {
  DeviceFixture f;
  f.panel().editAnlage(QStringLiteral("Halle"));
  f.panel().editHelligkeit(5);
  f.device.BtnDevLesenClick();
  QVERIFY(f.panel().busy());
  // Goes through a copy, so the loop stays valid even if handling a refusal changes the queue.
  for (const BusMessage &request : std::vector<BusMessage>(f.queued))
    f.device.messageRefused(request);
  // The panel stops being busy once all requests have been settled, although none was sent.
  QVERIFY(!f.panel().busy());
  QCOMPARE(f.panel().activityText(),
           QStringLiteral("Daten lesen nicht möglich: Anfrage vom Adapter abgewiesen"));
  QCOMPARE(f.panel().anlage(), QStringLiteral("Halle"));
  QCOMPARE(f.panel().helligkeit(), 5);
}

// Programming with messages the adapter refused says so when the rest has been sent.
void TestProgramController::refusedProgrammingIsReported() {
  DeviceFixture f;
  f.device.BtnDevProgClick();
  QCOMPARE(f.queued.size(), size_t(30));
  // The progress text counts from 0 of 30 as soon as the messages are queued, before the first has
  // left.
  QCOMPARE(f.panel().activityText(), DeviceController::programmingText(0, 30));
  // One message in the middle is refused and 29 are sent. Refused messages must count as settled
  // too, or the panel would stay busy for good.
  for (size_t i = 0; i < f.queued.size(); ++i) {
    if (i == 4)
      f.device.messageRefused(f.queued[i]);
    else
      f.device.messageSent(f.queued[i]);
  }
  QVERIFY(!f.panel().busy());
  QCOMPARE(f.panel().activityText(),
           QStringLiteral("Programmierung unvollständig: 1 von 30 Nachrichten vom Adapter abgewiesen"));
}

// A press neither replaces nor merges what is waiting. The indexes follow from the lengths: 0 to 2
// the first read, 3 to 32 the programming, 33 to 35 the second read.
void TestProgramController::secondPressAppendsBehindTheFirst() {
  DeviceFixture f;
  f.device.BtnDevLesenClick();
  f.device.BtnDevProgClick();
  f.device.BtnDevLesenClick();
  QCOMPARE(f.queued.size(), size_t(3 + 30 + 3));
  QCOMPARE(f.queued[2].Data[0], uint8_t(0xCD));
  QCOMPARE(f.queued[3].Data[0], uint8_t(0x4F));
  QCOMPARE(f.queued[32].Data[0], uint8_t(0xC5));
  QCOMPARE(f.queued[33].Data[0], uint8_t(0xC6));
}

// Models and messages need no widgets, so the test runs without a display.
QTEST_GUILESS_MAIN(TestProgramController)
#include "tst_program_controller.moc"
