/*
 * Decodes a buffer as UTF-8 up to its first zero byte; null gives empty text.
 */
#include "app/library_call.h"

#include <cstring>

QString LibraryText(const char *buffer, std::size_t size) {
  if (buffer == nullptr)
    return {};
  const std::size_t n = strnlen(buffer, size);
  return QString::fromUtf8(buffer, static_cast<qsizetype>(n));
}
