#pragma once

#include "dialogs/preset_row.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// Wurfvorwahl.dat: the throw-preset table in the stream layout of the grid it was first kept
// in. Little-endian; a text is a 32-bit length and that many Windows-1252 bytes.
//
//   "DataController1", column count 6, the six value-type names, row count N, N rows;
//   a row: "DXAFMT", row flag 0, per column an empty flag (1: empty) and the value.
//
// Rows marked "DXUFMT" (texts as UTF-16 with a character count) and rows without a marker are
// read as well; the writer always writes "DXAFMT" rows.
struct PresetStreamResult {
  enum class Status {
    Ok,
    InvalidFormat, // header, column count or a value type that does not match
    Damaged,       // cut short, or a row that is not in the layout
  };
  Status status = Status::Ok;
  QList<PresetRow> rows;
  bool ok() const { return status == Status::Ok; }
};

PresetStreamResult ReadPresetTable(QByteArrayView bytes);
QByteArray WritePresetTable(const QList<PresetRow> &rows);

// The messages of a file that cannot be used; the table stays as it was.
QString PresetStreamMessage(PresetStreamResult::Status status);
