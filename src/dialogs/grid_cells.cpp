/*
 * Reads loosely typed table cells as numbers or flags; text is trimmed first, and whatever does
 * not convert counts as 0 or false.
 */
#include "dialogs/grid_cells.h"

int CellToInt(const QVariant &cell) {
  if (!cell.isValid() || cell.isNull())
    return 0;
  if (cell.typeId() == QMetaType::Bool)
    return cell.toBool() ? 1 : 0;
  if (cell.typeId() == QMetaType::QString) {
    bool ok = false;
    const int value = cell.toString().trimmed().toInt(&ok);
    return ok ? value : 0;
  }
  bool ok = false;
  const int value = cell.toInt(&ok);
  return ok ? value : 0;
}

bool CellToFlag(const QVariant &cell) {
  if (!cell.isValid() || cell.isNull())
    return false;
  if (cell.typeId() == QMetaType::QString) {
    const QString text = cell.toString().trimmed().toLower();
    return text == QLatin1String("1") || text == QLatin1String("true") || text == QLatin1String("ja");
  }
  // Numbers follow their own rule: 2 is true here, but the text "2" is false above.
  return cell.toBool();
}
