/*
 * Writes settings files into temporary folders, loads them and compares the result field by field,
 * or saves them and compares the file byte by byte. describe() flattens a loaded image into named
 * strings, which lines() turns into a list for whole-image comparisons; layout() and replaceLine()
 * do the same service for the raw bytes. A save drops the mail password, so round trips are
 * compared with an image whose password was cleared. Most expectations for a Windows file are
 * derived from one fixture by replacing single lines, so an unwanted change anywhere in the file
 * shows up.
 */
#include "app/settings.h"
#include "app/windows_1252.h"
#include "test_files.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

namespace {

// Handed to LoadSettings as the current time. It comes back as ZeitLastUpdate when the file holds
// no readable date, and being fixed it can be compared exactly.
const QDateTime Now(QDate(2026, 3, 14), QTime(9, 26, 53));

// The bytes are returned undecoded, because the tests compare line ends and the encoding too.
QByteArray fixture(const char *name) {
  QFile f(QStringLiteral(TAVRIN_TEST_DATA "/settings/") + QLatin1String(name));
  // QVERIFY expands to a plain return and cannot stand in a function with a result, so a missing
  // fixture ends the whole run here instead of passing on empty bytes.
  if (!f.open(QIODevice::ReadOnly))
    qFatal("fixture %s missing", name);
  return f.readAll();
}

// Every field as "Section/Key=value", so a mismatch names the field.
QMap<QString, QString> describe(const Settings &s) {
  // The map sorts by key, so two images list their fields in the same order. EmpfangFenster is not
  // in it; receiveLogPlace() compares that one directly.
  QMap<QString, QString> m;
  const auto &c = s.CanBus;
  m["CanBus/CanBusKarte"] = QString::number(c.Karte);
  m["CanBus/CanBusEinheit"] = QString::number(c.Einheit);
  m["CanBus/CanBusTakt"] = QString::number(c.Takt);
  m["CanBus/CanBusTakt0"] = QString::number(c.Takt0);
  m["CanBus/CanBusTakt1"] = QString::number(c.Takt1);
  m["CanBus/CanBusMem"] = QString::number(c.Mem);
  m["CanBus/CanBusIrq"] = QString::number(c.Irq);
  m["CanBus/CanBusGeraet"] = c.Geraet;
  const auto &a = s.Acceptance;
  m["Acceptance/AccCodeTQ"] = QString::number(a.AccCodeTQ);
  m["Acceptance/AccMaskTQ"] = QString::number(a.AccMaskTQ);
  m["Acceptance/AccCodeWQ"] = QString::number(a.AccCodeWQ);
  m["Acceptance/AccMaskWQ"] = QString::number(a.AccMaskWQ);
  m["Acceptance/AccCodeMasch"] = QString::number(a.AccCodeMasch);
  m["Acceptance/AccMaskMasch"] = QString::number(a.AccMaskMasch);
  const auto &d = s.Adressen;
  for (int i = 0; i < 16; ++i) {
    // The keys count lanes from 1, the arrays from 0: MessageTQIn1 is element 0, MessageTQIn16
    // element 15.
    m[QString("Adressen/MessageTQIn%1").arg(i + 1)] = QString::number(d.MessageTQIn[i]);
    m[QString("Adressen/MessageTQOut%1").arg(i + 1)] = QString::number(d.MessageTQOut[i]);
    m[QString("Adressen/MessageWQIn%1").arg(i + 1)] = QString::number(d.MessageWQIn[i]);
    m[QString("Adressen/MessageWQOut%1").arg(i + 1)] = QString::number(d.MessageWQOut[i]);
  }
  m["Adressen/MessageMaschIn"] = QString::number(d.MessageMaschIn);
  m["Adressen/MessageMaschOut"] = QString::number(d.MessageMaschOut);
  // Only a label for comparisons. SaveSettings spells the key PcEinheit, as the layout test shows.
  m["Adressen/PCEinheit"] = QString::number(d.PCEinheit);
  const auto &e = s.Mail;
  m["email/EmailStandard"] = QString::number(e.EmailStandard);
  m["email/EmailHost"] = e.EmailHost;
  m["email/EmailPort"] = QString::number(e.EmailPort);
  // Flags print as 0 or 1, the form the expected values below use.
  m["email/EmailSSLVerschl"] = QString::number(e.EmailSSLVerschl);
  m["email/EmailAuthent"] = QString::number(e.EmailAuthent);
  m["email/EmailKontoname"] = e.EmailKontoname;
  m["email/EmailKennung"] = e.EmailKennung;
  m["email/EmailVon"] = e.EmailVon;
  m["email/EmailAbsender"] = e.EmailAbsender;
  const auto &t = s.Time;
  m["Time/TimeHost"] = t.TimeHost;
  m["Time/TimePort"] = QString::number(t.TimePort);
  m["Time/ZeitUpdateStart"] = QString::number(t.ZeitUpdateStart);
  m["Time/ZeitUpdate"] = QString::number(t.ZeitUpdate);
  m["Time/ZeitUpdateInterv"] = QString::number(t.ZeitUpdateInterv);
  m["Time/ZeitLastUpdate"] = t.ZeitLastUpdate.toString(Qt::ISODate);
  m["Programm/Schnittstelle"] = QString::number(s.Schnittstelle);
  m["Programm/Port"] = QString::number(s.Serial.Port);
  m["Programm/Baud"] = QString::number(s.Serial.Baud);
  m["Programm/Datenbit"] = QString::number(s.Serial.Datenbit);
  m["Programm/Stopbit"] = QString::number(s.Serial.Stopbit);
  m["Programm/Parity"] = QString::number(s.Serial.Parity);
  m["Programm/Mode"] = QString::number(s.Serial.Mode);
  m["Programm/Webseite"] = s.Webseite;
  for (int port = 1; port <= 4; ++port)
    m[QString("Programm/PortGeraet%1").arg(port)] = s.PortGeraet[size_t(port - 1)];
  m["Device/VersionWQ4700"] = s.Device.VersionWQ4700;
  m["Device/VersionWQ4702"] = s.Device.VersionWQ4702;
  m["Device/VersionQuendal"] = s.Device.VersionQuendal;
  return m;
}

// As a list, because QCOMPARE then reports the first differing entry, which carries its field name
// and value.
QStringList lines(const Settings &s) {
  QStringList out;
  const auto m = describe(s);
  for (auto it = m.begin(); it != m.end(); ++it)
    out << it.key() + '=' + it.value();
  return out;
}

// A settings image with a distinct value in every field.
Settings filledSettings() {
  Settings s;
  // The last two members stay empty; describe() does not list them, so no comparison through
  // lines() covers them.
  s.CanBus = {7, 2, 0xD000, 11, 6, 0x03, 0x2F, "slcan:/dev/ttyUSB0", {}, {}};
  // One mask is negative, so that the sign has to survive saving and loading.
  s.Acceptance = {3, -1, 4, 0x7FFF, 6, 0x1234};
  s.Adressen = LaneAddressTable::standard(2);
  // Differs from what standard() yields, so the test fails if loading rebuilds the table from
  // PCEinheit instead of reading each address.
  s.Adressen.MessageWQOut[15] = 0x7FF;
  // The umlauts make the encoding matter, and the password is set so that a save can be seen to
  // leave it out.
  s.Mail = {1, "smtp.example.de", 465, true, true, "konto", "Geheim.42", u"Jürgen Müller"_qs, "a@b.de"};
  s.Time = {"ptbtime2.ptb.de", 3737, true, true, 12, QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5))};
  s.Schnittstelle = 3;
  s.Serial = {4, 57600, 7, 2, 5, 2};
  s.Device = {"4.10", u"Straße 2"_qs, "Q-1"};
  s.Webseite = "https://example.org/tavrin";
  // Element 2 is the device of port 3 and is written as PortGeraet3; the other three stay empty
  // and must still get their keys.
  s.PortGeraet[2] = "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0";
  return s;
}

