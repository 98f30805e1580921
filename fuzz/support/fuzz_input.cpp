/*
 * Hands the fuzzer's buffer to the parsers under test, wrapped in place or written to one
 * temporary folder the whole process shares.
 */
#include "fuzz_input.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

namespace fuzz {

QByteArray bytes(const uint8_t *data, std::size_t size) {
  return QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
}

QString scratchDir() {
  static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/tavrin-fuzz-XXXXXX"));
  if (!dir.isValid())
    std::abort(); // nothing can be fed without it; failing loudly beats fuzzing nothing
  return dir.path();
}

QString writeScratchFile(const QString &name, const QByteArray &content) {
  const QString path = scratchDir() + QLatin1Char('/') + name;
  QFile file(path);
  // Truncating matters because targets reuse one name: a short input must not keep a longer one's
  // tail.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
    std::abort();
  return path;
}

} // namespace fuzz
