#pragma once
// Narrow text (code page 936) <-> QString at the widget boundary. Records keep narrow text; the
// windows hold QString.

#include <QString>
#include <string>

QString AnsiToQString(const std::string& narrow);
std::string QStringToAnsi(const QString& text);

// The program's own texts are written in UTF-8 in the sources.
inline QString U(const char* utf8)
{
    return QString::fromUtf8(utf8);
}