// The section headers and key names of a file, in file order.
QStringList layout(const QByteArray &bytes) {
  QStringList out;
  for (const QByteArray &line : bytes.split('\n')) {
    // Splitting at LF leaves the CR on the line, and trimming removes it. Blank lines match
    // neither test below and drop out. A key ends at the first equals sign, so further ones in the
    // value do no harm.
    const QByteArray l = line.trimmed();
    if (l.startsWith('['))
      out << QString::fromLatin1(l);
    else if (l.contains('='))
      out << QString::fromLatin1(l.left(l.indexOf('=')));
  }
  return out;
}

// Replaces the first whole line equal to from and keeps its line ends. The bytes come by value, so
// the caller's copy stays as it was. An empty replacement leaves a blank line behind.
QByteArray replaceLine(QByteArray bytes, const QByteArray &from, const QByteArray &to) {
  // The line ends on both sides force a full match: Port=3 is not found inside EmailPort=3, nor
  // CanBusTakt=4 inside CanBusTakt=43. The very first line of a file, having no CR LF before it,
  // cannot be found.
  const qsizetype at = bytes.indexOf("\r\n" + from + "\r\n");
  if (at < 0)
    qFatal("line %s not in fixture", from.constData());
  // Skips the two bytes of the leading CR LF; the trailing one lies beyond from.size() and stays.
  return bytes.replace(at + 2, from.size(), to);
}

} // namespace

