#pragma once
// The LUM envelope of the XML messages and the elements of their bodies. Every message is one
// line: no declaration, no indentation, no line breaks; element names in upper case. Values
// are escaped, so a value holding "<" or "&" cannot change the message's structure.

#include "util/XmlEscape.h"

#include <string>

// "<NAME>value</NAME>" with the value escaped.
std::string XmlElement(const char* name, const std::string& value);

std::string BuildEnvelope(const std::string& msgId, const std::string& sessionId, const std::string& body);
std::string BuildLoginEnvelope(const std::string& msgId, const std::string& body);
std::string BuildUserEnvelope(const std::string& msgId, const std::string& sessionId, const std::string& userId,
                              const std::string& body);
