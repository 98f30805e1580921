#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Reads the RTF that word processors write (text, paragraphs and their alignment, bold, italic,
// underline, strike-out, fonts, sizes, text and background colours, tabs, line breaks, special
// characters, \u unicode and \'hh code-page bytes) into HTML that the composer's editor takes.
// Pictures, objects, fields' instructions, headers and footers are left out. Nothing when the
// bytes are not RTF.
std::optional<QString> RtfToHtml(const QByteArray &rtf);
