/*
 * Tests how the command line tool reads and writes text: configuration files, lane lists, CAN
 * frames and the keys a controller kind takes. A configuration is read in two steps.
 * ParseConfiguration turns the text into a ConfigurationFile or an error, then ApplyConfiguration
 * writes that file through a DevicePanelModel into the DeviceData behind it. ConfigurationText
 * goes the other way and starts the round trip test. Refused input is judged by its message as
 * well as by the failed call, so the German wording is part of what is tested.
 */
#include "protocol/configuration_file.h"
#include "cli/frame_text.h"
#include "cli/lane_list.h"
#include "protocol/device_panel_model.h"

#include <QTest>

class TstCliConfiguration : public QObject {
  Q_OBJECT
private slots:
  void everyValueSurvivesWriteAndRead();
  void malformedFiles_data();
  void malformedFiles();
  void listValuesTakeTextOrNumber();
  void clockIsSetOnlyWhenAsked();
  void laneLists_data();
  void laneLists();
  void frames_data();
  void frames();
  void programmedKeysFollowTheKind();
};

namespace {
// The panel works on the caller's record, so the record must outlive it: the tests declare the
// record first and the unique_ptr after it, which destroys the panel first. The caller owns the
// returned panel. The locale is set here so that the machine's own does not matter.
DevicePanelModel *germanPanel(DeviceData &data) {
  auto *panel = new DevicePanelModel(data);
  panel->setLocale(QLocale(QLocale::German, QLocale::Germany));
  return panel;
}
} // namespace

void TstCliConfiguration::everyValueSurvivesWriteAndRead() {
  // A configuration far from the defaults in every field, written and taken back into a fresh record.
  DeviceData source;
  std::unique_ptr<DevicePanelModel> panel(germanPanel(source));
  panel->editCal(QStringLiteral("-3"));
  // The semicolon and the equals sign have a meaning of their own in the file, as comment start
  // and as divider, so this name shows that they survive inside a value.
  panel->editAnlage(QStringLiteral("Kegelhalle Süd; Bahn=1"));
  panel->editTiming1(8);
  panel->editTiming2(3);
  panel->editDrucker(7);
  // The edit calls for lists take a position counted from 0, not the value shown. Position 15
  // reads back as "16", volume position 0 as "1", and position 7 of the lanes as "16", since lanes
  // go in twos: (7 + 1) * 2.
  panel->editHelligkeit(15);
  panel->editVolume(0);
  panel->editBahnen(7);
  panel->editStartbahn(QStringLiteral("13"));
  source.Seriell1 = {2400, 7, 2, 2, 2};
  panel->setSeriell1(5);
  source.DruckerParams = {};
  source.DruckerParams.Baud = 19200;
  source.DruckerParams.Datenbit = 8;
  source.DruckerParams.Parity = 1;
  source.DruckerParams.Mode = 1;
  source.DruckerParams.StartFeed = 126;
  source.DruckerParams.EndFeed = 3;
  source.DruckerParams.FormFeed = true;
  source.Zentrierzeit = 255;
  source.Wurferkennung = 0;
  source.NoZero = true;
  source.DurchlaeuferEin = false;
  source.SaPWechsel = true;
  source.SektionAsphalt = false;
  source.DruckerEin = true;
  source.MaAnzeige = false;
  source.MaAnzahl = 4;
  source.MaStellen = 9;
  source.NaSaP = true;
  source.NaStellen = 9;
  source.ThrowPresets[3] = {7, 100, 50, 20, 4, 1};

  const QByteArray text = ConfigurationText(*panel, ControllerKind::WQ4700, QStringLiteral("Einheit 2"),
                                            QDateTime::currentDateTime());
  ConfigurationFile file;
  QString error;
  QVERIFY2(ParseConfiguration(text, file, error), qPrintable(error));
  QCOMPARE(file.kind, ControllerKind::WQ4700);

  DeviceData target;
  std::unique_ptr<DevicePanelModel> copy(germanPanel(target));
  ApplyConfiguration(file, *copy, QDateTime::currentDateTime());
  QCOMPARE(static_cast<const ParameterFlags &>(target), static_cast<const ParameterFlags &>(source));
  QCOMPARE(copy->cal(), QStringLiteral("-3"));
  QCOMPARE(copy->anlage(), QStringLiteral("Kegelhalle Süd; Bahn=1"));
  QCOMPARE(copy->timing1(), 8);
  QCOMPARE(copy->timing2(), 3);
  QCOMPARE(copy->drucker(), 7);
  QCOMPARE(copy->helligkeitText(), QStringLiteral("16"));
  QCOMPARE(copy->volumeText(), QStringLiteral("1"));
  QCOMPARE(copy->bahnenText(), QStringLiteral("16"));
  QCOMPARE(copy->startbahn(), QStringLiteral("13"));
  QCOMPARE(copy->seriell1(), 5);
  QCOMPARE(static_cast<const SerialParams &>(target.Seriell1),
           static_cast<const SerialParams &>(source.Seriell1));
  QCOMPARE(target.DruckerParams, source.DruckerParams);
  QCOMPARE(target.Zentrierzeit, 255);
  QCOMPARE(target.Wurferkennung, 0);
  QCOMPARE(target.teamDisplayByte(), source.teamDisplayByte());
  QCOMPARE(target.nameDisplayByte(), source.nameDisplayByte());
  QCOMPARE(target.ThrowPresets, source.ThrowPresets);
}

