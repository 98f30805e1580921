#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// What every fuzz target needs around the parser it feeds.
namespace fuzz {

// The input without a copy; valid while the fuzzer's buffer is.
QByteArray bytes(const uint8_t *data, std::size_t size);

// A folder of this process's own, removed at exit, for parsers that read only from files.
QString scratchDir();

// Writes `content` to `name` in the scratch folder (replacing it) and returns its path.
QString writeScratchFile(const QString &name, const QByteArray &content);

} // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size);
