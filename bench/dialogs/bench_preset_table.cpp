// Wurfvorwahl.dat with many presets: "Laden" (read, check, fill the table) and "Speichern" (write
// the table atomically) against reading and writing the same bytes with a plain QFile in the
// same run, each the median of several rounds. For the durability policy of the shared save: the
// same bytes through the shared save (AtomicFile), through QSaveFile (always flushed) and as a plain
// write flushed with fdatasync; plus one sort of the table by every column.
//
// Usage: bench_preset_table [rows, default 10000] [rounds, default 15]

#include "app/atomic_file.h"
#include "dialogs/preset_table_stream.h"
#include "dialogs/throw_preset_model.h"
#include "scripted_notices.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

QList<PresetRow> rows(int count) {
  const QStringList saetze = SaetzeTexts();
  QList<PresetRow> list;
  list.reserve(count);
  for (int i = 0; i < count; ++i) {
    PresetRow row;
    row.Bezeichnung = QString::number(10 + i % 990);
    row.Volle = i % 101;
    row.Abraeumen = (i * 7) % 101;
    if (i % 5)
      row.Wurfzeit = (i * 3) % 101;
    row.Saetze = saetze.at(i % 4);
    row.Punktespiel = i % 2;
    list.append(row);
  }
  return list;
}
} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  const int count = argc > 1 ? std::atoi(argv[1]) : 10000;
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 15;

  QTemporaryDir dir;
  ThrowPresets presets{};
  ScriptedNotices notices;
  ThrowPresetModel model(presets, notices, dir.path());
  model.open();
  model.table().setRows(rows(count));
  if (!model.save()) {
    std::fprintf(stderr, "cannot save into %s\n", qPrintable(dir.path()));
    return 1;
  }
  QFile saved(model.filePath());
  saved.open(QIODevice::ReadOnly);
  const QByteArray bytes = saved.readAll();
  saved.close();
  const QString plainPath = dir.filePath(QStringLiteral("plain.dat"));

  std::vector<double> load, save, plainRead, plainWrite, safeWrite, atomicWrite, flushedWrite;
  for (int r = 0; r < rounds; ++r) {
    {
      const auto start = Clock::now();
      QFile file(plainPath);
      file.open(QIODevice::WriteOnly);
      file.write(bytes);
      file.close();
      plainWrite.push_back(msSince(start));
    }
    {
      // The same bytes saved the way the table saves: a temporary file, flushed to the disk and
      // renamed over the old one.
      const auto start = Clock::now();
      QSaveFile file(plainPath);
      file.open(QIODevice::WriteOnly);
      file.write(bytes);
      file.commit();
      safeWrite.push_back(msSince(start));
    }
    {
      const auto start = Clock::now();
      SaveFileAtomically(plainPath, bytes);
      atomicWrite.push_back(msSince(start));
    }
    {
      const auto start = Clock::now();
      QFile file(plainPath);
      file.open(QIODevice::WriteOnly);
      file.write(bytes);
      file.flush();
      ::fdatasync(file.handle());
      file.close();
      flushedWrite.push_back(msSince(start));
    }
    {
      const auto start = Clock::now();
      QFile file(plainPath);
      file.open(QIODevice::ReadOnly);
      const QByteArray read = file.readAll();
      plainRead.push_back(msSince(start));
      if (read.size() != bytes.size())
        return 1;
    }
    {
      model.open(); // an empty table, nothing unsaved: "Laden" asks nothing
      const auto start = Clock::now();
      model.load();
      load.push_back(msSince(start));
      if (model.table().rowCount() != count || !notices.shown.isEmpty()) {
        std::fprintf(stderr, "load failed\n");
        return 1;
      }
    }
    {
      const auto start = Clock::now();
      model.save();
      save.push_back(msSince(start));
    }
  }

  // Where the time goes: the parse and the serialisation alone, the table with its sorted view.
  std::vector<double> parse, serialise, fill;
  for (int r = 0; r < rounds; ++r) {
    auto start = Clock::now();
    PresetStreamResult read = ReadPresetTable(bytes);
    parse.push_back(msSince(start));
    start = Clock::now();
    model.table().setRows(std::move(read.rows));
    fill.push_back(msSince(start));
    start = Clock::now();
    const QByteArray written = WritePresetTable(model.table().rows());
    serialise.push_back(msSince(start));
    if (written != bytes)
      return 1;
  }

  const auto sortStart = Clock::now();
  for (int column = 0; column < PresetColumnCount; ++column)
    model.sort().headerClicked(column);
  const double sortMs = msSince(sortStart) / PresetColumnCount;

  const double ours = median(load) + median(save);
  const double plain = median(plainRead) + median(plainWrite);
  std::printf("rows %d, file %lld bytes, median of %d rounds\n", count, static_cast<long long>(bytes.size()),
              rounds);
  std::printf("Laden      %8.3f ms   QFile read  %8.3f ms\n", median(load), median(plainRead));
  std::printf("Speichern  %8.3f ms   QFile write %8.3f ms\n", median(save), median(plainWrite));
  std::printf("load + save %.3f ms against %.3f ms: %.2fx (target at most 5x: %s)\n", ours, plain,
              ours / plain, ours <= 5 * plain ? "met" : "missed");
  const double safe = median(plainRead) + median(safeWrite);
  std::printf("against QFile read and QSaveFile write (flushed, atomic) %.3f ms: %.2fx\n", safe, ours / safe);
  std::printf("write of the same bytes: QFile %.3f ms, shared save %.3f ms, QSaveFile %.3f ms, "
              "QFile + fdatasync %.3f ms\n",
              median(plainWrite), median(atomicWrite), median(safeWrite), median(flushedWrite));
  std::printf("of which: parse %.3f ms, table and sorted view %.3f ms, serialise %.3f ms\n", median(parse),
              median(fill), median(serialise));
  std::printf("one sort of the table %.3f ms\n", sortMs);
  return 0;
}
