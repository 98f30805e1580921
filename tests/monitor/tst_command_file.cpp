/*
 * Checks how command rows move between semicolon-separated Windows-1252 text, CommandEntry values
 * and files on disk, and how their texts become a bus message. Text goes through ParseCommandText
 * into entries and back through CommandText; import and export put a CommandLibrary and a path at
 * the two ends. The later tests cover the pieces needed for sending: address text, byte texts and
 * the composed message. The tests share no state, and composeMessage runs once per row of
 * composeMessage_data.
 */
#include "monitor/command_file.h"
#include "monitor/send_block.h"

#include <QTemporaryDir>
#include <QtTest>

class TestCommandFile : public QObject {
  Q_OBJECT
private slots:
  // Five fields: the six missing ones are cells without value; written back with eleven fields.
  void shortLineKeepsPositions() {
    const auto rows = ParseCommandText("A0;Start;A0 01;A0;01\r\n");
    QCOMPARE(rows.size(), size_t(1));
    const CommandEntry &e = rows[0];
    QCOMPARE(e.Name, QString("A0"));
    QCOMPARE(e.Bezeichnung, QString("Start"));
    QCOMPARE(e.Code, QString("A0 01"));
    QCOMPARE(e.Codes[0], QString("A0"));
    QCOMPARE(e.Codes[1], QString("01"));
    // QString compares a null text equal to an empty one, so isNull() is needed to tell a missing
    // cell from an empty text.
    for (int k = 2; k < 8; ++k)
      QVERIFY(e.Codes[size_t(k)].isNull());
    QCOMPARE(CommandText(rows), QByteArray("A0;Start;A0 01;A0;01;;;;;;\r\n"));
  }

  // LF alone, Windows-1252, an empty description, fields beyond the eleventh and a last line
  // without line end.
  void readsWhatOthersWrite() {
    // The literal is split after \xDF because the following "e" would otherwise be read as another
    // hex digit. In the C2 line, fields 5 to 11 are empty, so "zu viel" is the twelfth field and
    // gets dropped.
    const auto rows = ParseCommandText("B1;;B1;B1\nC2;Gr\xFC\xDF"
                                       "e \x80;C2;C2;;;;;;;;zu viel;noch mehr\r\nD3");
    QCOMPARE(rows.size(), size_t(3));
    QVERIFY(rows[0].Bezeichnung.isNull());
    QCOMPARE(rows[1].Bezeichnung, QString("Grüße €"));
    QVERIFY(rows[1].Codes[7].isNull());
    QCOMPARE(rows[2].Name, QString("D3"));
    QVERIFY(rows[2].Bezeichnung.isNull());
    // Written as CR LF and Windows-1252; an empty description stays empty through any number of cycles.
    QByteArray text = CommandText(rows);
    for (int cycle = 0; cycle < 3; ++cycle)
      text = CommandText(ParseCommandText(text));
    // Ten separators per line: B1 has three of its own and gains seven, D3 gains ten. The two
    // surplus fields of C2 are gone.
    QCOMPARE(text, QByteArray("B1;;B1;B1;;;;;;;\r\nC2;Gr\xFC\xDF"
                              "e \x80;C2;C2;;;;;;;\r\nD3;;;;;;;;;;\r\n"));
  }

  // A semicolon in a cell is written as a comma, without quoting or escaping. The line keeps its
  // ten separators, but the original semicolon cannot be recovered on reading.
  void separatorInsideACellCannotShiftFields() {
    CommandEntry e;
    e.Name = "X";
    e.Bezeichnung = "eins;zwei";
    QCOMPARE(CommandText({e}), QByteArray("X;eins,zwei;;;;;;;;;\r\n"));
  }