// Every slot that needs a file makes its own temporary folder, so the tests do not depend on their
// order. A slot whose name ends in _data supplies the rows for the slot without that ending, which
// fetches the columns by name and type.
class TestSettings : public QObject {
  Q_OBJECT
private slots:
  void defaultsWithoutFile() {
    QTemporaryDir dir;
    // The folder is empty, so the path names no file. Loading must still give a complete image,
    // and must not create the file, as the last check confirms.
    const Settings s = LoadSettings(dir.filePath("Tavrin.inf"), Now);
    const auto m = describe(s);
    QCOMPARE(m["CanBus/CanBusKarte"], "0");
    QCOMPARE(m["Programm/Schnittstelle"], "2");
    QCOMPARE(QStringList({m["Programm/Port"], m["Programm/Baud"], m["Programm/Datenbit"],
                          m["Programm/Stopbit"], m["Programm/Parity"], m["Programm/Mode"]}),
             QStringList({"1", "9600", "8", "1", "1", "1"}));
    QCOMPARE(s.Time.TimePort, 37);
    QCOMPARE(s.Time.ZeitUpdateInterv, 3600);
    QCOMPARE(s.Time.ZeitLastUpdate, Now);
    QCOMPARE(s.Mail.EmailPort, 25);
    QCOMPARE(s.Mail.EmailKennung, QString());
    // Without a file the addresses are all zero. They are not LaneAddressTable::standard(0), whose
    // first MessageTQIn would be 2.
    for (int i = 0; i < 16; ++i)
      QVERIFY(!s.Adressen.MessageTQIn[i] && !s.Adressen.MessageTQOut[i] && !s.Adressen.MessageWQIn[i] &&
              !s.Adressen.MessageWQOut[i]);
    QCOMPARE(s.Adressen.MessageMaschIn + s.Adressen.MessageMaschOut + s.Adressen.PCEinheit, 0);
    QCOMPARE(
        QStringList({m["Acceptance/AccCodeTQ"], m["Acceptance/AccMaskTQ"], m["Acceptance/AccCodeWQ"],
                     m["Acceptance/AccMaskWQ"], m["Acceptance/AccCodeMasch"], m["Acceptance/AccMaskMasch"]}),
        QStringList({"2", "65415", "0", "65415", "5", "65415"}));
    // Index 0 with both bytes 0 takes the table's pair.
    QCOMPARE(s.CanBus.Takt0, 0x00);
    QCOMPARE(s.CanBus.Takt1, 0x23);
    QCOMPARE(s.CanBus.Geraet, QString());
    QCOMPARE(s.Webseite, QString("https://www.morvel.de"));
    QVERIFY(!QFile::exists(dir.filePath("Tavrin.inf")));
  }

  // The table's pair is used only when both bytes are 0, whether the keys are missing or written
  // as 0. One non-zero byte is enough to keep the pair as read.
  void timingPair_data() {
    QTest::addColumn<QByteArray>("canBus");
    QTest::addColumn<int>("btr0");
    QTest::addColumn<int>("btr1");
    QTest::newRow("both keys missing") << QByteArray("CanBusTakt=5") << 0x03 << 0x2B;
    QTest::newRow("both keys 0") << QByteArray("CanBusTakt=5\r\nCanBusTakt0=0\r\nCanBusTakt1=0") << 0x03
                                 << 0x2B;
    // 28 is 0x1C. The missing CanBusTakt0 counts as 0, but the pair (0, 0x1C) is not all zero, so
    // index 5 does not bring in 0x03 and 0x2B.
    QTest::newRow("written pair kept") << QByteArray("CanBusTakt=5\r\nCanBusTakt1=28") << 0x00 << 0x1C;
    // The reverse case: BTR1 is missing and stays 0 beside the written 1.
    QTest::newRow("only BTR0 set") << QByteArray("CanBusTakt=5\r\nCanBusTakt0=1") << 0x01 << 0x00;
    QTest::newRow("last index") << QByteArray("CanBusTakt=7") << 0x07 << 0x2F;
    // Index 7 is the last with an entry. For 8 there is nothing to look up, so both bytes remain
    // 0.
    QTest::newRow("index beyond the table") << QByteArray("CanBusTakt=8") << 0 << 0;
    QTest::newRow("names in other case") << QByteArray("canbustakt=5\r\nCANBUSTAKT1=0") << 0x03 << 0x2B;
  }
  void timingPair() {
    QFETCH(QByteArray, canBus);
    QFETCH(int, btr0);
    QFETCH(int, btr1);
    QTemporaryDir dir;
    // The section name is in lower case in every row, so each one also depends on section names
    // being matched without regard to case.
    writeFile(dir.filePath("Tavrin.inf"), "[canbus]\r\n" + canBus + "\r\n");
    const Settings s = LoadSettings(dir.filePath("Tavrin.inf"), Now);
    QCOMPARE(s.CanBus.Takt0, btr0);
    QCOMPARE(s.CanBus.Takt1, btr1);
  }

  void password_data() {
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("readBack");
    // Ten letters, ten digits and five more characters; the last five are lost on the way through
    // scrambling and loading.
    QTest::newRow("25 characters keep 20") << "Abcdefghij0123456789XYZ.-"
                                           << "Abcdefghij0123456789";
    QTest::newRow("exactly 20") << "zyxwvutsrqponmlkji.-"
                                << "zyxwvutsrqponmlkji.-";
    // Such characters also have a meaning in the file format, so this row covers the parsing of
    // the value as well as the scrambling.
    QTest::newRow("signs outside the alphabet survive") << u"pä ss!wörd=;[x]"_qs << u"pä ss!wörd=;[x]"_qs;
    // The quotes that password() writes around the value keep these blanks from being trimmed.
    QTest::newRow("outer blanks survive") << " geheim "
                                          << " geheim ";
    // The key sign takes two UTF-16 units and has no place in Windows-1252, so this row also needs
    // the file to be recognised as UTF-8.
    QTest::newRow("beyond the basic plane") << u"Schlüssel 🔑 #1"_qs << u"Schlüssel 🔑 #1"_qs;
    QTest::newRow("empty") << ""
                           << "";
  }
  // Older files hold the password scrambled: it is read from there; a save never writes it (it
  // lives in the desktop's secret store).
  void password() {
    QFETCH(QString, password);
    QFETCH(QString, readBack);
    QTemporaryDir dir;
    const QString file = dir.filePath("Tavrin.inf");
    // Written by hand, since SaveSettings would not put a password into the file.
    writeFile(file, "[email]\r\nEmailKennung=\"" + ScrambleText(password).toUtf8() + "\"\r\n");
    Settings s = LoadSettings(file, Now);
    QCOMPARE(s.Mail.EmailKennung, readBack);
    // The image being saved still holds the password, so the empty value read back next comes from
    // the save leaving it out.
    QVERIFY(SaveSettings(file, s));
    QCOMPARE(LoadSettings(file, Now).Mail.EmailKennung, QString());
    // The key itself stays, with nothing after the equals sign. That also removes the scrambled
    // text of the older file.
    QVERIFY(QString::fromUtf8(readFile(file)).contains("\r\nEmailKennung=\r\n"));
  }

