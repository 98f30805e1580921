// Without libFuzzer: feeds every file of the folders (or files) named on the command line to
// the target once, so a corpus is a regression test. Exits non-zero when there is nothing to
// feed; a fault in the target ends the run through the sanitizers as it would under the fuzzer.
#include "fuzz_input.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>

int main(int argc, char **argv) {
  QStringList files;
  for (int i = 1; i < argc; ++i) {
    const QString arg = QFile::decodeName(argv[i]);
    if (QFileInfo(arg).isDir()) {
      QDirIterator it(arg, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
      while (it.hasNext())
        files << it.next();
    } else {
      files << arg;
    }
  }
  files.sort();
  if (files.isEmpty()) {
    std::fprintf(stderr, "no corpus files given\n");
    return 2;
  }
  for (const QString &path : files) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
      std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
      return 2;
    }
    const QByteArray content = file.readAll();
    std::fprintf(stderr, "%s\n", qPrintable(QFileInfo(path).fileName()));
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(content.constData()),
                           static_cast<std::size_t>(content.size()));
  }
  std::fprintf(stderr, "%lld inputs fed\n", static_cast<long long>(files.size()));
  return 0;
}