void TstCliConfiguration::malformedFiles_data() {
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<QString>("message");
  QTest::newRow("out of range") << QByteArray("[Geraet]\nHelligkeit=17\n")
                                << "Zeile 2: Helligkeit=17: erlaubt sind 1 bis 16";
  QTest::newRow("odd lanes") << QByteArray("[Geraet]\nBahnen=5\n") << "Zeile 2: Bahnen=5";
  QTest::newRow("not a number") << QByteArray("; x\n[Parameter]\nZentrierzeit=vier\n")
                                << "Zeile 3: Zentrierzeit=vier";
  QTest::newRow("typo in key") << QByteArray("[Geraet]\nHeligkeit=5\n")
                               << "Zeile 2: unbekannter Schlüssel Heligkeit";
  QTest::newRow("unknown section") << QByteArray("[Geräte]\nHelligkeit=5\n")
                                   << "Zeile 1: unbekannter Abschnitt";
  QTest::newRow("key before section") << QByteArray("Helligkeit=5\n") << "Zeile 1:";
  // Keys are compared without regard to case, so the second spelling is a repeat, and the message
  // quotes it as written.
  QTest::newRow("twice") << QByteArray("[Geraet]\nHelligkeit=5\nhelligkeit=6\n")
                         << "Zeile 3: helligkeit steht doppelt";
  QTest::newRow("no equals sign") << QByteArray("[Geraet]\nHelligkeit\n") << "Zeile 2: erwartet wird";
  QTest::newRow("open section") << QByteArray("[Geraet\n") << "Zeile 1: \"]\" fehlt";
  QTest::newRow("name too long") << QByteArray("[Geraet]\nAnlage=1234567890123456789012345678901\n")
                                 << "höchstens 30";
  QTest::newRow("name beyond Latin-1") << QByteArray("[Geraet]\nAnlage=Zone €\n") << "Zeichen \"€\"";
  QTest::newRow("bad switch") << QByteArray("[Parameter]\nSound=vielleicht\n") << "\"ja\" und \"nein\"";
  QTest::newRow("bad baud") << QByteArray("[Seriell1]\nBaud=300\n") << "Baud=300";
  QTest::newRow("bad parity") << QByteArray("[Drucker]\nParity=3\n") << "Parity=3";
  QTest::newRow("bad time") << QByteArray("[Geraet]\nUhrzeit=25:00:00\n") << "hh:mm:ss";
  // The form is right but February has no 31st day, so a check of the pattern alone would let it
  // pass.
  QTest::newRow("bad date") << QByteArray("[Geraet]\nDatum=31.02.2026\n") << "TT.MM.JJJJ";
  QTest::newRow("bad kind") << QByteArray("[Steuerung]\nArt=tq9999\n") << "unbekannte Steuerungsart";
  QTest::newRow("sets of preset") << QByteArray("[Wurfvorwahl2]\nSaetze=3\n") << "erlaubt sind 0, 1, 2, 4";
  // The explicit length of 10 keeps the zero bytes, at which a plain literal would end. The
  // literal is split after \x7f because the E that follows is a hex digit and would join the
  // escape.
  QTest::newRow("binary junk") << QByteArray("\x7f"
                                             "ELF\x02\x01\x01\0\0\0",
                                             10)
                               << "Zeile 1";
}