  void scrambling_data() {
    QTest::addColumn<QString>("plain");
    const QString alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.-";
    // The alphabet has 64 characters, so the rows start at 0, 20, 40 and 60, the last with four
    // characters. Steps of 20 stay within the length a password keeps.
    for (int i = 0; i < alphabet.size(); i += 20)
      QTest::addRow("alphabet from %d", i) << alphabet.mid(i, 20);
    QTest::newRow("one letter") << "a";
    QTest::newRow("repeated letter") << "aaaaaaaaaa";
    QTest::newRow("typical") << "Kegel.2025-Bahn";
  }
  void scrambling() {
    QFETCH(QString, plain);
    const QString alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.-";
    const QString scrambled = ScrambleText(plain);
    QCOMPARE(scrambled.size(), plain.size());
    // Text made only of alphabet characters must scramble into the same alphabet, and the size
    // check above rules out padding.
    for (const QChar c : scrambled)
      QVERIFY2(alphabet.contains(c), "scrambled text leaves the alphabet");
    QCOMPARE(UnscrambleText(scrambled), plain);
    // A single letter is not required to change; longer text is.
    if (plain.size() > 1)
      QVERIFY(scrambled != plain);
    // The substitution changes after every character.
    if (plain == "aaaaaaaaaa")
      QVERIFY(scrambled.count(scrambled[0]) < scrambled.size());
  }

  // With lanes counted from 1, tqIn is 8 * lane - 6, wqIn is 8 * lane and wqOut is 0x400 + 8 *
  // lane, whatever the PC. For lane 16 that gives 0x7A, 0x80 and 0x480.
  void standardAddresses_data() {
    QTest::addColumn<int>("pcUnit");
    QTest::addColumn<int>("lane");
    QTest::addColumn<int>("tqIn");
    QTest::addColumn<int>("tqOut");
    QTest::addColumn<int>("wqIn");
    QTest::addColumn<int>("wqOut");
    QTest::newRow("PC 1 lane 1") << 0 << 1 << 0x002 << 0x006 << 0x008 << 0x408;
    QTest::newRow("PC 1 lane 16") << 0 << 16 << 0x07A << 0x07E << 0x080 << 0x480;
    QTest::newRow("PC 2 lane 1") << 1 << 1 << 0x002 << 0x086 << 0x008 << 0x408;
    // Only tqOut depends on the PC: 8 * lane - 2 plus 0, 0x80, 0x100 or 0x200 for units 0 to 3.
    // Here it is 16 - 2 + 0x100 = 0x10E. The step doubles, so unit 3 adds 0x200 and not 0x180.
    QTest::newRow("PC 3 lane 2") << 2 << 2 << 0x00A << 0x10E << 0x010 << 0x410;
    QTest::newRow("PC 4 lane 1") << 3 << 1 << 0x002 << 0x206 << 0x008 << 0x408;
    QTest::newRow("PC 4 lane 16") << 3 << 16 << 0x07A << 0x27E << 0x080 << 0x480;
  }
  void standardAddresses() {
    QFETCH(int, pcUnit);
    QFETCH(int, lane);
    QFETCH(int, tqIn);
    QFETCH(int, tqOut);
    QFETCH(int, wqIn);
    QFETCH(int, wqOut);
    // The unit counts from 0 while the row names count PCs from 1: PC 4 is unit 3.
    const LaneAddressTable t = LaneAddressTable::standard(pcUnit);
    QCOMPARE(t.MessageTQIn[lane - 1], tqIn);
    QCOMPARE(t.MessageTQOut[lane - 1], tqOut);
    QCOMPARE(t.MessageWQIn[lane - 1], wqIn);
    QCOMPARE(t.MessageWQOut[lane - 1], wqOut);
    // These two are the same for every PC unit.
    QCOMPARE(t.MessageMaschIn, 5);
    QCOMPARE(t.MessageMaschOut, 1);
    QCOMPARE(t.PCEinheit, pcUnit);
  }

