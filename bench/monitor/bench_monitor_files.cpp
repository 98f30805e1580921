// Saving the receive protocol and exporting a spreadsheet, each against a baseline in the same run:
//  - 1,000,000 rows saved as ".dat" against one QFile write of the same bytes (target: within 3x);
//  - 65,536 rows exported to .xls against LibreOffice (headless) converting the same rows from CSV
//    to .xls (target: at least 10x faster). Skipped when soffice is not installed.
//
// Usage: bench_monitor_files [rows to save, default 1000000]

#include "monitor/receive_log.h"
#include "monitor/receive_protocol_file.h"
#include "monitor/spreadsheet.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  const int rows = argc > 1 ? std::atoi(argv[1]) : 1000000;
  QTemporaryDir dir;
  bool ok = true;

  ReceiveLog log;
  log.beginBatch();
  for (int i = 0; i < rows; ++i) {
    BusMessage m;
    m.Id = uint32_t(8 * (i % 16) + 2);
    m.Length = uint8_t(1 + i % 8);
    for (int k = 0; k < 8; ++k)
      m.Data[size_t(k)] = uint8_t(i >> k);
    log.append(m, i % 3 == 0 ? 0 : 1 + i % 16, i % 2 ? QStringLiteral("Wurf gemeldet") : QString(), false,
               QTime::fromMSecsSinceStartOfDay((i / 500) * 50 % 86400000));
  }
  log.endBatch();

  const QString datPath = dir.filePath("empfang.dat");
  QString error;
  QElapsedTimer timer;
  timer.start();
  if (!SaveReceiveProtocol(datPath, log, &error)) {
    std::printf("save failed: %s\n", qPrintable(error));
    return 1;
  }
  const double saveSeconds = timer.nsecsElapsed() / 1e9;
  QFile saved(datPath);
  saved.open(QIODevice::ReadOnly);
  const QByteArray bytes = saved.readAll();
  saved.close();
  QFile raw(dir.filePath("roh.dat"));
  timer.restart();
  raw.open(QIODevice::WriteOnly);
  raw.write(bytes);
  raw.close();
  const double rawSeconds = timer.nsecsElapsed() / 1e9;
  const double saveRatio = saveSeconds / rawSeconds;
  // Where the time goes: the lines built in memory only, without the file (QSaveFile also syncs
  // the new file to disk before it replaces the old one).
  timer.restart();
  {
    DatLineWriter writer;
    QByteArray lines;
    lines.reserve(bytes.size() + 1024);
    for (int row = 0; row < log.rowCount(); ++row)
      writer.append(lines, log.frame(row), log.descriptionText(log.frame(row)));
    if (lines != bytes)
      std::printf("lines built in memory differ from the file\n");
  }
  std::printf("the same lines built in memory only: %.3f s\n", timer.nsecsElapsed() / 1e9);
  std::printf(
      "save %d rows (%lld bytes): %.3f s; one QFile write of the bytes: %.3f s; ratio %.2f (target <= 3)\n",
      rows, (long long)bytes.size(), saveSeconds, rawSeconds, saveRatio);
  ok = ok && saveRatio <= 3.0;

  const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
  if (soffice.isEmpty()) {
    std::printf("xls export: skipped, LibreOffice is not installed\n");
  } else {
    constexpr int SheetRows = 65536;
    SheetTable table;
    table.captions = {QStringLiteral("Zeit"), QStringLiteral("Code"), QStringLiteral("Bezeichnung")};
    table.rows = SheetRows - 1;
    table.cell = [&log](int row, int column) {
      return log.cellText(row, column == 0   ? ReceiveLog::ColZeit
                               : column == 1 ? ReceiveLog::ColCode
                                             : ReceiveLog::ColBez);
    };
    timer.restart();
    if (!ExportSpreadsheet(dir.filePath("export.xls"), table, &error)) {
      std::printf("export failed: %s\n", qPrintable(error));
      return 1;
    }
    const double exportSeconds = timer.nsecsElapsed() / 1e9;
    QByteArray csv = "Zeit;Code;Bezeichnung\n";
    for (int r = 0; r < table.rows; ++r)
      csv += table.cell(r, 0).toUtf8() + ';' + table.cell(r, 1).toUtf8() + ';' + table.cell(r, 2).toUtf8() +
             '\n';
    QFile csvFile(dir.filePath("export.csv"));
    csvFile.open(QIODevice::WriteOnly);
    csvFile.write(csv);
    csvFile.close();
    // A first run sets up LibreOffice's profile, so the measured one converts only.
    const QStringList common = {"-env:UserInstallation=file://" + dir.filePath("profil"),
                                "--headless",
                                "--infilter=CSV:59,34,76",
                                "--convert-to",
                                "xls",
                                "--outdir",
                                dir.filePath("lo")};
    QProcess::execute(soffice, common + QStringList{csvFile.fileName()});
    timer.restart();
    QProcess::execute(soffice, common + QStringList{csvFile.fileName()});
    const double loSeconds = timer.nsecsElapsed() / 1e9;
    const double speedup = loSeconds / exportSeconds;
    std::printf("xls export of %d rows: %.3f s; LibreOffice converting the CSV: %.3f s; %.1fx faster "
                "(target >= 10)\n",
                SheetRows, exportSeconds, loSeconds, speedup);
    ok = ok && speedup >= 10 && QFile::exists(dir.filePath("lo/export.xls"));
  }
  std::printf("%s\n", ok ? "PASS" : "FAIL");
  return ok ? 0 : 1;
}
