#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The compound document container of Excel 97-2003 workbooks (512-byte sectors), holding one
// stream. Written and read by our own code: no packaged library writes it.

// A container whose only stream is `name` with `stream` as its content.
QByteArray CompoundFileWithStream(const QString &name, const QByteArray &stream);

// The content of the stream `name` (compared without regard to case), or nothing when `file` is no
// compound document, is damaged or has no such stream.
std::optional<QByteArray> CompoundFileStream(const QByteArray &file, const QString &name);