  void newFileLayoutAndRoundTrip() {
    QTemporaryDir dir;
    const QString file = dir.filePath("Tavrin.inf");
    const Settings s = filledSettings();
    QVERIFY(SaveSettings(file, s));
    const QByteArray bytes = readFile(file);
    // The exact order in a newly created file. Keys for the receive log window are absent, as
    // SaveSettings does not write them.
    QStringList expected = {"[email]",
                            "EmailStandard",
                            "EmailHost",
                            "EmailPort",
                            "EmailSSLVerschl",
                            "EmailAuthent",
                            "EmailKontoname",
                            "EmailKennung",
                            "EmailVon",
                            "EmailAbsender",
                            "[Time]",
                            "TimeHost",
                            "TimePort",
                            "ZeitUpdateStart",
                            "ZeitUpdate",
                            "ZeitUpdateInterv",
                            "ZeitLastUpdate",
                            "[Programm]",
                            "Schnittstelle",
                            "Port",
                            "Baud",
                            "Datenbit",
                            "Stopbit",
                            "Parity",
                            "Mode",
                            "Webseite",
                            "PortGeraet1",
                            "PortGeraet2",
                            "PortGeraet3",
                            "PortGeraet4",
                            "[Device]",
                            "VersionWQ4700",
                            "VersionWQ4702",
                            "VersionQuendal",
                            "[CanBus]",
                            "CanBusKarte",
                            "CanBusEinheit",
                            "CanBusTakt",
                            "CanBusTakt0",
                            "CanBusTakt1",
                            "CanBusMem",
                            "CanBusIrq",
                            "CanBusGeraet",
                            "[Acceptance]",
                            "AccCodeTQ",
                            "AccMaskTQ",
                            "AccCodeWQ",
                            "AccMaskWQ",
                            "AccCodeMasch",
                            "AccMaskMasch",
                            "[Adressen]",
                            "PcEinheit"};
    // The addresses are grouped by lane, four keys for lane 1, then four for lane 2, and not by
    // kind.
    for (int n = 1; n <= 16; ++n)
      expected << QString("MessageTQIn%1").arg(n) << QString("MessageTQOut%1").arg(n)
               << QString("MessageWQIn%1").arg(n) << QString("MessageWQOut%1").arg(n);
    expected << "MessageMaschIn"
             << "MessageMaschOut";
    QCOMPARE(layout(bytes), expected);
    // Written the Windows way: Windows-1252, CR LF, and only for its owner.
    QVERIFY(bytes.contains(EncodeWindows1252(u"\r\nEmailVon=Jürgen Müller\r\n")));
    // Day and month come first and are padded with zeros: 2 January 2025, 03:04:05.
    QVERIFY(bytes.contains("\r\nZeitLastUpdate=02.01.2025 03:04:05\r\n"));
    QVERIFY(bytes.contains("\r\nAccMaskTQ=-1\r\n"));
    // Equal counts mean that no LF stands without its CR.
    QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
    // This looks for the plain text only. The comparison at the end, where the password comes back
    // empty, also rules out a scrambled one.
    QVERIFY(!bytes.contains("Geheim"));
    QCOMPARE(QFile::permissions(file) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);

    // The password is the one field a round trip may lose; everything else in the image has to
    // return unchanged.
    Settings withoutPassword = s;
    withoutPassword.Mail.EmailKennung.clear();
    QCOMPARE(lines(LoadSettings(file, Now)), lines(withoutPassword));
  }

  void windowsFileReadAndResaved() {
    QTemporaryDir dir;
    const QString file = dir.filePath("Tavrin.inf");
    const QByteArray original = fixture("windows_1252_crlf.inf");
    writeFile(file, original);
    const Settings s = LoadSettings(file, Now);
    const auto m = describe(s);
    // The euro sign tells the encodings apart: Windows-1252 has it at 0x80, where Latin-1 has a
    // control character.
    QCOMPARE(s.Mail.EmailVon, u"Jürgen Müller & Söhne €"_qs);
    QCOMPARE(s.Mail.EmailHost, u"smtp.kegelbahn-süd.de"_qs);
    QCOMPARE(s.Mail.EmailKennung, u"Kegel.2025-Süd"_qs);
    QCOMPARE(s.Device.VersionWQ4700, u"4.12 Straße"_qs);
    QCOMPARE(s.Adressen.PCEinheit, 3); // written as PcEinheit
    QCOMPARE(s.Adressen.MessageTQOut[15], 0x27E);
    QCOMPARE(s.Time.ZeitLastUpdate, QDateTime(QDate(2025, 12, 24), QTime(18, 30, 5)));
    // CanBusTakt1 is 43, or 0x2B, and CanBusMem is 53248, or 0xD000. With both timing bytes
    // non-zero, the pair stands as written.
    QCOMPARE(QStringList({m["CanBus/CanBusKarte"], m["CanBus/CanBusTakt"], m["CanBus/CanBusTakt0"],
                          m["CanBus/CanBusTakt1"], m["CanBus/CanBusMem"], m["CanBus/CanBusIrq"]}),
             QStringList({"6", "4", "1", "43", "53248", "10"}));
    QCOMPARE(QStringList({m["Programm/Schnittstelle"], m["Programm/Port"], m["Programm/Baud"],
                          m["Programm/Datenbit"], m["Programm/Stopbit"], m["Programm/Parity"],
                          m["Programm/Mode"]}),
             QStringList({"1", "3", "19200", "7", "2", "3", "2"}));

    // Saved unchanged, the file keeps every byte but the password (kept in the desktop's secret
    // store); only our own keys join their sections.
    QVERIFY(SaveSettings(file, s));
    // The literal is split because d is a hexadecimal digit and would otherwise be taken into the
    // escape before it. The byte FC is the ü of the password, which scrambling leaves as it is.
    QByteArray expected = replaceLine(original,
                                      "EmailKennung=7jIH4BXrRiar\xFC"
                                      "d",
                                      "EmailKennung=");
    // A key the file lacks is added behind the existing ones of its section, even when its value
    // is empty.
    expected = replaceLine(expected, "CanBusIrq=10", "CanBusIrq=10\r\nCanBusGeraet=");
    // The web address was missing from the file, so the default that loading filled in is now
    // written out.
    expected = replaceLine(expected, "Mode=2",
                           "Mode=2\r\nWebseite=https://www.morvel.de\r\nPortGeraet1=\r\nPortGeraet2=\r\n"
                           "PortGeraet3=\r\nPortGeraet4=");
    QCOMPARE(readFile(file), expected);
  }

