#pragma once
// The library's own conversions between narrow text in code page 936 (GBK), the program's narrow
// code page, and UTF-16, independent of the process locale.

#include <QString>

#include <string>
#include <string_view>

namespace nuvar {

// Bytes that are not code page 936 become U+FFFD.
QString NarrowToQString(std::string_view narrow);
// Characters the code page cannot hold become '?'.
std::string QStringToNarrow(const QString& text);

QString WideToQString(const wchar_t* wide);
std::wstring QStringToWide(const QString& text);

} // namespace nuvar
