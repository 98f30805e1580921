// Saving the receive protocol and exporting a spreadsheet, each against a baseline in the same run:
//  - 1,000,000 rows saved as ".dat" against one QFile write of the same bytes (target: within 3x);
//  - 65,536 rows exported to .xls against LibreOffice (headless) converting the same rows from CSV
//    to .xls (target: at least 10x faster). Skipped when soffice is not installed.
//
// Usage: bench_monitor_files [rows to save, default 1000000] [--no-xls]

#include "monitor/receive_log.h"
#include "monitor/receive_protocol_file.h"
#include "monitor/spreadsheet.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <vector>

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

  // Save and baseline take turns, five times each, and the medians are compared: the page cache and
  // the disk of a shared machine vary from one write to the next.
  const QString datPath = dir.filePath("empfang.dat");
  QString error;
  QElapsedTimer timer;
  constexpr int Rounds = 5;
  std::vector<double> saveTimes, rawTimes, syncedTimes, atomicTimes;
  QByteArray bytes;
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  for (int round = 0; round < Rounds; ++round) {
    timer.start();
    if (!SaveReceiveProtocol(datPath, log, &error)) {
      std::printf("save failed: %s\n", qPrintable(error));
      return 1;
    }
    saveTimes.push_back(timer.nsecsElapsed() / 1e9);
    if (bytes.isEmpty()) {
      QFile saved(datPath);
      saved.open(QIODevice::ReadOnly);
      bytes = saved.readAll();
    }
    QFile raw(dir.filePath("roh.dat"));
    timer.restart();
    raw.open(QIODevice::WriteOnly);
    raw.write(bytes);
    raw.close();
    rawTimes.push_back(timer.nsecsElapsed() / 1e9);
    // For comparison only: the same write brought to the disk, as the atomic save does before it
    // replaces the old file.
    QFile synced(dir.filePath("roh2.dat"));
    timer.restart();
    synced.open(QIODevice::WriteOnly);
    synced.write(bytes);
    synced.flush();
    ::fsync(synced.handle());
    synced.close();
    syncedTimes.push_back(timer.nsecsElapsed() / 1e9);
    // And the bytes saved the way the program saves: one write into a QSaveFile.
    QSaveFile atomic(dir.filePath("roh3.dat"));
    timer.restart();
    atomic.open(QIODevice::WriteOnly);
    atomic.write(bytes);
    atomic.commit();
    atomicTimes.push_back(timer.nsecsElapsed() / 1e9);
  }
  const double saveSeconds = median(saveTimes);
  const double rawSeconds = median(rawTimes);
  const double saveRatio = saveSeconds / rawSeconds;
  // Where the time goes: the program's own share, the lines formatted without any file.
  std::vector<double> formatTimes;
  for (int round = 0; round < Rounds; ++round) {
    qsizetype formatted = 0;
    uint8_t check = 0;
    timer.restart();
    WriteReceiveProtocol(log, [&](const char *data, qsizetype size) {
      formatted += size;
      check ^= uint8_t(data[size - 1]);
      return true;
    });
    formatTimes.push_back(timer.nsecsElapsed() / 1e9);
    if (formatted != bytes.size() || (rows > 0 && check == 0xFF))
      std::printf("lines formatted in memory differ in size from the file\n");
  }
  std::printf("the lines formatted in memory only (median): %.3f s\n", median(formatTimes));
  std::printf("one QFile write and fsync of the bytes (median): %.3f s\n", median(syncedTimes));
  std::printf("one QSaveFile write and commit of the bytes (median): %.3f s; save against it: %.2f\n",
              median(atomicTimes), saveSeconds / median(atomicTimes));
  std::printf("save %d rows (%lld bytes), median of %d: %.3f s (each:", rows, (long long)bytes.size(), Rounds,
              saveSeconds);
  for (double t : saveTimes)
    std::printf(" %.3f", t);
  std::printf("); one QFile write of the bytes: %.3f s (each:", rawSeconds);
  for (double t : rawTimes)
    std::printf(" %.3f", t);
  std::printf("); ratio %.2f (target <= 3)\n", saveRatio);
  ok = ok && saveRatio <= 3.0;
  if (argc > 2 && QByteArray(argv[2]) == "--no-xls") {
    std::printf("%s\n", ok ? "PASS" : "FAIL");
    return ok ? 0 : 1;
  }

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