void TstCliConfiguration::malformedFiles() {
  QFETCH(QByteArray, text);
  QFETCH(QString, message);
  ConfigurationFile file;
  QString error;
  QVERIFY(!ParseConfiguration(text, file, error));
  QVERIFY2(error.contains(message), qPrintable(error));
}

// The byte \xfc is ü in Windows-1252 but not valid UTF-8 here, so the reader has to tell the two
// encodings apart. The literal is split before "fen" to keep the f out of the hex escape; the h in
// "M\xfchle" is no hex digit and needs no split.
void TstCliConfiguration::listValuesTakeTextOrNumber() {
  // Windows-1252, CR LF, a BOM-less file from an editor on Windows, quotes and empty list values.
  const QByteArray text = "[Geraet]\r\nCanTiming1=500 KBAUD\r\nCanTiming2=8\r\nDruckerTyp=\r\n"
                          "Anlage=\"M\xfchle\"\r\n[Seriell1]\r\nParity=UNGERADE\r\nMode=cts pr\xfc"
                          "fen\r\n";
  ConfigurationFile file;
  QString error;
  QVERIFY2(ParseConfiguration(text, file, error), qPrintable(error));
  DeviceData data;
  std::unique_ptr<DevicePanelModel> panel(germanPanel(data));
  // Sets a printer first, so that the -1 below can only come from the empty DruckerTyp line, which
  // clears the choice.
  panel->editDrucker(3);
  ApplyConfiguration(file, *panel, QDateTime::currentDateTime());
  // CanTiming1 came as text and CanTiming2 as a number: "500 KBAUD" is found at position 3
  // whatever its case, while "8" is taken as the position itself.
  QCOMPARE(panel->timing1(), 3);
  QCOMPARE(panel->timing2(), 8);
  QCOMPARE(panel->drucker(), -1);
  QCOMPARE(panel->anlage(), QStringLiteral("Mühle"));
  QCOMPARE(data.Seriell1.Parity, uint8_t(2));
  QCOMPARE(data.Seriell1.Mode, uint8_t(1));
}

void TstCliConfiguration::clockIsSetOnlyWhenAsked() {
  DeviceData data;
  std::unique_ptr<DevicePanelModel> panel(germanPanel(data));
  // A known time to start from: if the first file set the clock, 23:59:59 or the 08:30:00 passed
  // in would replace it.
  panel->editZeit(QStringLiteral("10:00:00"));
  ConfigurationFile file;
  QString error;
  // What `read` writes about the clock is information only.
  QVERIFY(ParseConfiguration("[Steuerung]\nUhrzeit=23:59:59\nDatum=01.01.2001\nVersion=x\n", file, error));
  ApplyConfiguration(file, *panel, QDateTime(QDate(2026, 12, 16), QTime(8, 30, 0)));
  QCOMPARE(panel->zeit(), QStringLiteral("10:00:00"));
  QVERIFY(ParseConfiguration("[Geraet]\nUhrzeit=jetzt\nDatum=JETZT\n", file, error));
  // "jetzt" stands for the moment passed in here, not for the system clock, which keeps the
  // expected texts fixed.
  ApplyConfiguration(file, *panel, QDateTime(QDate(2026, 12, 16), QTime(8, 30, 0)));
  QCOMPARE(panel->zeit(), QStringLiteral("08:30:00"));
  QCOMPARE(panel->datum(), QStringLiteral("16.12.2026"));
}

// An empty error marks a valid list. The highest lane is given by the caller, so the same number
// can be right or wrong: 5 is refused when the limit is 4 but would pass with 16.
void TstCliConfiguration::laneLists_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("highest");
  QTest::addColumn<QList<int>>("lanes");
  QTest::addColumn<QString>("error");
  QTest::newRow("one") << "3" << 16 << QList<int>{3} << "";
  QTest::newRow("range and singles") << "1-3, 10,12-13" << 16 << QList<int>{1, 2, 3, 10, 12, 13} << "";
  QTest::newRow("all") << "1-16" << 16 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}
                       << "";
  QTest::newRow("beyond") << "1-16,18" << 16 << QList<int>{} << "Bahn 18 gibt es nicht (1 bis 16)";
  QTest::newRow("unit beyond") << "5" << 4 << QList<int>{} << "Bahn 5 gibt es nicht (1 bis 4)";
  QTest::newRow("zero") << "0" << 16 << QList<int>{} << "Bahn 0 gibt es nicht";
  QTest::newRow("backwards") << "5-2" << 16 << QList<int>{} << "rückwärts";
  QTest::newRow("twice") << "1-4,3" << 16 << QList<int>{} << "Bahn 3 steht doppelt";
  QTest::newRow("word") << "alle" << 16 << QList<int>{} << "keine Bahnnummer";
  QTest::newRow("empty part") << "1,,2" << 16 << QList<int>{} << "keine Bahnnummer";
  QTest::newRow("three dashes") << "1-2-3" << 16 << QList<int>{} << "kein Bahnbereich";
}