  void importKeepsLibraryOnEmptyOrMissingFile() {
    QTemporaryDir dir;
    CommandLibrary library;
    library.setEntries(ParseCommandText("A;B;C;01\r\n"));
    const QString empty = dir.filePath("leer.csv");
    // Opening for writing creates the file, and the temporary QFile closes it at the end of the
    // statement, which leaves a file of zero bytes.
    QFile(empty).open(QIODevice::WriteOnly);
    QString error;
    // An empty file counts as a successful import yet leaves the one existing row alone, while a
    // missing file is a failure with a message.
    QVERIFY(ImportCommandText(empty, library, &error));
    QCOMPARE(library.count(), 1);
    QVERIFY(!ImportCommandText(dir.filePath("fehlt.csv"), library, &error));
    QVERIFY2(error.contains("nicht gefunden"), qPrintable(error));
    QCOMPARE(library.count(), 1);

    const QString path = CommandFilePath(dir.path());
    QVERIFY(path.endsWith("/Befehle.dat"));
    QVERIFY(ExportCommandText(path, library, &error));
    CommandLibrary again;
    QVERIFY(ImportCommandText(path, again, &error));
    QCOMPARE(again.entry(0).Codes[0], QString("01"));
    // The folder "fehlt" does not exist; the export reports failure instead of creating it.
    QVERIFY(!ExportCommandText(dir.filePath("fehlt/Befehle.dat"), library, &error));
    QVERIFY(!error.isEmpty());
  }

  void composeMessage_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<int>("length"); // -1: nothing sent
    QTest::addColumn<QString>("bytes");
    // The message ends at the first empty field, so the "01" behind the gap is not sent and the
    // length is 1.
    QTest::newRow("gap after the first") << "12" << QStringList{"A4", "", "01"} << 1 << "A4";
    QTest::newRow("all eight") << "0012" << QStringList{"01", "02", "03", "04", "05", "06", "07", "08"} << 8
                               << "0102030405060708";
    QTest::newRow("three") << "7FF" << QStringList{"A4", "05", "00"} << 3 << "A40500";
    QTest::newRow("no address") << "" << QStringList{"A4"} << -1 << "";
    QTest::newRow("no first byte") << "12" << QStringList{"", "05"} << -1 << "";
    QTest::newRow("above 11 bits") << "1FFFFFFF" << QStringList{"0f"} << 1 << "0F";
  }
  void composeMessage() {
    QFETCH(QString, address);
    QFETCH(QStringList, fields);
    QFETCH(int, length);
    QFETCH(QString, bytes);
    std::array<QString, 8> texts;
    // The array holds eight texts, so a data row may not list more than eight fields; those not
    // listed stay null.
    for (int i = 0; i < fields.size(); ++i)
      texts[size_t(i)] = fields[i];
    const auto message = ComposeMessage(address, texts);
    QCOMPARE(message.has_value(), length >= 0);
    // The comparison above has already settled that no message was expected here; reading an empty
    // optional further down would be undefined.
    if (!message)
      return;
    QCOMPARE(message->id, address.toUInt(nullptr, 16));
    QCOMPARE(int(message->length), length);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(message->data.data()), length).toHex().toUpper(),
             bytes.toLatin1());
  }

  // A single digit is padded on the left and letters become upper case. Empty text must stay
  // empty: as "00" it would count as a data byte, whereas an empty field ends the message.
  void byteFieldCompletion() {
    QCOMPARE(CompleteByteText("7"), QString("07"));
    QCOMPARE(CompleteByteText("c"), QString("0C"));
    QCOMPARE(CompleteByteText("fe"), QString("FE"));
    QCOMPARE(CompleteByteText(""), QString(""));
  }

  // The two tables hold different values at index 2, so a kind that reads the wrong table is
  // noticed. MQ4700Direct gives "0001", which comes from neither entry, and Quendal or no
  // controller at all gives no address.
  void laneAddressByControllerKind() {
    LaneAddressTable lanes;
    lanes.MessageTQOut[2] = 0x16;
    lanes.MessageWQOut[2] = 0x418;
    QCOMPARE(LaneAddressText(ControllerKind::TQ4700, lanes, 2), std::optional<QString>("0016"));
    QCOMPARE(LaneAddressText(ControllerKind::MQ4700Forwarded, lanes, 2), std::optional<QString>("0016"));
    QCOMPARE(LaneAddressText(ControllerKind::TQ4702, lanes, 2), std::optional<QString>("0016"));
    QCOMPARE(LaneAddressText(ControllerKind::MQ4700Direct, lanes, 2), std::optional<QString>("0001"));
    QCOMPARE(LaneAddressText(ControllerKind::WQ4700, lanes, 2), std::optional<QString>("0418"));
    QCOMPARE(LaneAddressText(ControllerKind::Quendal, lanes, 2), std::nullopt);
    QCOMPARE(LaneAddressText(std::nullopt, lanes, 2), std::nullopt);
  }
};

QTEST_GUILESS_MAIN(TestCommandFile)
#include "tst_command_file.moc"