  void partialSavesTouchOnlyTheirKeys() {
    QTemporaryDir dir;
    const QString file = dir.filePath("Tavrin.inf");
    const QByteArray original = fixture("windows_1252_crlf.inf");
    writeFile(file, original);

    CanBusSettings can;
    can.Karte = 1; // not written by SaveBusSpeed
    can.Takt = 5;
    can.Takt0 = 0x03;
    // 0x2B is 43, the value already in the file. That is why only two lines are expected to
    // change.
    can.Takt1 = 0x2B;
    QVERIFY(SaveBusSpeed(file, can));
    QByteArray expected = replaceLine(original, "CanBusTakt=4", "CanBusTakt=5");
    expected = replaceLine(expected, "CanBusTakt0=1", "CanBusTakt0=3");
    QCOMPARE(readFile(file), expected);

    // Goes on from the file the first save left, so expected collects the changes of both saves.
    QVERIFY(SaveSerial(file, {1, 9600, 8, 1, 1, 1}));
    for (const auto &[from, to] :
         std::initializer_list<std::pair<QByteArray, QByteArray>>{{"Port=3", "Port=1"},
                                                                  {"Baud=19200", "Baud=9600"},
                                                                  {"Datenbit=7", "Datenbit=8"},
                                                                  {"Stopbit=2", "Stopbit=1"},
                                                                  {"Parity=3", "Parity=1"},
                                                                  {"Mode=2", "Mode=1"}})
      expected = replaceLine(expected, from, to);
    QCOMPARE(readFile(file), expected); // Schnittstelle=1 untouched
  }

  // The receive log window's place: written beside the other keys, read back; a place with a
  // number missing or no size counts as none.
  void receiveLogPlace() {
    QTemporaryDir dir;
    const QString file = dir.filePath("Tavrin.inf");
    const QByteArray original = fixture("windows_1252_crlf.inf");
    writeFile(file, original);
    // A file without the four keys has no stored place, which is a null rectangle.
    QVERIFY(LoadSettings(file, Now).EmpfangFenster.isNull());
    // A negative left edge is a valid place and must survive; only the size decides whether there
    // is one.
    QVERIFY(SaveReceiveLogPlace(file, QRect(-20, 35, 480, 300)));
    const QByteArray written = readFile(file);
    const QByteArray keys = "EmpfangLinks=-20\r\nEmpfangOben=35\r\nEmpfangBreite=480\r\nEmpfangHoehe=300\r\n";
    QVERIFY(written.contains(keys));
    // Taking the four lines out again must give the fixture byte for byte. The copy is needed
    // because replace() changes the array it is called on.
    QCOMPARE(QByteArray(written).replace(keys, ""), original); // nothing else touched
    QCOMPARE(LoadSettings(file, Now).EmpfangFenster, QRect(-20, 35, 480, 300));
    for (const QByteArray &broken :
         {QByteArray("EmpfangHoehe=300"), QByteArray("EmpfangHoehe=0"), QByteArray("EmpfangHoehe=x")}) {
      // The unchanged line serves as a marker for the missing key: it is replaced by nothing,
      // while the other two get a zero height and a word.
      writeFile(file, replaceLine(written, "EmpfangHoehe=300", broken == "EmpfangHoehe=300" ? "" : broken));
      // Three readable numbers are not enough; one bad value discards the whole place.
      QVERIFY2(LoadSettings(file, Now).EmpfangFenster.isNull(), broken.constData());
    }
  }

  void versionLists() {
    QTemporaryDir dir;
    const QString file = dir.filePath("Tavrin.inf");
    writeFile(file, fixture("windows_1252_crlf.inf"));
    // Keys with gaps, read in file order.
    QCOMPARE(ReadVersionList(file, "wq4700"), QStringList({"4.10", u"4.11 ä"_qs, "4.12"}));
    // A section the file does not have gives an empty list.
    QCOMPARE(ReadVersionList(file, "Quendal"), QStringList());

    // Writing numbers the keys from 1 without gaps. The empty last entry must keep its place in
    // the list, both in the file and when read back.
    QVERIFY(WriteVersionList(file, "WQ4700", {"4.12", u"4.11 ä"_qs, "4.10", ""}));
    QByteArray bytes = readFile(file);
    QVERIFY(
        bytes.endsWith(EncodeWindows1252(u"[WQ4700]\r\nVersion1=4.12\r\nVersion2=4.11 ä\r\nVersion3=4.10\r\n"
                                         u"Version4=\r\n")));
    QCOMPARE(ReadVersionList(file, "WQ4700"), QStringList({"4.12", u"4.11 ä"_qs, "4.10", ""}));

    // A new list goes to the end; an existing one stays where it is.
    QStringList many;
    // Must be more entries than MaxVersions, to show the cut. first(MaxVersions) below also needs
    // the list to be at least that long.
    for (int i = 1; i <= 60; ++i)
      many << QString("V%1").arg(i);
    QVERIFY(WriteVersionList(file, "Quendal", many));
    // Four entries shrink to one, so the old Version2 to Version4 have to disappear.
    QVERIFY(WriteVersionList(file, "WQ4700", {"5.0"}));
    bytes = readFile(file);
    QVERIFY(bytes.indexOf("[WQ4700]\r\nVersion1=5.0\r\n[Quendal]") < 0); // blank separator kept
    // The single entry, the blank line and the next header must follow each other directly, which
    // leaves no room for leftovers of the longer list.
    QVERIFY(bytes.indexOf("[WQ4700]\r\nVersion1=5.0\r\n\r\n[Quendal]\r\nVersion1=V1\r\n") > 0);
    QCOMPARE(ReadVersionList(file, "Quendal"), many.first(MaxVersions));

    // A hand-edited list longer than the program writes is read up to the same limit.
    QByteArray longList = "[WQ4702]\r\n";
    // All keys have the same name and no number, so the reader has to take the lines in order and
    // cannot look versions up by key.
    for (const QString &version : many)
      longList += "Version=" + version.toLatin1() + "\r\n";
    writeFile(file, readFile(file) + longList);
    QCOMPARE(ReadVersionList(file, "WQ4702"), many.first(MaxVersions));
  }