void TstCliConfiguration::laneLists() {
  QFETCH(QString, text);
  QFETCH(int, highest);
  QFETCH(QList<int>, lanes);
  QFETCH(QString, error);
  QList<int> parsed;
  QString why;
  // The call must succeed exactly when no error is expected. After a refusal only the reason is
  // compared, not what is left in parsed.
  QCOMPARE(ParseLaneList(text, highest, parsed, why), error.isEmpty());
  if (error.isEmpty())
    QCOMPARE(parsed, lanes);
  else
    QVERIFY2(why.contains(error), qPrintable(why));
}

void TstCliConfiguration::frames_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("valid");
  QTest::addColumn<QString>("normalised");
  QTest::newRow("request") << "006#C6" << true << "006#C6";
  QTest::newRow("lower case, short id") << "6#a00f" << true << "006#A00F";
  // 0x7FF is the highest 11-bit CAN identifier, and the 800 further down is the first one beyond
  // it. With nothing after the hash the frame has no data bytes.
  QTest::newRow("no data") << "7ff#" << true << "7FF#";
  QTest::newRow("eight bytes") << "123#0102030405060708" << true << "123#0102030405060708";
  QTest::newRow("nine bytes") << "123#010203040506070809" << false << "";
  QTest::newRow("odd digits") << "123#ABC" << false << "";
  QTest::newRow("extended id") << "800#00" << false << "";
  QTest::newRow("no hash") << "123" << false << "";
  // Two characters long like a proper byte, but common number parsers accept a sign and would read
  // 1, so the digits need a check of their own.
  QTest::newRow("sign in byte") << "123#+1" << false << "";
  QTest::newRow("not hex") << "12G#00" << false << "";
}

void TstCliConfiguration::frames() {
  QFETCH(QString, text);
  QFETCH(bool, valid);
  QFETCH(QString, normalised);
  QString error;
  const std::optional<BusMessage> message = ParseFrameText(text, error);
  QCOMPARE(message.has_value(), valid);
  if (valid)
    QCOMPARE(FrameText(message->Id, message->Length, message->Data), normalised);
  else
    QVERIFY(error.contains(QStringLiteral("ID#DATEN")));
}

void TstCliConfiguration::programmedKeysFollowTheKind() {
  // The machines take neither printer page nor displays nor Stellzeit; only the competition
  // controller the start lane; kinds without a sequence nothing.
  const QStringList scoreboard = ProgrammedKeys(ControllerKind::TQ4700);
  const QStringList machine = ProgrammedKeys(ControllerKind::MQ4700Forwarded);
  const QStringList unit = ProgrammedKeys(ControllerKind::WQ4700);
  QVERIFY(scoreboard.contains("Parameter/Stellzeit") && !machine.contains("Parameter/Stellzeit"));
  QVERIFY(scoreboard.contains("Drucker/FormFeed") && !machine.contains("Drucker/FormFeed"));
  QVERIFY(!scoreboard.contains("Geraet/Startbahn") && unit.contains("Geraet/Startbahn"));
  QVERIFY(unit.contains("Wurfvorwahl5/Punktespiel") && !scoreboard.contains("Wurfvorwahl1/Nummer"));
  QVERIFY(ProgrammedKeys(ControllerKind::Quendal).isEmpty());
  QCOMPARE(ControllerKindByName("MQ4700-direkt"), ControllerKind::MQ4700Direct);
  // A kind can also be given by its number: 7 is found, while 8 gives an empty result.
  QCOMPARE(ControllerKindByName("7"), ControllerKind::Quendal);
  QVERIFY(!ControllerKindByName("8"));
}

QTEST_GUILESS_MAIN(TstCliConfiguration)
#include "tst_cli_configuration.moc"
