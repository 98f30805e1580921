#pragma once

#include <QVariant>

// Grid cell values of the throw-preset table: an empty cell reads as 0 / false.
int CellToInt(const QVariant &cell);
bool CellToFlag(const QVariant &cell);