  // A value that cannot be read in full, or does not fit its field, gives way to the field's
  // default. It is neither cut short nor wrapped around.
  void unreadableValues_data() {
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("expected");
    QTest::newRow("not a number") << QByteArray("Programm") << QByteArray("Port=abc") << "Programm/Port"
                                  << "1";
    QTest::newRow("trailing text") << QByteArray("email") << QByteArray("EmailPort=25x") << "email/EmailPort"
                                   << "25";
    QTest::newRow("empty number") << QByteArray("Time") << QByteArray("TimePort=") << "Time/TimePort"
                                  << "37";
    QTest::newRow("blanks around a number")
        << QByteArray("email") << QByteArray("EmailPort=  465  ") << "email/EmailPort"
        << "465";
    // Kept in 8 bits, 300 would become 44; the default 1 shows that it was rejected.
    QTest::newRow("8-bit port too big") << QByteArray("Programm") << QByteArray("Port=300") << "Programm/Port"
                                        << "1";
    QTest::newRow("8-bit port negative") << QByteArray("Programm") << QByteArray("Port=-1") << "Programm/Port"
                                         << "1";
    // 70000 would wrap to 4464 in 16 bits.
    QTest::newRow("16-bit baud too big")
        << QByteArray("Programm") << QByteArray("Baud=70000") << "Programm/Baud"
        << "9600";
    // 57600 is above 32767, so the 16-bit range has to be unsigned.
    QTest::newRow("16-bit baud largest")
        << QByteArray("Programm") << QByteArray("Baud=57600") << "Programm/Baud"
        << "57600";
    QTest::newRow("16-bit identifier too big")
        << QByteArray("Adressen") << QByteArray("MessageTQIn3=65536") << "Adressen/MessageTQIn3"
        << "0";
    // 0x206 is 2 * 256 + 6 = 518.
    QTest::newRow("hexadecimal identifier")
        << QByteArray("Adressen") << QByteArray("MessageTQIn3=0x206") << "Adressen/MessageTQIn3"
        << "518";
    // A leading dollar sign marks hexadecimal too: D000 is 13 * 4096 = 53248.
    QTest::newRow("Delphi hexadecimal")
        << QByteArray("CanBus") << QByteArray("CanBusMem=$D000") << "CanBus/CanBusMem"
        << "53248";
    QTest::newRow("8-bit irq too big")
        << QByteArray("CanBus") << QByteArray("CanBusIrq=256") << "CanBus/CanBusIrq"
        << "0";
    QTest::newRow("32-bit overflow") << QByteArray("Time") << QByteArray("ZeitUpdateInterv=99999999999")
                                     << "Time/ZeitUpdateInterv"
                                     << "3600";
    // Masks may be negative. In 16 bits -121 has the same pattern as the default 65415, since
    // 65536 - 121 = 65415, but it is kept as the signed number written.
    QTest::newRow("negative acceptance mask")
        << QByteArray("Acceptance") << QByteArray("AccMaskTQ=-121") << "Acceptance/AccMaskTQ"
        << "-121";
    QTest::newRow("boolean word") << QByteArray("email") << QByteArray("EmailSSLVerschl=ja")
                                  << "email/EmailSSLVerschl"
                                  << "0";
    // Any other number than 0 would be lost as a flag if only 1 counted; 2 is read as set.
    QTest::newRow("boolean non-zero")
        << QByteArray("email") << QByteArray("EmailAuthent=2") << "email/EmailAuthent"
        << "1";
    QTest::newRow("date words") << QByteArray("Time") << QByteArray("ZeitLastUpdate=gestern")
                                << "Time/ZeitLastUpdate" << Now.toString(Qt::ISODate);
    // The date must exist: 31 February is not carried over into March.
    QTest::newRow("impossible date") << QByteArray("Time") << QByteArray("ZeitLastUpdate=31.02.2025 10:00:00")
                                     << "Time/ZeitLastUpdate" << Now.toString(Qt::ISODate);
    // The time is required; a date alone does not count as midnight.
    QTest::newRow("date without time") << QByteArray("Time") << QByteArray("ZeitLastUpdate=01.02.2025")
                                       << "Time/ZeitLastUpdate" << Now.toString(Qt::ISODate);
    QTest::newRow("empty web address")
        << QByteArray("Programm") << QByteArray("Webseite=") << "Programm/Webseite"
        << "https://www.morvel.de";
  }
  void unreadableValues() {
    QFETCH(QByteArray, section);
    QFETCH(QByteArray, line);
    QFETCH(QString, field);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString file = dir.filePath("Tavrin.inf");
    // A second section follows the bad line, so the test can tell that reading went on past it.
    writeFile(file, "[" + section + "]\r\n" + line + "\r\n[Device]\r\nVersionWQ4700=after\r\n");
    const Settings s = LoadSettings(file, Now);
    QCOMPARE(describe(s).value(field), expected);
    // The rest is still read.
    QCOMPARE(s.Device.VersionWQ4700, QString("after"));
  }

