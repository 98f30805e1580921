// Wurfvorwahl.dat: the layout byte by byte, the rows read in all three row forms, and broken or
// hostile files rejected without touching anything.
#include "dialogs/preset_table_stream.h"

#include <QFile>
#include <QtEndian>
#include <QtTest>

namespace {
// A hex fixture with "#" comments.
QByteArray fromHexFixture(const QString &name) {
  // The name is appended to the directory from TAVRIN_TEST_DATA, which the build must define as a
  // string literal because it is joined to "/dialogs/" here.
  QFile file(QStringLiteral(TAVRIN_TEST_DATA "/dialogs/") + name);
  // A fixture that can't be opened gives an empty array. The caller has to check for that, or a
  // missing file would look like an empty stream.
  if (!file.open(QIODevice::ReadOnly))
    return {};
  QByteArray hex;
  for (QByteArray line : file.readAll().split('\n')) {
    // The comment goes before the spaces do, so hex digits inside a comment never reach the bytes.
    const qsizetype comment = line.indexOf('#');
    if (comment >= 0)
      line.truncate(comment);
    hex += line.simplified().replace(' ', "");
  }
  return QByteArray::fromHex(hex);
}

// Numbers are stored as four bytes, lowest first: 6 becomes 06 00 00 00.
QByteArray int32(int32_t value) {
  char b[4];
  qToLittleEndian(value, b);
  return QByteArray(b, 4);
}

// A text is its length in bytes followed by the bytes, with no terminator: "33" is 02 00 00 00 33
// 33.
QByteArray text(const QByteArray &bytes) { return int32(int32_t(bytes.size())) + bytes; }

// The defaults give the one header the reader accepts. "columns" changes only the stated count,
// six type names still follow, so a test can spoil one part at a time.
QByteArray header(const QByteArray &name = "DataController1", int32_t columns = 6,
                  QByteArray lastType = "TcxBooleanValueType") {
  QByteArray out = text(name) + int32(columns);
  for (const char *type : {"TcxStringValueType", "TcxIntegerValueType", "TcxIntegerValueType",
                           "TcxIntegerValueType", "TcxStringValueType"})
    out += text(type);
  return out + text(lastType);
}

// The length counts UTF-16 units, not bytes: "07" is written as 2 and takes four bytes after it.
QByteArray utf16(const QString &s) {
  QByteArray out = int32(int32_t(s.size()));
  for (QChar c : s) {
    char b[2];
    qToLittleEndian(c.unicode(), b);
    out.append(b, 2);
  }
  return out;
}

// Only the throwing time can be left empty here. Rows with other empty cells are built from a
// plain PresetRow.
PresetRow row(const char *number, int volle, int abr, std::optional<int> zeit, const QString &saetze,
              bool points) {
  PresetRow r;
  r.Bezeichnung = QString::fromLatin1(number);
  r.Volle = volle;
  r.Abraeumen = abr;
  r.Wurfzeit = zeit;
  r.Saetze = saetze;
  r.Punktespiel = points;
  return r;
}
} // namespace

class TestPresetTableStream : public QObject {
  Q_OBJECT
private slots:
  void fixtureReadsAndWritesBackIdentically() {
    const QByteArray bytes = fromHexFixture(QStringLiteral("wurfvorwahl_three_rows.hex"));
    QVERIFY(!bytes.isEmpty());
    const PresetStreamResult read = ReadPresetTable(bytes);
    QVERIFY(read.ok());
    // The three rows cover a full one, one with a single empty cell and one with nothing but empty
    // cells. An empty cell is nullopt, which is not the same as 0 or false.
    const QList<PresetRow> expected{
        row("12", 5, 3, 10, QStringLiteral("1 Satz"), true),
        row("105", 100, 0, std::nullopt, QStringLiteral("4 Sätze Classic"), false), PresetRow{}};
    QCOMPARE(read.rows, expected);
    QCOMPARE(WritePresetTable(read.rows), bytes);
  }

  void emptyTableIsHeaderAndZeroRows() {
    const QByteArray bytes = WritePresetTable({});
    QCOMPARE(bytes, header() + int32(0));
    const PresetStreamResult read = ReadPresetTable(bytes);
    QVERIFY(read.ok());
    QVERIFY(read.rows.isEmpty());
  }

  void unicodeAndMarkerlessRowsAreRead() {
    // One DXUFMT row with UTF-16 texts, then one row without a marker.
    QByteArray bytes = header() + int32(2);
    // The marker is followed by the row flag 0. After that each cell starts with its own flag: 0
    // means a value follows, 1 means the cell is empty and has no further bytes.
    bytes += "DXUFMT" + QByteArray(1, '\0');
    bytes += QByteArray(1, '\0') + utf16(QStringLiteral("07"));
    // "Volle" 8, "Abräumen" 2, then the lone 1 for the empty throwing time.
    bytes += QByteArray(1, '\0') + int32(8) + QByteArray(1, '\0') + int32(2) + QByteArray(1, '\1');
    bytes +=
        QByteArray(1, '\0') + utf16(QStringLiteral("2 Sätze")) + QByteArray(1, '\0') + QByteArray(1, '\1');
    bytes += QByteArray(1, '\0'); // row flag, no marker
    // Without a marker the texts have byte lengths as in the ANSI form. The four ones leave the
    // counts, the time and the sets empty; the last two zeros are "value follows" and false.
    bytes += QByteArray(1, '\0') + text("33") + QByteArray("\1\1\1\1", 4) + QByteArray(1, '\0') +
             QByteArray(1, '\0');
    const PresetStreamResult read = ReadPresetTable(bytes);
    QVERIFY(read.ok());
    QCOMPARE(read.rows.size(), 2);
    QCOMPARE(read.rows[0], row("07", 8, 2, std::nullopt, QStringLiteral("2 Sätze"), true));
    PresetRow second;
    second.Bezeichnung = QStringLiteral("33");
    second.Punktespiel = false;
    QCOMPARE(read.rows[1], second);
    // Written back as ANSI rows only.
    QVERIFY(WritePresetTable(read.rows).count("DXAFMT") == 2);
    QVERIFY(!WritePresetTable(read.rows).contains("DXUFMT"));
  }

