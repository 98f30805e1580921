/*
 * Formats and reads hexadecimal fields, and decides what a field shows once it is left: the typed
 * value or the earlier one.
 */
#include "options/hex_field.h"

QString HexDigits(uint32_t value, int digits) {
  return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}

std::optional<uint32_t> ParseHexDigits(const QString &text, int maxDigits) {
  const QString t = text.trimmed();
  if (t.isEmpty() || t.size() > maxDigits)
    return std::nullopt;
  // toUInt would also take a sign or a "0x" prefix, so the characters are checked first.
  for (const QChar c : t)
    if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')))
      return std::nullopt;
  bool ok = false;
  const uint value = t.toUInt(&ok, 16);
  return ok ? std::optional<uint32_t>(value) : std::nullopt;
}

QString CompleteAcceptanceField(const QString &text, uint32_t stored) {
  const std::optional<uint32_t> value = ParseHexDigits(text, 8);
  // The length counts too: "1F" is readable but short, so `stored` comes back.
  return value && text.trimmed().size() == 8 ? HexDigits(*value, 8) : HexDigits(stored, 8);
}

QString CompleteIdentifierField(const QString &text, uint16_t previous) {
  const std::optional<uint32_t> value = ParseHexDigits(text, 4);
  return HexDigits(value ? *value : previous, 4);
}
