/*
 * Checks the helper functions for text, grid cells, dialog sizes, file filters and shell targets.
 * Where a slot has a partner ending in _data, Qt Test calls the partner first to fill a table,
 * then runs the slot once for each row, and QFETCH picks the columns by name and type. Column
 * names and types must therefore agree in both slots. The slots share no state, so each can run
 * alone. The program starts without a GUI application object, so nothing here may create a widget.
 */
#include "app/dialog_sizing.h"
#include "app/file_chooser.h"
#include "app/notices.h"
#include "app/shell.h"
#include "app/text.h"
#include "dialogs/grid_cells.h"

#include "scripted_seams.h"

#include <QTemporaryDir>
#include <QtTest>

class TestHelpers : public QObject {
  Q_OBJECT
private slots:
  void padNumber_data() {
    // The rows wrap their numbers in qint64(...) because a value streamed into a row must have
    // exactly the column's type; a plain int literal would abort the test run.
    QTest::addColumn<qint64>("value");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("text");
    QTest::newRow("filled") << qint64(7) << 3 << "007";
    // The width is a fixed size, not a minimum: 1234 at width 3 loses its leading digit and gives
    // 234, and width 0 leaves an empty text.
    QTest::newRow("last digits kept") << qint64(1234) << 3 << "234";
    QTest::newRow("exact") << qint64(999) << 3 << "999";
    QTest::newRow("zero") << qint64(0) << 2 << "00";
    QTest::newRow("milliseconds") << qint64(5) << 3 << "005";
    QTest::newRow("no width") << qint64(12) << 0 << "";
  }
  void padNumber() {
    QFETCH(qint64, value);
    QFETCH(int, width);
    QFETCH(QString, text);
    QCOMPARE(PadNumber(value, width), text);
  }

  void yesNoText() {
    QCOMPARE(YesNoText(true), QString("Ja"));
    QCOMPARE(YesNoText(false), QString("Nein"));
  }