  void damagedFiles() {
    QTemporaryDir dir;
    const QString file = dir.filePath("Tavrin.inf");
    const QByteArray original = fixture("windows_1252_crlf.inf");
    const QString von = u"Jürgen Müller & Söhne €"_qs;
    // Cut anywhere: whatever stands before the cut is read, the rest takes its defaults.
    for (qsizetype size = 0; size <= original.size(); size += 3) {
      // Steps of three bytes also place cuts inside keys, numbers and between CR and LF.
      writeFile(file, original.left(size));
      const Settings s = LoadSettings(file, Now);
      // A text cut in the middle is taken as far as it goes, so the name may be any beginning of
      // the full one, including nothing.
      QVERIFY2(von.startsWith(s.Mail.EmailVon), qPrintable(QString::number(size)));
      if (original.left(size).contains("MessageMaschOut=1"))
        QCOMPARE(s.Adressen.MessageMaschOut, 1);
      // Unlike a text, a date is all or nothing: if even the last digit of the seconds is missing,
      // Now takes its place.
      if (!original.left(size).contains("ZeitLastUpdate=24.12.2025 18:30:05"))
        QCOMPARE(s.Time.ZeitLastUpdate, Now);
    }

    // Binary junk: defaults, and a save keeps the junk in front of our sections.
    QRandomGenerator random(4711);
    // The generator has a fixed seed, so a failing round fails again with the same bytes. Even
    // rounds are pure junk; odd ones hide a real section header in it.
    for (int round = 0; round < 20; ++round) {
      QByteArray junk(random.bounded(1, 4096), Qt::Uninitialized);
      for (char &c : junk)
        c = char(random.bounded(256));
      if (round % 2) {
        // The value contains a zero byte, at which a plain C string would end. The size is
        // therefore passed, less one for the terminating zero.
        static const char planted[] = "\n[Programm]\nPort=\xFF\xFE\x00\x01\n";
        junk.insert(junk.size() / 2, QByteArray(planted, sizeof planted - 1));
      }
      writeFile(file, junk);
      const Settings s = LoadSettings(file, Now);
      QCOMPARE(s.Serial.Port, 1);
      QCOMPARE(s.Time.ZeitLastUpdate, Now);
      // Saving has to succeed on top of the junk, with the loaded defaults replaced by a filled
      // image.
      QVERIFY(SaveSettings(file, filledSettings()));
      const QByteArray saved = readFile(file);
      // The planted Programm section takes our keys; everything in front of it stays.
      QVERIFY(saved.startsWith(round % 2 ? junk.left(junk.indexOf("\n[Programm]\nPort=")) : junk));
      Settings withoutPassword = filledSettings();
      withoutPassword.Mail.EmailKennung.clear();
      // The sections must be found again behind the junk, with every field but the password
      // intact.
      QCOMPARE(lines(LoadSettings(file, Now)), lines(withoutPassword));
    }
  }

  void failedSaveKeepsOldFile() {
    QTemporaryDir dir;
    const QString file = dir.filePath("Tavrin.inf");
    const QByteArray old = "[Programm]\r\nPort=2\r\n";
    writeFile(file, old);

    // A full disk: the new file cannot be written completely.
    rlimit saved{};
    // RLIMIT_FSIZE caps the size of files this process writes, which makes a write fail partway
    // without a disk that is really full.
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the limit raises SIGXFSZ, which by default ends the process. It has to be ignored
    // before the save, so that the write returns an error instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // 256 bytes are far too few for a full settings file. Only the soft limit is lowered, since a
    // process may raise that again up to its unchanged hard limit.
    small.rlim_cur = 256;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool ok = SaveSettings(file, filledSettings());
    // Limit and handler are put back before the result is checked: a failing QVERIFY leaves the
    // function at once, and later writes would still meet the limit.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    QVERIFY(!ok);
    // The failed save must not have shortened or mixed the old content.
    QCOMPARE(readFile(file), old);
    // Hidden files are listed too, so a half-written helper file left in the folder would be
    // noticed.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList("Tavrin.inf"));

    // No directory for the file, or a directory in its place.
    QVERIFY(!SaveSerial(dir.filePath("missing/Tavrin.inf"), {}));
    // A folder with the file's name exists but cannot be replaced by a file, and both kinds of
    // save must report that.
    QVERIFY(QDir(dir.path()).mkdir("Tavrin2.inf"));
    QVERIFY(!SaveSettings(dir.filePath("Tavrin2.inf"), filledSettings()));
    QVERIFY(!WriteVersionList(dir.filePath("Tavrin2.inf"), "WQ4700", {"1"}));
  }
};

// Supplies main() with a plain QCoreApplication, so these tests run without a display.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
