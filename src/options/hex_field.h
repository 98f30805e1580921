#pragma once

#include <QString>
#include <cstdint>
#include <optional>

// The hexadecimal fields of the options dialog: acceptance codes and masks (8 digits) and bus
// identifiers (4 digits).

// `value` as `digits` upper-case hexadecimal digits.
QString HexDigits(uint32_t value, int digits);
// 1..maxDigits hexadecimal digits, nothing else; nothing for any other text.
std::optional<uint32_t> ParseHexDigits(const QString &text, int maxDigits);

// An acceptance field as it is left: exactly 8 digits stand, anything else takes back `stored`.
QString CompleteAcceptanceField(const QString &text, uint32_t stored);
// An identifier field as it is left: 1..4 digits are read as hexadecimal and shown with leading
// zeros ("12" -> "0012"); an empty or unreadable field takes back `previous`, so no identifier
// ever becomes 0 without the field showing it.
QString CompleteIdentifierField(const QString &text, uint16_t previous);