  void brokenFiles_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("status");
    const int invalid = int(PresetStreamResult::Status::InvalidFormat);
    const int damaged = int(PresetStreamResult::Status::Damaged);
    // The shortest complete row: six marker bytes, the row flag and six "empty" flags, 13 bytes in
    // all.
    const QByteArray oneRow = QByteArray("DXAFMT") + QByteArray(1, '\0') + QByteArray(6, '\1');
    // A fault in the header gives InvalidFormat; once the header has been accepted, a fault in the
    // count or the rows gives Damaged.
    QTest::newRow("empty file") << QByteArray() << invalid;
    QTest::newRow("other header") << header("DataController2") + int32(0) << invalid;
    QTest::newRow("five columns") << header("DataController1", 5) + int32(0) << invalid;
    QTest::newRow("wrong value type")
        << header("DataController1", 6, "TcxIntegerValueType") + int32(0) << invalid;
    QTest::newRow("header length beyond the file") << int32(0x7fffffff) + QByteArray("Data") << invalid;
    QTest::newRow("negative header length") << int32(-5) << invalid;
    QTest::newRow("no row count") << header() << damaged;
    QTest::newRow("negative row count") << header() + int32(-1) << damaged;
    // The single row is sound, so only the count of 2147483647 is at fault. The reader has to run
    // out of bytes or refuse the count, not trust it.
    QTest::newRow("huge row count") << header() + int32(0x7fffffff) + oneRow << damaged;
    QTest::newRow("one row short") << header() + int32(2) + oneRow << damaged;
    QTest::newRow("row cut in a text")
        << header() + int32(1) + "DXAFMT" + QByteArray(1, '\0') + QByteArray(1, '\0') + int32(1000) + "12"
        << damaged;
    QTest::newRow("negative text length")
        << header() + int32(1) + "DXAFMT" + QByteArray(1, '\0') + QByteArray(1, '\0') + int32(-2) << damaged;
    // 0x40000000 units are 2147483648 bytes, one more than a signed 32-bit number holds, so the
    // check against the rest of the file must not double the count in 32 bits.
    QTest::newRow("unicode count beyond the file")
        << header() + int32(1) + "DXUFMT" + QByteArray(1, '\0') + QByteArray(1, '\0') + int32(0x40000000)
        << damaged;
    QTest::newRow("row flag not 0") << header() + int32(1) + "DXAFMT" + QByteArray(1, '\1') +
                                           QByteArray(6, '\1')
                                    << damaged;
    QTest::newRow("empty flag not 0 or 1")
        << header() + int32(1) + "DXAFMT" + QByteArray(1, '\0') + QByteArray(1, '\7') + QByteArray(5, '\1')
        << damaged;
    // Five empty cells, then the flag that promises a boolean, and the file ends before its value.
    QTest::newRow("cut in the boolean")
        << header() + int32(1) + "DXAFMT" + QByteArray(1, '\0') + QByteArray(5, '\1') + QByteArray(1, '\0')
        << damaged;
  }

  void brokenFiles() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, status);
    const PresetStreamResult read = ReadPresetTable(bytes);
    QCOMPARE(int(read.status), status);
    // Also holds for "one row short", where a good row comes before the fault: a failed read hands
    // out no partial rows.
    QVERIFY(read.rows.isEmpty());
    QVERIFY(!PresetStreamMessage(read.status).isEmpty());
  }

  void messages() {
    QCOMPARE(PresetStreamMessage(PresetStreamResult::Status::InvalidFormat),
             QStringLiteral("Invalid stream format"));
  }

  void everyCutOfTheFixtureIsRejected() {
    // A file cut at any byte is never read as a shorter table.
    const QByteArray bytes = fromHexFixture(QStringLiteral("wurfvorwahl_three_rows.hex"));
    // The full size is left out, since that file is the valid one. A cut exactly between two rows
    // is caught too, because the row count stands before the rows.
    for (qsizetype size = 0; size < bytes.size(); ++size)
      QVERIFY2(!ReadPresetTable(bytes.first(size)).ok(), qPrintable(QString::number(size)));
  }

  void textsOutsideWindows1252AreWrittenAsQuestionMarks() {
    PresetRow r;
    // The euro sign exists in Windows-1252 and survives, the omega does not. The loss happens when
    // writing, so the file read back is still valid.
    r.Bezeichnung = QStringLiteral("1€Ω");
    const PresetStreamResult read = ReadPresetTable(WritePresetTable({r}));
    QVERIFY(read.ok());
    QCOMPARE(*read.rows[0].Bezeichnung, QStringLiteral("1€?"));
  }
};

QTEST_GUILESS_MAIN(TestPresetTableStream)
#include "tst_preset_table_stream.moc"
