#include "ui/base/QtText.h"

#include "util/TextHelpers.h"

QString AnsiToQString(const std::string& narrow)
{
    return QString::fromStdString(AnsiToUtf8(narrow));
}

std::string QStringToAnsi(const QString& text)
{
    return Utf8ToAnsi(text.toStdString());
}