  void splitText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("parts");
    QTest::newRow("trailing separator") << "a;b;" << QStringList{"a", "b"};
    QTest::newRow("leading separator") << ";a" << QStringList{"", "a"};
    QTest::newRow("no separator") << "abc" << QStringList{"abc"};
    // An empty text has no parts at all, while a lone separator further down gives one empty part.
    QTest::newRow("empty text") << "" << QStringList{};
    QTest::newRow("empty part between") << "a;;b" << QStringList{"a", "", "b"};
    // "a;;" splits into "a" and two empty parts; only the last empty part goes, so two parts
    // remain.
    QTest::newRow("only one trailing part dropped") << "a;;" << QStringList{"a", ""};
    QTest::newRow("separator alone") << ";" << QStringList{""};
    QTest::newRow("addresses") << "max@example.de;eva@example.de"
                               << QStringList{"max@example.de", "eva@example.de"};
  }
  void splitText() {
    QFETCH(QString, text);
    QFETCH(QStringList, parts);
    const QStringList result = SplitText(';', text);
    QCOMPARE(result, parts);
    QCOMPARE(result.size(), parts.size());
  }

  void cellConversions_data() {
    QTest::addColumn<QVariant>("cell");
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("flag");
    QTest::newRow("empty cell") << QVariant() << 0 << false;
    QTest::newRow("null text") << QVariant(QString()) << 0 << false;
    QTest::newRow("integer") << QVariant(42) << 42 << true;
    QTest::newRow("zero") << QVariant(0) << 0 << false;
    QTest::newRow("negative") << QVariant(-3) << -3 << true;
    // Number and flag are judged separately. The text " 17 " is read as 17 despite its blanks but
    // isn't a true flag, although a nonzero number such as 42 or -3 is.
    QTest::newRow("numeric text") << QVariant(QString(" 17 ")) << 17 << false;
    QTest::newRow("other text") << QVariant(QString("abc")) << 0 << false;
    QTest::newRow("true") << QVariant(true) << 1 << true;
    QTest::newRow("false") << QVariant(false) << 0 << false;
    // The text "True" sets the flag but is no number, so it gives 0, unlike the boolean true,
    // which gives 1.
    QTest::newRow("text true") << QVariant(QString("True")) << 0 << true;
    QTest::newRow("text 1") << QVariant(QString("1")) << 1 << true;
    QTest::newRow("text Ja") << QVariant(QString("Ja")) << 0 << true;
  }
  void cellConversions() {
    QFETCH(QVariant, cell);
    QFETCH(int, number);
    QFETCH(bool, flag);
    QCOMPARE(CellToInt(cell), number);
    QCOMPARE(CellToFlag(cell), flag);
  }

  void detailLines() {
    QStringList memo = AppendDetailLine({}, "Timeout", 1000);
    memo = AppendDetailLine(memo, "", 1000); // an empty detail is still a line
    QCOMPARE(memo, (QStringList{"Timeout", ""}));
    // CR and LF together count as one break: two lines were there and two are added, which makes
    // four. Counting them separately would give five.
    memo = AppendDetailLine(memo, "Zeile 1\r\nZeile 2", 1000);
    QCOMPARE(memo.size(), 4);
  }
  void detailLinesKeepTheNewestWithinLimit() {
    QStringList memo;
    for (int i = 0; i < 30; ++i)
      memo = AppendDetailLine(memo, QString("Fehler %1 ").arg(i, 2, 10, QChar('0')) + QString(40, 'x'), 1000);
    // Each line has 10 + 40 = 50 characters, so all thirty with their 29 line breaks would need
    // 1529. At most 19 fit into 1000 (19 * 50 + 18 = 968), so older lines must have been dropped.
    QVERIFY(memo.join('\n').size() <= 1000);
    QVERIFY(memo.last().startsWith("Fehler 29"));
    QVERIFY(!memo.first().startsWith("Fehler 00"));
    // A single line longer than the memo keeps its beginning.
    memo = AppendDetailLine(memo, QString(1500, 'y'), 1000);
    // The new line fills the limit by itself, so every older line goes and 500 of its 1500
    // characters are cut off.
    QCOMPARE(memo, QStringList{QString(1000, 'y')});
  }

  void dialogSizing_data() {
    QTest::addColumn<int>("line1");
    QTest::addColumn<int>("line2");
    QTest::addColumn<int>("notice");
    QTest::addColumn<int>("question");
    QTest::addColumn<int>("multi");
    // Notice and question widths are the wider line plus 60, but at least 420 and 380. A line of
    // 321 gives 381 for the question, while the notice stays at 420.
    QTest::newRow("short lines") << 100 << 50 << 420 << 380 << 420;
    QTest::newRow("first wider") << 500 << 50 << 560 << 560 << 540;
    // The multi width depends on the first line alone, so a second line of 450 leaves it at 420.
    QTest::newRow("second wider") << 50 << 450 << 510 << 510 << 420;
    QTest::newRow("question threshold") << 320 << 0 << 420 << 380 << 420;
    QTest::newRow("just over question threshold") << 321 << 0 << 420 << 381 << 420;
    QTest::newRow("notice threshold") << 360 << 0 << 420 << 420 << 420;
    QTest::newRow("just over notice threshold") << 361 << 0 << 421 << 421 << 420;
    // The multi width jumps instead of growing smoothly: up to 400 it stays 420, and at 401 it
    // becomes 401 + 40 = 441.
    QTest::newRow("multi threshold") << 400 << 0 << 460 << 460 << 420;
    QTest::newRow("just over multi threshold") << 401 << 0 << 461 << 461 << 441;
  }
  void dialogSizing() {
    QFETCH(int, line1);
    QFETCH(int, line2);
    QFETCH(int, notice);
    QFETCH(int, question);
    QFETCH(int, multi);
    QCOMPARE(NoticeDialogWidth(line1, line2), notice);
    QCOMPARE(QuestionDialogWidth(line1, line2), question);
    QCOMPARE(MultiDialogWidth(line1), multi);
    const int left = LineBlockLeft(notice, line1, line2);
    // The block is centred by its wider line, and both lines share that left edge: a 500 wide line
    // in a 560 wide dialog starts at 30.
    QCOMPARE(left, (notice - qMax(line1, line2)) / 2);
  }
  void noticeHeights() {
    QCOMPARE(NoticeDialogHeight(false), 150);
    QCOMPARE(NoticeDialogHeight(true), 300);
    QCOMPARE(DetailsMemoWidth(420), 344);
  }

  void fileFilters_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("qt");
    QTest::addColumn<QString>("suffix");
    // The text before the pipe already names its pattern, so the pattern isn't appended a second
    // time; "Befehle" in the next row does get its "(*.dat)".
    QTest::newRow("pipe form with pattern in text") << "Intel Hex (*.h86)|*.h86"
                                                    << "Intel Hex (*.h86)"
                                                    << "h86";
    QTest::newRow("pipe form, two entries") << "Befehle|*.dat|Alle Dateien|*.*"
                                            << "Befehle (*.dat);;Alle Dateien (*.*)"
                                            << "dat";
    QTest::newRow("several patterns") << "Text|*.csv;*.txt"
                                      << "Text (*.csv *.txt)"
                                      << "csv";
    QTest::newRow("qt form unchanged") << "Excel (*.xls);;Alle (*)"
                                       << "Excel (*.xls);;Alle (*)"
                                       << "xls";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
  }
  void fileFilters() {
    QFETCH(QString, filter);
    QFETCH(QString, qt);
    QFETCH(QString, suffix);
    QCOMPARE(QtFileFilter(filter), qt);
    // The suffix is taken from the converted filter, so the conversion has to come first. With
    // several entries or patterns the first one decides: "*.csv;*.txt" gives csv.
    QCOMPARE(DefaultSuffix(QtFileFilter(filter)), suffix);
  }

  void shellTargets() {
    using Kind = ShellTarget::Kind;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile program(dir.filePath("werkzeug"));
    QVERIFY(program.open(QIODevice::WriteOnly));
    program.write("#!/bin/sh\n");
    program.close();
    // A newly written file has no execute permission, so it is added here; this file is to resolve
    // as a program, and the PDF without it as a document.
    program.setPermissions(program.permissions() | QFile::ExeOwner);
    QFile document(dir.filePath("Anleitung.pdf"));
    QVERIFY(document.open(QIODevice::WriteOnly));
    document.close();

    QCOMPARE(ResolveShellTarget("https://www.example.de/", {}).kind, Kind::WebAddress);
    QCOMPARE(ResolveShellTarget("mailto:service@example.de", {}).kind, Kind::WebAddress);
    const ShellTarget www = ResolveShellTarget("www.example.de", {});
    QCOMPARE(www.kind, Kind::WebAddress);
    QCOMPARE(www.location, QString("http://www.example.de"));
    // A bare name is looked up in the directory given as second argument, and the location comes
    // back as the full path.
    const ShellTarget relativeProgram = ResolveShellTarget("werkzeug", dir.path());
    QCOMPARE(relativeProgram.kind, Kind::Program);
    QCOMPARE(relativeProgram.location, dir.filePath("werkzeug"));
    QCOMPARE(ResolveShellTarget(dir.filePath("Anleitung.pdf"), {}).kind, Kind::Document);
    // A path that doesn't exist still counts as a document; only a blank target gives Nothing.
    QCOMPARE(ResolveShellTarget("C:/fehlt.txt", dir.path()).kind, Kind::Document);
    QCOMPARE(ResolveShellTarget("  ", {}).kind, Kind::Nothing);
  }

  void runProgramGoesThroughTheShell() {
    RecordingShell shell;
    RunProgram(shell, "https://www.example.de", {}, {});
    QCOMPARE(shell.opened, QStringList{"https://www.example.de"});
  }
};

QTEST_GUILESS_MAIN(TestHelpers)
#include "tst_helpers.moc"
