#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Windows-1252, the code page of files written by the Windows programs of the installation.
// Qt's own converters lack it. The five bytes the code page leaves undefined map to the C1
// control characters of the same value (as Windows does), so any byte string survives a round
// trip unchanged.
QString DecodeWindows1252(QByteArrayView bytes);
// Whether every character of the text has a Windows-1252 byte.
bool CanEncodeWindows1252(QStringView text);
// Characters without a Windows-1252 byte become '?'; check CanEncodeWindows1252 first where
// nothing may be lost.
QByteArray EncodeWindows1252(QStringView text);
// The same into a buffer of at least text.size() bytes; gives the end of what was written.
char *EncodeWindows1252(QStringView text, char *out);
