#pragma once
// Cutting a list reply into the pieces that hold one record each.

#include <string>
#include <string_view>
#include <vector>

// Cuts at every carriage return and every line feed: "\r\n" gives an empty piece between them.
std::vector<std::string_view> SplitAtLineBreaks(std::string_view text);

// The start tags of every `name` element, wherever they stand (several on one line included),
// each as the text from "<name" to its closing ">" with quoted values taken whole, so values
// holding "/" or ">" stay in their element. A start tag cut off by the end of the text is left
// out: its attributes are incomplete.
std::vector<std::string_view> FindElementStarts(std::string_view text, std::string_view name);

// Whether a reply arrived whole, so that its records may replace what the caller holds: a reply
// cut short (an empty body, a connection closed early, a conversion that stopped) would
// otherwise pass for a shorter list.
// A LUM reply is whole when it is one LUM element, closed, its markup read as NestingWithin
// reads it (XmlNesting.h): every tag complete, every close tag matching, not nested too deep.
bool LumReplyClosed(std::string_view reply);
// A reply of text lines is whole when it is not empty and its last line ends with a line break.
bool LineReplyClosed(std::string_view reply);
