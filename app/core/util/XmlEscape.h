#pragma once
// Values put into XML texts we build: "&", "<" and ">" always, both quotes too inside attributes.

#include <string>
#include <string_view>

void AppendXmlEscaped(std::string& out, std::string_view value, bool attribute = true);
std::string XmlEscapeText(const std::string& value);
std::string XmlEscapeAttribute(const std::string& value);
